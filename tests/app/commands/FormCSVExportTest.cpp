// The dialer-event export dialog: the account toggles, typing in the accounts box and the file
// name follow each other, and Export writes the file and closes the dialog.

#include "TestDialogs.h"
#include "tests/app/WidgetSnapshot.h"
#include "app/commands/FormCSVExport.h"
#include "core/FolderRoutines.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace zel::test {
namespace {

// A key pressed and released in the widget, as typing does.
void Type(QWidget* widget, Qt::Key key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

TEST(FormCSVExport, AccountsAndFileNameFollowEachOther)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString panel = dir.filePath(QStringLiteral("Panel2.XML"));
    ASSERT_TRUE(WriteTextFile(panel, QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                                    "<ADXPanel NumberOfLoop=\"1\"/>\r\n")));
    TTestDialogs dialogs;
    TFormCSVExport form(panel, dialogs);
    form.SetExpCSVFileName(QStringLiteral("Site1_Panel2"));
    EXPECT_EQ(form.ExpCSVFileName(), QStringLiteral("Site1_Panel2.CSV"));

    form.tbtn[2]->click();   // 3
    form.tbtn[0]->click();   // 1
    EXPECT_EQ(form.edIPaccounts->text(), QStringLiteral("1,3"));
    EXPECT_EQ(form.ExpCSVFileName(), QStringLiteral("Site1_Panel2_13.CSV"));

    // Typing: a digit already chosen is dropped, a new one presses its toggle.
    form.edIPaccounts->setFocus();
    form.edIPaccounts->end(false);
    Type(form.edIPaccounts, Qt::Key_3, QStringLiteral("3"));
    Type(form.edIPaccounts, Qt::Key_Comma, QStringLiteral(","));
    Type(form.edIPaccounts, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(form.edIPaccounts->text(), QStringLiteral("1,3,5"));
    EXPECT_TRUE(form.tbtn[4]->isChecked());
    Type(form.edIPaccounts, Qt::Key_Backspace);
    EXPECT_FALSE(form.tbtn[4]->isChecked());
    EXPECT_EQ(form.ExpCSVFileName(), QStringLiteral("Site1_Panel2_13.CSV"));

    form.edExportFilePath->setText(dir.path());
    EXPECT_FALSE(SnapshotWidget(form, QStringLiteral("ExportDialerEvents")).isEmpty());

    form.BitBtnExport->click();
    EXPECT_EQ(dialogs.Shown, QStringList{QStringLiteral("Site1_Panel2_13.CSV Dialer events exported!")});
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Site1_Panel2_13.CSV"))));
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

} // namespace
} // namespace zel::test
