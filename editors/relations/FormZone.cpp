/*
 * Shows and edits a panel's zones: the base window's lists assign inputs, and a properties box
 * below them holds the message lines, type, coder and event notifications of the current zone.
 * Message and type edits go to the zone core at once, while RelationChanged carries data the other
 * way and fills the fields from the core's current zone. fShowing is set during that filling, so
 * that the type box's signal is not taken for an edit. Opening prepares the core, then the base
 * window, and only then selects and draws a zone.
 */
#include "core/ADXPropDecl.h"
#include "core/PropADXZone.h"
#include "core/RegIniObj.h"
#include "core/UserDialogs.h"
#include "editors/notifications/FormEvNotificationMultiSelect.h"
#include "editors/notifications/FormEventNotification.h"
#include "editors/relations/FormRelationEditors.h"
#include "editors/frames/PropFrames.h"
#include "editors/widgets/EntryLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

#include <algorithm>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace zel {

// The base class receives fZoneCore before that member is constructed and may only keep the
// reference. The dialogs object must outlive the window, because the message lines' refusal
// handlers hold a reference to it.
TFormZone::TFormZone(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent)
    : TFormBaseRelation(fZoneCore, parent), fZoneCore(panel, dialogs)
{
    setObjectName(QStringLiteral("FormZone"));
    setProperty("layoutSection", QStringLiteral("TFormZone"));
    setWindowTitle(Tr("Zones"));
    resize(830, 634);
    lblLeftTitle->setText(Tr("Available inputs"));
    lblLeftHint->setText(Tr("Drag and drop available inputs to zones"));
    lblHeaderTitle->setText(Tr("Zones"));
    lvRelations->setHeaderLabels({Tr("Number"), Tr("Name")});
    lvRelations->setColumnWidth(1, 300);
    cbInputFilters[2]->hide();
    cbInputFilters[3]->hide();
    pnlSourceOutputs->setEnabled(false);
    pnlDestinationOutputs->setEnabled(false);
    pnlSourceOutputs->hide();
    pnlDestinationOutputs->hide();

    // The zone properties sit under a splitter of their own.
    auto* main = static_cast<QVBoxLayout*>(layout());
    // removeWidget only takes the two panes out of the layout; adding them to the splitter gives
    // them their new parent. The cast above relies on the base window's layout being a
    // QVBoxLayout.
    main->removeWidget(pnlMain);
    main->removeWidget(pnlCommand);
    splBottom = new QSplitter(Qt::Vertical, this);
    splBottom->setObjectName(QStringLiteral("splBottom"));
    splBottom->setChildrenCollapsible(false);
    splBottom->addWidget(pnlMain);
    splBottom->addWidget(pnlCommand);
    // Height gained by enlarging the window goes to the lists, while the properties pane keeps its
    // own.
    splBottom->setStretchFactor(0, 1);
    splBottom->setStretchFactor(1, 0);
    main->addWidget(splBottom, 1);
    // At least 161 high through the properties box below; a fixed minimum here would let the
    // splitter squeeze the buttons over the properties.
    connect(splBottom, &QSplitter::splitterMoved, this, [this] { update(); });

    auto* properties = new QGroupBox(pnlCommand);
    properties->setMinimumHeight(161);
    auto* grid = new QGridLayout(properties);
    auto* heading = new QLabel(Tr("Properties/ Event notifications for zone "), properties);
    lblZoneNumber = new QLabel(Tr("N/A"), properties);
    QFont bold = lblZoneNumber->font();
    bold.setBold(true);
    lblZoneNumber->setFont(bold);
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(heading);
    headingRow->addSpacing(20);
    headingRow->addWidget(lblZoneNumber);
    headingRow->addStretch(1);
    grid->addLayout(headingRow, 0, 0, 1, 2);
    auto* fields = new QFormLayout;
    // The zone refuses a line longer than it holds, with words; the lines cut nothing themselves.
    // A paste goes in without the blanks and line end around it; an invisible character in it is
    // named and costs only itself.
    const auto newLine = [properties, &dialogs](const char* name) {
        auto* line = new TEntryLineEdit(properties);
        line->setObjectName(QString::fromLatin1(name));
        line->PastedRefusal = TPastedRefusal::CharactersOnly;
        line->OnRefused = [&dialogs](const QString& text) { dialogs.ShowMessage(TDialogKind::Error, text); };
        return line;
    };
    edMessage1 = newLine("edMessage1");
    edMessage2 = newLine("edMessage2");
    cbType = new QComboBox(properties);
    cbType->setObjectName(QStringLiteral("cbType"));
    // The texts stand in the order of the zone type's values, because RelationChanged uses the
    // type as the index and the handler below passes the index on as the type.
    cbType->addItems({Tr("Alarm"), Tr("Monitor"), Tr("Supervisory"), Tr("Water Flow")});
    frmCoder = new TPropFrameCoder(properties);
    frmCoder->Core().SetDialogs(&dialogs);
    // The coder row is at least as high as a message line, even when the frame's own size hint is
    // smaller.
    frmCoder->setMinimumHeight(std::max(frmCoder->sizeHint().height(), edMessage1->sizeHint().height()));
    fields->addRow(Tr("Message line 1"), edMessage1);
    fields->addRow(Tr("Message line 2"), edMessage2);
    fields->addRow(Tr("Type"), cbType);
    fields->addRow(Tr("Coder"), frmCoder);
    grid->addLayout(fields, 1, 0);
    auto* notificationPane = new QWidget(properties);
    notificationPane->setMinimumSize(420, 120);
    grid->addWidget(notificationPane, 1, 1);
    grid->setColumnStretch(1, 1);
    fNotifications = new TFormEventNotification(this);
    fNotifications->SetDialogs(&dialogs);
    fNotifications->Embed(notificationPane);
    layCommand->addWidget(properties);

    connect(btnMultiSelect, &QPushButton::clicked, this, [this] {
        // Zones are numbered from 1 and the dialog takes positions from 0, so zone 5 is passed as
        // position 4.
        const int position = fZoneCore.RelationNum() - 1;
        if (TFormEvNotificationMultiSelect::ShowForm(fZoneCore.Panel(), TRelationListType::rltZone, position,
                                                     fZoneCore.Dialogs().CurrentAuthority(),
                                                     &fZoneCore.Dialogs(), this) == QDialog::Accepted)
            fNotifications->Repaint();
    });
    // A refused text: the line shows what the zone holds again.
    connect(edMessage1, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!fZoneCore.SetMessageLine(1, text) && fZoneCore.CurrentZone())
            edMessage1->setText(fZoneCore.CurrentZone()->Message_Line_1());
    });
    connect(edMessage2, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!fZoneCore.SetMessageLine(2, text) && fZoneCore.CurrentZone())
            edMessage2->setText(fZoneCore.CurrentZone()->Message_Line_2());
    });
    // currentIndexChanged also fires when RelationChanged sets the index. Without the guard,
    // merely moving to a zone of another type would count as an edit.
    connect(cbType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (fShowing)
            return;
        fZoneCore.SetZoneType(index);
        fNotifications->Repaint();
    });
}

