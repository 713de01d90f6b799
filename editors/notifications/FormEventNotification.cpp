/*
 * Lays in-place editors over a grid whose contents come from fCore. AddProps hands each list to
 * the core, sizes the grid and selects the first cell. A selection hides the open editor while its
 * old targets still stand, lets the core gather the new row's targets, and then binds and places
 * the editor that suits the property. Changes reported by the line and enumeration editors lead to
 * Repaint, which reads the cell texts again from the core. The flag fSelecting mutes the selection
 * handler while the grid is being resized.
 */
#include "editors/notifications/FormEventNotification.h"

#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "editors/EditorsLog.h"
#include "editors/widgets/KVRColorStringGrid.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/inspector/PropPickers.h"
#include "editors/inspector/TextEditorCores.h"

#include <QEvent>
#include <QHeaderView>
#include <QMetaProperty>
#include <QVBoxLayout>

namespace zel {

namespace {

constexpr int kClientWidth = 668;
constexpr int kClientHeight = 172;
// Column widths of the still empty grid; the number of entries also sets its column count. The
// first AddProps replaces both through SetColumns.
constexpr int kDesignWidths[] = {159, 51, 55, 106, 94, 66, 62};
// The IP account selector is this wide over its cell.
constexpr int kIPAccountWidth = 239;
const QString kIPAccount = QStringLiteral("IP_Account");

// A mouse press on the editor gives it the focus.
class TFocusOnPress : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isEnabled())
                widget->setFocus(Qt::MouseFocusReason);
        // The press is passed on, so the editor still handles it after taking the focus.
        return false;
    }
};

// An unknown name gives index -1 and so an invalid property, which is neither an enumeration nor
// an int; OpenEditor then falls through to the string editor.
QMetaProperty MetaPropertyOf(const QObject* object, const QString& name)
{
    const QMetaObject* meta = object->metaObject();
    return meta->property(meta->indexOfProperty(name.toLatin1().constData()));
}

} // namespace

TFormEventNotification::TFormEventNotification(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(Tr("Event Notification"));
    resize(kClientWidth, kClientHeight);

    sgEventNotification = new TKVRColorStringGrid(this);
    sgEventNotification->SetFixedRows(1);
    sgEventNotification->SetFixedCols(0);
    sgEventNotification->SetFixedColor(QColor(192, 192, 192));
    sgEventNotification->SetColSizing(false);
    sgEventNotification->setShowGrid(true);
    // No scroll bars: AddProps sets the grid's height from its row count, and SetColumns divides
    // its width among the columns.
    sgEventNotification->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgEventNotification->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The same kRowHeight goes into the grid height, the window height and the extra height of the
    // IP account frame, so these must change together.
    sgEventNotification->verticalHeader()->setDefaultSectionSize(kRowHeight);
    sgEventNotification->setRowCount(1);
    sgEventNotification->setColumnCount(int(std::size(kDesignWidths)));
    for (int col = 0; col < int(std::size(kDesignWidths)); ++col)
        sgEventNotification->setColumnWidth(col, kDesignWidths[col]);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The grid is as tall as its rows; it stays at the top of the window.
    layout->addWidget(sgEventNotification, 0, Qt::AlignTop);

    // Runs at paint time and reads the flags straight from the core, so a cleared flag only needs
    // a viewport update. Header and selected cells keep their own colour.
    sgEventNotification->OnGetCellColor = [this](TKVRColorStringGrid*, int row, int col, TGridDrawState state,
                                                 TCellCanvas& canvas) {
        if (!state.fixed && !state.selected && fCore.IsFlagged(col, row))
            canvas.brush = kNotificationWarningColor;
    };
    // The signal gives the row first, while the handler and the core take the column first.
    connect(sgEventNotification, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { sgEventNotificationSelectCell(col, row); });

    auto* focusOnPress = new TFocusOnPress(this);
    fStringEditor = new TPropStringEditor(this);
    fIntegerEditor = new TPropIntegerEditor(this);
    fIntegerEditor->installEventFilter(focusOnPress);
    fHexEditor = new TPropHexEditor(this);
    fCIDEditor = new TPropCIDEditor(this);
    fCIDEditor->installEventFilter(focusOnPress);
    fEnumEditor = new TPropEnumEditor(this);
    fEnumEditor->Core().OnTranslate = [](const QString& text) { return LocalizeText(text); };
    fCoderFrame = new TPropFrameCoder(this);
    fIPAccountFrame = new TPropFrameIPAccounts(this);
    fIPAccountFrame->Core().fCustomOnExit = [this] { FinishIPAccounts(); };
    // The editors belong to no layout. They are siblings of the grid, raised so that they lie
    // above it, and stay hidden until PlaceEditor gives them a cell.
    for (QWidget* editor : Editors()) {
        editor->hide();
        editor->raise();
    }
    // The element type is spelled out because the four pointers are of different classes, from
    // which a bare braced list cannot be deduced.
    for (TPropLineEdit* edit : std::initializer_list<TPropLineEdit*>{fStringEditor, fIntegerEditor, fHexEditor, fCIDEditor})
        edit->Core().OnChange = [this](TPropEditorCore*) { Repaint(); };
    fEnumEditor->Core().OnChange = [this](TPropEditorCore*) { Repaint(); };
}

