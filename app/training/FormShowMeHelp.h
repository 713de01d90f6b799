#pragma once
// TFormShowMeHelp: "Show-Me Help", the page that lists the training macros as links. Following
// a link to a macro of the Training folder closes the page with that macro chosen; any other
// link is ignored.

#include <QDialog>

class QTextBrowser;
class QUrl;

namespace zel {

class IUserDialogs;
class TTraining;

class TFormShowMeHelp : public QDialog {
public:
    TFormShowMeHelp(IUserDialogs& dialogs, const QString& trainingFolder, QWidget* parent = nullptr);

    // Writes and shows the page; false (after "No Macro File found!") when there is none.
    bool LoadPage();
    // Runs the dialog: the page, or the message and nothing when there is none.
    int exec() override;
    // A link was followed.
    void LinkClicked(const QUrl& link);

    TTraining* Training = nullptr;
    // The macro chosen; empty when none was.
    QString MacroFileName;
    QTextBrowser* WebBrowser = nullptr;

private:
    IUserDialogs& fDialogs;
    QString fFolder;
};

} // namespace zel
