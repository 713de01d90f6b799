// The spin edit: value forms, clamping with carries and borrows, stepping, typed characters,
// leaving the field, the repeat timing of its buttons, and the widget over its core.

#include "app/WidgetSnapshot.h"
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

} // namespace
} // namespace zel