TFormZone::~TFormZone() = default;

void TFormZone::InitializeEditor()
{
    fZoneCore.InitializeEditor();
    TFormBaseRelation::InitializeEditor();
    // The remembered number passes through InitialZone, which decides the zone to start with. The
    // selection has to precede both calls below, as they draw what the core then holds.
    fZoneCore.SetRelationNum(fZoneCore.InitialZone(TRegIniObj().LastSelZone()));
    RefreshLists();
    RelationChanged();
}

// Fills the fields from the current zone. fShowing has to be reset on the early exit as well, or
// later type changes by the user would be ignored.
void TFormZone::RelationChanged()
{
    fShowing = true;
    TPropADXZone* zone = fZoneCore.CurrentZone();
    fNotifications->setVisible(zone != nullptr);
    // Cleared before the test for a zone, so that the former zone's notifications do not stay
    // behind when there is none.
    fNotifications->Clear();
    if (!zone) {
        lblZoneNumber->setText(Tr("N/A"));
        fShowing = false;
        return;
    }
    fNotifications->AddProps(zone->Event_Notifications());
    lblZoneNumber->setText(QString::number(fZoneCore.RelationNum()));
    edMessage1->setText(zone->Message_Line_1());
    edMessage2->setText(zone->Message_Line_2());
    cbType->setCurrentIndex(int(zone->Zone_Type()));
    frmCoder->SetProp(zone);
    fShowing = false;
}

// The base window handles its own controls; the loop adds the fields that only this window has.
void TFormZone::SetEditorReadOnly(bool value)
{
    TFormBaseRelation::SetEditorReadOnly(value);
    for (QWidget* w : std::initializer_list<QWidget*>{edMessage1, edMessage2, cbType, frmCoder, fNotifications})
        w->setEnabled(!value);
}

void TFormZone::Closing()
{
    TRegIniObj().SetLastSelZone(fZoneCore.RelationNum());
}

// The window lives on the stack for the length of the call, so the help callback has to be set
// before Execute.
void ShowZoneEditor(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent,
                    const std::function<void(int)>& showHelp)
{
    TFormZone form(panel, dialogs, parent);
    form.OnHelp = showHelp;
    form.Execute();
}

} // namespace zel
