/*
 * Shows the page of macro links and hands back the one chosen. LoadPage writes the page and reads
 * it into the browser; a followed link goes through MacroOfLink, and if that yields a macro, its
 * name is left in MacroFileName and the dialog ends as accepted.
 */
#include "app/training/FormShowMeHelp.h"

#include "app/training/ShowMeHelpPage.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zel {

TFormShowMeHelp::TFormShowMeHelp(IUserDialogs& dialogs, const QString& trainingFolder, QWidget* parent)
    : QDialog(parent)
    , fDialogs(dialogs)
    , fFolder(trainingFolder)
{
    setObjectName(QStringLiteral("FormShowMeHelp"));
    setWindowTitle(Tr("Show-Me Help"));
    auto* layout = new QVBoxLayout(this);
    WebBrowser = new QTextBrowser(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    // The browser must not navigate by itself; with this off it only reports the link, and
    // LinkClicked decides.
    WebBrowser->setOpenLinks(false);
    WebBrowser->setOpenExternalLinks(false);
    layout->addWidget(WebBrowser);
    connect(WebBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { LinkClicked(link); });
    resize(420, 360);
}

bool TFormShowMeHelp::LoadPage()
{
    const QString page = WriteShowMeHelpPage(fFolder);
    QFile file(page);
    if (page.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        fDialogs.ShowMessage(TDialogKind::Error, Tr("No Macro File found!"));
        return false;
    }
    // The page is 8-bit text; it is shown as HTML, never followed as a file.
    WebBrowser->setHtml(QString::fromLatin1(file.readAll()));
    return true;
}

int TFormShowMeHelp::exec()
{
    // Emptied on each run, so a dialog closed without a choice does not return the macro of an
    // earlier run.
    MacroFileName.clear();
    if (!LoadPage())
        return QDialog::Rejected;
    return QDialog::exec();
}

void TFormShowMeHelp::LinkClicked(const QUrl& link)
{
    const QString macro = MacroOfLink(fFolder, link);
    if (macro.isEmpty())
        return;
    MacroFileName = macro;
    hide();
    done(QDialog::Accepted);
}

} // namespace zel
