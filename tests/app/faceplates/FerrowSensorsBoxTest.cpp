// The "Ferrow Series Sensors" box of the addressable Devices page, clicked as a technician does:
// ticked, it asks, clears and disables "Enable Mapping" of loops 1 and 2, sets the program-wide
// switch and has the device catalog load the series' models table, and the Map node opens no
// map; cleared, it gives the mapping boxes back and the catalog its plain table. A snapshot of
// the page is written.

#include "tests/app/mainwindow/TechnicianFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "app/map/FormMap.h"
#include "core/ProgramValues.h"
#include "core/PropADXLoop.h"
#include "devices/DefaultDevices.h"
#include "panels/ADXPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>

namespace zel::test {
namespace {

const QString kQuestion = QStringLiteral("Ferrow Sensor type is selected.Mapping will be disabled.");

class FerrowSensorsBox : public TechnicianFixture {
protected:
    void TearDown() override
    {
        TechnicianFixture::TearDown();
        SetFerrowSensors(false);
    }

    QCheckBox* MappingBox(int loop) const { return Window->Faceplates().LoopGroup(loop)->findChild<QCheckBox*>(); }
    TADXPanel* Panel() const { return dynamic_cast<TADXPanel*>(Window->Model().Panel()); }
    bool SeriesModels() const
    {
        // The series' table has no releasing module.
        return Window->Model().DeviceCatalog()->GetDefaultDevice(TDeviceModel::Sarna_REL) == nullptr;
    }
};

TEST_F(FerrowSensorsBox, TickedDisablesTheMappingOfLoops1And2AndTheCatalogTakesTheSeries)
{
    StartWithPlant();
    Click(Node("PANEL1", 9));
    ASSERT_NE(Panel(), nullptr);
    Panel()->GetPropLoop(1)->SetMapping(TNoYes::Yes);
    Click(Node("PANEL1", 99));
    QCheckBox* box = Window->FaceplateParts().FerrowSensorsBox();
    ASSERT_TRUE(box->isVisible());
    ASSERT_TRUE(box->isEnabled());
    ASSERT_TRUE(MappingBox(1)->isChecked());
    ASSERT_FALSE(SeriesModels());

    box->click();
    EXPECT_EQ(Dialogs.Asked, QStringList{kQuestion});
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(FerrowSensors());
    for (int loop : {1, 2}) {
        EXPECT_FALSE(MappingBox(loop)->isChecked()) << loop;
        EXPECT_FALSE(MappingBox(loop)->isEnabled()) << loop;
    }
    EXPECT_EQ(Panel()->GetPropLoop(1)->Mapping(), TNoYes::No);
    EXPECT_TRUE(SeriesModels());
    EXPECT_FALSE(SnapshotWidget(*Window->Faceplates().ADX(), QStringLiteral("FerrowSensorsBox")).isEmpty());
    EXPECT_FALSE(CatchWindow<TFormMap>([&] { Click(Node("PANEL1", 992)); })) << "no map while the box is ticked";

    Click(Node("PANEL1", 99));
    box->click();
    EXPECT_EQ(Dialogs.Asked.size(), 1) << "clearing asks nothing";
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(FerrowSensors());
    for (int loop : {1, 2})
        EXPECT_TRUE(MappingBox(loop)->isEnabled()) << loop;
    EXPECT_FALSE(SeriesModels());
}

} // namespace
} // namespace zel::test
