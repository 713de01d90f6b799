#include "editors/inspector/FormObjectInspector.h"

#include "editors/inspector/InPlaceEditorSet.h"

#include "core/CommonRoutines.h"
#include "editors/EditorsLog.h"
#include "editors/widgets/FormDaylightSaving.h"
#include "editors/inspector/MemoEditorCore.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/inspector/PropPickers.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QLineEdit>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace zel {

namespace {
constexpr int kRowHeight = 20;

// The style sheet with every background it sets made red; one that sets none and applies to
// the widget alone gets a red background of its own. Empty stays empty (the palette serves).
// The own style sheet of a marked control and what the mark made of it, kept on the control.
const char* const kOwnSheet = "zelcorOwnSheet";
const char* const kMarkedSheet = "zelcorMarkedSheet";

QString RedBackgroundSheet(QString sheet)
{
    if (sheet.trimmed().isEmpty())
        return sheet;
    static const QRegularExpression background(QStringLiteral("background(-color)?\\s*:[^;}]*"));
    if (sheet.contains(background))
        return sheet.replace(background, QStringLiteral("background:red"));
    if (!sheet.contains(QLatin1Char('{')))
        return sheet + (sheet.trimmed().endsWith(QLatin1Char(';')) ? QString() : QStringLiteral(";"))
            + QStringLiteral("background:red;");
    return sheet;
}

constexpr int kButtonWidth = 20;
constexpr int kSplitterWidth = 5;
constexpr int kMinCaptionWidth = 50;
constexpr int kMinValueWidth = 100;
constexpr int kFirstColumnSplit = 142;

// The 5-pixel splitter between the caption and the value column: dragging it moves the columns.
class TColumnSplitter : public QWidget {
public:
    TColumnSplitter(QWidget* parent, std::function<void(int x)> moved) : QWidget(parent), fMoved(std::move(moved))
    {
        setCursor(Qt::SplitHCursor);
        setObjectName(QStringLiteral("ColumnSplitter"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        fGrab = event->position().toPoint().x();
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if ((event->buttons() & Qt::LeftButton) && fMoved)
            fMoved(mapToParent(event->position().toPoint()).x() - fGrab);
    }

private:
    std::function<void(int)> fMoved;
    int fGrab = 0;
};

// The control Tab (next) or Shift+Tab takes the keyboard to from `from` and all inside it: the
// nearest one in the window's focus chain that takes the keyboard by Tab; none when no other does.
QWidget* TabNeighbour(QWidget* from, bool next)
{
    const QWidget* window = from->window();
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        QWidget* target = w;
        while (target->focusProxy())
            target = target->focusProxy();
        if (target == from || from->isAncestorOf(target) || target->window() != window)
            continue;
        if ((target->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && target->isEnabled() && target->isVisible())
            return target;
    }
    return nullptr;
}

// A character typed (no Ctrl, Alt or Meta held): what a row without an editor of its own refuses.
bool IsTypedCharacter(const QKeyEvent* key)
{
    const QString text = key->text();
    return !text.isEmpty() && text.front().isPrint()
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
} // namespace

// The grid's two columns drawn from the rows, nothing cached between paints.
class TInspectorTableModel : public QAbstractTableModel {
public:
    explicit TInspectorTableModel(TInspectorRows& rows, QObject* parent) : QAbstractTableModel(parent), fRows(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : fRows.RowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int row = index.row();
        const bool checkBox = fRows.BaseType(row) == TBaseType::btCheckBox;
        if (role == Qt::DisplayRole)
            return index.column() == 0 ? fRows.Caption(row) : (checkBox ? QString() : fRows.ValueText(row));
        if (role == Qt::CheckStateRole && index.column() == 1 && checkBox)
            return fRows.IsChecked(row) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ForegroundRole && index.column() == 1 && fRows.IsDisabled(row))
            return QColor(Qt::gray);
        // A read-only row looks so with nothing in it too: its value lies on the colour of a
        // read-only field, not on the white of one that can be typed into.
        if (role == Qt::BackgroundRole && index.column() == 1 && fRows.IsDisabled(row))
            return QGuiApplication::palette().color(QPalette::Window);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    void RepaintAll()
    {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 1));
    }

private:
    TInspectorRows& fRows;
};

TFormObjectInspector::TFormObjectInspector(IUserDialogs* dialogs, const QString& programFolder,
                                           const QString& helpFile, QWidget* parent)
    : QWidget(parent), fDialogs(dialogs)
{
    setWindowTitle(LocalizeText(QStringLiteral("Properties")));
    fSelector = new QComboBox(this);
    fGrid = new QTableView;
    fModel = new TInspectorTableModel(fRows, this);
    fGrid->setModel(fModel);
    fGrid->horizontalHeader()->hide();
    fGrid->verticalHeader()->hide();
    fGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    fGrid->horizontalHeader()->setStretchLastSection(true);
    fColumnSplitter = new TColumnSplitter(fGrid, [this](int x) { SetColumnSplit(x); });
    fColumnSplit = kFirstColumnSplit;
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    fGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGrid->installEventFilter(this);
    fGrid->viewport()->installEventFilter(this);

    fHelpPanel = new QWidget;
    fHelpHeader = new QToolButton(fHelpPanel);
    fHelpHeader->setText(LocalizeText(QStringLiteral("Help")));
    fHelpHeader->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fHelpHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fHelpHeader->setAutoRaise(true);
    fMinimize = new QToolButton(fHelpPanel);
    fMinimize->setAutoRaise(true);
    fMinimize->setArrowType(Qt::DownArrow);
    fMinimize->setToolTip(LocalizeText(QStringLiteral("Minimize")));
    fMaximize = new QToolButton(fHelpPanel);
    fMaximize->setAutoRaise(true);
    fMaximize->setArrowType(Qt::UpArrow);
    fMaximize->setToolTip(LocalizeText(QStringLiteral("Maximize")));
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(fHelpHeader, 1);
    header->addWidget(fMinimize);
    header->addWidget(fMaximize);
    FormWebHelp = new TFormWebHelp(programFolder, helpFile, fHelpPanel);
    // "Minimize" leaves the help header alone on screen.
    FormWebHelp->setMinimumHeight(1);
    auto* helpLayout = new QVBoxLayout(fHelpPanel);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    helpLayout->setSpacing(0);
    helpLayout->addLayout(header);
    helpLayout->addWidget(FormWebHelp);
    fHelpStatus = new QStatusBar(fHelpPanel);
    fHelpStatus->setSizeGripEnabled(false);
    fHelpStatus->installEventFilter(this);
    fHelpStatus->hide();
    helpLayout->addWidget(fHelpStatus);
    FormWebHelp->OnDock = [this](TFormWebHelp* sender, bool& docked) { HelpDockCheck(sender, docked); };

    fSplitter = new QSplitter(Qt::Vertical, this);
    fSplitter->addWidget(fGrid);
    fSplitter->addWidget(fHelpPanel);
    fSplitter->setStretchFactor(0, 1);
    fSplitter->setStretchFactor(1, 1);
    fSplitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(fSelector);
    layout->addWidget(fSplitter, 1);

    connect(fHelpHeader, &QToolButton::clicked, this, &TFormObjectInspector::TearOffHelp);
    connect(fMinimize, &QToolButton::clicked, this, &TFormObjectInspector::MinimizeHelp);
    connect(fMaximize, &QToolButton::clicked, this, &TFormObjectInspector::MaximizeHelp);
    connect(fSplitter, &QSplitter::splitterMoved, this, [this] {
        HideEditors();
        LayOutColumns();
    });

    CreateEditors(dialogs);
    fRows.OnRowsChanged = [this] { RowsChanged(); };
    fRows.OnBeep = [] { QApplication::beep(); };
    connect(fGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!fMoving && current.isValid())
                    SelectRow(current.row());
            });
}

