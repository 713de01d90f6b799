/*
 * Lets the user pick one of two user keys with numbered buttons, set its function in a combo box
 * and edit the items and options in the right-hand list. The window hands each edit to the core
 * and draws the result from it through ShowKey, which runs after a key switch and after a function
 * change alike. fShowing tells such a redraw from a choice by the user. Opening prepares the core
 * first, then the base window, and then selects and draws a key; closing stores that key's number
 * for the next opening.
 */
#include "core/ADXPropDecl.h"
#include "core/RegIniObj.h"
#include "core/UserDialogs.h"
#include "editors/relations/FormRelationEditors.h"
#include "panels/ADXPanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>

#include <stdexcept>

namespace zel {

// The base class is constructed before fKeyCore, so its constructor may keep the reference it gets
// but must not use the core yet.
TFormUserKeys::TFormUserKeys(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent)
    : TFormBaseRelation(fKeyCore, parent), fKeyCore(panel, dialogs)
{
    setObjectName(QStringLiteral("FormUserKeys"));
    setProperty("layoutSection", QStringLiteral("TFormUserKeys"));
    setWindowTitle(Tr("User Keys"));
    resize(862, 564);
    lblLeftTitle->setText(Tr("Available inputs"));
    lblLeftHint->setText(Tr("Drag and drop available Correlations to the selected user key"));
    lblHeaderTitle->setText(Tr("User key"));
    for (QWidget* w : std::initializer_list<QWidget*>{pnlSourceOutputs, pnlDestinationOutputs, pnlHeader, lvRelations,
                                                      pnlFilters, btnMultiSelect, lblPanelReporting,
                                                      lblPanelReportingValue})
        w->hide();
    static_cast<QGroupBox*>(pnlSourceInputs)->setTitle(Tr("Correlations"));
    static_cast<QGroupBox*>(pnlDestinationInputs)->setTitle(Tr("Items"));
    lvSourceInputs->setHeaderLabels({Tr("Number"), Tr("Description")});
    lvSourceInputs->setColumnCount(2);
    lvSourceInputs->setColumnWidth(0, 80);
    lvSourceInputs->setColumnWidth(1, 220);
    lvDestinationInputs->setColumnCount(3);
    lvDestinationInputs->setHeaderLabels({Tr("Number"), Tr("Description"), Tr("Option")});
    lvDestinationInputs->setColumnWidth(0, 80);
    lvDestinationInputs->setColumnWidth(1, 150);
    if (auto* split = findChild<QSplitter*>(QStringLiteral("splMain")))
        split->setSizes({380, 482});
    // A stretched last section would take the remaining width and override what ShowKey sets for
    // the option column.
    lvDestinationInputs->header()->setStretchLastSection(false);

    auto* keys = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < 2; ++k) {
        btnKeys[size_t(k)] = new QPushButton(QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0')), this);
        btnKeys[size_t(k)]->setCheckable(true);
        btnKeys[size_t(k)]->setToolTip(Tr("Select a User Key"));
        btnKeys[size_t(k)]->setFixedWidth(48);
        btnKeys[size_t(k)]->setAutoDefault(false);
        // The button ids are the key numbers 1 and 2, so idClicked delivers a value that
        // SetRelationNum takes as it is.
        group->addButton(btnKeys[size_t(k)], k + 1);
        keys->addWidget(btnKeys[size_t(k)]);
    }
    keys->addSpacing(20);
    keys->addWidget(new QLabel(Tr("Function:"), this));
    cbFunction = new QComboBox(this);
    cbFunction->setObjectName(QStringLiteral("cbFunction"));
    // The order of the texts must follow TUserKeyFunction, since ShowKey and FunctionChanged cast
    // between the index and the enum value.
    cbFunction->addItems({Tr("None"), Tr("Activate"), Tr("Disable"), Tr("Unlatch"), Tr("Restore")});
    keys->addWidget(cbFunction);
    keys->addStretch(1);
    layRightFields->addLayout(keys);
    // As a child of the viewport the box can take the coordinates of item rectangles unchanged.
    // One box is moved from row to row.
    cbOption = new QComboBox(lvDestinationInputs->viewport());
    cbOption->addItems({TUserKeyEditorCore::MembersText(), TUserKeyEditorCore::GroupText(),
                        TUserKeyEditorCore::MembersGroupText()});
    cbOption->hide();

    connect(group, &QButtonGroup::idClicked, this, [this](int key) {
        fKeyCore.SetRelationNum(key);
        ShowKey();
    });
    connect(cbFunction, &QComboBox::currentIndexChanged, this, &TFormUserKeys::FunctionChanged);
    connect(lvDestinationInputs, &QTreeWidget::currentItemChanged, this, &TFormUserKeys::PlaceOptionBox);
    // textActivated answers only a choice by the user, so the setCurrentText in PlaceOptionBox
    // does not write an option back.
    connect(cbOption, &QComboBox::textActivated, this, [this](const QString& text) {
        QTreeWidgetItem* item = lvDestinationInputs->currentItem();
        if (!item)
            return;
        fKeyCore.SetOption(RowIndex(item), text);
        item->setText(2, text);
    });
}

void TFormUserKeys::InitializeEditor()
{
    fKeyCore.InitializeEditor();
    TFormBaseRelation::InitializeEditor();
    const int key = fKeyCore.InitialKey(TRegIniObj().LastSelUserKey());
    // setChecked does not raise idClicked, so the key is selected and drawn explicitly below.
    // InitialKey has to return 1 or 2, because the result less one indexes btnKeys.
    btnKeys[size_t(key - 1)]->setChecked(true);
    fKeyCore.SetRelationNum(key);
    ShowKey();
}

void TFormUserKeys::ShowKey()
{
    fShowing = true;
    cbOption->hide();
    RefreshLists();
    const auto& items = fKeyCore.List(TRelationList::MemberInputs);
    for (int i = 0; i < lvDestinationInputs->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvDestinationInputs->topLevelItem(i);
        // The option is looked up by the item's own row index, not by i; an index outside the
        // core's list leaves the text alone.
        const int row = RowIndex(item);
        if (row >= 0 && row < int(items.size()))
            item->setText(2, items[size_t(row)].option);
    }
    cbFunction->setCurrentIndex(int(fKeyCore.Function()));
    lvDestinationInputs->setColumnWidth(2, fKeyCore.OptionColumnVisible() ? 130 : 0);
    lvDestinationInputs->setColumnHidden(2, !fKeyCore.OptionColumnVisible());
    const bool locked = fKeyCore.ItemsLocked();
    // In read-only mode both controls stay as they are, so that showing an unlocked key cannot
    // switch them on.
    if (!fKeyCore.ReadOnly()) {
        pnlSourceInputs->setEnabled(!locked);
        btnRemoveInput->setEnabled(!locked);
    }
    QPalette palette = lvDestinationInputs->palette();
    palette.setColor(QPalette::Base, locked ? QColor(Qt::lightGray) : QColor(Qt::white));
    lvDestinationInputs->setPalette(palette);
    fShowing = false;
}

// ShowKey sets the combo box too, which raises this signal; the flag keeps that from being written
// back as an edit. When the core refuses a function by exception, the closing ShowKey returns the
// box to the function the core holds.
void TFormUserKeys::FunctionChanged(int index)
{
    if (fShowing)
        return;
    try {
        fKeyCore.SetFunction(TUserKeyFunction(index));
    } catch (const std::exception& error) {
        fKeyCore.Dialogs().ShowMessage(TDialogKind::Error, QString::fromLocal8Bit(error.what()));
    }
    ShowKey();
}

void TFormUserKeys::PlaceOptionBox()
{
    QTreeWidgetItem* item = lvDestinationInputs->currentItem();
    if (!item || !fKeyCore.OptionColumnVisible() || fKeyCore.ReadOnly()) {
        cbOption->hide();
        return;
    }
    // The box covers the option cell of the current row. With columns of 80 and 150 it starts at x
    // 230; a cell at y 40 with height 20 gives a box at y 38 with height 24.
    const QRect cell = lvDestinationInputs->visualItemRect(item);
    const int left = lvDestinationInputs->columnWidth(0) + lvDestinationInputs->columnWidth(1);
    cbOption->setGeometry(left, cell.top() - 2, lvDestinationInputs->columnWidth(2), cell.height() + 4);
    if (!item->text(2).isEmpty())
        cbOption->setCurrentText(item->text(2));
    cbOption->show();
}

void TFormUserKeys::SetEditorReadOnly(bool value)
{
    TFormBaseRelation::SetEditorReadOnly(value);
    cbFunction->setEnabled(!value);
}

// The key number is read before the core is closed.
void TFormUserKeys::Closing()
{
    TRegIniObj().SetLastSelUserKey(fKeyCore.RelationNum());
    fKeyCore.Close();
}

void ShowUserKeyEditor(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent,
                    const std::function<void(int)>& showHelp)
{
    TFormUserKeys form(panel, dialogs, parent);
    form.OnHelp = showHelp;
    form.Execute();
}

} // namespace zel
