/*
 * Draws a table's cells itself and gives them title cells, check boxes and column sizing by mouse.
 * The delegate sends each cell to PaintCell, which picks default colours, lets the owner's
 * callbacks change them, and then draws a check box, a wiring symbol, plain text or a bitmap with
 * text. The mouse handlers separate three uses of a press: dragging a column edge, pressing a
 * title cell, which does nothing, and clicking a cell, which ends in Click. IsFixedCell ties
 * painting, mouse and selection together, so all three agree on which cells are titles.
 */
#include "editors/widgets/KVRColorStringGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zel {

namespace {

// Hands the painting of every cell to the grid.
class TColorGridDelegate : public QStyledItemDelegate {
public:
    explicit TColorGridDelegate(TKVRColorStringGrid* grid) : QStyledItemDelegate(grid), fGrid(grid) {}

    // The base class's paint is not called, so nothing of the style's own cell drawing appears. A
    // fixed cell is never reported as selected. Saving and restoring the painter keeps the pen,
    // font and clipping of one cell from reaching the next.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TGridDrawState state;
        state.fixed = fGrid->IsFixedCell(index.column(), index.row());
        state.selected = !state.fixed && option.state.testFlag(QStyle::State_Selected);
        state.focused = index == fGrid->currentIndex() && fGrid->hasFocus();
        painter->save();
        fGrid->PaintCell(*painter, option.rect, index.row(), index.column(), state);
        painter->restore();
    }

private:
    TKVRColorStringGrid* fGrid;
};

// Draws in list order, so later strokes lie over earlier ones. Flat caps stop a thick line at its
// end points instead of reaching past them, and the empty brush leaves ellipses and rectangles
// unfilled. QRect built from two points includes both: (0,0) to (9,9) is 10 wide.
void DrawStrokes(QPainter& painter, const std::vector<TGridStroke>& strokes)
{
    painter.setBrush(Qt::NoBrush);
    for (const TGridStroke& s : strokes) {
        QPen pen(s.color, s.width);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        switch (s.shape) {
        case TGridStroke::TShape::Line:
            painter.drawLine(s.from, s.to);
            break;
        case TGridStroke::TShape::Ellipse:
            painter.drawEllipse(QRect(s.from, s.to));
            break;
        case TGridStroke::TShape::Rectangle:
            painter.drawRect(QRect(s.from, s.to));
            break;
        }
    }
}

// Pixels on either side of a column's right edge that still count as the edge: an edge at 64 is
// caught from 61 to 67.
constexpr int kSizingMargin = 3;

} // namespace

TKVRColorStringGrid::TKVRColorStringGrid(QWidget* parent)
    : QTableWidget(parent), fFixedColor(0, 128, 128), fTitleFont(font())
{
    setItemDelegate(new TColorGridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without a minimum of 1, the style's own minimum would stop columns and rows from becoming
    // very narrow.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(24);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // Moves must arrive with no button held too, or the cursor could not change over a column
    // edge.
    viewport()->setMouseTracking(true);
}

TKVRColorStringGrid::~TKVRColorStringGrid() = default;

// A cell never written has no item and reads as empty text. The column comes first here, while
// QTableWidget takes the row first.
QString TKVRColorStringGrid::Cell(int col, int row) const
{
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

// A position outside the table is ignored, so the table must be sized before it is filled. An
// existing item keeps its flags and other data; a new one is owned by the table and is made
// without the editable flag.
void TKVRColorStringGrid::SetCell(int col, int row, const QString& text)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    if (QTableWidgetItem* cell = item(row, col)) {
        cell->setText(text);
        return;
    }
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, col, cell);
}

void TKVRColorStringGrid::SetFixedRows(int rows)
{
    // A negative count is held as 0, meaning no title rows.
    fFixedRows = std::max(0, rows);
    viewport()->update();
}

void TKVRColorStringGrid::SetFixedCols(int cols)
{
    fFixedCols = std::max(0, cols);
    viewport()->update();
}

void TKVRColorStringGrid::SetFixedColor(const QColor& color)
{
    fFixedColor = color;
    viewport()->update();
}

void TKVRColorStringGrid::SetTitleFont(const QFont& font)
{
    fTitleFont = font;
    viewport()->update();
}

void TKVRColorStringGrid::SetAlternatingRowColor(const QColor& color)
{
    fAlternatingRowColor = color;
    viewport()->update();
}

void TKVRColorStringGrid::SetImages(const QList<QPixmap>& images)
{
    fImages = images;
    viewport()->update();
}