TFormObjectInspector::~TFormObjectInspector()
{
    fRows.OnRowsChanged = nullptr;
    if (TPropBase* prop = fRows.Prop())
        prop->OnVisibleUpdate = nullptr;
    UnbindEditors();
    RestoreControls();
}

void TFormObjectInspector::CreateEditors(IUserDialogs* dialogs)
{
    // The fourteen editors and the invoke button, shared with the other hosts of in-place editors.
    auto* set = new TInPlaceEditorSet(fGrid->viewport(), dialogs, TEditorSetKinds::All);
    fEditorSet = set;
    set->OnMoveUp = [this] { ProcessOnMoveUp(); };
    set->OnMoveDown = [this] { ProcessOnMoveDown(); };
    set->OnMovePrevious = [this] { ProcessOnMovePrevious(); };
    set->OnMoveNext = [this] { ProcessOnMoveNext(); };
    fEditors = set->Editors();
    ButtonInvoke = set->InvokeButton();
    ButtonInvoke->disconnect(set);
    connect(ButtonInvoke, &QToolButton::clicked, this, &TFormObjectInspector::Invoke);
    // The button holds the keyboard on its rows: Tab moves rows there as in an editor.
    ButtonInvoke->installEventFilter(this);
    // The centre and daylight saving rows show in the string editor with their button; the
    // subnet mask row in the IP frame with the mask check.
    auto* integer = static_cast<TPropIntegerEditor*>(fEditors.value(TInspectorEditor::Integer));
    integer->IntegerCore().fIsDupPort = [this](TPropEditorCore* sender) {
        return fRows.DuplicatePort(sender, sender->PropName());
    };
    for (QWidget* editor : std::as_const(fEditors)) {
        editor->hide();
        editor->installEventFilter(this);
    }
}

