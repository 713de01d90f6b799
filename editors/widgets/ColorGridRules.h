#pragma once
// The drawing and click rules of the colour string grid, free of widgets: which columns are
// check-box columns, what a click does to a check-box cell, which background a cell takes, and
// the strokes of the wiring symbols and binding brackets and the place of a cell's bitmap, all
// in cell coordinates. TKVRColorStringGrid paints what these give.

#include "core/TextAlign.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <bitset>
#include <vector>

namespace zel {

// Alignment of a cell's bitmap.
enum class TKVRAlign {
    bLeft, bRight, bTop, bBottom, bLeftCenter, bRightCenter, bTopCenter, bBottomCenter,
    bTopLeft, bTopRight, bBottomLeft, bBottomRight
};

// Wiring symbol of a cell.
enum class TBrennWireStyle {
    wsNONE, wsT, wsVERT_BAR, wsSIDEWAYS_T, wsSIDEWAYS_L, wsHORI_BAR, wsMULTI_LINK, wsEXPAND,
    wsSQUARE, wsT_NO_RIGHT, wsT_NO_BOTTOM, wsSIDEWAYS_T_NO_RIGHT, wsSIDEWAYS_T_NO_BOTTOM
};

// Binding brackets of a cell: a set of these.
enum class TBrennBind { bsBOX_TOP, bsBOX_MIDDLE, bsBOX_BOTTOM, bsEOL };
class TBrennBindStyle {
public:
    TBrennBindStyle() = default;
    TBrennBindStyle(std::initializer_list<TBrennBind> binds)
    {
        for (const TBrennBind b : binds)
            fBits.set(static_cast<size_t>(b));
    }
    bool Has(TBrennBind b) const { return fBits.test(static_cast<size_t>(b)); }
    bool IsEmpty() const { return fBits.none(); }

private:
    std::bitset<4> fBits;
};


// Columns 0-255 named in a check-box column text: digits make numbers, any other character
// ends one; numbers above 255 are ignored ("1, 3;300" gives 1 and 3).
std::bitset<256> ParseCheckBoxColumns(const QString& text);
// A check-box cell is checked when its text is "X", letter case ignored.
bool IsCheckedText(const QString& text);
// The text a click leaves in a check-box cell: "X" becomes empty, anything else "X".
QString ToggledCheckText(const QString& text);

// Where a non-fixed cell takes its background from.
enum class TCellBackground { Highlight, GridColor, AlternateColor };
struct TCellBackgroundCase {
    int row = 0;
    bool selected = false;
    bool focused = false;
    bool drawFocusSelected = false; // the grid draws the focused cell's selection too
    bool rowSelect = false;         // the grid selects whole rows
    bool hasAlternateColor = false;
};
TCellBackground CellBackground(const TCellBackgroundCase& c);

// One stroke of a cell drawing, in widget coordinates.
struct TGridStroke {
    enum class TShape { Line, Ellipse, Rectangle };
    TShape shape = TShape::Line;
    QPoint from; // line start, or top left of an ellipse or rectangle
    QPoint to;   // line end, or bottom right (inclusive) of an ellipse or rectangle
    QColor color;
    int width = 1;
};

// Horizontal distance of a wire's vertical from the cell's left edge.
int WireOffset(TTextAlign align, const QRect& cell);
// The strokes of a wiring symbol in the cell (nothing for wsNONE). Parts drawn "in black" by
// the symbol's variant use black whatever the wire colour.
std::vector<TGridStroke> WireStrokes(TBrennWireStyle style, const QColor& wireColor, TTextAlign align,
                                     const QRect& cell);
// The strokes of the binding brackets, relative to the cell's full rectangle.
std::vector<TGridStroke> BindStrokes(const TBrennBindStyle& style, const QColor& bindColor, const QRect& cell);

// The 10 x 10 check box centred in the cell.
QRect CheckBoxRect(const QRect& cell);

// Top left corner of a bitmap of the given size in the cell, and the rectangle left for the
// text once the bitmap has taken its width or height off its side.
struct TBitmapPlace {
    QPoint origin;
    QRect textRect;
};
TBitmapPlace PlaceBitmap(TKVRAlign align, const QSize& bitmap, const QRect& cell);

} // namespace zel
