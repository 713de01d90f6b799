#pragma once
// TKVRColorStringGrid: the program's own string grid. Its owner decides, cell by cell, the
// colours, a bitmap or a picture of Images, a wiring symbol, binding brackets and the alignment
// of multi-line text, and chosen columns become check-box columns that a click toggles between
// "X" and empty. Cells are addressed as (column, row), fixed rows and columns included, and the
// first FixedRows rows and FixedCols columns are title cells in the fixed colour. The drawing
// and click rules live in ColorGridRules.

#include "editors/widgets/ColorGridRules.h"

#include <QBrush>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QTableWidget>
#include <bitset>
#include <functional>

class QPainter;

namespace zel {

// State of a cell being painted.
struct TGridDrawState {
    bool selected = false;
    bool focused = false; // the grid's current cell
    bool fixed = false;
};

// What a cell is painted with; OnGetCellColor may change any of it.
struct TCellCanvas {
    QColor brush;
    QFont font;
    QColor fontColor;
};

class TKVRColorStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TKVRColorStringGrid(QWidget* parent = nullptr);
    ~TKVRColorStringGrid() override;

    // ---- Events (arguments in the order row, column) ----
    std::function<void(TKVRColorStringGrid*, int row, int col, TGridDrawState, TCellCanvas&)> OnGetCellColor;
    std::function<void(TKVRColorStringGrid*, int row, int col, TGridDrawState, int& imageIndex, TKVRAlign&)> OnGetImageIndex;
    std::function<void(TKVRColorStringGrid*, int row, int col, TGridDrawState, QPixmap& bitmap, TKVRAlign&,
                       bool& drawBackground, QColor& backgroundColor)>
        OnGetBitmap;
    std::function<void(TKVRColorStringGrid*, int row, int col, TBrennWireStyle&, QColor& wireColor)> OnGetWireStyle;
    std::function<void(TKVRColorStringGrid*, int row, int col, TBrennBindStyle&, QColor& bindColor)> OnGetBindStyle;
    std::function<void(TKVRColorStringGrid*, int row, int col, TTextAlign&, int& indent, QColor& textColor)> OnGetTextInfo;
    std::function<void(TKVRColorStringGrid*, int row, int col, bool& checkable)> OnIsCheckable;
    // Drawn after the text of a plain cell (the string grid's own cell drawing event).
    std::function<void(TKVRColorStringGrid*, int col, int row, const QRect&, TGridDrawState, QPainter&)> OnDrawCell;
    // The grid's click, not raised for a click that toggled a check-box cell.
    std::function<void(TKVRColorStringGrid*)> OnClick;

    // ---- Cells ----
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    int FixedRows() const { return fFixedRows; }
    void SetFixedRows(int rows);
    int FixedCols() const { return fFixedCols; }
    void SetFixedCols(int cols);
    bool IsFixedCell(int col, int row) const { return row < fFixedRows || col < fFixedCols; }

    // ---- Appearance ----
    QColor FixedColor() const { return fFixedColor; }
    void SetFixedColor(const QColor& color);
    const QFont& TitleFont() const { return fTitleFont; }
    void SetTitleFont(const QFont& font);
    // Background of even rows; an invalid colour (the default) means the grid colour.
    QColor AlternatingRowColor() const { return fAlternatingRowColor; }
    void SetAlternatingRowColor(const QColor& color);
    const QList<QPixmap>& Images() const { return fImages; }
    void SetImages(const QList<QPixmap>& images);
    // Sunken check boxes with thick crosses (true, the default) or plain ones.
    bool Ctl3D() const { return fCtl3D; }
    void SetCtl3D(bool on);
    // The focused cell is drawn highlighted like the other selected cells.
    bool DrawFocusSelected() const { return fDrawFocusSelected; }
    void SetDrawFocusSelected(bool on);
    // The user may size the columns by dragging the column lines of the title row.
    bool ColSizing() const { return fColSizing; }
    void SetColSizing(bool on) { fColSizing = on; }

    // ---- Check-box columns ----
    QString CheckBoxColumns() const { return fCheckBoxColumns; }
    void SetCheckBoxColumns(const QString& text);
    bool IsCheckBoxColumn(int col) const;

    // The click on the current cell: toggles a checkable check-box cell, else raises OnClick.
    void Click();

    // Paints one cell into its rectangle.
    void PaintCell(QPainter& painter, const QRect& rect, int row, int col, TGridDrawState state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void PaintCheckBox(QPainter& painter, const QRect& rect, bool checked);
    // The column whose right edge is under x in the title row (-1 when none).
    int ColumnEdgeAt(const QPoint& pos) const;

    int fFixedRows = 1;
    int fFixedCols = 1;
    QColor fFixedColor;
    QFont fTitleFont;
    QColor fAlternatingRowColor;
    QList<QPixmap> fImages;
    bool fCtl3D = true;
    bool fDrawFocusSelected = false;
    bool fColSizing = false;
    QString fCheckBoxColumns;
    std::bitset<256> fCheckColumns;
    int fSizingColumn = -1;
    bool fPressedOnCell = false;
};

} // namespace zel