void TFormObjectInspector::SetOnShowError(TInspectorShowError handler)
{
    fOnShowError = std::move(handler);
    for (QWidget* widget : std::as_const(fEditors)) {
        auto* editor = qobject_cast<TPropLineEdit*>(widget);
        if (!editor)
            continue;
        if (fOnShowError)
            editor->Core().OnShowError = [this, editor](TPropEditorCore*, const QString& text) { fOnShowError(editor, text); };
        else
            editor->Core().OnShowError = nullptr;
    }
}

void TFormObjectInspector::HideEditors()
{
    fMoving = true;
    // The keyboard stays with the inspector when the editor holding it goes: the editor placed
    // next takes it.
    if (const QWidget* focused = QApplication::focusWidget(); fActive && focused
        && (focused == fActive || fActive->isAncestorOf(focused) || focused == ButtonInvoke))
        fGrid->setFocus(Qt::OtherFocusReason);
    for (QWidget* editor : std::as_const(fEditors))
        editor->hide();
    ButtonInvoke->hide();
    fActive = nullptr;
    fMoving = false;
}

void TFormObjectInspector::UnbindEditors()
{
    for (auto it = fEditors.cbegin(); it != fEditors.cend(); ++it) {
        if (auto* line = qobject_cast<TPropLineEdit*>(it.value())) {
            line->Unbind();
            line->Core().SetAllowOnExitProcessing(false);
        } else if (auto* enumEditor = qobject_cast<TPropEnumEditor*>(it.value())) {
            enumEditor->Unbind();
        } else if (auto* picker = qobject_cast<TPropDateTimePicker*>(it.value())) {
            picker->Unbind();
        } else if (auto* coder = qobject_cast<TPropFrameCoder*>(it.value())) {
            coder->SetProp(nullptr);
        } else if (auto* ip = qobject_cast<TPropFrameIP*>(it.value())) {
            ip->SetProp(nullptr);
        }
    }
}

void TFormObjectInspector::RestoreControls()
{
    for (TControlObj& obj : fControls)
        if (obj.control) {
            obj.control->setPalette(obj.palette);
            obj.control->setAutoFillBackground(obj.autoFill);
            const QVariant own = obj.control->property(kOwnSheet);
            if (own.isValid()) {
                // A control restyled meanwhile (a picture that changed its look) keeps its new look.
                if (obj.control->styleSheet() == obj.control->property(kMarkedSheet).toString())
                    obj.control->setStyleSheet(own.toString());
                obj.control->setProperty(kOwnSheet, QVariant());
                obj.control->setProperty(kMarkedSheet, QVariant());
            }
        }
    fControls.clear();
}

void TFormObjectInspector::SetControl(QWidget* control)
{
    if (!control)
        return;
    for (const TControlObj& obj : fControls)
        if (obj.control == control)
            return; // marked once, however often it is asked
    fControls.push_back({control, control->palette(), control->autoFillBackground()});
    QPalette red = control->palette();
    red.setColor(QPalette::Window, Qt::red);
    control->setPalette(red);
    control->setAutoFillBackground(true);
    // A style sheet's background outranks the palette: it turns red too, for the same widgets.
    const QString own = control->styleSheet();
    const QString marked = RedBackgroundSheet(own);
    if (marked != own) {
        control->setProperty(kOwnSheet, own);
        control->setProperty(kMarkedSheet, marked);
        control->setStyleSheet(marked);
    }
}

