/*
 * Builds and runs the relation dialog, with the available objects on the left and the members of
 * the current relation on the right. The core owns the data; the trees show copies of its rows,
 * each carrying its position in the core's list. A user action hands positions to the core, then
 * the trees are refilled from it and RelationChanged is called. Execute loads the layout and the
 * data before showing the dialog, and done saves the layout on the way out. The flags fFilling and
 * fRenaming keep signals raised by the form itself from being taken for user input.
 */
#include "editors/relations/FormBaseRelation.h"

#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "editors/EditorsLog.h"
#include "editors/relations/FormLayout.h"
#include "editors/widgets/EntryLineEdit.h"
#include "editors/widgets/FormProgress.h"
#include "editors/widgets/ListViewRoutines.h"
#include "panels/ADXPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zel {

// A negative index means no icon. The table holds nine colours, so index 8 is the last with its
// own and 9 upwards are dark magenta. The two membership icons are discs, the others squares.
QIcon RelationIconImage(int index)
{
    if (index < 0)
        return {};
    static const QColor colours[] = {Qt::gray,      Qt::gray,        Qt::red,  Qt::darkCyan, Qt::darkYellow,
                                     Qt::darkGreen, Qt::blue,        Qt::darkBlue, QColor(255, 140, 0)};
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(index < int(std::size(colours)) ? colours[index] : QColor(Qt::darkMagenta));
    painter.setPen(Qt::NoPen);
    if (index == RelationIcon::HasMembers || index == RelationIcon::HoldsSelected)
        painter.drawEllipse(1, 1, 10, 10);
    else
        painter.drawRect(1, 1, 10, 10);
    return QIcon(pixmap);
}

