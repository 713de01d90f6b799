// A QorB panel moved into the QorC address plan: modules up by 200, devices that do not fit
// deleted and listed, and a value that is no number leaving everything as it was.

#include "DeviceFixture.h"
#include "core/CommonRoutines.h"

#include <pugixml.hpp>

namespace zel::test {
namespace {

struct TDevice {
    int loop;
    const char* tag;      // Detector or Module
    int address, start, parent;
    const char* child;
    const char* model;
};

// Loop 1: the examples of a module and a detector at 100, a detector at 127 and a module at 125
// with its second address 126. Loop 2: a detector at 127 and an RZI module at 109 whose 18
// addresses take the module at 112 with them. Loop 4: an RZI module at 108 that fits. Loop 3: a module at 125 with a
// child, whose second address 126 is not deleted there, and a detector whose start address
// names no listed device, so the store deletes nothing and the walk passes it.
const TDevice kDevices[] = {
    {1, "Detector", 100, 100, 0, "0", "Qor_PHOTO"},
    {1, "Detector", 127, 127, 0, "0", "Qor_PHOTO"},
    {1, "Module", 100, 100, 0, "0", "Qor_INPUT"},
    {1, "Module", 125, 125, 0, "126", "Qor_INPUT"},
    {1, "Module", 126, 125, 125, "0", "Qor_INPUT"},
    {2, "Detector", 127, 127, 0, "0", "Qor_HEAT"},
    {2, "Module", 109, 109, 0, "0", "Sarna_RZI_RELAY"},
    {2, "Module", 112, 112, 0, "0", "Qor_OUTPUT"},
    {3, "Detector", 60, 200, 0, "0", "Qor_PHOTO"},
    {3, "Module", 125, 125, 0, "126", "Qor_INPUT"},
    {3, "Module", 126, 125, 125, "0", "Qor_INPUT"},
    {4, "Module", 108, 108, 0, "0", "Sarna_RZI_RELAY"},
};

class ModelMigration : public DeviceCatalogFiles {
protected:
    void SetUp() override
    {
        DeviceCatalogFiles::SetUp();
        NewCatalog(TChannel::ADX_Qor);
    }
    void TearDown() override
    {
        Panel.reset();
        DeviceCatalogFiles::TearDown();
    }

    // A QorB panel with four loops holding the devices, opened with its device lists.
    void OpenPanel(const std::vector<TDevice>& devices)
    {
        const QString file = NewPanelFile(QStringLiteral("Plant"), TPanelType::QorB);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(file.toUtf8().constData()));
        pugi::xml_node root = document.document_element();
        root.attribute("NumberOfLoop").set_value("4");
        pugi::xml_node loop = root.child("Devices").child("Loops").child("Loop");
        for (int k = 1; k <= 4; ++k, loop = loop.next_sibling("Loop")) {
            for (const TDevice& d : devices) {
                if (d.loop != k)
                    continue;
                pugi::xml_node element = loop.child(d.tag[0] == 'D' ? "Detectors" : "Modules").append_child(d.tag);
                element.append_attribute("Address").set_value(d.address);
                element.append_attribute("Model").set_value(d.model);
                element.append_attribute("StartAddress").set_value(d.start);
                element.append_attribute("ParentAddress").set_value(d.parent);
                element.append_attribute("ChildAddress").set_value(d.child);
            }
        }
        ASSERT_TRUE(document.save_file(file.toUtf8().constData()));
        Panel = OpenInitialized(TPanelType::QorB, file);
    }

    // "start/address/parent/child" of every device element of the loop, in document order.
    pugi::xml_node LoopNode(int loop) const
    {
        pugi::xml_node node = Panel->XMLADXPanel().Node().child("Devices").child("Loops").child("Loop");
        for (int k = 1; k < loop; ++k)
            node = node.next_sibling("Loop");
        return node;
    }

    QStringList Elements(int loop, const char* list) const
    {
        QStringList result;
        const char* tag = list[0] == 'D' ? "Detector" : "Module";
        for (pugi::xml_node element : LoopNode(loop).child(list).children(tag))
            result << QStringLiteral("%1/%2/%3/%4")
                          .arg(QString::fromUtf8(element.attribute("StartAddress").value()),
                               QString::fromUtf8(element.attribute("Address").value()),
                               QString::fromUtf8(element.attribute("ParentAddress").value()),
                               QString::fromUtf8(element.attribute("ChildAddress").value()));
        return result;
    }

