// The dialer-event export dialog: the account toggles, typing in the accounts box and the file
// name follow each other, and Export writes the file and closes the dialog; a paste into the
// accounts box, by every way a technician pastes, takes the rule of the keys or is told.

#include "CaseName.h"
#include "TestDialogs.h"
#include "editors/PasteRoutes.h"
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

struct AccountsCase {
    const char* name;
    const char* pasted;
    const char* told; // empty: nothing
    const char* shown;
    const char* fileName;
};
void PrintTo(const AccountsCase& c, std::ostream* os) { *os << c.name; }

const AccountsCase kAccountsCases[] = {
    {"TwoAccounts", "3,1", "", "1,3", "Site1_Panel2_13.CSV"},
    {"OneAgainAndALineEnd", "2,2\r\n", "", "2", "Site1_Panel2_2.CSV"},
    {"NoAccountNine", "2,9",
     "The value pasted was not taken; only the IP accounts 1 to 8 and commas can be typed here, not: \"9\"", "5",
     "Site1_Panel2_5.CSV"},
    {"NoLetter", "1;x",
     "The value pasted was not taken; only the IP accounts 1 to 8 and commas can be typed here, not: \";\", \"x\"", "5",
     "Site1_Panel2_5.CSV"},
};

using RouteAndAccounts = std::tuple<TPasteRoute, AccountsCase>;
class PastedAccounts : public ::testing::TestWithParam<RouteAndAccounts> {};

// Account 5 chosen and its text selected: a paste takes the place of the selection whole, the
// toggles and the file name follow it, and the box shows the toggles; a paste holding what no key
// may type there is told and changes nothing.
TEST_P(PastedAccounts, TakeTheRuleOfTheKeys)
{
    const auto& [route, c] = GetParam();
    if (!RouteAvailable(route))
        GTEST_SKIP() << "no selection to paste on this window system";
    TTestDialogs dialogs;
    TFormCSVExport form(QStringLiteral("Panel2.XML"), dialogs);
    form.SetExpCSVFileName(QStringLiteral("Site1_Panel2"));
    form.tbtn[4]->click();
    form.show();
    form.activateWindow();
    form.edIPaccounts->setFocus();
    form.edIPaccounts->selectAll();
    QCoreApplication::processEvents();
    PasteBy(route, form.edIPaccounts, QString::fromUtf8(c.pasted));
    EXPECT_EQ(dialogs.Shown, *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{});
    EXPECT_EQ(form.edIPaccounts->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(form.ExpCSVFileName(), QString::fromUtf8(c.fileName));
    QString pressed;
    for (int n = 1; n <= 8; ++n)
        if (form.tbtn[std::size_t(n - 1)]->isChecked())
            pressed += QString::number(n);
    EXPECT_EQ(QStringLiteral("Site1_Panel2_") + pressed + QStringLiteral(".CSV"), form.ExpCSVFileName());
}

INSTANTIATE_TEST_SUITE_P(Routes, PastedAccounts, ::testing::Combine(::testing::ValuesIn(kPasteRoutes), ::testing::ValuesIn(kAccountsCases)),
                         [](const auto& info) {
                             return std::string(RouteName(std::get<0>(info.param))) + "_" + CaseName(std::get<1>(info.param).name);
                         });

// The edit menu's Cut takes the accounts it cuts off the toggles and the file name.
TEST(FormCSVExport, ACutAccountIsNoLongerChosen)
{
    TTestDialogs dialogs;
    TFormCSVExport form(QStringLiteral("Panel2.XML"), dialogs);
    form.SetExpCSVFileName(QStringLiteral("Site1_Panel2"));
    form.tbtn[0]->click();
    form.tbtn[2]->click();
    form.edIPaccounts->setSelection(1, 2);
    form.edIPaccounts->cut();
    EXPECT_EQ(form.edIPaccounts->text(), QStringLiteral("1"));
    EXPECT_FALSE(form.tbtn[2]->isChecked());
    EXPECT_EQ(form.ExpCSVFileName(), QStringLiteral("Site1_Panel2_1.CSV"));
}

} // namespace
} // namespace zel::test
