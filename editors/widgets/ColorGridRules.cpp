/*
 * Works out how grid cells look without painting them: from a cell rectangle and a style it
 * derives strokes, rectangles and a choice of background for a caller to draw. The functions keep
 * no state between calls, so they can be called in any order. The stroke and placement functions
 * take their coordinates from CellEdges, whose right and bottom lie one past the last pixel of the
 * cell. The remaining helpers read a list of column numbers and handle the X that marks a checked
 * cell.
 */
#include "editors/widgets/ColorGridRules.h"

namespace zel {

// Every character that is not a digit ends a number, so "1,3;12" sets columns 1, 3 and 12. An
// empty text sets none, and numbers above 255 are dropped.
std::bitset<256> ParseCheckBoxColumns(const QString& text)
{
    std::bitset<256> columns;
    // -1 means no digit has been read yet, which keeps a real column 0 apart from two separators
    // in a row.
    int number = -1;
    auto finish = [&] {
        if (number >= 0 && number <= 255)
            columns.set(static_cast<size_t>(number));
        number = -1;
    };
    for (const QChar ch : text) {
        if (ch >= u'0' && ch <= u'9') {
            const int digit = ch.unicode() - u'0';
            // Beyond 255 the number is ignored anyway: stop growing it before it overflows.
            number = number < 0 ? digit : (number > 1000 ? number : number * 10 + digit);
        } else {
            finish();
        }
    }
    // A number at the very end of the text has no separator after it, so it is stored here.
    finish();
    return columns;
}

bool IsCheckedText(const QString& text)
{
    // Only the case is ignored; an X with blanks around it does not count as checked.
    return text.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
}

QString ToggledCheckText(const QString& text)
{
    return text == QLatin1String("X") ? QString() : QStringLiteral("X");
}

TCellBackground CellBackground(const TCellBackgroundCase& c)
{
    // A selected cell that has the focus is left without highlight unless drawFocusSelected or
    // rowSelect is set. Highlight is tested first, so it wins over the alternate colour.
    if (c.selected && (!c.focused || c.drawFocusSelected || c.rowSelect))
        return TCellBackground::Highlight;
    // Rows 0, 2, 4 and so on take the alternate colour.
    if (c.hasAlternateColor && c.row % 2 == 0)
        return TCellBackground::AlternateColor;
    return TCellBackground::GridColor;
}

namespace {

struct CellEdges {
    int L, T, R, B;
    // Adds the width to the left edge instead of using QRect::right(), which is one less. A cell
    // at 10 with a width of 20 gives R = 30, where QRect::right() is 29.
    explicit CellEdges(const QRect& r) : L(r.left()), T(r.top()), R(r.left() + r.width()), B(r.top() + r.height()) {}
};

TGridStroke Line(QPoint from, QPoint to, const QColor& color, int width)
{
    return {TGridStroke::TShape::Line, from, to, color, width};
}

} // namespace

// The distance from the left edge of the cell to the upright wire. Left and Right are fixed
// distances; only Center depends on the width, so a cell 90 wide gives 45.
int WireOffset(TTextAlign align, const QRect& cell)
{
    switch (align) {
    case TTextAlign::Left:
        return 8;
    case TTextAlign::Right:
        return 200;
    case TTextAlign::Center:
        break;
    }
    return cell.width() / 2;
}

std::vector<TGridStroke> WireStrokes(TBrennWireStyle style, const QColor& wireColor, TTextAlign align,
                                     const QRect& cell)
{
    const CellEdges e(cell);
    const int c = WireOffset(align, cell);
    const int h = cell.height() / 2;
    const int x = e.L + c;
    const int y = e.T + h;
    const QColor black(Qt::black);
    // An arm that a NO style leaves out is still returned, drawn in black, so the number of
    // strokes is the same for each variant of a T.
    auto tinted = [&](bool inBlack) { return inBlack ? black : wireColor; };
    std::vector<TGridStroke> s;
    switch (style) {
    case TBrennWireStyle::wsNONE:
        break;
    case TBrennWireStyle::wsT:
    case TBrennWireStyle::wsT_NO_RIGHT:
    case TBrennWireStyle::wsT_NO_BOTTOM:
        s.push_back(Line({e.L, y}, {e.R - c, y}, wireColor, 2));
        s.push_back(Line({e.R - c, y}, {e.R, y}, tinted(style == TBrennWireStyle::wsT_NO_RIGHT), 2));
        s.push_back(Line({x, y}, {x, e.B}, tinted(style == TBrennWireStyle::wsT_NO_BOTTOM), 2));
        break;
    case TBrennWireStyle::wsVERT_BAR:
        s.push_back(Line({x, e.T}, {x, e.B}, wireColor, 2));
        break;
    case TBrennWireStyle::wsSIDEWAYS_T:
    case TBrennWireStyle::wsSIDEWAYS_T_NO_RIGHT:
    case TBrennWireStyle::wsSIDEWAYS_T_NO_BOTTOM:
        s.push_back(Line({x, e.T}, {x, e.B - h}, wireColor, 2));
        s.push_back(Line({x, e.B - h}, {x, e.B}, tinted(style == TBrennWireStyle::wsSIDEWAYS_T_NO_BOTTOM), 2));
        s.push_back(Line({x, y}, {e.R, y}, tinted(style == TBrennWireStyle::wsSIDEWAYS_T_NO_RIGHT), 2));
        break;
    case TBrennWireStyle::wsSIDEWAYS_L:
        s.push_back(Line({e.L, y}, {x, y}, wireColor, 2));
        s.push_back(Line({x, y}, {x, e.B}, wireColor, 2));
        break;
    case TBrennWireStyle::wsHORI_BAR:
        s.push_back(Line({e.L, y}, {e.R, y}, wireColor, 2));
        break;
    case TBrennWireStyle::wsMULTI_LINK:
        // The two uprights are centred four pixels apart, so strokes two wide leave a gap between
        // them.
        s.push_back(Line({x - 2, e.T}, {x - 2, e.B}, wireColor, 2));
        s.push_back(Line({x + 2, e.T}, {x + 2, e.B}, wireColor, 2));
        break;
    case TBrennWireStyle::wsEXPAND: {
        // The smaller of the two distances keeps the circle inside the cell: with c = 8 and h = 10
        // the radius is 8, and its left side just touches the left edge. For the ellipse, the two
        // points are corners of its bounding box.
        const int r = std::min(c, h);
        s.push_back({TGridStroke::TShape::Ellipse, {x - r, y - r}, {x + r, y + r}, wireColor, 1});
        s.push_back(Line({x - r, y}, {x + r, y}, wireColor, 1));
        s.push_back(Line({x, y - r}, {x, y + r}, wireColor, 1));
        break;
    }
    case TBrennWireStyle::wsSQUARE: {
        const QPoint topLeft(e.L + 2, e.T + 2);
        const QPoint bottomRight(e.R - 2, e.B - 2);
        const int midX = (topLeft.x() + bottomRight.x()) / 2;
        const int midY = (topLeft.y() + bottomRight.y()) / 2;
        s.push_back({TGridStroke::TShape::Rectangle, topLeft, bottomRight, wireColor, 1});
        s.push_back(Line({topLeft.x(), midY}, {bottomRight.x(), midY}, wireColor, 1));
        s.push_back(Line({midX, topLeft.y()}, {midX, bottomRight.y()}, wireColor, 1));
        break;
    }
    }
    return s;
}

std::vector<TGridStroke> BindStrokes(const TBrennBindStyle& style, const QColor& bindColor, const QRect& cell)
{
    const CellEdges e(cell);
    std::vector<TGridStroke> s;
    // Draws three sides of a box: up from endY to acrossY, across, and back down. Calling it with
    // inset 0 and 1 puts two thin uprights side by side on each edge.
    auto bracket = [&](int inset, int endY, int acrossY) {
        s.push_back(Line({e.L + inset, endY}, {e.L + inset, acrossY}, bindColor, 1));
        s.push_back(Line({e.L + inset, acrossY}, {e.R - 1 - inset, acrossY}, bindColor, 1));
        s.push_back(Line({e.R - 1 - inset, acrossY}, {e.R - 1 - inset, endY}, bindColor, 1));
    };
    // The styles are tested one by one, not as alternatives, so a cell with several of them gets
    // the strokes of each. The crossbar here lies four pixels above the cell, so painting clipped
    // to the cell would lose it.
    if (style.Has(TBrennBind::bsBOX_TOP)) {
        bracket(0, e.B, e.T - 4);
        bracket(1, e.B, e.T - 4);
    }
    if (style.Has(TBrennBind::bsBOX_MIDDLE)) {
        s.push_back(Line({e.L + 1, e.T}, {e.L + 1, e.B + 1}, bindColor, 2));
        s.push_back(Line({e.R - 1, e.T}, {e.R - 1, e.B + 1}, bindColor, 2));
    }
    if (style.Has(TBrennBind::bsBOX_BOTTOM)) {
        s.push_back(Line({e.L, e.T}, {e.L, e.B - 1}, bindColor, 1));
        s.push_back(Line({e.L, e.B - 1}, {e.R - 1, e.B - 1}, bindColor, 1));
        s.push_back(Line({e.R - 1, e.B - 1}, {e.R - 1, e.T - 1}, bindColor, 1));
        // A second outline one pixel further in, which makes the sides and the bottom two pixels
        // thick.
        s.push_back(Line({e.L + 1, e.T}, {e.L + 1, e.B - 2}, bindColor, 1));
        s.push_back(Line({e.L + 1, e.B - 2}, {e.R - 2, e.B - 2}, bindColor, 1));
        s.push_back(Line({e.R - 2, e.B - 2}, {e.R - 2, e.T - 1}, bindColor, 1));
    }
    if (style.Has(TBrennBind::bsEOL)) {
        // A zigzag of eight segments, each 5 wide and 10 high, running from L + 5 to L + 45. Odd
        // steps end at B - 1 and even ones at B - 11. Its size does not follow the cell, so it
        // needs a width of at least 45 to stay inside.
        QPoint previous(e.L + 5, e.B - 11);
        for (int i = 1; i < 9; ++i) {
            const QPoint next(e.L + 5 + 5 * i, i % 2 == 0 ? e.B - 11 : e.B - 1);
            s.push_back(Line(previous, next, bindColor, 1));
            previous = next;
        }
    }
    return s;
}

QRect CheckBoxRect(const QRect& cell)
{
    const CellEdges e(cell);
    // Centres a box of 10 by 10: a cell 30 wide and 20 high at 0, 0 puts it at 10, 5.
    return QRect((e.L + e.R - 10) / 2, (e.T + e.B - 10) / 2, 10, 10);
}

TBitmapPlace PlaceBitmap(TKVRAlign align, const QSize& bitmap, const QRect& cell)
{
    const CellEdges e(cell);
    const int w = bitmap.width();
    const int h = bitmap.height();
    const int centreX = e.L + (cell.width() - w) / 2;
    const int centreY = e.T + (cell.height() - h) / 2;
    // Starts with the bitmap at the top left and the text over the whole cell; each case then
    // moves one edge of the text so that it clears the bitmap.
    TBitmapPlace place{{e.L, e.T}, cell};
    QRect& text = place.textRect;
    switch (align) {
    case TKVRAlign::bLeft:
    case TKVRAlign::bLeftCenter:
        place.origin = {e.L, align == TKVRAlign::bLeftCenter ? centreY : e.T};
        text.setLeft(e.L + w);
        break;
    case TKVRAlign::bRight:
    case TKVRAlign::bRightCenter:
        place.origin = {e.R - w, align == TKVRAlign::bRightCenter ? centreY : e.T};
        // QRect::right() names the last pixel inside, hence the - 1. In a cell 100 wide at 0 with
        // a bitmap of 16, the bitmap starts at 84 and the text ends at 83. The bottom case works
        // the same way.
        text.setRight(e.R - w - 1);
        break;
    case TKVRAlign::bTop:
    case TKVRAlign::bTopCenter:
    case TKVRAlign::bTopLeft:
    case TKVRAlign::bTopRight:
        place.origin = {align == TKVRAlign::bTopCenter ? centreX : align == TKVRAlign::bTopRight ? e.R - w : e.L, e.T};
        text.setTop(e.T + h);
        break;
    case TKVRAlign::bBottom:
    case TKVRAlign::bBottomCenter:
    case TKVRAlign::bBottomLeft:
    case TKVRAlign::bBottomRight:
        place.origin = {align == TKVRAlign::bBottomCenter ? centreX : align == TKVRAlign::bBottomRight ? e.R - w : e.L,
                        e.B - h};
        text.setBottom(e.B - h - 1);
        break;
    }
    return place;
}

} // namespace zel
