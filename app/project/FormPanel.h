#pragma once
// "Template": picks a panel template to create a panel from, names the template the selected
// panel is saved as, or deletes a template. The template name field filters what is typed like
// the project name.

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zel {

enum class TOperation { poCreate, poSave, poDelete };

class TFormPanel : public QDialog {
    Q_OBJECT
public:
    explicit TFormPanel(QWidget* parent = nullptr);

    void ApplyTemplateOperation(TOperation operation);
    // Lists the templates, selects the first; for saving empties and focuses the name field.
    void FillTemplateList();
    // The selected row's name; empty without a selection.
    QString SelectedTemplate() const;
    QString TemplateName() const;

    QListWidget* lvPanel = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* EditPanelName = nullptr;
    QPushButton* BitBtnOk = nullptr;

    std::function<void(const QString& text)> ShowRefusal;
    std::function<void(const QString& text)> ShowInformation;

    void accept() override;

private:
    TOperation fOperation = TOperation::poCreate;
};

} // namespace zel
