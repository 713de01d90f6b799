/*
 * Checks a lamp that holds a lit and an unlit picture and alternates between them, and the ThhALed
 * control that wraps it and exposes it through Lamp(). A timer exists only while the lamp is both
 * lit and allowed to blink, so many checks ask whether Timer() is null. The tests call
 * LedTimerTick themselves instead of waiting for the interval, which keeps them quick and
 * independent of the event loop. One table of styles serves both the size checks and the sheet of
 * samples drawn at the end.
 */
#include "app/faceplates/ALed.h"
#include "app/faceplates/LedLamp.h"

#include "CaseName.h"
#include "tests/app/WidgetSnapshot.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimer>

namespace zel {
namespace {

// Integer division picks the middle pixel, (8, 8) in a 16 by 16 picture, which lies on the glass
// and away from the frame.
QColor Centre(const QImage& picture) { return picture.pixelColor(picture.width() / 2, picture.height() / 2); }

struct TStyleCase {
    const char* Name;
    TLEDStyle Style;
    QSize Size;
};

void PrintTo(const TStyleCase& c, std::ostream* os) { *os << c.Name; }

class LedStyleTest : public ::testing::TestWithParam<TStyleCase> {};

TEST_P(LedStyleTest, TheStyleSizesTheControlAndItsPictures)
{
    const TStyleCase& c = GetParam();
    ThhALed led;
    // One style change has to resize three things alike: the control, the lit picture and the
    // unlit one.
    led.ChangeStyle(c.Style);
    EXPECT_EQ(led.size(), c.Size);
    EXPECT_EQ(led.Lamp().LitPicture().size(), c.Size);
    EXPECT_EQ(led.Lamp().UnlitPicture().size(), c.Size);
    // The glass, reached from the centre, carries the lamp's colours.
    EXPECT_EQ(Centre(led.Lamp().LitPicture()), QColor(0, 255, 0));
    EXPECT_EQ(Centre(led.Lamp().UnlitPicture()), QColor(192, 192, 192));
}

// Sizes are width, then height: "vertical" is 16 wide and 22 high, "horizontal" the reverse.
const TStyleCase kStyleCases[] = {
    {"small round", TLEDStyle::LEDSmall, {16, 16}},   {"large round", TLEDStyle::LEDLarge, {22, 22}},
    {"small square", TLEDStyle::LEDSqSmall, {16, 16}}, {"large square", TLEDStyle::LEDSqLarge, {22, 22}},
    {"vertical", TLEDStyle::LEDVertical, {16, 22}},    {"horizontal", TLEDStyle::LEDHorizontal, {22, 16}},
};

INSTANTIATE_TEST_SUITE_P(Styles, LedStyleTest, ::testing::ValuesIn(kStyleCases),
                         [](const auto& info) { return test::CaseName(info.param.Name); });

TEST(LedLampTest, StartsUnlitSmallBorderedAndBlinkingWhenLit)
{
    TLedLamp lamp;
    EXPECT_FALSE(lamp.Value());
    EXPECT_TRUE(lamp.Blink());
    EXPECT_TRUE(lamp.Bordered());
    EXPECT_EQ(lamp.LEDStyle(), TLEDStyle::LEDSmall);
    EXPECT_EQ(lamp.Interval(), 1000);
    EXPECT_EQ(lamp.TrueColor(), QColor(0, 255, 0));
    EXPECT_EQ(lamp.FalseColor(), QColor(192, 192, 192));
    EXPECT_TRUE(lamp.ColorTemp()) << "the unlit picture is shown";
    // Blink is already true here, but it takes effect only once the lamp is lit.
    EXPECT_EQ(lamp.Timer(), nullptr);
}

TEST(LedLampTest, LightingTwiceStartsOneTimerAndPuttingOutStopsIt)
{
    TLedLamp lamp;
    int steps = 0;
    // Runs once for each tick, so the two ticks below bring steps to 2.
    lamp.OnTimer = [&] { ++steps; };
    lamp.ChangeValue(true);
    const QTimer* timer = lamp.Timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(lamp.IsLitShown());
    lamp.ChangeValue(true);
    // The same pointer shows that the running timer was kept, not replaced.
    EXPECT_EQ(lamp.Timer(), timer) << "the second Value True starts no second timer";

    lamp.LedTimerTick();
    EXPECT_FALSE(lamp.IsLitShown());
    lamp.LedTimerTick();
    EXPECT_TRUE(lamp.IsLitShown());
    EXPECT_EQ(steps, 2);

    lamp.SetInterval(250);
    EXPECT_EQ(lamp.Timer()->interval(), 250) << "a running timer takes the new interval at once";

    lamp.LedTimerTick(); // put out while the unlit picture is up ...
    lamp.ChangeValue(false);
    // Putting the lamp out leaves no timer behind, not even a stopped one, so the pointer kept
    // above must not be used from here on.
    EXPECT_EQ(lamp.Timer(), nullptr);
    EXPECT_FALSE(lamp.IsLitShown());
    lamp.LedTimerTick(); // ... or while lit: unlit either way
    lamp.ChangeValue(true);
    lamp.ChangeValue(false);
    EXPECT_FALSE(lamp.IsLitShown());
}

TEST(LedLampTest, WithoutBlinkALitLampIsSteadyUntilBlinkIsSwitchedOn)
{
    TLedLamp lamp;
    lamp.ChangeBlink(false);
    lamp.ChangeValue(true);
    EXPECT_TRUE(lamp.IsLitShown());
    EXPECT_EQ(lamp.Timer(), nullptr);

    // Blinking starts with the lit picture; the first change comes with the first tick.
    lamp.ChangeBlink(true);
    ASSERT_NE(lamp.Timer(), nullptr) << "blinking starts at once";
    EXPECT_TRUE(lamp.IsLitShown());

    lamp.ChangeBlink(false);
    EXPECT_EQ(lamp.Timer(), nullptr);
    EXPECT_TRUE(lamp.IsLitShown()) << "back to steady lit";

    // Blink switched on while unlit waits for the lamp to be lit.
    lamp.ChangeValue(false);
    lamp.ChangeBlink(true);
    EXPECT_EQ(lamp.Timer(), nullptr);
    EXPECT_FALSE(lamp.IsLitShown());
}

TEST(LedLampTest, RecolouringWhileBlinkingKeepsItBlinkingInTheNewColour)
{
    TLedLamp lamp;
    lamp.ChangeValue(true);
    // A new colour redraws the picture but must leave value, blinking and timer as they were.
    lamp.SetTrueColor(Qt::red);
    ASSERT_NE(lamp.Timer(), nullptr);
    EXPECT_TRUE(lamp.Blink());
    EXPECT_EQ(Centre(lamp.LitPicture()), QColor(Qt::red));
    // No tick has run yet, so the picture on show is still the lit one and must already be red.
    EXPECT_EQ(Centre(lamp.Picture()), QColor(Qt::red));

    lamp.SetFalseColor(Qt::darkGray);
    EXPECT_EQ(Centre(lamp.UnlitPicture()), QColor(Qt::darkGray));
    EXPECT_NE(lamp.Timer(), nullptr);

    // A steady lamp stays steady.
    lamp.ChangeBlink(false);
    lamp.SetTrueColor(Qt::yellow);
    EXPECT_EQ(lamp.Timer(), nullptr);
    EXPECT_TRUE(lamp.IsLitShown());
}

TEST(LedLampTest, WithoutBorderTheBorderColourStandsWhereTheFrameWas)
{
    TLedLamp lamp;
    // Set while the lamp still has its frame, so the colour must be kept until the border is taken
    // away.
    lamp.SetBordColor(QColor(10, 20, 30));
    EXPECT_NE(lamp.UnlitPicture().pixelColor(0, 0), QColor(10, 20, 30)) << "the bordered lamp has its frame";
    lamp.ChangeBorder(false);
    for (const QImage* picture : {&lamp.LitPicture(), &lamp.UnlitPicture()}) {
        EXPECT_EQ(picture->pixelColor(0, 0), QColor(10, 20, 30));
        // The opposite corner, (15, 15) in a 16 by 16 picture, shows that the colour runs right
        // round.
        EXPECT_EQ(picture->pixelColor(picture->width() - 1, picture->height() - 1), QColor(10, 20, 30));
    }
}

TEST(LedControlTest, FoundAmongOtherWidgetsByItsOwnType)
{
    QWidget sheet;
    auto* label = new QLabel(QStringLiteral("Alarm"), &sheet);
    auto* first = new ThhALed(&sheet);
    auto* inner = new QWidget(&sheet);
    // A grandchild of the sheet: findChildren searches recursively by default, so it is found too.
    auto* second = new ThhALed(inner);
    const QList<ThhALed*> found = sheet.findChildren<ThhALed*>();
    EXPECT_EQ(found.size(), 2);
    EXPECT_TRUE(found.contains(first) && found.contains(second));
    // This and the search above rest on ThhALed having a meta-object of its own through Q_OBJECT.
    EXPECT_EQ(qobject_cast<ThhALed*>(label), nullptr);
    EXPECT_EQ(qobject_cast<ThhALed*>(static_cast<QWidget*>(second)), second);
}

TEST(LedControlTest, SixStylesLitUnlitWithAndWithoutBorder)
{
    QWidget sheet;
    sheet.setAutoFillBackground(true);
    auto* grid = new QGridLayout(&sheet);
    const char* rows[] = {"lit", "unlit", "lit, no border", "red, no border"};
    for (int row = 0; row < 4; ++row)
        grid->addWidget(new QLabel(QString::fromLatin1(rows[row])), row + 1, 0);
    int column = 1;
    for (const TStyleCase& c : kStyleCases) {
        grid->addWidget(new QLabel(QString::fromLatin1(c.Name)), 0, column, Qt::AlignCenter);
        for (int row = 0; row < 4; ++row) {
            auto* led = new ThhALed;
            // A steady lamp starts no timer, so the snapshot doesn't depend on the moment it is
            // taken.
            led->ChangeBlink(false);
            led->ChangeStyle(c.Style);
            // Rows 0 and 1 have a border and rows 2 and 3 have none; only row 1 is unlit, and row
            // 3 is red. The conditions have to match the captions in rows.
            led->ChangeBorder(row < 2);
            if (row == 3)
                led->SetTrueColor(Qt::red);
            led->ChangeValue(row != 1);
            // Keeps the grid from stretching the control beyond its picture.
            led->setFixedSize(led->Lamp().Size());
            grid->addWidget(led, row + 1, column, Qt::AlignCenter);
        }
        ++column;
    }
    sheet.resize(sheet.sizeHint());
    EXPECT_FALSE(test::SnapshotWidget(sheet, QStringLiteral("LedStyles")).isEmpty());
}

} // namespace
} // namespace zel