void TFormObjectInspector::SetProp(TPropBase* prop)
{
    HideEditors();
    UnbindEditors();
    RestoreControls();
    fRows.SetProp(prop);
    fReadOnlyReason = nullptr;
}

void TFormObjectInspector::SetReadOnly(const QString& reason)
{
    SetReadOnlyAsking(reason.isEmpty() ? std::function<QString()>() : [reason] { return reason; });
}

void TFormObjectInspector::SetReadOnlyAsking(std::function<QString()> reason)
{
    fRows.SetReadOnly(true);
    fReadOnlyReason = std::move(reason);
    HideEditors();
    Refresh();
}

bool TFormObjectInspector::AddProp(TPropBase* prop)
{
    UnbindEditors();
    if (!fRows.Prop()) {
        RestoreControls();
        SetProp(prop);
        return fRows.Prop() != nullptr;
    }
    if (!fRows.AddProp(prop))
        return false;
    return true;
}

void TFormObjectInspector::RowsChanged()
{
    HideEditors();
    fMoving = true;
    fModel->Reset();
    fSelector->clear();
    fSelector->addItems(fRows.SelectorItems());
    WatchNames();
    if (fRows.RowCount() > 0)
        fGrid->setCurrentIndex(fModel->index(fRows.Row(), 1));
    fMoving = false;
    if (fRows.RowCount() > 0)
        SelectRow(fRows.Row());
}

void TFormObjectInspector::WatchNames()
{
    for (const QMetaObject::Connection& watch : fNameWatches)
        disconnect(watch);
    fNameWatches.clear();
    for (TPropBase* prop : fRows.Props())
        fNameWatches.push_back(connect(prop, &QObject::objectNameChanged, this, [this] {
            fRows.RenameSelectorItems();
            const QStringList& items = fRows.SelectorItems();
            for (int i = 0; i < items.size() && i < fSelector->count(); ++i)
                fSelector->setItemText(i, items[i]);
        }));
}

void TFormObjectInspector::Refresh()
{
    fModel->RepaintAll();
    fGrid->viewport()->update();
}

void TFormObjectInspector::SelectRow(int row)
{
    // The keyboard is the inspector's (a click on the grid, an editor's Up or Down): the editor
    // placed takes it, so that what is typed next goes into it.
    const QWidget* focused = QApplication::focusWidget();
    const bool keyboard = focused && isAncestorOf(focused);
    HideEditors();
    fRows.SetRow(row);
    fMoving = true;
    fGrid->setCurrentIndex(fModel->index(fRows.Row(), 1));
    fMoving = false;
    ShowRowHelp();
    PlaceEditor();
    // An editor shows open only with the keyboard: while another control of the window holds it
    // (the tree node just clicked), the editor stays closed until the grid gets the keyboard.
    const QWidget* holder = window()->focusWidget();
    if (keyboard || !holder)
        FocusEditor();
    else if (!isAncestorOf(holder))
        CloseEditor();
}

void TFormObjectInspector::CloseEditor()
{
    if (!fActive)
        return;
    fMoving = true;
    fActive->hide();
    fMoving = false;
}

