// A character typed and the same character pasted get one answer in every kind of field: a
// no-break space, which cannot be told from a blank, is refused and named by its code both ways,
// in a dialog's field (a plain or a hidden one) and in an inspector row, and it is never kept. An input method's commit that replaces text around the cursor leaves the field as the
// line edit's own handling leaves it, through the field's check, and a refused one leaves the
// field as it was.

#include "CaseName.h"
#include "tests/editors/EditTestProp.h"

#include "editors/inspector/PropLineEdit.h"
#include "editors/widgets/EntryLineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

const QString kNoBreakSpace = QStringLiteral("\u00A0");

void SendKey(QWidget* field, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &release);
}

void CtrlV(QWidget* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(field, &press);
}

void Commit(QWidget* field, const QString& text, int replaceFrom = 0, int replaceLength = 0)
{
    QInputMethodEvent commit;
    commit.setCommitString(text, replaceFrom, replaceLength);
    QApplication::sendEvent(field, &commit);
}

// ---- the no-break space ----

enum class Road { Key, InputMethod, Paste };
struct NoBreakCase {
    const char* name;
    Road road;
    bool hidden; // a password's field
};
void PrintTo(const NoBreakCase& c, std::ostream* os) { *os << c.name; }

const NoBreakCase kNoBreakCases[] = {
    {"Key", Road::Key, false},
    {"KeyIntoAPassword", Road::Key, true},
    {"InputMethod", Road::InputMethod, false},
    {"Paste", Road::Paste, false},
    {"PasteIntoAPassword", Road::Paste, true},
};

void Send(Road road, QWidget* field)
{
    switch (road) {
    case Road::Key: SendKey(field, Qt::Key_nobreakspace, kNoBreakSpace); break;
    case Road::InputMethod: Commit(field, kNoBreakSpace); break;
    case Road::Paste: CtrlV(field, QStringLiteral("open") + kNoBreakSpace + QStringLiteral("sesame")); break;
    }
}

class NoBreakSpace : public ::testing::TestWithParam<NoBreakCase> {};

TEST_P(NoBreakSpace, IsRefusedAndNamedInADialogsField)
{
    TEntryLineEdit field(nullptr, 32);
    QStringList told;
    field.OnRefused = [&told](const QString& text) { told << text; };
    if (GetParam().hidden)
        field.setEchoMode(QLineEdit::Password);
    field.setText(QStringLiteral("kept"));
    Send(GetParam().road, &field);
    EXPECT_EQ(field.text(), QStringLiteral("kept"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().endsWith(QStringLiteral("cannot be typed here: U+00A0"))
                || told.front().endsWith(QStringLiteral("they were not taken: U+00A0")))
        << told.front().toStdString();
}

TEST_P(NoBreakSpace, IsRefusedInTheWordsOfAKeyInAnInspectorRow)
{
    TEditTestSelection sel;
    TPropStringEditor editor;
    editor.SetProp(&sel[0], GetParam().hidden ? QStringLiteral("Panel_Passcode") : QStringLiteral("Label"));
    editor.end(false);
    Send(GetParam().road, &editor);
    // A row takes the rest of a paste around a character it refuses, as the keys would.
    EXPECT_FALSE(editor.text().contains(kNoBreakSpace));
    EXPECT_FALSE(editor.Core().Text().contains(kNoBreakSpace));
    EXPECT_EQ(editor.Core().TakeRefusedWords(), QStringLiteral("These characters cannot be typed here; they were not taken: U+00A0"));
}

INSTANTIATE_TEST_SUITE_P(Roads, NoBreakSpace, ::testing::ValuesIn(kNoBreakCases), [](const auto& info) { return CaseName(info.param.name); });

// ---- an input method's commit that replaces text ----

struct ReplaceCase {
    const char* name;
    const char* text;
    int selectFrom; // the anchor; the cursor ends the selection
    int cursor;
    const char* commit;
    int replaceFrom; // from the cursor
    int replaceLength;
};
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

const ReplaceCase kReplaceCases[] = {
    {"TheCharacterBeforeTheCursor", "abc", 3, 3, "XY", -1, 1},
    {"TwoBeforeTheCursorByOne", "abcd", 4, 4, "X", -2, 1},
    {"AfterTheCursor", "abcd", 1, 1, "X", 1, 2},
    {"PastTheEnd", "abcd", 3, 3, "X", 0, 5},
    {"BeforeTheText", "ab", 1, 1, "X", -3, 1},
    {"OverASelection", "abcdef", 2, 4, "X", -1, 1},
    {"BeforeASelectionApart", "abcdef", 4, 6, "X", -3, 1},
    {"AfterASelectionApart", "abcdef", 0, 2, "X", 2, 1},
    {"NothingReplaced", "abc", 1, 1, "XY", 0, 0},
};

class ReplacingCommit : public ::testing::TestWithParam<ReplaceCase> {
protected:
    static void Prepare(QLineEdit& field)
    {
        const ReplaceCase& c = GetParam();
        field.setText(QString::fromUtf8(c.text));
        field.setSelection(c.selectFrom, c.cursor - c.selectFrom);
    }
    static void CommitTo(QLineEdit& field)
    {
        const ReplaceCase& c = GetParam();
        Commit(&field, QString::fromUtf8(c.commit), c.replaceFrom, c.replaceLength);
    }
    // What the line edit's own handling makes of the commit.
    static std::pair<QString, int> Own()
    {
        QLineEdit own;
        Prepare(own);
        CommitTo(own);
        return {own.text(), own.cursorPosition()};
    }
};

TEST_P(ReplacingCommit, InADialogsFieldIsAppliedAsTheLineEditAppliesIt)
{
    TEntryLineEdit field;
    Prepare(field);
    CommitTo(field);
    EXPECT_EQ(std::make_pair(field.text(), field.cursorPosition()), Own());
}

TEST_P(ReplacingCommit, InAnInspectorRowIsAppliedAsTheLineEditAppliesItAndStored)
{
    TEditTestSelection sel;
    TPropStringEditor editor;
    editor.SetProp(&sel[0], QStringLiteral("Label"));
    Prepare(editor);
    editor.Core().UserTextChanged(editor.text());
    CommitTo(editor);
    const auto own = Own();
    EXPECT_EQ(std::make_pair(editor.text(), editor.cursorPosition()), own);
    EXPECT_EQ(editor.Core().Text(), own.first);
}

TEST_P(ReplacingCommit, RefusedLeavesTheFieldAsItWas)
{
    const ReplaceCase& c = GetParam();
    TEntryLineEdit field;
    field.TakeDigitsOnly();
    QStringList told;
    field.OnRefused = [&told](const QString& text) { told << text; };
    Prepare(field);
    const QString text = field.text();
    const QString selected = field.selectedText();
    Commit(&field, QStringLiteral("7x"), c.replaceFrom, c.replaceLength);
    EXPECT_EQ(field.text(), text);
    EXPECT_EQ(field.selectedText(), selected);
    EXPECT_EQ(field.cursorPosition(), c.cursor);
    EXPECT_EQ(told, QStringList{QStringLiteral("The value pasted was not taken; only digits can be typed here, not: \"x\"")});
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacingCommit, ::testing::ValuesIn(kReplaceCases), [](const auto& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
