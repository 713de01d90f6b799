// The colour string grid: check-box columns and their clicks, cell backgrounds, and what the
// painted image holds for colours, bitmaps, check boxes and the wiring symbols.

#include "CaseName.h"
#include "app/WidgetSnapshot.h"
#include "editors/widgets/KVRColorStringGrid.h"

#include <QImage>
#include <QPainter>

namespace zel {
namespace {

// ---- Check-box columns ----

TEST(ColorStringGrid, CheckBoxColumnsAreTheNumbersUpTo255)
{
    // Each number in the text stands alone: whatever is not a digit parts one from the next, so
    // "x7y" gives 7. A number above 255 is dropped without ending the parse. "1, 3;300" keeps 1
    // and 3, and a number far too long for an int is skipped while the 4 after it still counts.
    const struct {
        const char* text;
        std::vector<int> columns;
    } cases[] = {
        {"1, 3;300", {1, 3}},
        {"2,5", {2, 5}},
        {"", {}},
        {"255 256 0", {0, 255}},
        {"x7y", {7}},
        {"99999999999999999999,4", {4}},
    };
    for (const auto& c : cases) {
        const std::bitset<256> parsed = ParseCheckBoxColumns(QString::fromLatin1(c.text));
        std::vector<int> columns;
        // Walking the bits upwards yields ascending columns, so an expected list must be ascending
        // whatever the order in the text: "255 256 0" is compared with {0, 255}.
        for (int i = 0; i < 256; ++i)
            if (parsed.test(static_cast<size_t>(i)))
                columns.push_back(i);
        EXPECT_EQ(columns, c.columns) << c.text;
    }
}

struct GridFixture : ::testing::Test {
    TKVRColorStringGrid grid;
    int clicks = 0;

    // Four columns of 60 and five rows of 24 need 240 x 120, so the 260 x 140 widget has room for
    // every cell and each of them can be sampled in the grabbed image.
    void SetUp() override
    {
        grid.setColumnCount(4);
        grid.setRowCount(5);
        for (int c = 0; c < 4; ++c)
            grid.setColumnWidth(c, 60);
        for (int r = 0; r < 5; ++r)
            grid.setRowHeight(r, 24);
        grid.resize(260, 140);
        // With focus, a selected cell may keep the grid colour, as the focused cases of
        // CellBackground show. Without focus the last fixture test can count on the highlight
        // colour.
        grid.setFocusPolicy(Qt::NoFocus); // selected cells draw highlighted
        grid.OnClick = [this](TKVRColorStringGrid*) { ++clicks; };
    }
    // Events are processed after show() so that layout is settled before the grab. Grabbing the
    // viewport instead of the whole widget gives the image the same origin as visualRect(), which
    // lets CellRect() positions be used as pixel positions, provided the device pixel ratio is 1.
    QImage Render()
    {
        grid.show();
        QCoreApplication::processEvents();
        return grid.viewport()->grab().toImage();
    }
    // Takes the column first, as SetCell() and Cell() do, and swaps the two for the model, which
    // wants the row first.
    QRect CellRect(int col, int row) const { return grid.visualRect(grid.model()->index(row, col)); }
    QColor At(const QImage& image, QPoint p) const { return image.pixelColor(p); }
};

TEST_F(GridFixture, ClickTogglesACheckBoxCellAndRaisesNoClick)
{
    grid.SetCheckBoxColumns(QStringLiteral("2"));
    grid.SetCell(2, 1, QStringLiteral("x"));
    // Row first here, column first in SetCell(): (1, 2) and (2, 1) name the same cell. Click()
    // acts on the current cell, so this has to come before it.
    grid.setCurrentCell(1, 2);
    grid.Click();
    EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("X")) << "any text other than X becomes X";
    grid.Click();
    EXPECT_EQ(grid.Cell(2, 1), QString());
    grid.Click();
    EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("X"));
    // Three toggles have run by now, and none of them reached OnClick.
    EXPECT_EQ(clicks, 0);