// Unbinding has to happen here: fCore, whose target list the editors were given, is destroyed
// right after this body, while the child editors live on until the QWidget destructor deletes
// them.
TFormEventNotification::~TFormEventNotification()
{
    // The editors write nothing while the window goes away.
    fStringEditor->Unbind();
    fIntegerEditor->Unbind();
    fHexEditor->Unbind();
    fCIDEditor->Unbind();
    fEnumEditor->Unbind();
}

// Replacing the window flags with Qt::Widget turns the floating tool window into a plain child.
// Changing the parent hides a widget, hence the show at the end. A layout the host already has is
// reused.
void TFormEventNotification::Embed(QWidget* host)
{
    fEmbedded = true;
    setParent(host, Qt::Widget);
    if (host->layout() == nullptr) {
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    host->layout()->addWidget(this);
    show();
}

// The pointer is stored and handed on, never deleted here, so the dialogs must stay alive as long
// as the editors may use them.
void TFormEventNotification::SetDialogs(IUserDialogs* dialogs)
{
    fDialogs = dialogs;
    for (TPropLineEdit* edit : std::initializer_list<TPropLineEdit*>{fStringEditor, fIntegerEditor, fHexEditor, fCIDEditor})
        edit->Core().Dialogs = dialogs;
    fCoderFrame->Core().SetDialogs(dialogs);
    fIPAccountFrame->Core().Editor().Dialogs = dialogs;
}

// Hiding, raising and finding the open editor all go through this list. An editor left out of it
// would stay on screen when the selection moves; adding one also means raising the array size.
std::array<QWidget*, 7> TFormEventNotification::Editors() const
{
    return {fStringEditor, fIntegerEditor, fHexEditor, fCIDEditor, fEnumEditor, fCoderFrame, fIPAccountFrame};
}

void TFormEventNotification::HideEditors()
{
    for (QWidget* editor : Editors())
        if (editor->isVisible())
            editor->hide();
}

QWidget* TFormEventNotification::ActiveEditor() const
{
    // isHidden tells the editor's own state, so an open editor is found even while the window
    // around it is not on screen.
    for (QWidget* editor : Editors())
        if (!editor->isHidden())
            return editor;
    return nullptr;
}

// The open editor is hidden first, while its targets still exist; the line and enumeration editors
// are then unbound before the core drops its lists.
void TFormEventNotification::Clear()
{
    HideEditors();
    fStringEditor->Unbind();
    fIntegerEditor->Unbind();
    fHexEditor->Unbind();
    fCIDEditor->Unbind();
    fEnumEditor->Unbind();
    fCore.Clear();
    fSelecting = true;
    sgEventNotification->setRowCount(1);
    fSelecting = false;
    Repaint();
}

void TFormEventNotification::SetColumns()
{
    const int cols = fCore.ColCount();
    sgEventNotification->setColumnCount(cols);
    const int gridWidth = sgEventNotification->width();
    for (int col = 0; col < cols; ++col)
        sgEventNotification->setColumnWidth(col, col == 0 ? fCore.FirstColWidth(gridWidth) : fCore.DefaultColWidth(gridWidth));
}

// Columns are set only with the first list, the one the core takes them from. With four
// notifications there are five rows, so the grid becomes (20 + 2) * 5 = 110 high and a floating
// window (20 + 15) * 5 = 175.
void TFormEventNotification::AddProps(const TNotificationList& notifications)
{
    const bool first = fCore.ListCount() == 0;
    fCore.AddProps(notifications);
    // While this is set the selection handler returns at once, so a current cell that shifts
    // during resizing opens no editor.
    fSelecting = true;
    if (first)
        SetColumns();
    sgEventNotification->setRowCount(fCore.RowCount());
    sgEventNotification->setFixedHeight(fCore.GridHeight(kRowHeight));
    if (!fEmbedded)
        resize(width(), fCore.ClientHeight(kRowHeight));
    fSelecting = false;
    Repaint();
    if (fCore.RowCount() > 1) {
        sgEventNotification->setCurrentCell(1, 0);
        // Called directly as well, because the grid signals nothing when this cell was already
        // current. Without it, adding a second list would leave the row's targets without that
        // list's notification.
        sgEventNotificationSelectCell(0, 1);
    }
}

void TFormEventNotification::Repaint()
{
    const QStringList& captions = fCore.Captions();
    for (int col = 0; col < captions.size(); ++col)
        sgEventNotification->SetCell(col, 0, captions.at(col));
    for (int row = 1; row < fCore.RowCount(); ++row)
        for (int col = 0; col < fCore.ColCount(); ++col)
            sgEventNotification->SetCell(col, row, fCore.CellText(col, row));
    sgEventNotification->viewport()->update();
}

// Header clicks (row 0) and the -1 sent when no cell is current are ignored. The range check also
// guarantees that Current() is set further down.
void TFormEventNotification::sgEventNotificationSelectCell(int col, int row)
{
    if (fSelecting || row < 1 || col < 0 || row >= fCore.RowCount() || col >= fCore.ColCount())
        return;
    // The editor of the cell left writes (and checks) before the row's targets change.
    HideEditors();
    // This also lowers the column's warning flag. On merged notifications that makes a mere visit
    // count as a decision, since ApplyNotifications copies the values whose flag is down.
    fCore.SelectCell(col, row);
    sgEventNotification->viewport()->update();
    if (OnShowHelp)
        OnShowHelp(fCore.HelpTopic(col, row, HelpPrefix));
    TPropNotification* current = fCore.Current();
    const QString name = fCore.GetPropName(col);
    // A disabled property opens no editor, except the IP account: it is enabled on all targets of
    // the row for the edit, and FinishIPAccounts disables it again.
    if (current->IsDisable(name)) {
        if (name != kIPAccount)
            return;
        for (TPropBase* target : fCore.RowTargets())
            target->Enable(kIPAccount);
    }
    OpenEditor(col, row);
}

void TFormEventNotification::PlaceEditor(QWidget* editor, int col, int row, int extraWidth, int extraHeight)
{
    // The cell's rectangle is in viewport coordinates, but the editors are children of this
    // window, so its corner is mapped before use.
    const QRect cell = sgEventNotification->visualRect(sgEventNotification->model()->index(row, col));
    const QPoint origin = sgEventNotification->viewport()->mapTo(this, cell.topLeft());
    editor->setGeometry(origin.x() + 2, origin.y() + 2, cell.width() + 2 + extraWidth, cell.height() + extraHeight);
    editor->show();
    editor->raise();
}

// The base type decides first, because it tells apart values that need an editor of their own.
// Only when it names none of these does the declared C++ type choose between enumeration, integer
// and string.
void TFormEventNotification::OpenEditor(int col, int row)
{
    TPropNotification* current = fCore.Current();
    const QString name = fCore.GetPropName(col);
    // This is the address of the core's own list, which the next SelectCell refills in place; an
    // open editor must therefore be finished before that call.
    const TPropList* targets = &fCore.RowTargets();
    switch (current->BaseType(name)) {
    case TBaseType::btHex:
    case TBaseType::btZone:
        fHexEditor->AddProps(targets, name);
        PlaceEditor(fHexEditor, col, row);
        return;
    case TBaseType::btCoder:
        fCoderFrame->AddProps(targets, name);
        PlaceEditor(fCoderFrame, col, row);
        fCoderFrame->Box(1)->setFocus();
        return;
    case TBaseType::btCID:
        fCIDEditor->AddProps(targets, name);
        PlaceEditor(fCIDEditor, col, row);
        return;
    case TBaseType::btIPAddress: {
        fIPAccountFrame->AddProps(targets, name);
        // Widens the frame beyond its column: in a grid 668 wide with seven columns the default
        // width is 92, so 239 - 92 = 147 is added.
        const int extraWidth = kIPAccountWidth - fCore.DefaultColWidth(sgEventNotification->width());
        PlaceEditor(fIPAccountFrame, col, row, extraWidth, fIPAccountFrame->sizeHint().height() - kRowHeight);
        fIPAccountFrame->Editor()->setFocus();
        return;
    }
    default:
        break;
    }
    const QMetaProperty property = MetaPropertyOf(current, name);
    if (property.isEnumType()) {
        fEnumEditor->AddProps(targets, name);
        PlaceEditor(fEnumEditor, col, row);
    } else if (property.metaType().id() == QMetaType::Int) {
        fIntegerEditor->AddProps(targets, name);
        PlaceEditor(fIntegerEditor, col, row);
        fIntegerEditor->selectAll();
    } else {
        fStringEditor->AddProps(targets, name);
        PlaceEditor(fStringEditor, col, row);
    }
}

// Must run while RowTargets still holds the edited row, one reason why the selection handler hides
// the editors before selecting. The constructor hooks no OnChange to this frame, so the new text
// is shown here.
void TFormEventNotification::FinishIPAccounts()
{
    fIPAccountFrame->hide();
    for (TPropBase* target : fCore.RowTargets())
        target->Disable(kIPAccount);
    Repaint();
}

void TFormEventNotification::changeEvent(QEvent* event)
{
    // The event comes on gaining and on losing activation, hence the isActiveWindow test. Only the
    // floating window closes its editor this way.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !fEmbedded)
        HideEditors();
    QWidget::changeEvent(event);
}

void TFormEventNotification::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!fEmbedded || !parentWidget())
        return;
    const QSize host = parentWidget()->size();
    // Keeps the embedded window inside its host. With a host 700 wide and a window 668 wide, x =
    // 50 becomes 32; if the host is narrower than the window, the result is 0. The move sends
    // another move event, which finds the position already right and stops.
    const int left = std::max(0, std::min(x(), host.width() - width()));
    const int top = std::max(0, std::min(y(), host.height() - height()));
    if (left != x() || top != y())
        move(left, top);
}

} // namespace zel