void TKVRColorStringGrid::SetCtl3D(bool on)
{
    fCtl3D = on;
    viewport()->update();
}

void TKVRColorStringGrid::SetDrawFocusSelected(bool on)
{
    fDrawFocusSelected = on;
    viewport()->update();
}

// The text and the parsed column set must change together: the text is what was given, while
// painting and clicks use the set.
void TKVRColorStringGrid::SetCheckBoxColumns(const QString& text)
{
    fCheckBoxColumns = text;
    fCheckColumns = ParseCheckBoxColumns(text);
    viewport()->update();
}

// The range is tested before the set is read, so -1, the column when there is no current cell,
// gives false, as do columns from 256 up.
bool TKVRColorStringGrid::IsCheckBoxColumn(int col) const
{
    return col >= 0 && col < 256 && fCheckColumns.test(static_cast<size_t>(col));
}

// Acts on the current cell, by toggling it or by calling OnClick, never both. The owner is asked
// for any current cell, not just check boxes, and silence means checkable. A check box it declines
// is left as it is, and the click goes to OnClick.
void TKVRColorStringGrid::Click()
{
    const int row = currentRow();
    const int col = currentColumn();
    bool checkable = true;
    if (OnIsCheckable && row >= 0 && col >= 0)
        OnIsCheckable(this, row, col, checkable);
    if (row >= 0 && IsCheckBoxColumn(col) && !IsFixedCell(col, row) && checkable)
        SetCell(col, row, ToggledCheckText(Cell(col, row)));
    else if (OnClick)
        OnClick(this);
    viewport()->update();
}

