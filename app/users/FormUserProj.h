#pragma once
// "Assign Projects": the project folders (sorted; the first row selected; several rows
// selectable, Ctrl+A selects all). OK returns the selected names in list order.

#include <QDialog>
#include <QStringList>

class QTreeWidget;

namespace zel {

class TFormUserProj : public QDialog {
    Q_OBJECT
public:
    explicit TFormUserProj(const QStringList& projects, QWidget* parent = nullptr);

    QStringList SelectedProjects() const;

    QTreeWidget* lvProject = nullptr;
};

} // namespace zel
