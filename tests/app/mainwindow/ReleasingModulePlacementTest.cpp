// A releasing module placed as a technician places it: "Devices" > "Configuration" of the KvrC,
// the module chosen in the model list, a row clicked and "Add Device" pressed. Its six addresses
// are abort, manual, the release pair and the pre-release pair, and the saved panel file (what the
// releasing report reads) carries those device types.

#include "tests/app/mainwindow/TechnicianFixture.h"

#include "core/ADXFiles.h"
#include "core/EnumNames.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/PropDevice.h"
#include "editors/loopdevices/FormConfig.h"
#include "editors/loopdevices/LoopDeviceConfig.h"
#include "editors/loopdevices/LoopDeviceGrids.h"
#include "panels/ADXPanel.h"

#include <QListWidget>
#include <QPushButton>
#include <pugixml.hpp>

namespace zel::test {
namespace {

class ReleasingModulePlacement : public TechnicianFixture {};

TEST_F(ReleasingModulePlacement, TheSixAddressesTakeTheirRolesDeviceTypes)
{
    StartWithPlant();
    int start = 0;
    int loop = 0;
    bool added = false;
    const bool opened = CatchWindow<TFormConfig>([&] { Click(Node(QStringLiteral("PANEL1"), 991)); },
                                                 [&](TFormConfig& form) {
        for (int grid = 1; grid <= TLoopGridLayout::GridCount && !added; ++grid) {
            QListWidget* models = form.ModelList(grid);
            if (!models)
                continue;
            for (int i = 0; i < models->count(); ++i) {
                if (models->item(i)->data(Qt::UserRole).toInt() != LoopModel::Releasing)
                    continue;
                form.ShowGrid(grid);
                models->setCurrentRow(i);
                start = form.Core().Layout().FirstGridAddress(grid) + 9;
                const int row = form.Core().Layout().RowOfAddress(grid, start);
                form.ClickCell(1, row);
                form.AddButton()->click();
                loop = form.Core().LoopNum();
                added = true;
                break;
            }
        }
    });
    ASSERT_TRUE(opened);
    ASSERT_TRUE(added) << "no releasing module offered";
    auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_NE(panel, nullptr);
    TADXDeviceStorage* store = TADXDeviceStorage::Of(panel);

    // The role table of the releasing report: the device type of each offset, as the file names it.
    const char* types[] = {"Monitor", "Pull_Station", "Supervised_Output", "None", "Supervised_Output", "None"};
    const TDeviceTypes typeValues[] = {TDeviceTypes::dtMonitor,           TDeviceTypes::dtPull_Station,
                                       TDeviceTypes::dtSupervised_Output, TDeviceTypes::dtNone,
                                       TDeviceTypes::dtSupervised_Output, TDeviceTypes::dtNone};
    for (int offset = 0; offset < 6; ++offset) {
        SCOPED_TRACE(offset);
        TPropDevice* device = store->GetDeviceByAddr(loop, start + offset);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(int(device->Model()), LoopModel::Releasing);
        EXPECT_EQ(device->Start_Address(), start);
        EXPECT_EQ(device->Device_Type(), typeValues[offset]);
    }
    // The pairs are linked: 1-2, 3-4, 5-6.
    for (int first : {start, start + 2, start + 4}) {
        EXPECT_EQ(store->GetDeviceByAddr(loop, first)->Child_Address(), first + 1) << first;
        EXPECT_EQ(store->GetDeviceByAddr(loop, first + 1)->Parent_Address(), first) << first;
    }

    ASSERT_TRUE(panel->SavePanel());
    pugi::xml_document doc;
    const QString file = TADXFiles::Instance().GetPanelFileName(panel->GetPanelName());
    ASSERT_TRUE(doc.load_file(file.toLocal8Bit().constData())) << file.toStdString();
    for (int offset = 0; offset < 6; ++offset) {
        const std::string path = "//Loop[@Num='" + std::to_string(loop) + "']/Modules/Module[@Address='"
            + std::to_string(start + offset) + "']";
        const pugi::xml_node module = doc.select_node(path.c_str()).node();
        ASSERT_TRUE(module) << path;
        EXPECT_STREQ(module.attribute("DeviceType").value(), types[offset]) << offset;
        EXPECT_STREQ(module.attribute("Model").value(), "Sarna_REL") << offset;
    }
}

} // namespace
} // namespace zel::test