void TFormObjectInspector::FocusEditor()
{
    if (!fActive)
        return;
    // The centre and daylight saving rows keep the keyboard on their button.
    const TInspectorEditor kind = fRows.EditorFor(fRows.Row());
    if (kind == TInspectorEditor::Center || kind == TInspectorEditor::DaylightSaving) {
        ButtonInvoke->setFocus(Qt::MouseFocusReason);
        return;
    }
    // A frame gives it to its first box.
    QWidget* target = fActive;
    if (kind == TInspectorEditor::Coder)
        target = static_cast<TPropFrameCoder*>(fActive)->Box(1);
    else if (kind == TInspectorEditor::IP || kind == TInspectorEditor::SubnetMask)
        target = static_cast<TPropFrameIP*>(fActive)->Box(1);
    target->setFocus(Qt::MouseFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->selectAll();
}

void TFormObjectInspector::ShowRowHelp()
{
    const QString topic = fRows.HelpTopic(fRows.Row());
    if (!topic.isEmpty())
        ShowHelp(topic);
}

void TFormObjectInspector::ShowHelp(const QString& topic)
{
    fHelpTopic = topic;
    FormWebHelp->ShowHelp(topic);
    fHelpStatus->showMessage(topic);
}

void TFormObjectInspector::SetHelpLinks(bool on)
{
    fHelpStatus->setVisible(on);
}

void TFormObjectInspector::PlaceEditor()
{
    const int row = fRows.Row();
    const TInspectorEditor kind = fRows.EditorFor(row);
    if (kind == TInspectorEditor::None || fRows.Props().isEmpty())
        return;
    const QString name = fRows.PropName(row);
    const TPropList* props = &fRows.Props();
    QWidget* editor = nullptr;
    switch (kind) {
    case TInspectorEditor::Center:
    case TInspectorEditor::DaylightSaving: {
        auto* line = static_cast<TPropLineEdit*>(fEditors.value(TInspectorEditor::String));
        line->AddProps(props, name);
        line->setReadOnly(kind == TInspectorEditor::DaylightSaving);
        if (kind == TInspectorEditor::DaylightSaving)
            line->setText(fRows.ValueText(row));
        editor = line;
        break;
    }
    case TInspectorEditor::Coder: {
        auto* coder = static_cast<TPropFrameCoder*>(fEditors.value(kind));
        coder->SetProp(fRows.Prop());
        editor = coder;
        break;
    }
    case TInspectorEditor::IP:
    case TInspectorEditor::SubnetMask: {
        auto* ip = static_cast<TPropFrameIP*>(fEditors.value(TInspectorEditor::IP));
        ip->Core().SetOctetNames(name);
        ip->Core().OnValidate = nullptr;
        if (kind == TInspectorEditor::SubnetMask)
            ip->Core().OnValidate = [](TIPFrameCore* sender) { return IsValidSubnetMask(sender->Octets()); };
        ip->SetProp(fRows.Prop());
        editor = ip;
        break;
    }
    case TInspectorEditor::Enumeration:
        static_cast<TPropEnumEditor*>(fEditors.value(kind))->AddProps(props, name);
        editor = fEditors.value(kind);
        break;
    case TInspectorEditor::Date:
    case TInspectorEditor::Time:
        static_cast<TPropDateTimePicker*>(fEditors.value(kind))->AddProps(props, name);
        editor = fEditors.value(kind);
        break;
    default: {
        auto* line = static_cast<TPropLineEdit*>(fEditors.value(kind));
        line->AddProps(props, name);
        if (kind == TInspectorEditor::String) {
            line->setReadOnly(false);
            const bool exit = name != QLatin1String("Panel_Name") && name != QLatin1String("ItemName");
            line->Core().SetAllowOnExitProcessing(exit);
        }
        if (kind == TInspectorEditor::Name)
            static_cast<TPropNameEditor*>(line)->NameCore().OnExitName = OnExitName;
        editor = line;
        break;
    }
    }
    QRect cell = fGrid->visualRect(fModel->index(row, 1));
    const QString invoke = fRows.InvokeCaption(row);
    if (!invoke.isEmpty()) {
        ButtonInvoke->setText(invoke);
        ButtonInvoke->setGeometry(cell.right() - kButtonWidth + 1, cell.top(), kButtonWidth, cell.height());
        ButtonInvoke->show();
        cell.setWidth(cell.width() - kButtonWidth);
    }
    const bool frame = kind == TInspectorEditor::Coder || kind == TInspectorEditor::IP || kind == TInspectorEditor::SubnetMask;
    editor->setGeometry(cell.left(), cell.top(), cell.width(), frame ? qMax(cell.height(), editor->sizeHint().height()) : cell.height());
    editor->show();
    editor->raise();
    fActive = editor;
}

void TFormObjectInspector::Invoke()
{
    const int row = fRows.Row();
    switch (fRows.EditorFor(row)) {
    case TInspectorEditor::Memo:
        static_cast<TPropMemoEditor*>(fEditors.value(TInspectorEditor::Memo))->Execute();
        break;
    case TInspectorEditor::Center:
        fRows.CenterRow(row);
        SelectRow(row);
        break;
    case TInspectorEditor::DaylightSaving:
        if (fDialogs) {
            TFormDaylightSaving dialog(*fDialogs, this);
            dialog.SetCompList(fRows.Props());
            dialog.exec();
        }
        break;
    default:
        break;
    }
    Refresh();
}

bool TFormObjectInspector::ValidateValues()
{
    // The editor open over the current row, whatever its kind, is left as a click elsewhere
    // leaves it; the pickers and the enumeration editor hold no value that is not stored.
    QWidget* editor = fActive;
    try {
        if (!editor || !editor->isVisible()) {
            // nothing open
        } else if (auto* line = qobject_cast<TPropLineEdit*>(editor)) {
            if (line->Core().AllowOnExitProcessing())
                line->Core().Leave();
        } else if (auto* coder = qobject_cast<TPropFrameCoder*>(editor)) {
            coder->Core().LeaveFrame();
        } else if (auto* ip = qobject_cast<TPropFrameIP*>(editor)) {
            ip->Core().LeaveFrame();
        }
    } catch (const std::exception& e) {
        qCWarning(lcEditors) << "inspector: leaving the editor of row" << fRows.Row() << "failed:" << e.what();
    }
    Refresh();
    return true;
}

void TFormObjectInspector::EditorProcessArrowKey()
{
    fEditorSet->ConnectArrowKeys();
}

void TFormObjectInspector::ProcessOnMoveUp()
{
    if (fRows.MoveUp())
        SelectRow(fRows.Row());
}

void TFormObjectInspector::ProcessOnMoveDown()
{
    if (fRows.MoveDown())
        SelectRow(fRows.Row());
}

void TFormObjectInspector::ProcessOnMovePrevious()
{
    if (fRows.Row() > 0)
        ProcessOnMoveUp();
    else
        LeaveRows(false);
}

void TFormObjectInspector::ProcessOnMoveNext()
{
    if (fRows.Row() < fRows.RowCount() - 1)
        ProcessOnMoveDown();
    else
        LeaveRows(true);
}

void TFormObjectInspector::LeaveRows(bool next)
{
    QWidget* target = TabNeighbour(fGrid, next);
    if (!target) {
        QApplication::beep();
        return;
    }
    // The editor left stores what was typed as the keyboard goes; one whose value was refused
    // takes it back and stays open.
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    const QWidget* focused = QApplication::focusWidget();
    if (fActive && !(focused && (focused == fActive || fActive->isAncestorOf(focused))))
        CloseEditor();
}

bool TFormObjectInspector::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Shift+Tab on a row whose editor does not take them (none, or the button of the
        // row holding the keyboard): the row below or above, as in an editor.
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (watched == fGrid || watched == ButtonInvoke)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            if (key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier))
                ProcessOnMovePrevious();
            else
                ProcessOnMoveNext();
            return true;
        }
        // A character typed on a row without an editor that takes it (a read-only row, a row with
        // a dialog of its own) reaches the grid: it is refused, never looked up in other rows.
        if (watched == fGrid && IsTypedCharacter(key)) {
            if (!TellWhyReadOnly())
                QApplication::beep();
            return true;
        }
        auto* combo = qobject_cast<QComboBox*>(watched);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !(combo && combo->view()->isVisible())) {
            if (key->key() == Qt::Key_Up)
                ProcessOnMoveUp();
            else
                ProcessOnMoveDown();
            return true;
        }
    }
    // The grid gets the keyboard (a click in it, Tab): the editor of the current row opens with it.
    if (watched == fGrid && event->type() == QEvent::FocusIn && fActive && !fActive->isVisible() && !fMoving)
        SelectRow(fRows.Row());
    if (watched == fHelpStatus && event->type() == QEvent::MouseButtonRelease) {
        QGuiApplication::clipboard()->setText(fHelpTopic);
        return true;
    }
    if (watched == fGrid->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QModelIndex index = fGrid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index.isValid() && index.column() == 1 && fRows.BaseType(index.row()) == TBaseType::btCheckBox) {
            SelectRow(index.row());
            TellWhyReadOnly();
            fRows.ToggleCheckBox(index.row());
            Refresh();
            return true;
        }
    }
    if (event->type() == QEvent::Wheel && (watched == fGrid->viewport()))
        return static_cast<QWheelEvent*>(event)->angleDelta().y() < 0;
    return QWidget::eventFilter(watched, event);
}