void TKVRColorStringGrid::PaintCell(QPainter& painter, const QRect& rect, int row, int col, TGridDrawState state)
{
    // 1. The canvas the cell starts with.
    TCellCanvas canvas;
    // Title cells skip the background rules below, so selection, focus and alternate colours do
    // not affect them.
    if (state.fixed) {
        canvas.brush = fFixedColor;
        canvas.font = fTitleFont;
        canvas.fontColor = palette().color(QPalette::WindowText);
    } else {
        canvas.font = font();
        TCellBackgroundCase background;
        background.row = row;
        background.selected = state.selected;
        background.focused = state.focused;
        background.drawFocusSelected = fDrawFocusSelected;
        background.rowSelect = selectionBehavior() == QAbstractItemView::SelectRows;
        // An invalid colour stands for no alternate colour.
        background.hasAlternateColor = fAlternatingRowColor.isValid();
        switch (CellBackground(background)) {
        case TCellBackground::Highlight:
            canvas.brush = palette().color(QPalette::Highlight);
            canvas.fontColor = palette().color(QPalette::HighlightedText);
            break;
        case TCellBackground::AlternateColor:
            canvas.brush = fAlternatingRowColor;
            canvas.fontColor = palette().color(QPalette::Text);
            break;
        case TCellBackground::GridColor:
            canvas.brush = palette().color(QPalette::Base);
            canvas.fontColor = palette().color(QPalette::Text);
            break;
        }
    }

    // 2. The owner's say, in this order.
    if (OnGetCellColor)
        OnGetCellColor(this, row, col, state, canvas);
    QPixmap bitmap;
    TKVRAlign bitmapAlign = TKVRAlign::bLeft;
    bool drawBackground = false;
    // Read after OnGetCellColor, so the bitmap's background starts as the brush the owner chose.
    QColor backgroundColor = canvas.brush;
    if (OnGetImageIndex && !fImages.isEmpty()) {
        int imageIndex = -1;
        OnGetImageIndex(this, row, col, state, imageIndex, bitmapAlign);
        // An index outside the list leaves the bitmap null, and the cell is then drawn as text or
        // a wiring symbol unless OnGetBitmap supplies one.
        if (imageIndex >= 0 && imageIndex < fImages.size())
            bitmap = fImages[imageIndex];
    }
    // Comes after the image list, so it receives the listed image and its alignment and has the
    // last say on both.
    if (OnGetBitmap)
        OnGetBitmap(this, row, col, state, bitmap, bitmapAlign, drawBackground, backgroundColor);
    TBrennWireStyle wire = TBrennWireStyle::wsNONE;
    QColor wireColor(Qt::black);
    if (OnGetWireStyle)
        OnGetWireStyle(this, row, col, wire, wireColor);
    TBrennBindStyle bind;
    QColor bindColor(Qt::black);
    if (OnGetBindStyle)
        OnGetBindStyle(this, row, col, bind, bindColor);
    TTextAlign textAlign = TTextAlign::Left;
    int indent = 0;
    QColor textColor = canvas.fontColor; // asked for, not used: the font colour draws the text
    if (OnGetTextInfo)
        OnGetTextInfo(this, row, col, textAlign, indent, textColor);

    // 3. A check-box cell is its check box and nothing else.
    if (!state.fixed && IsCheckBoxColumn(col)) {
        // Returns before the text, bitmap and binding brackets, so what the callbacks chose for
        // those is dropped; the canvas brush still fills the cell.
        painter.fillRect(rect, canvas.brush);
        PaintCheckBox(painter, rect, IsCheckedText(Cell(col, row)));
        return;
    }

    painter.setClipRect(rect);
    if (bitmap.isNull()) {
        painter.fillRect(rect, canvas.brush);
        // A wiring symbol takes the place of the text, and OnDrawCell is not called for such a
        // cell, nor for one with a bitmap.
        if (wire != TBrennWireStyle::wsNONE) {
            // 5. The wiring symbol.
            DrawStrokes(painter, WireStrokes(wire, wireColor, textAlign, rect));
        } else {
            // 4. Plain text, then the grid's own drawing event.
            painter.setFont(canvas.font);
            painter.setPen(canvas.fontColor);
            painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             Cell(col, row));
            // Called after the text, so the owner draws over it. It takes the column before the
            // row, unlike the callbacks above.
            if (OnDrawCell)
                OnDrawCell(this, col, row, rect, state, painter);
        }
    } else {
        // 6. Bitmap and multi-line text.
        const TBitmapPlace place = PlaceBitmap(bitmapAlign, bitmap.size(), rect);
        painter.fillRect(rect, canvas.brush);
        if (drawBackground)
            painter.fillRect(QRect(place.origin, bitmap.size()), backgroundColor);
        painter.drawPixmap(place.origin, bitmap);
        painter.setFont(canvas.font);
        painter.setPen(canvas.fontColor);
        // One blank is added to the indent, so text keeps a gap from the edge even at 0: an indent
        // of 2 gives three blanks, a negative one gives one. The width is measured after setFont
        // because it depends on the cell's font.
        const QString blanks(std::max(0, indent) + 1, u' ');
        const int blankWidth = painter.fontMetrics().horizontalAdvance(blanks);
        const int lineHeight = painter.fontMetrics().height();
        int y = place.textRect.top();
        // Only a carriage return with line feed starts a new line; a lone line feed does not.
        // Empty text still gives one empty line.
        for (const QString& line : Cell(col, row).split(QStringLiteral("\r\n"))) {
            QRect lineRect(place.textRect.left(), y, place.textRect.width(), lineHeight);
            int flags = Qt::AlignTop | Qt::TextSingleLine;
            if (textAlign == TTextAlign::Left) {
                // Moves the left edge alone, so the line narrows and its right end stays. Right
                // alignment mirrors this, and centred text ignores the indent.
                lineRect.setLeft(lineRect.left() + blankWidth);
                flags |= Qt::AlignLeft;
            } else if (textAlign == TTextAlign::Right) {
                lineRect.setRight(lineRect.right() - blankWidth);
                flags |= Qt::AlignRight;
            } else {
                flags |= Qt::AlignHCenter;
            }
            painter.drawText(lineRect, flags, line);
            y += lineHeight;
        }
    }
    // The clip has to go before the brackets, or the part above the cell would be cut off.
    painter.setClipping(false);

    // 7. Binding brackets over the cell's full rectangle; the top bracket reaches above it.
    if (!bind.IsEmpty())
        DrawStrokes(painter, BindStrokes(bind, bindColor, rect));
}

