// A text that reaches a field at once (a paste, an input method's commit) is checked once by the
// field's key rule: the blanks and line end around a pasted value are no part of it, a character
// the rule refuses costs only itself, a text longer than the room left goes in not at all, and a
// refused invisible character is named by its code in what is told, never shown raw.
#include "tests/CaseName.h"

#include "core/Latin1Text.h"
#include "editors/inspector/PastedText.h"
#include "editors/inspector/TextEditorCores.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

TEST(PastedText, DropsTheBlanksTabsAndLineEndAroundTheValueOnly)
{
    const struct {
        const char* pasted;
        const char* value;
    } rows[] = {
        {"Stair 2 North\n", "Stair 2 North"},
        {"Stair 2 North\r\n", "Stair 2 North"},
        {"\tStair 2 North\r\n", "Stair 2 North"},
        {" 47702 ", "47702"},
        {"47702\t", "47702"},
        {"GATE  ", "GATE"},
        {"\tGATE  \r\n", "GATE"},
        {"GATE  7", "GATE  7"},   // blanks inside stay
        {"a\nb", "a\nb"},         // a line break inside is part of what was pasted
        {"\n47702", "\n47702"},   // and so is one before the value: only a copy's line end after it goes
        {" \t\r\n", ""},
        {" \t\n", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PastedValue(QString::fromUtf8(row.pasted)), QString::fromUtf8(row.value)) << row.pasted;
}

struct CheckCase {
    const char* name;
    const char* text;
    int room;
    const char* taken;
    const char* refused;
    bool tooLong;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckedText : public ::testing::TestWithParam<CheckCase> {};

// The integer editor's rule over a text: digits taken, the rest refused once each, invisible ones
// among them; a text past the room left is taken not at all.
TEST_P(CheckedText, TakesWhatTheRuleTakesOrNothing)
{
    const CheckCase& c = GetParam();
    TIntegerEditorCore rules;
    const TTextCheck check = CheckText(QString::fromUtf8(c.text), [&](QChar& ch) { return rules.KeyPress(ch); }, c.room);
    EXPECT_EQ(check.taken, QString::fromUtf8(c.taken));
    EXPECT_EQ(check.refused, QString::fromUtf8(c.refused));
    EXPECT_EQ(check.tooLong, c.tooLong);
}

INSTANTIATE_TEST_SUITE_P(Texts, CheckedText,
                         ::testing::Values(CheckCase{"DigitsThatFit", "47702", 5, "47702", "", false},
                                           CheckCase{"LetterCostsItself", "2x", 2, "2", "x", false},
                                           CheckCase{"EachRefusedOnce", "a1a2b", -1, "12", "ab", false},
                                           CheckCase{"InvisibleRefused", "4\x1b" "7\n", -1, "47", "\x1b\n", false},
                                           CheckCase{"PastTheRoom", "12345678", 7, "", "", true},
                                           CheckCase{"RefusedAndPastTheRoom", "12345678x", 7, "", "x", true}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(PastedText, CharactersTheFilesCannotHoldNeverReachTheRule)
{
    int asked = 0;
    const TTextCheck check = CheckText(QStringLiteral("A\u20AC\U0001F525B"), [&](QChar&) {
        ++asked;
        return TKeyAction::Accept;
    }, -1);
    EXPECT_EQ(check.taken, QStringLiteral("AB"));
    EXPECT_EQ(check.unstorable, QStringLiteral("\u20AC\U0001F525"));
    EXPECT_EQ(asked, 2);
}

// What is told names an invisible character by its code and never holds it raw.
TEST(PastedText, ARefusedInvisibleCharacterIsNamedByItsCode)
{
    const struct {
        char32_t code;
        const char* shown;
    } names[] = {
        {U'x', "\"x\""}, {U' ', "\" \""}, {0x1B, "U+001B"}, {0, "U+0000"}, {U'\r', "U+000D"}, {0x202E, "U+202E"}, {0xA0, "U+00A0"},
    };
    for (const auto& name : names)
        EXPECT_EQ(ShownCharacters(QString::fromUcs4(&name.code, 1), true), QString::fromUtf8(name.shown)) << uint(name.code);
    EXPECT_EQ(ShownCharacters(QStringLiteral("x\x1B-"), true), QStringLiteral("\"x\", U+001B, \"-\""));

    const QString typed = RefusedTypedMessage(QStringLiteral("digits"), QStringLiteral("x\x1b\r\n") + QChar(0));
    EXPECT_TRUE(typed.endsWith(QStringLiteral("\"x\", U+001B, U+000D, U+000A, U+0000"))) << typed.toStdString();
    const QString files = RefusedCharactersMessage(QStringLiteral("\u0141\u202E\u00A0\U0001F525"));
    EXPECT_TRUE(files.endsWith(QStringLiteral(": \u0141, U+202E, U+00A0, \U0001F525"))) << files.toStdString();
    for (const QString& told : {typed, files})
        for (const char32_t code : told.toUcs4())
            EXPECT_TRUE(QChar::isPrint(code)) << "raw U+" << std::hex << uint(code);
    EXPECT_EQ(RefusedCharactersMessage(QStringLiteral("\u0141\u017A")).section(QStringLiteral(": "), -1),
              QStringLiteral("\u0141\u017A"))
        << "visible characters side by side as they were";
}

// A paste of thousands of different characters the row refuses is told in a few words: the first
// characters named, the others counted; each character is noted once, one beyond the basic plane
// whole.
TEST(PastedText, ManyRefusedCharactersAreNamedFirstAndCountedAfter)
{
    QString cjk;
    for (char16_t code = 0x4E00; code < 0x4E00 + 20000; ++code)
        cjk += QChar(code);
    QString astral;
    for (char32_t code = 0x20000; code < 0x20000 + 3000; ++code)
        astral += QString::fromUcs4(&code, 1);
    const TTextCheck check = CheckText(cjk + cjk + astral + QStringLiteral("12") + astral, {}, -1);
    EXPECT_EQ(check.taken, QStringLiteral("12"));
    EXPECT_EQ(check.unstorable, cjk + astral);

    const QString files = RefusedCharactersMessage(check.unstorable);
    EXPECT_TRUE(files.endsWith(QStringLiteral(": ") + cjk.left(8) + QStringLiteral(" and 22992 more"))) << files.left(200).toStdString();
    const QString typed = RefusedTypedMessage(QStringLiteral("digits"), QStringLiteral("abcdefghij"));
    EXPECT_TRUE(typed.endsWith(QStringLiteral("\"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"g\", \"h\" and 2 more"))) << typed.toStdString();
    EXPECT_EQ(ShownCharacters(QStringLiteral("abcdefgh"), true).count(QLatin1Char('"')), 16) << "eight are named whole";

    // Noted by a row over many pastes: each character once, in the order first refused.
    TIntegerEditorCore rules;
    rules.TakeText(cjk.left(5000), -1);
    rules.TakeText(cjk + astral, -1);
    EXPECT_EQ(rules.RefusedCharacters(), cjk + astral);
}

} // namespace
} // namespace zel::test