bool TFormObjectInspector::TellWhyReadOnly()
{
    if (!fRows.ReadOnly() || !fReadOnlyReason || !fOnShowError)
        return false;
    // Looked at now: the reason may have changed since the rows were made read only.
    const QString reason = fReadOnlyReason();
    if (reason.isEmpty())
        return false;
    fOnShowError(this, reason);
    return true;
}

void TFormObjectInspector::closeEvent(QCloseEvent* event)
{
    event->ignore(); // the inspector is never closed by the user
}

void TFormObjectInspector::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutColumns();
}

void TFormObjectInspector::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A floating help window goes with the inspector, and comes back with it.
    if (!FormWebHelp->Docked() && FormWebHelp->isWindow())
        FormWebHelp->hide();
}

void TFormObjectInspector::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!FormWebHelp->Docked() && FormWebHelp->isWindow())
        FormWebHelp->show();
}

void TFormObjectInspector::SetColumnSplit(int x)
{
    fColumnSplit = x;
    LayOutColumns();
}

int TFormObjectInspector::ColumnSplit() const
{
    return fColumnSplitter->x();
}

void TFormObjectInspector::LayOutColumns()
{
    const int width = fGrid->viewport()->width();
    const int left = qMax(kMinCaptionWidth + 2, qMin(fColumnSplit, width - kMinValueWidth - kSplitterWidth));
    fGrid->setColumnWidth(0, left - 2);
    fColumnSplitter->setGeometry(left, 0, kSplitterWidth, fGrid->height());
    fColumnSplitter->raise();
    // The value column starts right of the splitter: its editor moves with it.
    if (fActive)
        SelectRow(fRows.Row());
}