void TKVRColorStringGrid::PaintCheckBox(QPainter& painter, const QRect& rect, bool checked)
{
    const QRect box = CheckBoxRect(rect);
    const int x = box.left();
    const int y = box.top();
    painter.fillRect(box, palette().color(QPalette::Base));
    // The sunken look needs a base colour other than white, since its white lower and right edges
    // would not show on white.
    const bool sunken = fCtl3D && palette().color(QPalette::Base) != QColor(Qt::white);
    auto line = [&](int x1, int y1, int x2, int y2, const QColor& color) {
        painter.setPen(QPen(color, 1));
        painter.drawLine(x1, y1, x2, y2);
    };
    if (sunken) {
        line(x, y, x + 9, y, Qt::gray);              // outer top
        line(x, y, x, y + 9, Qt::gray);              // outer left
        line(x, y + 9, x + 9, y + 9, Qt::white);     // outer bottom
        line(x + 9, y, x + 9, y + 9, Qt::white);     // outer right
        line(x + 1, y + 1, x + 8, y + 1, Qt::black); // inner top
        line(x + 1, y + 1, x + 1, y + 8, Qt::black); // inner left
        line(x + 1, y + 8, x + 8, y + 8, palette().color(QPalette::Disabled, QPalette::Text));
        line(x + 8, y + 1, x + 8, y + 8, palette().color(QPalette::Disabled, QPalette::Text));
    } else {
        painter.setPen(QPen(Qt::black, 1));
        // A one-pixel pen draws a rectangle one pixel larger than its size, so this covers x to x
        // + 9, the same square as the sunken frame.
        painter.drawRect(x, y, 9, 9);
    }
    if (!checked)
        return;
    const int thickness = fCtl3D ? 3 : 1;
    // The cross is two diagonals, each drawn thickness times. With 3, d runs -1, 0, +1; with 1, it
    // is 0 alone.
    for (int t = 0; t < thickness; ++t) {
        const int d = t - thickness / 2; // 0, or -1, 0, +1
        // The shifted strokes are shortened to stay within offsets 2 to 7: for d = 0 this runs
        // from (2,2) to (7,7), for d = 1 from (3,2) to (7,6), for d = -1 from (2,3) to (6,7).
        line(x + 2 + std::max(0, d), y + 2 + std::max(0, -d), x + 7 - std::max(0, -d), y + 7 - std::max(0, d), Qt::black);
        line(x + 7 - std::max(0, d), y + 2 + std::max(0, -d), x + 2 + std::max(0, -d), y + 7 - std::max(0, d), Qt::black);
    }
}

// Gives the column whose right edge is near the point, or -1. Only the title rows count, so a grid
// without them cannot be sized this way; rowAt is negative below the last row. Where edges lie
// close together, the first column in order wins.
int TKVRColorStringGrid::ColumnEdgeAt(const QPoint& pos) const
{
    if (!fColSizing || fFixedRows == 0 || rowAt(pos.y()) >= fFixedRows || rowAt(pos.y()) < 0)
        return -1;
    for (int col = 0; col < columnCount(); ++col) {
        const int right = columnViewportPosition(col) + columnWidth(col);
        if (std::abs(pos.x() - right) <= kSizingMargin)
            return col;
    }
    return -1;
}

void TKVRColorStringGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    fPressedOnCell = false;
    if (event->button() == Qt::LeftButton) {
        fSizingColumn = ColumnEdgeAt(pos);
        // Returns before the base class sees the press, so starting to size a column changes
        // neither the selection nor the current cell.
        if (fSizingColumn >= 0)
            return;
    }
    const QModelIndex index = indexAt(pos);
    if (index.isValid() && IsFixedCell(index.column(), index.row()))
        return; // title cells take no part in the selection
    QTableWidget::mousePressEvent(event);
    // Set for the left button alone; the release uses it to tell a click from a press that began
    // elsewhere.
    fPressedOnCell = index.isValid() && event->button() == Qt::LeftButton;
}

void TKVRColorStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (fSizingColumn >= 0) {
        const int left = columnViewportPosition(fSizingColumn);
        // The width is measured from the column's left side: with left at 100 and the mouse at 150
        // it becomes 50. Dragging past the left side stops at 1, so the edge can still be caught
        // again.
        setColumnWidth(fSizingColumn, std::max(1, pos.x() - left));
        return;
    }
    viewport()->setCursor(ColumnEdgeAt(pos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    // Moves with no button held only set the cursor; the base class gets real drags alone.
    if (event->buttons() != Qt::NoButton)
        QTableWidget::mouseMoveEvent(event);
}

void TKVRColorStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The press was kept from the base class, so its release is too, and sizing never ends in a
    // click.
    if (fSizingColumn >= 0) {
        fSizingColumn = -1;
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // The base press made the pressed cell current, so releasing over another cell is not a click
    // unless that cell has become current.
    if (fPressedOnCell && index.isValid() && index == currentIndex())
        Click();
    fPressedOnCell = false;
}

QItemSelectionModel::SelectionFlags TKVRColorStringGrid::selectionCommand(const QModelIndex& index,
                                                                          const QEvent* event) const
{
    // Covers selection that does not come through mousePressEvent, such as keys or a drag across
    // titles. NoUpdate leaves the existing selection as it was instead of clearing it.
    if (index.isValid() && IsFixedCell(index.column(), index.row()))
        return QItemSelectionModel::NoUpdate;
    return QTableWidget::selectionCommand(index, event);
}

} // namespace zel