    std::unique_ptr<TADXPanel> Panel;
};

TEST_F(ModelMigration, MovesModulesDeletesWhatDoesNotFitAndListsIt)
{
    OpenPanel({std::begin(kDevices), std::end(kDevices)});
    Messages.clear();

    Panel->Migrate_QorModuleAddress();

    EXPECT_EQ(Elements(1, "Detectors"), QStringList({"100/100/0/0"}));
    EXPECT_EQ(Elements(1, "Modules"), QStringList({"300/300/0/0"}));
    EXPECT_EQ(Elements(2, "Detectors"), QStringList());
    EXPECT_EQ(Elements(2, "Modules"), QStringList());
    EXPECT_EQ(Elements(4, "Modules"), QStringList({"308/308/0/0"}));
    EXPECT_EQ(Elements(3, "Detectors"), QStringList({"200/60/0/0"}));   // passed, not deleted
    EXPECT_EQ(Elements(3, "Modules"), QStringList({"325/326/325/0"}));
    EXPECT_EQ(Panel->GetNumDevices(1), 1);   // the module at 100 shares the detector's key, unlisted
    EXPECT_EQ(Panel->GetNumDevices(3), 2);

    ASSERT_EQ(Messages.size(), 2);
    const QString first = "QorB to QorC migration will limit the Devices/Modules addresses from 1-125/201-325.";
    EXPECT_EQ(Messages[0], first + "\nModule addresses from 1 to 125 will be reassigned to new addresses 201 to 325 in "
                                   "QorC project.\nNew module address in QorC project = old module address in QorB "
                                   "project + 200.\nEx: If old module address in QorB project 105,then new module "
                                   "address = 105 + 200 = 305.");
    EXPECT_EQ(Messages[1], first + "\nDue to migration Devices/Modules at addresses 126 && 127 will be deleted and need "
                                   "to be reconfigured.\nPHOTO (address 127) , INPUT (Address 125) of Loop 1 and "
                                   "HEAT (Address 127) , RZI (Address 109) of Loop 2. are deleted.Please reconfigure "
                                   "from panel again.");
}

TEST_F(ModelMigration, NothingDeletedOnTheFirstLoopsShowsOnlyTheNotice)
{
    OpenPanel({{1, "Module", 30, 30, 0, "0", "Qor_INPUT"}, {3, "Detector", 127, 127, 0, "0", "Qor_PHOTO"}});
    Messages.clear();

    Panel->Migrate_QorModuleAddress();

    EXPECT_EQ(Elements(1, "Modules"), QStringList({"230/230/0/0"}));
    EXPECT_EQ(Elements(3, "Detectors"), QStringList());
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(ModelMigration, ValueThatIsNoNumberChangesNothing)
{
    std::vector<TDevice> devices(std::begin(kDevices), std::end(kDevices));
    OpenPanel(devices);
    // The last device of loop 3: everything before it would already have been changed.
    LoopNode(3).child("Modules").find_child_by_attribute("Module", "Address", "126").attribute("StartAddress").set_value("1x5");
    const QByteArray before = Panel->XMLADXPanel().OwnerDocument().SaveToData();
    const int listed[4] = {Panel->GetNumDevices(1), Panel->GetNumDevices(2), Panel->GetNumDevices(3),
                           Panel->GetNumDevices(4)};
    Messages.clear();

    EXPECT_THROW(Panel->Migrate_QorModuleAddress(), EConvertError);

    EXPECT_EQ(Panel->XMLADXPanel().OwnerDocument().SaveToData(), before);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(Panel->GetNumDevices(k), listed[k - 1]);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ModelMigration, NewModelIsSavedOrTheOldOneStays)
{
    OpenPanel({});
    ASSERT_TRUE(Panel->MigrateToNewPaneltype(QStringLiteral("QorC")));
    EXPECT_TRUE(ReadAll(Files().GetPanelFileName(QStringLiteral("Plant"))).contains("Model=\"QorC\""));

    Panel->XMLADXPanel().OwnerDocument().SetFileName(Folder + QStringLiteral("missing/Plant.XML"));
    EXPECT_FALSE(Panel->MigrateToNewPaneltype(QStringLiteral("QorZ")));
    EXPECT_EQ(Panel->XMLADXPanel().Get_Model(), QStringLiteral("QorC"));
    EXPECT_FALSE(Panel->GetLastError().isEmpty());
}

} // namespace
} // namespace zel::test