    // A cell the owner declares not checkable, or a plain column, clicks normally.
    grid.OnIsCheckable = [](TKVRColorStringGrid*, int, int, bool& checkable) { checkable = false; };
    // Column 2 is still a check-box column, but the handler's answer wins: the text stays "X" and
    // the click is counted.
    grid.Click();
    EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("X"));
    EXPECT_EQ(clicks, 1);
    // With the handler gone column 2 can be toggled again, so the second click must come from
    // column 1, which is not in the check-box list.
    grid.OnIsCheckable = nullptr;
    grid.setCurrentCell(1, 1);
    grid.Click();
    EXPECT_EQ(clicks, 2);
}

TEST(ColorStringGrid, CellBackground)
{
    struct Case {
        const char* name;
        TCellBackgroundCase c;
        TCellBackground expected;
    };
    // The first value is the row. Selection outranks alternation: row 2 with the alternating
    // colour on still gives Highlight. A focused selection that is not drawn falls back to the
    // row's normal colour, here the grid colour because row 1 is odd.
    const Case cases[] = {
        {"even row with alternating colour", {2, false, false, false, false, true}, TCellBackground::AlternateColor},
        {"row four with alternating colour", {4, false, false, false, false, true}, TCellBackground::AlternateColor},
        {"odd row with alternating colour", {3, false, false, false, false, true}, TCellBackground::GridColor},
        {"even row without alternating colour", {2, false, false, false, false, false}, TCellBackground::GridColor},
        {"selected even row", {2, true, false, false, false, true}, TCellBackground::Highlight},
        {"focused selection not drawn", {1, true, true, false, false, true}, TCellBackground::GridColor},
        {"focused selection drawn", {1, true, true, true, false, false}, TCellBackground::Highlight},
        {"focused in row selection", {1, true, true, false, true, false}, TCellBackground::Highlight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellBackground(c.c), c.expected) << c.name;
}

TEST_F(GridFixture, PaintsOwnerColoursAlternatingRowsAndCheckBoxes)
{
    grid.SetAlternatingRowColor(QColor(200, 220, 255));
    grid.SetCheckBoxColumns(QStringLiteral("2,3"));
    grid.SetCell(2, 1, QStringLiteral("x"));
    grid.SetCell(3, 1, QStringLiteral("X"));
    // The handler gets the row before the column. Cells it leaves alone keep the brush the grid
    // chose, so rows 1 and 2 can still be checked for their normal colours.
    grid.OnGetCellColor = [](TKVRColorStringGrid*, int row, int col, TGridDrawState, TCellCanvas& canvas) {
        if (row == 3 && col == 1)
            canvas.brush = QColor(Qt::red);
    };
    const QImage image = Render();
    // A point 40 across and 18 down lies well inside a 60 x 24 cell, away from its edges.
    auto inside = [&](int col, int row) { return CellRect(col, row).topLeft() + QPoint(40, 18); };
    EXPECT_EQ(At(image, inside(1, 2)), QColor(200, 220, 255)) << "row 2 takes the alternating colour";
    EXPECT_EQ(At(image, inside(1, 1)), grid.palette().color(QPalette::Base)) << "row 1 the grid colour";
    EXPECT_EQ(At(image, inside(1, 3)), QColor(Qt::red)) << "the owner's colour";
    // Row 0 is even too, yet the title colour takes precedence over the alternating one.
    EXPECT_EQ(At(image, inside(1, 0)), grid.FixedColor()) << "title row";

    // The cross reads "x" like "X": both check boxes are drawn alike.
    const QRect lower = CheckBoxRect(CellRect(2, 1));
    const QRect upper = CheckBoxRect(CellRect(3, 1));
    // Both cells lie in row 1 and are equally wide, so background and size agree and only the mark
    // could differ. Painting takes "x" as checked, whereas a click on "x" turns it into "X"
    // instead of clearing it.
    EXPECT_EQ(image.copy(lower), image.copy(upper));
    EXPECT_EQ(At(image, lower.center()), QColor(Qt::black)) << "the cross passes the centre";
    // An empty check box has no cross; a title cell of a check-box column is a plain cell.
    EXPECT_NE(At(image, CheckBoxRect(CellRect(2, 2)).center()), QColor(Qt::black));
    EXPECT_EQ(At(image, CheckBoxRect(CellRect(2, 0)).center()), grid.FixedColor());
}

TEST_F(GridFixture, BitmapKeepsTheOwnersColourWithoutItsOwnBackground)
{
    QPixmap bitmap(8, 8);
    bitmap.fill(Qt::blue);
    grid.OnGetCellColor = [](TKVRColorStringGrid*, int, int, TGridDrawState, TCellCanvas& canvas) {
        canvas.brush = QColor(Qt::green);
    };
    grid.OnGetBitmap = [&](TKVRColorStringGrid*, int row, int col, TGridDrawState, QPixmap& bmp, TKVRAlign& align,
                           bool& drawBackground, QColor& background) {
        // Returning early leaves the arguments as they came, so only row 1 from column 1 onwards
        // gets a bitmap.
        if (row != 1 || col < 1)
            return;
        bmp = bitmap;
        align = col == 1 ? TKVRAlign::bRightCenter : TKVRAlign::bLeft;
        // Yellow is handed over but switched off. Were it painted, the sample beside the bitmap
        // would be yellow instead of the owner's green.
        drawBackground = false;
        background = QColor(Qt::yellow);
    };
    const QImage image = Render();
    const QRect cell = CellRect(1, 1);
    EXPECT_EQ(At(image, cell.topLeft() + QPoint(4, 4)), QColor(Qt::green));
    // The bitmap is 8 wide and ends at the right edge, so 3 pixels in from that edge is inside it.
    EXPECT_EQ(At(image, QPoint(cell.right() - 3, cell.center().y())), QColor(Qt::blue)) << "bitmap at the right, centred";
    const QRect left = CellRect(2, 1);
    EXPECT_EQ(At(image, left.topLeft() + QPoint(3, 3)), QColor(Qt::blue)) << "bitmap at the top left";
}

TEST(ColorStringGrid, BitmapPlaceAndTextRect)
{
    // The cell covers x 10 to 70 and y 20 to 50, counting the far edge as the first pixel outside.
    const QRect cell(10, 20, 60, 30);
    const QSize bitmap(8, 6);
    // Left and right placements take the bitmap's width from the text: 60 - 8 = 52. Top and bottom
    // ones, corners included, take its height: 30 - 6 = 24. Centring halves the spare room: 20 +
    // (30 - 6) / 2 = 32 down, 10 + (60 - 8) / 2 = 36 across. The far edges give 70 - 8 = 62 and 50
    // - 6 = 44.
    const struct {
        TKVRAlign align;
        QPoint origin;
        QRect text;
    } cases[] = {
        {TKVRAlign::bLeft, {10, 20}, QRect(18, 20, 52, 30)},
        {TKVRAlign::bLeftCenter, {10, 32}, QRect(18, 20, 52, 30)},
        {TKVRAlign::bRight, {62, 20}, QRect(10, 20, 52, 30)},
        {TKVRAlign::bTopCenter, {36, 20}, QRect(10, 26, 60, 24)},
        {TKVRAlign::bTopRight, {62, 20}, QRect(10, 26, 60, 24)},
        {TKVRAlign::bBottomLeft, {10, 44}, QRect(10, 20, 60, 24)},
        {TKVRAlign::bBottomCenter, {36, 44}, QRect(10, 20, 60, 24)},
    };
    for (const auto& c : cases) {
        const TBitmapPlace place = PlaceBitmap(c.align, bitmap, cell);
        EXPECT_EQ(place.origin, c.origin) << static_cast<int>(c.align);
        EXPECT_EQ(place.textRect, c.text) << static_cast<int>(c.align);
    }
}

// ---- Wiring symbols, checked on the painted image ----

struct WireCase {
    // Also becomes part of the test's name, so it has to be unique among the cases.
    const char* name;
    TBrennWireStyle style;
    TTextAlign align;
    std::vector<QPoint> wire;  // offsets from the cell's top left painted in the wire colour
    std::vector<QPoint> black; // painted black
    std::vector<QPoint> clear; // left in the cell colour
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WireCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WireCase& c, std::ostream* os)
{
    *os << c.name;
}

class WireStyles : public ::testing::TestWithParam<WireCase> {};

// The cells are 60 x 24: centred symbols run at x = 30, the horizontal at y = 12.
const WireCase kWireCases[] = {
    {"T", TBrennWireStyle::wsT, TTextAlign::Center, {{2, 12}, {57, 12}, {30, 20}}, {}, {{30, 3}}},
    {"T without right", TBrennWireStyle::wsT_NO_RIGHT, TTextAlign::Center, {{5, 12}, {30, 20}}, {{50, 12}}, {{30, 3}}},
    {"T without bottom", TBrennWireStyle::wsT_NO_BOTTOM, TTextAlign::Center, {{5, 12}, {50, 12}}, {{30, 20}}, {{30, 3}}},
    {"vertical bar", TBrennWireStyle::wsVERT_BAR, TTextAlign::Center, {{30, 1}, {30, 22}}, {}, {{5, 12}, {50, 12}}},
    {"vertical bar at the left", TBrennWireStyle::wsVERT_BAR, TTextAlign::Left, {{8, 1}, {8, 22}}, {}, {{30, 12}}},
    {"sideways T", TBrennWireStyle::wsSIDEWAYS_T, TTextAlign::Center, {{30, 2}, {30, 20}, {50, 12}}, {}, {{5, 12}}},
    {"sideways T without right", TBrennWireStyle::wsSIDEWAYS_T_NO_RIGHT, TTextAlign::Center, {{30, 2}, {30, 20}}, {{50, 12}}, {{5, 12}}},
    {"sideways T without bottom", TBrennWireStyle::wsSIDEWAYS_T_NO_BOTTOM, TTextAlign::Center, {{30, 2}, {50, 12}}, {{30, 20}}, {{5, 12}}},
    {"sideways L", TBrennWireStyle::wsSIDEWAYS_L, TTextAlign::Center, {{5, 12}, {30, 20}}, {}, {{30, 3}, {50, 12}}},
    {"horizontal bar", TBrennWireStyle::wsHORI_BAR, TTextAlign::Center, {{2, 12}, {57, 12}}, {}, {{30, 3}, {30, 20}}},
    {"multiple link", TBrennWireStyle::wsMULTI_LINK, TTextAlign::Center, {{28, 5}, {32, 5}}, {}, {{30, 5}, {5, 12}}},
    {"expand", TBrennWireStyle::wsEXPAND, TTextAlign::Center, {{30, 0}, {30, 12}, {20, 12}}, {}, {{5, 12}, {50, 12}}},
    {"square", TBrennWireStyle::wsSQUARE, TTextAlign::Center, {{2, 2}, {2, 12}, {30, 5}}, {}, {{15, 6}}},
};

TEST_P(WireStyles, PaintedWherePlaced)
{
    const WireCase& c = GetParam();
    TKVRColorStringGrid grid;
    grid.setColumnCount(2);
    grid.setRowCount(2);
    grid.setColumnWidth(1, 61); // a 60 x 24 cell inside its grid lines
    grid.setRowHeight(1, 25);
    grid.resize(160, 80);
    // Only cell (1, 1) gets a style, so nothing a neighbour draws can be mistaken for the symbol
    // under test.
    grid.OnGetWireStyle = [&](TKVRColorStringGrid*, int row, int col, TBrennWireStyle& style, QColor& color) {
        if (row == 1 && col == 1) {
            style = c.style;
            color = QColor(Qt::red);
        }
    };
    // The alignment moves the symbol as well as text: the vertical bar runs at x = 30 when centred
    // but at x = 8 when left.
    grid.OnGetTextInfo = [&](TKVRColorStringGrid*, int, int, TTextAlign& align, int&, QColor&) { align = c.align; };
    grid.show();
    QCoreApplication::processEvents();
    const QImage image = grid.viewport()->grab().toImage();
    // Column 0 and row 0 keep their default sizes, so the cell's origin is asked for instead of
    // computed.
    const QPoint origin = grid.visualRect(grid.model()->index(1, 1)).topLeft();
    const QColor cellColor = grid.palette().color(QPalette::Base);
    for (const QPoint& p : c.wire)
        EXPECT_EQ(image.pixelColor(origin + p), QColor(Qt::red)) << "wire at " << p.x() << "," << p.y();
    // A part that a style names as missing is still painted, in black instead of the wire colour.
    // "T without right" is red at (5, 12) and black at (50, 12).
    for (const QPoint& p : c.black)
        EXPECT_EQ(image.pixelColor(origin + p), QColor(Qt::black)) << "black at " << p.x() << "," << p.y();
    // These points catch a symbol that reaches too far: "expand" is red at (20, 12) but must have
    // stopped before (5, 12).
    for (const QPoint& p : c.clear)
        EXPECT_EQ(image.pixelColor(origin + p), cellColor) << "clear at " << p.x() << "," << p.y();
}

// GoogleTest accepts no spaces in test names, and the case names have them, hence the detour
// through test::CaseName.
INSTANTIATE_TEST_SUITE_P(ColorStringGrid, WireStyles, ::testing::ValuesIn(kWireCases),
                         [](const ::testing::TestParamInfo<WireCase>& info) { return test::CaseName(info.param.name); });

TEST(ColorStringGrid, BindingBracketsAndEndOfLine)
{
    const QRect cell(0, 10, 60, 24); // L 0, T 10, R 60, B 34
    // Matches both ends exactly and in drawing order, so a stroke drawn the other way round does
    // not count. Its place in the list does not matter.
    auto covers = [](const std::vector<TGridStroke>& strokes, QPoint from, QPoint to) {
        return std::any_of(strokes.begin(), strokes.end(),
                           [&](const TGridStroke& s) { return s.from == from && s.to == to; });
    };
    const auto top = BindStrokes({TBrennBind::bsBOX_TOP}, Qt::blue, cell);
    EXPECT_TRUE(covers(top, {0, 34}, {0, 6})) << "left side up to 4 above the cell";
    EXPECT_TRUE(covers(top, {1, 6}, {58, 6})) << "inner bracket across";
    const auto middle = BindStrokes({TBrennBind::bsBOX_MIDDLE}, Qt::blue, cell);
    // An assertion that stops the test, since the next line indexes the strokes.
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(middle[0].width, 2);
    EXPECT_TRUE(covers(middle, {59, 10}, {59, 35}));
    const auto eol = BindStrokes({TBrennBind::bsEOL}, Qt::blue, cell);
    // Nine points joined in a row make eight strokes. The first goes 5 across and 10 down. Eight
    // steps of 5 lead from x = 5 to x = 45, where the line ends at its starting height of 23.
    ASSERT_EQ(eol.size(), 8u) << "nine points";
    EXPECT_EQ(eol.front().from, QPoint(5, 23));
    EXPECT_EQ(eol.front().to, QPoint(10, 33));
    EXPECT_EQ(eol.back().to, QPoint(45, 23));
    EXPECT_TRUE(BindStrokes({}, Qt::blue, cell).empty());
}

TEST_F(GridFixture, FlaggedCellIsPaleYellowUntilSelected)
{
    const QColor paleYellow(255, 255, 200);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            grid.SetCell(c, r, r == 0 ? QStringLiteral("Col %1").arg(c) : QStringLiteral("%1.%2").arg(r).arg(c));
    grid.SetCheckBoxColumns(QStringLiteral("3"));
    grid.SetCell(3, 2, QStringLiteral("X"));
    // A selected cell is left to the grid. If the brush were set regardless of the state, the pale
    // yellow would replace the highlight expected at the end.
    grid.OnGetCellColor = [&](TKVRColorStringGrid*, int row, int col, TGridDrawState state, TCellCanvas& canvas) {
        if (row == 2 && col == 1 && !state.selected)
            canvas.brush = paleYellow;
    };
    grid.OnGetWireStyle = [](TKVRColorStringGrid*, int row, int col, TBrennWireStyle& style, QColor& color) {
        if (row == 4 && col == 2) {
            style = TBrennWireStyle::wsT;
            color = Qt::red;
        }
    };
    const QPoint flagged = CellRect(1, 2).topLeft() + QPoint(50, 18);
    EXPECT_EQ(Render().pixelColor(flagged), paleYellow);
    // Taken before the selection moves, so that the snapshot shows the pale yellow cell.
    test::SnapshotWidget(grid, QStringLiteral("ColorStringGrid"));
    // Row 2, column 1: the flagged cell itself.
    grid.setCurrentCell(2, 1);
    EXPECT_EQ(Render().pixelColor(flagged), grid.palette().color(QPalette::Highlight));
}

} // namespace
} // namespace zel
