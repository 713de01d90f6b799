// The spin edit: value forms, clamping with carries and borrows, stepping, typed characters,
// leaving the field, the repeat timing of its buttons, and the widget over its core.

#include "CaseName.h"
#include "app/WidgetSnapshot.h"
#include "editors/PasteRoutes.h"
#include "editors/widgets/KVRSpinEdit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace zel {
namespace {

TSpinEditCore Core(int minimum, int maximum)
{
    TSpinEditCore core;
    core.SetMinValue(minimum);
    core.SetMaxValue(maximum);
    return core;
}

TEST(SpinEdit, ValueForms)
{
    struct Case {
        const char* name;
        bool hex;
        int zeros;
        int value;
        const char* text;
    };
    const Case cases[] = {
        {"decimal", false, 0, 42, "42"},
        {"decimal with two leading zeros", false, 2, 7, "07"},
        {"leading zeros are a minimum", false, 2, 123, "123"},
        {"hexadecimal", true, 0, 255, "FF"},
        {"hexadecimal with four digits", true, 4, 255, "00FF"},
    };
    for (const Case& c : cases) {
        TSpinEditCore core = Core(0, 1000);
        core.SetShowHex(c.hex);
        core.SetLeadingZeros(c.zeros);
        core.SetValue(c.value);
        EXPECT_EQ(core.Text(), QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(core.Value(), c.value) << c.name;
    }

    // Changing the form rewrites the value shown.
    TSpinEditCore core = Core(0, 1000);
    core.SetValue(255);
    core.SetShowHex(true);
    EXPECT_EQ(core.Text(), QStringLiteral("FF"));
    core.SetLeadingZeros(4);
    EXPECT_EQ(core.Text(), QStringLiteral("00FF"));

    // Unreadable text: 0 in decimal, the minimum in hexadecimal.
    core.SetShowHex(false);
    core.SetMinValue(5);
    core.SetText(QStringLiteral("abc"));
    EXPECT_EQ(core.Value(), 0);
    core.SetShowHex(true);
    core.SetText(QStringLiteral("xyz"));
    EXPECT_EQ(core.Value(), 5);
}

TEST(SpinEdit, EqualBoundsAlwaysShowTheMinimum)
{
    TSpinEditCore core = Core(1, 1);
    core.SetValue(57);
    EXPECT_EQ(core.Text(), QStringLiteral("1"));
    core.SetText(QStringLiteral("99"));
    core.Leave();
    EXPECT_EQ(core.Text(), QStringLiteral("1"));
}

TEST(SpinEdit, LeavingRewritesOutOfRangeAndShortTexts)
{
    TSpinEditCore core = Core(0, 99);
    core.SetLeadingZeros(2);
    core.SetText(QStringLiteral("5"));
    core.Leave();
    EXPECT_EQ(core.Text(), QStringLiteral("05"));
    core.SetText(QStringLiteral("150"));
    core.Leave();
    EXPECT_EQ(core.Text(), QStringLiteral("99"));
    core.SetText(QStringLiteral("42"));
    int changes = 0;
    core.OnTextChanged = [&](const QString&) { ++changes; };
    core.Leave();
    EXPECT_EQ(changes, 0) << "a text in range and long enough stays as typed";
}

TEST(SpinEdit, DefaultTextStandsBelowTheMinimum)
{
    TSpinEditCore core = Core(1, 10);
    core.SetUseDefaultText(true);
    core.SetDefaultText(QStringLiteral("0"));
    core.SetValue(1);
    ASSERT_TRUE(core.StepDown());
    EXPECT_EQ(core.Text(), QStringLiteral("0"));
    EXPECT_EQ(core.Value(), 0);
    core.StepDown();
    EXPECT_EQ(core.Text(), QStringLiteral("0")) << "no lower than the default text";
    core.StepUp();
    EXPECT_EQ(core.Text(), QStringLiteral("1"));
    core.SetText(QStringLiteral("-4"));
    core.Leave();
    EXPECT_EQ(core.Text(), QStringLiteral("0"));
}

TEST(SpinEdit, CarriesAndBorrowsThroughTheUpperSpinEdit)
{
    TSpinEditCore major = Core(0, 99);
    TSpinEditCore minor = Core(0, 99);
    minor.SetLinkSpinUpper(&major);
    major.SetValue(3);
    minor.SetValue(99);

    minor.StepUp();
    EXPECT_EQ(major.Value(), 4) << "carry";
    EXPECT_EQ(minor.Value(), 0) << "wraps round";

    minor.StepDown();
    EXPECT_EQ(major.Value(), 3) << "borrow";
    EXPECT_EQ(minor.Value(), 99);

    // An upper one at its maximum takes no further carry and this one stops at its maximum.
    major.SetValue(99);
    minor.SetValue(99);
    minor.StepUp();
    EXPECT_EQ(major.Value(), 99);
    EXPECT_EQ(minor.Value(), 99);

    // Leaving a typed value above the range carries once, not twice.
    major.SetValue(3);
    minor.SetText(QStringLiteral("150"));
    minor.Leave();
    EXPECT_EQ(major.Value(), 4);
    EXPECT_EQ(minor.Value(), 0);

    // A link back to itself is refused.
    major.SetLinkSpinUpper(&minor);
    EXPECT_EQ(major.LinkSpinUpper(), nullptr);
}

TEST(SpinEdit, ReadOnlyRefusesSteps)
{
    TSpinEditCore core = Core(0, 10);
    core.SetValue(4);
    core.SetReadOnly(true);
    EXPECT_FALSE(core.StepUp());
    EXPECT_FALSE(core.StepDown());
    EXPECT_EQ(core.Value(), 4);
    EXPECT_FALSE(core.CanCutPaste());
}

TEST(SpinEdit, TypedCharacters)
{
    struct Case {
        const char* name;
        bool hex;
        bool editorEnabled;
        QChar ch;
        bool accepted;
    };
    const Case cases[] = {
        {"digit", false, true, u'7', true},
        {"minus sign", false, true, u'-', true},
        {"letter in decimal", false, true, u'A', false},
        {"hex letter", true, true, u'f', true},
        {"other letter in hex", true, true, u'g', false},
        {"sign in hex", true, true, u'-', false},
        {"backspace", false, true, QChar(8), true},
        {"enter", false, true, QChar(13), false},
        {"digit with the editor off", false, false, u'7', false},
        {"backspace with the editor off", false, false, QChar(8), false},
        {"tab with the editor off", false, false, QChar(9), true},
    };
    for (const Case& c : cases) {
        TSpinEditCore core = Core(0, 10);
        core.SetShowHex(c.hex);
        core.SetEditorEnabled(c.editorEnabled);
        EXPECT_EQ(core.AcceptsTypedChar(c.ch), c.accepted) << c.name;
    }
}

TEST(SpinEdit, HeldButtonRepeatsFasterDownToFourMilliseconds)
{
    TRepeatTiming timing;
    EXPECT_EQ(timing.Start(), 170);
    std::vector<int> intervals;
    for (int i = 0; i < 36; ++i)
        intervals.push_back(timing.Tick());
    EXPECT_EQ(intervals[0], 100);
    EXPECT_EQ(intervals[1], 97);
    EXPECT_EQ(intervals[31], 7);
    EXPECT_EQ(intervals[32], 4);
    EXPECT_EQ(intervals[35], 4);
    EXPECT_EQ(timing.Start(), 170) << "a new press starts again";
    EXPECT_EQ(timing.Tick(), 100);
}

TEST(SpinEdit, WidgetStepsWithArrowKeysAndRefusesLetters)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* edit = new TKVRSpinEdit(&window);
    auto* hex = new TKVRSpinEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(hex);
    edit->Core().SetMaxValue(99);
    edit->SetLeadingZeros(2);
    edit->SetValue(7);
    hex->Core().SetMaxValue(0xFFFF);
    hex->SetShowHex(true);
    hex->SetLeadingZeros(4);
    hex->SetValue(255);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), QStringLiteral("07"));
    EXPECT_EQ(hex->text(), QStringLiteral("00FF"));

    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(edit, &up);
    EXPECT_EQ(edit->text(), QStringLiteral("08"));
    edit->Button()->DownButton()->click();
    edit->Button()->DownButton()->click();
    EXPECT_EQ(edit->Value(), 6);

    edit->selectAll();
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(edit, &letter);
    EXPECT_EQ(edit->text(), QStringLiteral("06")) << "a letter is refused";
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(edit, &digit);
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &leave);
    EXPECT_EQ(edit->text(), QStringLiteral("05"));

    edit->SetReadOnly(true);
    QApplication::sendEvent(edit, &up);
    EXPECT_EQ(edit->text(), QStringLiteral("05")) << "read-only keeps its value";

    // The spin button sits inside the right edge of the field.
    const QRect button = edit->Button()->geometry();
    EXPECT_LE(button.right(), edit->width() - 1);
    EXPECT_GE(button.width(), 15);
    test::SnapshotWidget(window, QStringLiteral("SpinEdit"));
}