int TFormObjectInspector::GridAreaHeight() const
{
    return fGrid->height();
}

void TFormObjectInspector::MinimizeHelp()
{
    HideEditors();
    const QList<int> sizes = fSplitter->sizes();
    if (sizes.size() != 2)
        return;
    const int header = qMax(fHelpPanel->minimumSizeHint().height(), fHelpPanel->minimumHeight());
    const int grow = qMax(0, sizes[1] - header);
    fSplitter->setSizes({sizes[0] + grow, sizes[1] - grow});
    LayOutColumns();
    if (fRows.RowCount() > 0)
        SelectRow(fRows.Row());
}

void TFormObjectInspector::MaximizeHelp()
{
    HideEditors();
    const QList<int> sizes = fSplitter->sizes();
    if (sizes.size() != 2)
        return;
    const int total = sizes[0] + sizes[1];
    const int grid = qMin(total, height() / 2);
    fSplitter->setSizes({grid, total - grid});
    LayOutColumns();
    if (fRows.RowCount() > 0)
        SelectRow(fRows.Row());
}

void TFormObjectInspector::TearOffHelp()
{
    if (!fCanFloatHelp || !FormWebHelp->Docked())
        return;
    const QRect area(fHelpPanel->mapToGlobal(QPoint(0, 0)), fHelpPanel->size());
    FormWebHelp->setParent(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    FormWebHelp->SetDocked(false);
    FormWebHelp->setGeometry(area);
    FormWebHelp->show();
    FormWebHelp->raise();
    fHelpPanel->hide();
    FormWebHelp->ShowLastHelpTopic();
}

void TFormObjectInspector::HelpDockCheck(TFormWebHelp* sender, bool& docked)
{
    const QRect mine(mapToGlobal(QPoint(0, 0)), size());
    if (mine.intersects(sender->frameGeometry()) && !docked) {
        sender->setParent(fHelpPanel, Qt::Widget);
        fHelpPanel->layout()->addWidget(sender);
        sender->SetDocked(true);
        sender->show();
        fHelpPanel->show();
        // Back in place: the grid area takes half the window.
        const int grid = qMax(kRowHeight, height() / 2 - fSelector->height());
        fSplitter->setSizes({grid, qMax(kRowHeight, fSplitter->height() - grid)});
        docked = true;
        sender->ShowLastHelpTopic();
        return;
    }
    sender->SetDocked(false);
    docked = false;
    if (OnDock) {
        OnDock(sender, docked);
        sender->SetDocked(docked);
    }
}

} // namespace zel
