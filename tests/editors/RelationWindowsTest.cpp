// The three relation editor windows drawn over a panel with devices in every kind of row.

#include "TestDialogs.h"
#include "app/WidgetSnapshot.h"
#include "core/PropADXZone.h"
#include "core/PropUserKey.h"
#include "devices/DeviceFixture.h"
#include "editors/FormRelationEditors.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace zel::test {
namespace {

class RelationWindows : public DevicePanel {
protected:
    void SetUp() override
    {
        // The base fixture goes first because everything below works on Store and Panel.
        DevicePanel::SetUp();
        const TDeviceModel models[] = {TDeviceModel::Sarna_PHOTO, TDeviceModel::Sarna_HEAT, TDeviceModel::Sarna_INPUT,
                                       TDeviceModel::Sarna_RELAY, TDeviceModel::Sarna2_PHOTO_CO};
        // The index is the address modulo 5, so address 1 is a HEAT, 2 an INPUT, 3 a RELAY, 4 a
        // PHOTO_CO and 5 a PHOTO, and 6 to 10 repeat the series. Changing the order of models
        // changes which device the correlations below land on.
        for (int a = 1; a <= 10; ++a)
            ASSERT_NE(Store->AddDevice(1, a, models[a % 5], true, 1), nullptr);
        Store->GetDeviceByAddr(1, 1)->SetZone(1);
        Store->GetDeviceByAddr(1, 2)->SetZone(1);
        // Correlation 1 gets the PHOTO_CO at address 4 as its input and the relay at address 3 as
        // its output, which gives the one row on each side that the correlation test expects.
        Store->GetDeviceByAddr(1, 4)->SetCorrelation_IN1(QStringLiteral("1"));
        Store->GetDeviceByAddr(1, 3)->SetCorrelation_OUT(QStringLiteral("1"));
        Panel->GetPropZone(1)->SetZoneName(QStringLiteral("LOBBY"));
    }
    TTestDialogs Dialogs;
};

TEST_F(RelationWindows, ZonesShowTheMembersOfTheRememberedZone)
{
    TFormZone form(*Panel, Dialogs);
    form.InitializeEditor();
    // The test selects no zone itself: InitializeEditor must settle on zone 1, whose two members
    // are addresses 1 and 2.
    EXPECT_EQ(form.ZoneCore().RelationNum(), 1);
    EXPECT_EQ(form.MemberInputs()->topLevelItemCount(), 2);
    EXPECT_GT(form.SourceInputs()->topLevelItemCount(), 0);
    form.show();
    SnapshotWidget(form, QStringLiteral("ZoneEditor"));
}

TEST_F(RelationWindows, RemoveAfterSortingTakesTheRowShown)
{
    TFormZone form(*Panel, Dialogs);
    form.InitializeEditor();
    QTreeWidget* members = form.MemberInputs();
    ASSERT_EQ(members->topLevelItemCount(), 2);
    // Sorting reverses the two rows, so a removal that went by the order before sorting would take
    // address 1 instead of the selected address 2.
    members->sortByColumn(3, Qt::DescendingOrder);   // address 2 first
    ASSERT_EQ(members->topLevelItem(0)->text(3), QStringLiteral("2"));
    members->topLevelItem(0)->setSelected(true);
    // The button is found by its caption; if the caption changes, nothing is clicked and the zone
    // check below fails.
    for (QPushButton* button : form.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Remove Input"))
            button->click();
    EXPECT_EQ(Store->GetDeviceByAddr(1, 2)->Zone(), 0);
    EXPECT_EQ(Store->GetDeviceByAddr(1, 1)->Zone(), 1);
    ASSERT_EQ(members->topLevelItemCount(), 1);
    EXPECT_EQ(members->topLevelItem(0)->text(3), QStringLiteral("1"));
}

TEST_F(RelationWindows, CorrelationsShowInputsAndOutputs)
{
    TFormCorrelation form(*Panel, Dialogs);
    form.InitializeEditor();
    EXPECT_EQ(form.MemberInputs()->topLevelItemCount(), 1);
    EXPECT_EQ(form.MemberOutputs()->topLevelItemCount(), 1);
    form.show();
    SnapshotWidget(form, QStringLiteral("CorrelationEditor"));
}

TEST_F(RelationWindows, UserKeysShowTheDisableOptions)
{
    TPropUserKey* key = Panel->GetUserKey(0);
    key->SetUser_Key_Function(TUserKeyFunction::ufDisable);
    // The two settings together must give two rows: 001, which also takes in the group, and a
    // second one with members only.
    key->SetCorrelation_Devices(QStringLiteral("5"));
    key->SetCorrelation_Groups(QStringLiteral("1"));
    TFormUserKeys form(*Panel, Dialogs);
    form.InitializeEditor();
    ASSERT_EQ(form.MemberInputs()->topLevelItemCount(), 2);
    EXPECT_EQ(form.MemberInputs()->topLevelItem(0)->text(0), QStringLiteral("001"));
    EXPECT_EQ(form.MemberInputs()->topLevelItem(0)->text(2), QStringLiteral("Members + Group"));
    EXPECT_EQ(form.MemberInputs()->topLevelItem(1)->text(2), QStringLiteral("Members"));
    form.show();
    SnapshotWidget(form, QStringLiteral("UserKeyEditor"));
}

TEST_F(RelationWindows, OperatorGetsNoAddOrRemove)
{
    // Set before the form is built, so the form meets the operator's authority from its
    // construction on.
    Dialogs.Authority = TAuthority::auOperator;
    TFormCorrelation form(*Panel, Dialogs);
    form.InitializeEditor();
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        if (button->text().startsWith(QLatin1String("Add")) || button->text().startsWith(QLatin1String("Remove"))) {
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        }
    }
}

} // namespace
} // namespace zel::test