// Creates and connects the widgets only; the core is not asked for data here. InitializeEditor and
// RefreshLists bring that in later, so nothing here may depend on loaded relations.
TFormBaseRelation::TFormBaseRelation(TRelationEditorCore& core, QWidget* parent) : QDialog(parent), fCore(core)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto* main = new QVBoxLayout(this);
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    auto* mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    splMain = new QSplitter(Qt::Horizontal, pnlMain);
    splMain->setObjectName(QStringLiteral("splMain"));
    // Without this a side could be dragged down to nothing and its lists would be out of reach.
    splMain->setChildrenCollapsible(false);
    mainLayout->addWidget(splMain);
    main->addWidget(pnlMain, 1);
    QSplitter* splitter = splMain;

    // ---- Left: available objects ----
    auto* left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("pnlInputSelector"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    lblLeftTitle = new QLabel(left);
    QFont bold = lblLeftTitle->font();
    bold.setBold(true);
    lblLeftTitle->setFont(bold);
    lblLeftHint = new QLabel(left);
    leftLayout->addWidget(lblLeftTitle);
    leftLayout->addWidget(lblLeftHint);
    // Two rows (the kinds, then the loops) keep the available side as narrow as designed.
    pnlFilters = new QWidget(left);
    auto* filterRows = new QVBoxLayout(pnlFilters);
    filterRows->setContentsMargins(0, 0, 0, 0);
    auto* filters = new QHBoxLayout;
    filterRows->addLayout(filters);
    // The order matters: InitializeEditor and FilterClicked address these boxes by index, with 0
    // for detectors, 1 for modules, 2 for events and 3 for zones.
    const char* inputNames[] = {"Detector", "Module", "Event", "Zone"};
    const char* inputHints[] = {"Show Detectors", "Show Modules", "Show Events", "Show Zones"};
    for (size_t i = 0; i < cbInputFilters.size(); ++i) {
        cbInputFilters[i] = new QCheckBox(Tr(inputNames[i]), pnlFilters);
        cbInputFilters[i]->setToolTip(Tr(inputHints[i]));
        filters->addWidget(cbInputFilters[i]);
        // The clicked signal comes from the user only; setChecked does not raise it, so filling
        // the boxes from the core does not refill the lists.
        connect(cbInputFilters[i], &QCheckBox::clicked, this, &TFormBaseRelation::FilterClicked);
    }
    filters->addStretch(1);
    auto* loops = new QHBoxLayout;
    filterRows->addLayout(loops);
    lblLoops = new QLabel(Tr("Loops :"), pnlFilters);
    loops->addWidget(lblLoops);
    for (size_t i = 0; i < cbLoops.size(); ++i) {
        cbLoops[i] = new QCheckBox(QString::number(i + 1), pnlFilters);
        loops->addWidget(cbLoops[i]);
        connect(cbLoops[i], &QCheckBox::clicked, this, &TFormBaseRelation::LoopClicked);
    }
    loops->addStretch(1);
    leftLayout->addWidget(pnlFilters);

    // The list and the button are passed as references to pointers, so each call also sets the
    // form's own members that the connections below rely on.
    auto makePane = [this](QWidget* parent, const QString& title, QTreeWidget*& list, const QString& name,
                           QPushButton*& button, const QString& caption) {
        auto* box = new QGroupBox(title, parent);
        auto* layout = new QVBoxLayout(box);
        list = NewList(name, box);
        layout->addWidget(list, 1);
        button = new QPushButton(caption, box);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(button);
        layout->addLayout(row);
        return box;
    };
    pnlSourceInputs = makePane(left, Tr("Inputs"), lvSourceInputs, QStringLiteral("lvSourceInputs"), btnAddInput,
                               Tr("Add Input"));
    leftLayout->addWidget(pnlSourceInputs, 1);
    pnlSourceOutputs = makePane(left, Tr("Outputs"), lvSourceOutputs, QStringLiteral("lvSourceOutputs"), btnAddOutput,
                                Tr("Add Output"));
    auto* outputFilters = new QHBoxLayout;
    const char* outputNames[] = {"Module", "NAC", "Relay / Sounders"};
    const char* outputHints[] = {"Show Modules", "Show NACs", "Show NACs"};
    // As with the inputs, the index is the meaning: 0 for modules, 1 for NACs, 2 for relays and
    // sounders.
    for (size_t i = 0; i < cbOutputFilters.size(); ++i) {
        cbOutputFilters[i] = new QCheckBox(Tr(outputNames[i]), pnlSourceOutputs);
        cbOutputFilters[i]->setToolTip(Tr(outputHints[i]));
        outputFilters->addWidget(cbOutputFilters[i]);
        connect(cbOutputFilters[i], &QCheckBox::clicked, this, &TFormBaseRelation::FilterClicked);
    }
    outputFilters->addStretch(1);
    // The cast holds because makePane gives its box a QVBoxLayout; index 0 puts the filters above
    // the list.
    static_cast<QVBoxLayout*>(pnlSourceOutputs->layout())->insertLayout(0, outputFilters);
    leftLayout->addWidget(pnlSourceOutputs, 1);

    // ---- Right: the current relation and its members ----
    auto* right = new QWidget(splitter);
    right->setObjectName(QStringLiteral("pnlInputRelations"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    // The panel-reporting value sits on the title line, so the header row stays as designed.
    auto* titleRow = new QHBoxLayout;
    lblHeaderTitle = new QLabel(right);
    lblHeaderTitle->setFont(bold);
    titleRow->addWidget(lblHeaderTitle);
    titleRow->addSpacing(16);
    lblPanelReporting = new QLabel(Tr("Panel reporting:"), right);
    lblPanelReportingValue = new QLabel(right);
    lblPanelReportingValue->setFont(bold);
    titleRow->addWidget(lblPanelReporting);
    titleRow->addSpacing(10);
    titleRow->addWidget(lblPanelReportingValue);
    titleRow->addStretch(1);
    rightLayout->addLayout(titleRow);
    pnlHeader = new QWidget(right);
    auto* header = new QHBoxLayout(pnlHeader);
    header->setContentsMargins(0, 0, 0, 0);
    // A tree cut down to one row serves as the header, so the number, icon and description line up
    // with the columns of lvRelations, which has the same widths.
    lvSelectedCorr = new QTreeWidget(pnlHeader);
    lvSelectedCorr->setObjectName(QStringLiteral("lvSelectedCorr"));
    lvSelectedCorr->setHeaderHidden(true);
    lvSelectedCorr->setColumnCount(2);
    lvSelectedCorr->setColumnWidth(0, 80);
    lvSelectedCorr->setColumnWidth(1, 268);
    lvSelectedCorr->setRootIsDecorated(false);
    lvSelectedCorr->setFixedSize(370, 24);
    lvSelectedCorr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvSelectedCorr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header->addWidget(lvSelectedCorr);
    btnExpandList = new QToolButton(pnlHeader);
    btnExpandList->setArrowType(Qt::DownArrow);
    header->addWidget(btnExpandList);
    header->addStretch(1);
    rightLayout->addWidget(pnlHeader);
    lvRelations = new QTreeWidget(right);
    lvRelations->setObjectName(QStringLiteral("lvRelations"));
    lvRelations->setColumnCount(2);
    lvRelations->setHeaderLabels({Tr("Number"), Tr("Description")});
    lvRelations->setColumnWidth(0, 80);
    lvRelations->setColumnWidth(1, 268);
    lvRelations->setRootIsDecorated(false);
    SortOnHeaderClick(lvRelations);
    lvRelations->setMaximumWidth(370);
    lvRelations->hide();
    rightLayout->addWidget(lvRelations, 1);
    // The editor is a child of the header tree, so it can lie over the description cell. The
    // second pointer keeps the TEntryLineEdit type for the hooks set below.
    auto* description = new TEntryLineEdit(lvSelectedCorr);
    edEditor = description;
    edEditor->setObjectName(QStringLiteral("edEditor"));
    edEditor->setFrame(false);
    // A description longer than a relation takes is refused with words when it is stored, never
    // cut to fit (a paste). A pasted character the description does not take costs only itself and
    // is told when the description is stored; a key typed is dropped.
    edEditor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 #*,]*")), edEditor));
    description->CharRule = [](QChar ch) -> std::optional<QChar> {
        if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9')
            || QStringLiteral(" #*,").contains(ch))
            return ch;
        return std::nullopt;
    };
    description->PastedRefusal = TPastedRefusal::CharactersOnly;
    // Each text is kept once, however often it is refused, and waits here until FinishRename shows
    // them together.
    description->OnRefused = [this](const QString& text) {
        if (!fRenameRefusals.contains(text))
            fRenameRefusals << text;
    };
    edEditor->hide();
    // This layout keeps a place between the header and the member panes; nothing in this class
    // fills it.
    layRightFields = new QVBoxLayout;
    rightLayout->addLayout(layRightFields);
    pnlDestinationInputs = makePane(right, Tr("Inputs"), lvDestinationInputs, QStringLiteral("lvDestinationInputs"),
                                    btnRemoveInput, Tr("Remove Input"));
    rightLayout->addWidget(pnlDestinationInputs, 1);
    pnlDestinationOutputs = makePane(right, Tr("Outputs"), lvDestinationOutputs,
                                     QStringLiteral("lvDestinationOutputs"), btnRemoveOutput, Tr("Remove Output"));
    rightLayout->addWidget(pnlDestinationOutputs, 1);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    // ---- Bottom ----
    pnlCommand = new QFrame(this);
    pnlCommand->setObjectName(QStringLiteral("pnlCommand"));
    auto* command = new QVBoxLayout(pnlCommand);
    command->setContentsMargins(0, 0, 0, 0);
    layCommand = new QVBoxLayout;
    command->addLayout(layCommand, 1);
    auto* buttons = new QHBoxLayout;
    btnMultiSelect = new QPushButton(Tr("Multi-Select Event Notifications"), pnlCommand);
    buttons->addWidget(btnMultiSelect);
    buttons->addStretch(1);
    btnHelp = new QPushButton(Tr("&Help"), pnlCommand);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnClose = new QPushButton(Tr("&Close"), pnlCommand);
    buttons->addWidget(btnHelp);
    buttons->addWidget(btnClose);
    command->addLayout(buttons);
    main->addWidget(pnlCommand);

    connect(btnAddInput, &QPushButton::clicked, this, [this] { AddClicked(TRelationList::SourceInputs); });
    connect(btnAddOutput, &QPushButton::clicked, this, [this] { AddClicked(TRelationList::SourceOutputs); });
    connect(btnRemoveInput, &QPushButton::clicked, this, [this] { RemoveClicked(TRelationList::MemberInputs); });
    connect(btnRemoveOutput, &QPushButton::clicked, this, [this] { RemoveClicked(TRelationList::MemberOutputs); });
    // The first click of a double click selects the row, so this can share the path of the Add
    // button, which works on the selection.
    connect(lvSourceInputs, &QTreeWidget::itemDoubleClicked, this, [this] { AddClicked(TRelationList::SourceInputs); });
    connect(lvSourceOutputs, &QTreeWidget::itemDoubleClicked, this, [this] { AddClicked(TRelationList::SourceOutputs); });
    for (QTreeWidget* tree : {lvSourceInputs, lvSourceOutputs, lvDestinationInputs, lvDestinationOutputs})
        connect(tree, &QTreeWidget::itemSelectionChanged, this, [this, tree] { ListSelectionChanged(tree); });
    // The shortcut works only while its own list has the focus. The two Delete shortcuts therefore
    // do not clash, and the key still edits text in the description editor.
    auto* deleteInputs = new QShortcut(QKeySequence::Delete, lvDestinationInputs, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteInputs, &QShortcut::activated, this, [this] { RemoveClicked(TRelationList::MemberInputs); });
    auto* deleteOutputs = new QShortcut(QKeySequence::Delete, lvDestinationOutputs, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteOutputs, &QShortcut::activated, this, [this] { RemoveClicked(TRelationList::MemberOutputs); });
    // isHidden tells whether the list was hidden explicitly, so the button toggles it.
    connect(btnExpandList, &QToolButton::clicked, this, [this] { ShowRelationList(lvRelations->isHidden()); });
    connect(lvRelations, &QTreeWidget::itemClicked, this, &TFormBaseRelation::RelationRowClicked);
    connect(lvSelectedCorr, &QTreeWidget::itemDoubleClicked, this, &TFormBaseRelation::StartRename);
    // Qt sends this on Enter and also when the focus leaves, so clicking elsewhere stores the
    // text. Escape has to be caught earlier, in eventFilter.
    connect(edEditor, &QLineEdit::editingFinished, this, [this] { FinishRename(true); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHelp, &QPushButton::clicked, this, &TFormBaseRelation::HelpClicked);
    connect(splMain, &QSplitter::splitterMoved, this, &TFormBaseRelation::MainSplitterMoved);
    edEditor->installEventFilter(this);
    // Rows are dragged from an available list onto the member list of the same kind.
    for (QTreeWidget* source : {lvSourceInputs, lvSourceOutputs}) {
        source->setDragEnabled(true);
        source->setDragDropMode(QAbstractItemView::DragOnly);
    }
    for (QTreeWidget* member : {lvDestinationInputs, lvDestinationOutputs}) {
        member->setAcceptDrops(true);
        // Drag and drop events of an item view arrive at its viewport, so the filter that handles
        // them has to sit there and not on the tree.
        member->viewport()->setAcceptDrops(true);
        member->viewport()->installEventFilter(this);
    }
    // All four viewports need the filter for resizing. The member viewports have it already;
    // installing it again moves it and does not double it, so an event is still handled once.
    for (QTreeWidget* tree : {lvSourceInputs, lvSourceOutputs, lvDestinationInputs, lvDestinationOutputs})
        tree->viewport()->installEventFilter(this);
    // Enter belongs to the lists and the description editor, not to a default button.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

TFormBaseRelation::~TFormBaseRelation() = default;

// Sorting stays off until the first header click, which turns it on and sorts ascending. From then
// on the tree handles the clicks itself, and the early return keeps this handler from forcing
// ascending order again. A refilled tree is then sorted too, so a row's place on screen says
// nothing about its index in the core.
void TFormBaseRelation::SortOnHeaderClick(QTreeWidget* tree)
{
    tree->setSortingEnabled(false);
    tree->header()->setSectionsClickable(true);
    connect(tree->header(), &QHeaderView::sectionClicked, tree, [tree](int column) {
        if (tree->isSortingEnabled())
            return;
        tree->setSortingEnabled(true);
        tree->sortByColumn(column, Qt::AscendingOrder);
    });
}

QTreeWidget* TFormBaseRelation::NewList(const QString& name, QWidget* parent) const
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setRootIsDecorated(false);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows stay in the order the core gives until the user clicks a column header; every row
    // carries its position in the core's list.
    SortOnHeaderClick(tree);
    tree->setHeaderLabels({Tr("Group"), Tr("Description"), Tr("Loop"), Tr("Address"), Tr("Type"),
                           Tr("Message line 1"), Tr("Message line 2")});
    // One width for each of the seven labels above; FillTree also fills seven columns, so a new
    // column has to be added in all these places.
    const int widths[] = {100, 110, 50, 75, 80, 150, 150};
    for (int c = 0; c < 7; ++c)
        tree->setColumnWidth(c, widths[c]);
    // Lets Qt measure one row instead of all of them, which matters for long lists; it requires
    // that the rows have equal height.
    tree->setUniformRowHeights(true);
    return tree;
}

void TFormBaseRelation::InitializeEditor()
{
    // While this is set, FilterClicked and LoopClicked return at once, so half-filled boxes cannot
    // be written back to the core.
    fFilling = true;
    const TRelationFilters& filters = fCore.Filters();
    const bool inputs[] = {filters.detector, filters.module, filters.event, filters.zone};
    for (size_t i = 0; i < cbInputFilters.size(); ++i)
        cbInputFilters[i]->setChecked(inputs[i]);
    cbInputFilters[3]->setVisible(fCore.ZoneFilterVisible());
    const bool outputs[] = {filters.outModule, filters.nac, filters.relaySounder};
    for (size_t i = 0; i < cbOutputFilters.size(); ++i)
        cbOutputFilters[i]->setChecked(outputs[i]);
    for (size_t i = 0; i < cbLoops.size(); ++i) {
        // Boxes for loops beyond the panel's count are hidden; LoopClicked passes over hidden
        // boxes. Index 0 is loop 1.
        cbLoops[i]->setVisible(int(i) < fCore.Panel().GetNumOfLoop());
        cbLoops[i]->setChecked(fCore.LoopSelected(int(i) + 1));
    }
    lblPanelReportingValue->setText(fCore.PanelReportingText());
    fFilling = false;
    SetEditorReadOnly(fCore.ReadOnly());
}

// If loading throws, the user gets the message and the result is Rejected without the dialog being
// shown. In that case done does not run, so no layout is saved.
int TFormBaseRelation::Execute()
{
    LoadFormLayout(*this);
    try {
        ShowProgressForm(Tr("Initializing data please wait..."), false, [this] { InitializeEditor(); });
    } catch (const std::exception& error) {
        qCWarning(lcEditors) << "Relation editor could not be loaded:" << error.what();
        fCore.Dialogs().ShowMessage(TDialogKind::Error, QString::fromLocal8Bit(error.what()));
        return QDialog::Rejected;
    }
    return exec();
}

// Accept, reject and the window's close button all end here. Closing and saving the layout come
// before the base call, while the form is still open with its sizes.
void TFormBaseRelation::done(int result)
{
    Closing();
    SaveFormLayout(*this);
    QDialog::done(result);
}

// Disables buttons only. Double clicks, the Delete key and drops do not pass through them, which
// is why AddClicked, RemoveClicked and AcceptsDrop test the core's read-only state themselves.
void TFormBaseRelation::SetEditorReadOnly(bool value)
{
    for (QWidget* w : std::initializer_list<QWidget*>{btnAddInput, btnAddOutput, btnRemoveInput, btnRemoveOutput,
                                                      btnMultiSelect})
        w->setEnabled(!value);
}

void TFormBaseRelation::FillTree(QTreeWidget* tree, const std::vector<TRelationListRow>& rows) const
{
    // Clearing the tree drops its selection; with signals blocked, that does not reach
    // ListSelectionChanged in the middle of a refill.
    const QSignalBlocker blocker(tree);
    tree->setUpdatesEnabled(false);
    tree->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const TRelationListRow& row : rows) {
        auto* item = new QTreeWidgetItem(
            QStringList{row.group, row.description, row.loop, row.address, row.type, row.message1, row.message2});
        // The item is not in the list yet, so the current size is its position: 0 for the first
        // row. SelectedRows and ListSelectionChanged find the core's row through it.
        item->setData(0, Qt::UserRole, int(items.size()));
        item->setIcon(0, RelationIconImage(row.icon));
        const QString hint = row.Hint();
        for (int column = 0; column < 7; ++column)
            item->setToolTip(column, hint);
        items.append(item);
    }
    // Inserting all rows in one call, with updates off, avoids laying out and repainting for each
    // row.
    tree->addTopLevelItems(items);
    tree->setUpdatesEnabled(true);
}

// Gives the position in the core's list, not the place on screen; -1 stands for no item.
int TFormBaseRelation::RowIndex(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

std::vector<int> TFormBaseRelation::SelectedRows(QTreeWidget* tree)
{
    std::vector<int> rows;
    for (const QTreeWidgetItem* item : tree->selectedItems())
        rows.push_back(RowIndex(item));
    // Qt returns selected items in no promised order; sorting hands the core its rows in list
    // order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TFormBaseRelation::FillRelationRows()
{
    const QSignalBlocker blocker(lvRelations);
    lvRelations->clear();
    int n = 0;
    for (const TRelationItem& relation : fCore.Relations()) {
        auto* item = new QTreeWidgetItem(lvRelations, QStringList{relation.number, relation.description});
        item->setIcon(0, RelationIconImage(relation.icon));
        // Relation 1 gets position 0; RelationRowClicked adds the 1 back.
        item->setData(0, Qt::UserRole, n++);
    }
}

// With no valid current relation the header stays empty, and StartRename then finds no item and
// does nothing.
void TFormBaseRelation::FillHeader()
{
    lvSelectedCorr->clear();
    const int n = fCore.RelationNum();
    if (n < 1 || n > int(fCore.Relations().size()))
        return;
    const TRelationItem& relation = fCore.Relations()[size_t(n - 1)];
    auto* item = new QTreeWidgetItem(lvSelectedCorr, QStringList{relation.number, relation.description});
    item->setIcon(0, RelationIconImage(fCore.HeaderIcon()));
}

// Brings every tree in line with the core. Refilling loses the selections, so callers must read
// the selected rows before calling this.
void TFormBaseRelation::RefreshLists()
{
    FillTree(lvSourceInputs, fCore.List(TRelationList::SourceInputs));
    FillTree(lvSourceOutputs, fCore.List(TRelationList::SourceOutputs));
    FillTree(lvDestinationInputs, fCore.List(TRelationList::MemberInputs));
    FillTree(lvDestinationOutputs, fCore.List(TRelationList::MemberOutputs));
    // Without a current relation the member lists are disabled and grey. Being disabled also makes
    // AcceptsDrop refuse them as targets.
    const bool current = fCore.RelationNum() >= 1;
    for (QTreeWidget* tree : {lvDestinationInputs, lvDestinationOutputs}) {
        tree->setEnabled(current);
        QPalette palette = tree->palette();
        palette.setColor(QPalette::Base, current ? QApplication::palette().color(QPalette::Base) : QColor(Qt::lightGray));
        tree->setPalette(palette);
    }
    FillRelationRows();
    FillHeader();
}

// The order is fixed: the core switches first, the trees are refilled from it, and RelationChanged
// comes last so that it finds both up to date.
void TFormBaseRelation::SelectRelation(int n)
{
    fCore.SetRelationNum(n);
    RefreshLists();
    RelationChanged();
}

// The button, a double click and a drop all end here, so the read-only test covers the three of
// them.
void TFormBaseRelation::AddClicked(TRelationList source)
{
    if (fCore.ReadOnly())
        return;
    QTreeWidget* tree = source == TRelationList::SourceInputs ? lvSourceInputs : lvSourceOutputs;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fCore.AddSelected(source, SelectedRows(tree));
    QApplication::restoreOverrideCursor();
    // The lists are refilled even if the core refused the rows; what is shown then still matches
    // what the core holds.
    RefreshLists();
    RelationChanged();
    tree->setFocus();
}

// Serves both the Remove button and the Delete key; the key works even with the button disabled,
// hence the read-only test.
void TFormBaseRelation::RemoveClicked(TRelationList member)
{
    if (fCore.ReadOnly())
        return;
    QTreeWidget* tree = member == TRelationList::MemberInputs ? lvDestinationInputs : lvDestinationOutputs;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fCore.RemoveSelected(member, SelectedRows(tree));
    QApplication::restoreOverrideCursor();
    RefreshLists();
    RelationChanged();
    tree->setFocus();
}

void TFormBaseRelation::FilterClicked()
{
    if (fFilling)
        return;
    // Reads all the boxes into a new set and passes it whole, so the core replaces its filters in
    // one step instead of once for each box.
    TRelationFilters filters;
    filters.detector = cbInputFilters[0]->isChecked();
    filters.module = cbInputFilters[1]->isChecked();
    filters.event = cbInputFilters[2]->isChecked();
    filters.zone = cbInputFilters[3]->isChecked();
    filters.outModule = cbOutputFilters[0]->isChecked();
    filters.nac = cbOutputFilters[1]->isChecked();
    filters.relaySounder = cbOutputFilters[2]->isChecked();
    fCore.SetFilters(filters);
    RefreshLists();
}

void TFormBaseRelation::LoopClicked()
{
    if (fFilling)
        return;
    // Only loops whose box differs from the core are passed on, and hidden boxes are skipped, so
    // loops the panel lacks keep their setting.
    for (size_t i = 0; i < cbLoops.size(); ++i)
        if (cbLoops[i]->isVisible() && fCore.LoopSelected(int(i) + 1) != cbLoops[i]->isChecked())
            fCore.SetLoopSelected(int(i) + 1, cbLoops[i]->isChecked());
    RefreshLists();
}

// Follows the current row, not the whole selection: with several rows selected, the relations of
// just the current one are marked.
void TFormBaseRelation::ListSelectionChanged(QTreeWidget* tree)
{
    const std::vector<TRelationListRow>* rows = nullptr;
    if (tree == lvSourceInputs)
        rows = &fCore.List(TRelationList::SourceInputs);
    else if (tree == lvSourceOutputs)
        rows = &fCore.List(TRelationList::SourceOutputs);
    else if (tree == lvDestinationInputs)
        rows = &fCore.List(TRelationList::MemberInputs);
    else
        rows = &fCore.List(TRelationList::MemberOutputs);
    const int index = RowIndex(tree->currentItem());
    // The range test covers a tree without a current row, where the index is -1; the core then
    // gets null instead of an object.
    fCore.MarkRelationsOf(index >= 0 && index < int(rows->size()) ? (*rows)[size_t(index)].object : nullptr);
    // Only the relation rows are filled again. RefreshLists would clear the selection the user has
    // just made.
    FillRelationRows();
}

void TFormBaseRelation::ShowRelationList(bool value)
{
    lvRelations->setVisible(value);
    btnExpandList->setArrowType(value ? Qt::UpArrow : Qt::DownArrow);
    pnlDestinationInputs->setVisible(!value);
    // An outputs pane that is disabled stays hidden when the relation list closes, so disabling it
    // is enough to keep it out of view.
    pnlDestinationOutputs->setVisible(!value && pnlDestinationOutputs->isEnabled());
    if (value)
        lvRelations->setFocus();
    else
        lvSelectedCorr->setFocus();
}

void TFormBaseRelation::RelationRowClicked()
{
    // The row's own relation, whichever way the list is sorted.
    const int position = RowIndex(lvRelations->currentItem());
    // The position was read before the list closes and before SelectRelation refills it, because
    // the refill deletes the item it came from.
    ShowRelationList(false);
    if (position >= 0)
        SelectRelation(position + 1);
}

void TFormBaseRelation::StartRename()
{
    if (fCore.ReadOnly() || fCore.RelationNum() < 1 || !lvSelectedCorr->topLevelItem(0))
        return;
    // Set before the editor appears, since FinishRename ignores a finished edit while this is
    // false.
    fRenaming = true;
    fRenameRefusals.clear();
    edEditor->setText(lvSelectedCorr->topLevelItem(0)->text(1));
    // Places the editor just past the 80 pixel number column, as wide as the description column.
    // The header is fixed at 24 pixels, so the editor is 18 high.
    edEditor->setGeometry(83, 3, 268, lvSelectedCorr->height() - 6);
    edEditor->show();
    edEditor->setFocus();
}

// With store false the text is dropped, as Escape does. Otherwise the refused characters are
// reported first, and the description is then stored without them.
void TFormBaseRelation::FinishRename(bool store)
{
    if (!fRenaming)
        return;
    // Hiding the editor takes its focus away, which finishes the editing once more.
    fRenaming = false;
    edEditor->hide();
    // The characters a paste left out are told with the description they were left out of.
    const QStringList refusals = std::exchange(fRenameRefusals, QStringList());
    if (store && !refusals.isEmpty())
        fCore.Dialogs().ShowMessage(TDialogKind::Error, refusals.join(QLatin1Char('\n')));
    // A hidden editor keeps its text, so it can still be read here. The header is refilled only if
    // the core took the name; otherwise it goes on showing the old one.
    if (store && fCore.RenameRelation(edEditor->text()))
        FillHeader();
}

void TFormBaseRelation::HelpClicked()
{
    // Without a handler the click only leaves a log entry, and calling an empty OnHelp is avoided.
    if (!OnHelp) {
        qCWarning(lcEditors) << "No help is attached to the relation editor; help context" << HelpContext();
        return;
    }
    OnHelp(HelpContext());
}

// Pairs each member list with the available list of its kind; any other target gives null, which
// AcceptsDrop turns into a refusal.
QTreeWidget* TFormBaseRelation::DropSourceOf(const QTreeWidget* target) const
{
    if (target == lvDestinationInputs)
        return lvSourceInputs;
    if (target == lvDestinationOutputs)
        return lvSourceOutputs;
    return nullptr;
}

bool TFormBaseRelation::AcceptsDrop(const QTreeWidget* target, const QObject* source) const
{
    // The test for a null source is needed: a drag from another program has none, and it would
    // otherwise equal the null DropSourceOf gives for a tree that takes no drops.
    return !fCore.ReadOnly() && source && source == DropSourceOf(target) && target->isEnabled();
}

// The dropped data are not read. The dragged rows are the selected rows of the source tree, so the
// drop runs as if Add had been clicked there.
bool TFormBaseRelation::DropRows(QTreeWidget* target, const QObject* source)
{
    if (!AcceptsDrop(target, source)) {
        if (fCore.ReadOnly())
            qCWarning(lcEditors) << "Relation editor is read-only for this user; drop refused";
        return false;
    }
    AddClicked(source == lvSourceInputs ? TRelationList::SourceInputs : TRelationList::SourceOutputs);
    return true;
}

bool SplitterMoveAccepted(int leftWidth, int leftMinimum) { return leftWidth != leftMinimum; }

int ListPaneHeight(int mainClientHeight, int upperTop, int commandHeight)
{
    // Half of what remains below the upper edge and above the command area, less 5 pixels: 600, 80
    // and 40 leave 475, and half of that, 237.5, rounds to 238.
    return qRound((mainClientHeight - upperTop - commandHeight - 5) / 2.0);
}

void TFormBaseRelation::MainSplitterMoved()
{
    QWidget* left = splMain->widget(0);
    // The larger of the set minimum and the layout's own hint is where the splitter stops. With 0
    // and 250, a left side of 250 counts as pushed to its limit.
    const int minimum = std::max(left->minimumWidth(), left->minimumSizeHint().width());
    // A move to the limit is undone with the sizes of the last accepted move. Before any move has
    // been accepted there is nothing to go back to, so the first one stands and is recorded.
    if (!SplitterMoveAccepted(splMain->sizes().value(0), minimum) && !fSplitterSizes.isEmpty()) {
        const QSignalBlocker blocker(splMain);
        splMain->setSizes(fSplitterSizes);
        return;
    }
    fSplitterSizes = splMain->sizes();
    update();
}

bool TFormBaseRelation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edEditor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        FinishRename(false);
        // Consuming the key keeps Escape from reaching the dialog, which would close; it ends the
        // renaming alone.
        return true;
    }
    for (QTreeWidget* tree : {lvSourceInputs, lvSourceOutputs, lvDestinationInputs, lvDestinationOutputs}) {
        if (watched != tree->viewport())
            continue;
        switch (event->type()) {
        // The event is not consumed, so after the column is fitted the tree still gets its resize.
        case QEvent::Resize: FitListViewColumn(*tree, 1, 100); break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The enter and move events both derive from QDropEvent, so one cast serves the two
            // cases.
            auto* drag = static_cast<QDropEvent*>(event);
            if (AcceptsDrop(tree, drag->source()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            // Returning true keeps the tree's own drag handling out, which would decide by its own
            // rules whether to accept.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (DropRows(tree, drop->source()))
                drop->acceptProposedAction();
            else
                drop->ignore();
            // Consumed as well, so the tree does not insert the dragged items itself; the new rows
            // come from the refill in AddClicked.
            return true;
        }
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zel