// ---- what reaches the field at once, and keys past its range ----

// A spin edit in a shown window that has the keyboard; what it tells is kept.
class SpinEditWindow {
public:
    SpinEditWindow(int minimum, int maximum, int value)
    {
        auto* layout = new QHBoxLayout(&fWindow);
        Spin = new TKVRSpinEdit(&fWindow);
        layout->addWidget(Spin);
        Spin->Core().SetMinValue(minimum);
        Spin->Core().SetMaxValue(maximum);
        Spin->SetValue(value);
        Spin->OnRefused = [this](const QString& text) { Told << text; };
        fWindow.show();
        fWindow.activateWindow();
        Spin->setFocus();
        QCoreApplication::processEvents();
    }
    void Type(const QString& keys) const
    {
        for (const QChar ch : keys) {
            QKeyEvent press(QEvent::KeyPress, int(ch.unicode()), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(Spin, &press);
        }
    }
    void Leave() const
    {
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(Spin, &leave);
    }

    TKVRSpinEdit* Spin = nullptr;
    QStringList Told;

private:
    QWidget fWindow;
};

struct SpinPasteCase {
    const char* name;
    int minimum;
    int maximum;
    int value;
    const char* pasted;
    int repeat;         // the pasted text this many times over
    const char* shown;  // what the field shows afterwards; empty: what it showed before
    const char* told;   // empty: nothing
};
void PrintTo(const SpinPasteCase& c, std::ostream* os) { *os << c.name; }

const char* const kDelayRange = "Value must be between 0 and 300";
const SpinPasteCase kSpinPasteCases[] = {
    {"NumberWithBlanksAndLineEnd", 0, 300, 300, " 45\r\n", 1, "45", ""},
    {"HundredKilobytesOfSevens", 0, 300, 300, "7", 100000, "", kDelayRange},
    {"ElevenNines", 0, 300, 300, "99999999999", 1, "", kDelayRange},
    {"AboveTheRange", 0, 300, 300, "100000", 1, "", kDelayRange},
    {"NegativeNumber", 0, 300, 300, "-5", 1, "", kDelayRange},
    {"LetterAmongDigits", 0, 300, 300, "4x5", 1, "", "The value pasted was not taken; only digits can be typed here, not: \"x\""},
    {"ManyDifferentCharacters", 0, 300, 300, "\u00e9\u00e8\u00ea\u00eb\u00e0\u00e2\u00ee\u00ef\u00f4\u00fb\u00fc", 1, "",
     "The value pasted was not taken; only digits can be typed here, not: \"\u00e9\", \"\u00e8\", \"\u00ea\", \"\u00eb\", "
     "\"\u00e0\", \"\u00e2\", \"\u00ee\", \"\u00ef\" and 3 more"},
    {"FixedBox", 1, 1, 1, "3", 1, "", "Value must be between 1 and 1"},
};

using test::TPasteRoute;

class SpinEditPasted : public ::testing::TestWithParam<std::tuple<TPasteRoute, SpinPasteCase>> {};

// Every way a text arrives (the paste keys, the edit menu, the middle button, an input method)
// goes through one check: a number the field holds is taken whole, without the blanks and line end
// around it; anything else (a character the field does not take, a number past the range or too
// long to read) is refused whole with a word, and the field keeps what it showed.
TEST_P(SpinEditPasted, IsTakenWholeOrRefusedWithAWord)
{
    const auto& [route, c] = GetParam();
    if (!test::RouteAvailable(route))
        GTEST_SKIP() << "no selection to paste on this window system";
    SpinEditWindow window(c.minimum, c.maximum, c.value);
    // Over the whole value; the middle button pastes at the pointer, so there the field is emptied.
    if (route == TPasteRoute::MiddleButton)
        window.Spin->clear();
    else
        window.Spin->selectAll();
    const QString before = window.Spin->text();
    test::PasteBy(route, window.Spin, QString::fromUtf8(c.pasted).repeated(c.repeat));
    EXPECT_EQ(window.Spin->text(), *c.shown ? QString::fromUtf8(c.shown) : before);
    const QStringList told = *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{};
    EXPECT_EQ(window.Told, told);
}

INSTANTIATE_TEST_SUITE_P(Routes, SpinEditPasted,
                         ::testing::Combine(::testing::ValuesIn(test::kPasteRoutes), ::testing::ValuesIn(kSpinPasteCases)),
                         [](const auto& info) {
                             return std::string(test::RouteName(std::get<0>(info.param))) + test::CaseName(std::get<1>(info.param).name);
                         });

// A key that takes the number past the range is refused with a word and the number stays as it
// was; one below the minimum can still grow into the range, and is told only when the field is
// left with it, showing the minimum. A box that cannot change refuses every other number.
TEST(SpinEdit, AKeyPastTheRangeIsToldNotTaken)
{
    SpinEditWindow delay(0, 300, 300);
    delay.Spin->selectAll();
    delay.Type(QStringLiteral("1000"));
    EXPECT_EQ(delay.Spin->text(), QStringLiteral("100"));
    EXPECT_EQ(delay.Told, QStringList{QString::fromUtf8(kDelayRange)});

    SpinEditWindow version(2, 99, 2);
    version.Spin->SetLeadingZeros(2);
    version.Spin->selectAll();
    version.Type(QStringLiteral("1"));
    EXPECT_EQ(version.Spin->text(), QStringLiteral("1"));
    EXPECT_TRUE(version.Told.isEmpty());
    version.Leave();
    EXPECT_EQ(version.Spin->text(), QStringLiteral("02"));
    EXPECT_EQ(version.Told, QStringList{QStringLiteral("Value must be between 2 and 99")});
    version.Told.clear();
    version.Spin->selectAll();
    version.Type(QStringLiteral("5"));
    version.Leave();
    EXPECT_EQ(version.Spin->text(), QStringLiteral("05"));
    EXPECT_TRUE(version.Told.isEmpty()) << "a number within the range is no refusal";

    SpinEditWindow fixed(1, 1, 1);
    fixed.Spin->selectAll();
    fixed.Type(QStringLiteral("3"));
    EXPECT_EQ(fixed.Spin->text(), QStringLiteral("1"));
    EXPECT_EQ(fixed.Told, QStringList{QStringLiteral("Value must be between 1 and 1")});
}

} // namespace
} // namespace zel
