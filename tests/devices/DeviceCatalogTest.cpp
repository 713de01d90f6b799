// The device catalog over the seeded tables: brand rule, prototypes, linked addresses, the
// sensor-series switch, key tuples and damaged tables.

#include "DeviceFixture.h"

#include "core/EnumNames.h"
#include "core/PropText.h"
#include "schemas/XmlError.h"

namespace zel::test {
namespace {

using DeviceCatalog = DeviceCatalogFiles;

// Everything a prototype shows: class, codes, published values and the metadata lists.
QString Signature(TDefaultDevices& catalog)
{
    // One text for the whole catalog lets two initializations be compared with a single string
    // comparison.
    QString s;
    for (int code = 0; code < EnumCount<TDeviceModel>(); ++code) {
        TPropDevice* d = catalog.GetDefaultDevice(TDeviceModel(code));
        // Models that the catalog doesn't offer leave no line, so a model that appears or vanishes
        // changes the text as much as a changed value does.
        if (!d)
            continue;
        s += QStringLiteral("%1 %2 %3 %4 %5 %6 %7|").arg(code).arg(d->metaObject()->className())
                 .arg(d->PanelModelID()).arg(d->ModelID()).arg(d->Hardware_Type()).arg(d->DevTypeListID())
                 .arg(d->IsInput());
        QStringList names;
        // Values are read for the full name list, while PropNames further down leaves out hidden
        // properties, so a change of visibility shows up even where the values stay the same.
        d->GetAllPropNames(&names);
        for (const QString& name : names)
            s += name + u'=' + GetPropText(d, name) + u';';
        s += d->PropNames().join(u',') + u'|';
        for (int i = 0; i < d->EnumHiddenList().Count(); ++i)
            s += d->EnumHiddenList().Key(i) + u',';
        for (int i = 0; i < d->ValueDisplayList().Count(); ++i)
            s += d->ValueDisplayList().Key(i) + u'=' + d->ValueDisplayList().Value(i) + u',';
        s += u'\n';
    }
    return s;
}

TEST_F(DeviceCatalog, BrandRuleDecidesThePrototypes)
{
    struct Row {
        TChannel channel;
        int model;
        bool offered;
    };
    // Models 25 and 54 are each offered on just one of ADX_Qor and ADX_KVR, model 1 on both and
    // model 34 on neither, so the rows cover the four possible outcomes for that pair of channels.
    const Row rows[] = {
        {TChannel::ADX_Qor, 25, true},  {TChannel::ADX_Qor, 54, false}, {TChannel::ADX_Qor, 1, true},
        {TChannel::ADX_Qor, 34, false}, {TChannel::ADX_KVR, 25, false}, {TChannel::ADX_KVR, 54, true},
        {TChannel::ADX_KVR, 1, true},   {TChannel::ADX_KVR, 34, false}, {TChannel::ADX_Sarn, 36, true},
        {TChannel::ADX_Wyd, 55, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(EnumToStr(r.channel).toStdString() + " model " + std::to_string(r.model));
        // The channel is given to the catalog before it is initialized, so a row gets a new
        // catalog instead of switching the last one.
        TDefaultDevices& catalog = NewCatalog(r.channel);
        EXPECT_EQ(catalog.GetDefaultDevice(TDeviceModel(r.model)) != nullptr, r.offered);
        EXPECT_EQ(catalog.GetDefaultDevice(TDeviceModel::ILLEGAL), nullptr);
    }
}

TEST_F(DeviceCatalog, PrototypesAreCompleteDevices)
{
    TDefaultDevices& catalog = NewCatalog();
    EXPECT_EQ(catalog.GetModelNumAddress(43), 6);
    EXPECT_EQ(catalog.GetModelNumAddress(21), 1);

    // The typed getter returns a detector pointer, and the assertion stops the test before a null
    // prototype would be dereferenced.
    TPropDetector* photo = catalog.GetDefaultDetector(TDeviceModel::Sarna_PHOTO);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->Family_Type(), 21);
    EXPECT_EQ(photo->PanelModelID(), 4);
    EXPECT_TRUE(photo->IsInput());
    EXPECT_EQ(photo->Operation(), photo->Device_Type());
    // Hiding and disabling are separate states: the address is shown but disabled, while the
    // serial number is not shown at all.
    EXPECT_FALSE(photo->IsHidden(QStringLiteral("Sensitivity")));
    EXPECT_FALSE(photo->IsHidden(QStringLiteral("Device_Address")));
    EXPECT_TRUE(photo->IsDisable(QStringLiteral("Device_Address")));
    EXPECT_TRUE(photo->IsHidden(QStringLiteral("Serial_Number")));
    EXPECT_EQ(photo->DisplayValue(QStringLiteral("Model"), QStringLiteral("Sarna_PHOTO")), QLatin1String("Sarna Photo"));
    EXPECT_TRUE(photo->IsEnumHidden(QStringLiteral("Model"), QStringLiteral("Sarna_INPUT")));   // a module model
    // Asking for a detector model as a module gives null, so a caller of the typed getters has to
    // know the kind or check the result.
    EXPECT_EQ(catalog.GetDefaultModule(TDeviceModel::Sarna_PHOTO), nullptr);

    EXPECT_TRUE(photo->HelpFileName(QStringLiteral("Model")).endsWith(QLatin1String("ADX/Device_Model_Photo.HTM")));
    TPropDevice* monitor = catalog.GetDefaultDevice(TDeviceModel::Sarna2_MINI_MONITOR);
    ASSERT_NE(monitor, nullptr);
    // The help page depends on the property asked for as well as on the device: here Device_Type
    // leads to a Mini_Input page, while Model leads to a page for this very model.
    EXPECT_TRUE(monitor->HelpFileName(QStringLiteral("Device_Type"))
                    .endsWith(QLatin1String("ADX/Device_Device_Type_Mini_Input.HTM")));
    EXPECT_TRUE(monitor->HelpFileName(QStringLiteral("Model")).endsWith(QLatin1String("Device_Model_2_Mini_Monitor.HTM")));

    const QList<TCatalogEntry> modules = catalog.GetAllModules();
    // An empty list would make the calls of first() below invalid, so the test stops here in that
    // case.
    ASSERT_FALSE(modules.isEmpty());
    EXPECT_EQ(modules.first().device->Model(), TDeviceModel::Sarna_INPUT);   // the lowest module code
    EXPECT_EQ(modules.first().text, QLatin1String("Sarna Input"));
    for (const TCatalogEntry& e : catalog.GetAllDetectors())
        EXPECT_TRUE(e.device->IsDetector()) << e.text.toStdString();
}

TEST_F(DeviceCatalog, Model41SecondAddressTakesTheMatchKeyList)
{
    TDefaultDevices& catalog = NewCatalog();
    const IDevTypeLists::IXMLDevTypeLists lists = IDevTypeLists::LoadDevTypeLists(Files().DevTypeListsFile());
    // A device type of the first address whose row names list 2041, and the types of list 2041.
    int parentType = -1;
    // Collected straight from the table rows, so that the expected types don't come from the
    // catalog under test.
    QSet<int> expected;
    for (int i = 0; i < lists.Count(); ++i) {
        const auto row = lists.Items(i);
        if (row.Get_DevTypeListID() == 2041)
            expected << row.Get_DeviceTypeID();
    }
    const int firstList = catalog.GetDefaultModule(TDeviceModel::Sarna_MULTI_INPUT)->DevTypeListID();
    for (int i = 0; i < lists.Count(); ++i) {
        const auto row = lists.Items(i);
        // The row must belong to the list of the first address, name 2041 as its match key and be
        // for market 3. The first such row will do, since its device type is only needed to lead
        // to list 2041.
        if (row.Get_DevTypeListID() == firstList && row.Get_MatchKeyID() == 2041 && row.Get_Market() == 3) {
            parentType = row.Get_DeviceTypeID();
            break;
        }
    }
    // These assertions separate a table without suitable rows, where parentType stays -1, from a
    // failure of the catalog.
    ASSERT_GE(parentType, 0);
    ASSERT_FALSE(expected.isEmpty());

    std::unique_ptr<TPropModule> parent(CreateProp<TPropModule>(nullptr));
    parent->Clone(catalog.GetDefaultModule(TDeviceModel::Sarna_MULTI_INPUT));
    // Equal start and device addresses make the parent the first address of its module. Position 2
    // then falls on 20 + 2 - 1 = 21, which is checked below.
    parent->SetStart_Address(20);
    parent->SetDevice_Address(20);
    parent->SetDevice_Type(TDeviceTypes(parentType));
    int key = 0;
    // The match key is found through the parent's device type, so that type has to be set before
    // this call and before the linked module is made.
    ASSERT_TRUE(catalog.GetMatchKey(parent.get(), key));
    EXPECT_EQ(key, 2041);

    TPropModule* linked = nullptr;
    // The call creates the module and hands it back through the reference, and the test takes
    // ownership at once so that it is freed when a later check fails.
    ASSERT_TRUE(catalog.AddLinkedModule(parent.get(), linked, 2));
    std::unique_ptr<TPropModule> owned(linked);
    EXPECT_EQ(linked->Device_Address(), 21);
    EXPECT_EQ(linked->DevTypeListID(), 2041);
    // The types still on offer are those not hidden. Comparing them as a set with the table finds
    // a type that is missing as well as one too many.
    QSet<int> shown;
    for (int t = 0; t < EnumCount<TDeviceTypes>(); ++t)
        if (!linked->IsEnumHidden(QStringLiteral("Device_Type"), EnumToStr(TDeviceTypes(t))))
            shown << t;
    EXPECT_EQ(shown, expected);
}

// A releasing module: abort, manual, then the release and the pre-release output pairs; the
// pre-release pair takes the release pair's lists and defaults.
TEST_F(DeviceCatalog, ReleasingModuleAddressesTakeTheirRolesDeviceTypes)
{
    TDefaultDevices& catalog = NewCatalog();
    TPropModule* prototype = catalog.GetDefaultModule(TDeviceModel::Sarna_REL);
    ASSERT_NE(prototype, nullptr);
    ASSERT_EQ(prototype->NumberAddresses(), 6);
    const struct {
        int position;
        TDeviceTypes type;
        int list;
    } roles[] = {{1, TDeviceTypes::dtMonitor, 4301},     {2, TDeviceTypes::dtPull_Station, 4302},
                 {3, TDeviceTypes::dtSupervised_Output, 4303}, {4, TDeviceTypes::dtNone, 4304},
                 {5, TDeviceTypes::dtSupervised_Output, 4303}, {6, TDeviceTypes::dtNone, 4304}};
    for (const auto& role : roles) {
        SCOPED_TRACE(role.position);
        int type = -1;
        EXPECT_TRUE(catalog.GetDefaultDeviceTypeID(prototype->ModelID(), role.position, type));
        EXPECT_EQ(type, int(role.type));
        std::unique_ptr<TPropModule> module(CreateProp<TPropModule>(nullptr));
        module->Clone(prototype);
        module->SetStart_Address(10);
        // Positions count from one and the module starts at 10, so position 1 gets address 10 and
        // position 3 gets address 12.
        module->SetDevice_Address(9 + role.position);
        // Even positions are not placed on their own here; they are reached as the linked module
        // of the odd position before them.
        if (role.position % 2 == 1) {
            // Odd positions are placed as devices of the model at that model address.
            ASSERT_TRUE(catalog.AddModule(prototype->ModelID(), module.get(), role.position, false));
            EXPECT_EQ(module->Device_Type(), role.type);
            EXPECT_EQ(module->DevTypeListID(), role.list);
            // The next position is its linked module.
            TPropModule* linked = nullptr;
            ASSERT_TRUE(catalog.AddLinkedModule(module.get(), linked, role.position + 1));
            std::unique_ptr<TPropModule> owned(linked);
            EXPECT_EQ(linked->Device_Address(), 10 + role.position);
            // The array counts from zero and positions from one, so roles[role.position] is the
            // row after the current one. For position 3 it is the row of position 4, with dtNone
            // and list 4304, at address 13.
            EXPECT_EQ(int(linked->Device_Type()), int(roles[role.position].type));
            EXPECT_EQ(linked->DevTypeListID(), roles[role.position].list);
        }
    }
    int none = -1;
    // The model has six addresses, so position 7 has no row and the lookup reports failure instead
    // of falling back to another position.
    EXPECT_FALSE(catalog.GetDefaultDeviceTypeID(prototype->ModelID(), 7, none));
}

TEST_F(DeviceCatalog, DependentAddressWithoutListChangesNothing)
{
    // The second address of model 41 is made to depend on address 7 instead of 1. The edit has to
    // come before NewCatalog, because the tables take effect when the catalog is initialized.
    EditTable("tblModelAddress.XML", QStringLiteral(R"(ModelID="41" Address="2" DevTypeListID="0" DependentAddress="1")"),
              QStringLiteral(R"(ModelID="41" Address="2" DevTypeListID="0" DependentAddress="7")"));
    TDefaultDevices& catalog = NewCatalog();
    std::unique_ptr<TPropModule> parent(CreateProp<TPropModule>(nullptr));
    parent->Clone(catalog.GetDefaultModule(TDeviceModel::Sarna_MULTI_INPUT));
    std::unique_ptr<TPropModule> linked(CreateProp<TPropModule>(nullptr));
    // The values 55 and 9 are markers: if the call wrote to the module before it found out that it
    // has to fail, one of them would be gone.
    linked->SetDevTypeListID(55);
    linked->SetPanelModelID(9);
    EXPECT_FALSE(catalog.SetLinkModuleProperties(parent.get(), linked.get()));
    EXPECT_EQ(linked->DevTypeListID(), 55);
    EXPECT_EQ(linked->PanelModelID(), 9);
}

TEST_F(DeviceCatalog, SensorSeriesOnAndOffGivesTheSameCatalog)
{
    TDefaultDevices& catalog = NewCatalog();
    // The fixture's SetUp switches the Ferrow sensors off, so this first text describes the
    // catalog without them.
    const QString first = Signature(catalog);
    ASSERT_NE(catalog.GetDefaultDevice(TDeviceModel::Sarna_REL), nullptr);
    SetFerrowSensors(true);
    // The switch takes effect on the next Initialize. The same object is used throughout, so
    // prototypes or list entries left over from the previous round would make the final comparison
    // fail.
    catalog.Initialize();
    EXPECT_EQ(catalog.GetDefaultDevice(TDeviceModel::Sarna_REL), nullptr);
    EXPECT_EQ(catalog.GetDefaultDevice(TDeviceModel::Sarna_RZI_ZONE), nullptr);
    EXPECT_NE(Signature(catalog), first);
    SetFerrowSensors(false);
    catalog.Initialize();
    EXPECT_EQ(Signature(catalog), first);
}

TEST_F(DeviceCatalog, KeysAreTuples)
{
    // Model 1 address 11 next to model 11 address 1: two keys; a pair without a row finds nothing.
    EditTable("tblModelAddress.XML", QStringLiteral("</ModelAddress>"),
              QStringLiteral(R"(  <Model ModelID="1" Address="11" DevTypeListID="1" DependentAddress="0" DefaultDeviceTypeID="7"/>)"
                             "\r\n</ModelAddress>"));
    TDefaultDevices& catalog = NewCatalog();
    int type = 0;
    // Joined as text, model 1 address 11 and model 11 address 1 would both read 111. Kept as
    // pairs, the first finds the added row with type 7 and the second still finds its own row.
    EXPECT_TRUE(catalog.GetDefaultDeviceTypeID(1, 11, type));
    EXPECT_EQ(type, 7);
    EXPECT_TRUE(catalog.GetDefaultDeviceTypeID(11, 1, type));
    EXPECT_NE(type, 7);
    EXPECT_FALSE(catalog.GetDefaultDeviceTypeID(1, 12, type));
    // A failed lookup sets the result to -1, so the type found by the previous call does not
    // linger in the variable.
    EXPECT_EQ(type, -1);
    EXPECT_FALSE(catalog.GetDefaultDeviceTypeID(11, 11, type));
}

TEST_F(DeviceCatalog, DamagedTablesFailInitialize)
{
    // The catalog is first built from good tables, so the count of 0 after the failure shows that
    // the earlier prototypes are dropped and not kept beside damaged data.
    NewCatalog();
    // Model 1 already has a row for address 1, so this appends a second row with the same key.
    EditTable("tblModelAddress.XML", QStringLiteral("</ModelAddress>"),
              QStringLiteral(R"(  <Model ModelID="1" Address="1" DevTypeListID="1" DependentAddress="0" DefaultDeviceTypeID="4"/>)"
                             "\r\n</ModelAddress>"));
    try {
        Catalog->Initialize();
        ADD_FAILURE() << "a duplicate key was indexed";
    } catch (const EDeviceCatalogError& e) {
        EXPECT_STREQ(e.what(), "Duplicates not allowed");
    }
    EXPECT_EQ(Catalog->PrototypeCount(), 0);

    // The duplicate row is still in place, yet the missing ModelID is expected to be the error
    // reported, so the models must be converted before the address index is built.
    EditTable("tblModels.XML", QStringLiteral(R"(<Model ModelID="1" )"), QStringLiteral("<Model "));
    EXPECT_THROW(Catalog->Initialize(), EXmlConversionError);
    // Both earlier damages remain, and the missing file still has to be the error that comes out.
    QFile::remove(Files().PropertyTypesFile());
    EXPECT_THROW(Catalog->Initialize(), EXmlFileError);
}

// A new device from the catalog is what cloning its prototype makes of a new device, for the first
// device of a model (which the catalog clones) and for the later ones (which copy that clone), and
// again after the prototype has changed.
TEST_F(DeviceCatalog, ANewDeviceIsWhatCloningItsPrototypeMakes)
{
    const auto compare = [](TDefaultDevices& catalog, TPropDevice* prototype) {
        // Round 0 may be the first clone taken from a prototype and round 1 is a later one, so
        // both ways of making a device are compared with a plain Clone.
        for (int round = 0; round < 2; ++round) {
            std::unique_ptr<TPropDevice> made(catalog.NewClone(prototype, nullptr));
            // The cast gives the two branches a common pointer type, which a detector pointer and
            // a module pointer don't have by themselves.
            std::unique_ptr<TPropDevice> cloned(prototype->IsDetector()
                                                    ? static_cast<TPropDevice*>(CreateProp<TPropDetector>(nullptr))
                                                    : CreateProp<TPropModule>(nullptr));
            cloned->Clone(prototype);
            SCOPED_TRACE("round " + std::to_string(round));
            ExpectSameState(*made, *cloned);
        }
    };
    // Two channels are needed because some models are offered on only one of them, such as 54 on
    // ADX_KVR and 25 on ADX_Qor.
    for (TChannel channel : {TChannel::ADX_KVR, TChannel::ADX_Qor}) {
        TDefaultDevices& catalog = NewCatalog(channel);
        for (int code = 0; code < EnumCount<TDeviceModel>(); ++code)
            if (TPropDevice* prototype = catalog.GetDefaultDevice(TDeviceModel(code))) {
                SCOPED_TRACE(EnumToStr(channel).toStdString() + " model " + std::to_string(code));
                compare(catalog, prototype);
            }
    }
    TDefaultDevices& catalog = NewCatalog();
    TPropDetector* photo = catalog.GetDefaultDetector(TDeviceModel::Sarna_PHOTO);
    TPropModule* input = catalog.GetDefaultModule(TDeviceModel::Sarna_INPUT);
    ASSERT_TRUE(photo && input);
    // These comparisons make the catalog clone both prototypes before they are changed, so a copy
    // kept from here would be out of date in the comparisons at the end.
    compare(catalog, photo);
    compare(catalog, input);
    for (TPropDevice* prototype : {static_cast<TPropDevice*>(photo), static_cast<TPropDevice*>(input)}) {
        // The changes cover numbers, bits, dates, flags, texts and the metadata lists, so a clone
        // that misses one of these kinds is noticed.
        prototype->SetFamily_Type(33);
        prototype->SetLevel(4);
        prototype->SetHourly_Retries(9);
        prototype->SetState_Bits(0x81);
        prototype->SetMapped(TNoYes::Yes);
        prototype->SetProduction_Date(45000.5);
        // Inverted instead of set to a fixed value, so that it is a real change for either
        // prototype.
        prototype->SetIsInput(!prototype->IsInput());
        // LoopNum and Group are plain members, so no setter runs when they change, and a new
        // device must pick them up all the same.
        prototype->LoopNum = 3;
        prototype->Group = 2;
        prototype->SetZone(6);
        prototype->SetCorrelation_IN2(QStringLiteral("1F"));
        prototype->SetMessage_Line_2(QStringLiteral("Stair 2"));
        prototype->SetCoder3(12);
        prototype->Hidden(QStringLiteral("Message_Line_2"));
        prototype->DisplayValue(QStringLiteral("Device_Type"), QStringLiteral("dtZone_Alarm"));
    }
    // The base goes first because a base change can reset the follow option and Latched, as it
    // does for an isolator.
    photo->SetBase(TSarnaBaseType::Relay);
    photo->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Alarm);
    photo->SetLatched(TNoYes::Yes);
    photo->SetAlt_Pre_Alarm(TSarnaPreAlarm::pa70);
    input->SetAlt_Verification(TNoYes::Yes);
    compare(catalog, photo);
    compare(catalog, input);
}

// Devices made from one prototype start from the same lists; what one of them hides, shows or
// disables afterwards stays its own, whichever way it changed them.
TEST_F(DeviceCatalog, DevicesOfOnePrototypeEachKeepTheirOwnLists)
{
    TDefaultDevices& catalog = NewCatalog();
    TPropDetector* photo = catalog.GetDefaultDetector(TDeviceModel::Sarna_PHOTO);
    ASSERT_TRUE(photo);
    std::unique_ptr<TPropDevice> made[4];
    for (auto& d : made) {
        d.reset(catalog.NewClone(photo, nullptr));
        // Message_Line_2 starts out shown on the four devices, so hiding it on one of them is a
        // visible change.
        d->ShowEach({QStringLiteral("Model"), QStringLiteral("Message_Line_2")});
    }
    const QString line2 = QStringLiteral("Message_Line_2"), base = QStringLiteral("Base");
    photo->Show(line2, true);
    // Each device is changed through a different method, so a method that wrote into lists shared
    // with the prototype would show up in the checks on the others.
    made[0]->Hidden(line2);
    made[1]->HideEnum(base, QStringLiteral("Relay"));
    made[2]->Disable(line2);
    made[3]->ShowEach({QStringLiteral("Message_Line_2")});   // nothing to show: unchanged
    EXPECT_TRUE(made[0]->IsHidden(line2));
    EXPECT_FALSE(made[0]->PropNames().contains(line2));
    EXPECT_TRUE(made[1]->IsEnumHidden(base, QStringLiteral("Relay")));
    EXPECT_TRUE(made[2]->IsDisable(line2));
    for (TPropDevice* other : {static_cast<TPropDevice*>(photo), made[3].get()}) {
        EXPECT_FALSE(other->IsHidden(line2));
        // Compared with the prototype instead of a fixed value, since the test doesn't assume
        // whether Relay is hidden to begin with.
        EXPECT_EQ(other->IsEnumHidden(base, QStringLiteral("Relay")), photo->IsEnumHidden(base, QStringLiteral("Relay")));
        EXPECT_FALSE(other->IsDisable(line2));
    }
    // The changed devices are also checked for a change made to another one: the enum entry was
    // hidden on made[1] and the property itself on made[0].
    EXPECT_FALSE(made[1]->IsHidden(line2));
    EXPECT_FALSE(made[0]->IsDisable(line2));
    EXPECT_TRUE(made[3]->PropNames().contains(line2));
}

TEST_F(DeviceCatalog, OperationOfModel2)
{
    TDefaultDevices& catalog = NewCatalog();
    std::unique_ptr<TPropDetector> d(CreateProp<TPropDetector>(nullptr));
    d->Clone(catalog.GetDefaultDetector(TDeviceModel::Sarna_PHOTO_HEAT));
    d->SetDevice_Type(TDeviceTypes::dtHeat_Supv_Smoke_Latching);
    // After this call Operation follows the device type just set and is on show.
    catalog.SetDeviceProperties(d.get(), 1);
    EXPECT_EQ(d->Operation(), TDeviceTypes::dtHeat_Supv_Smoke_Latching);
    EXPECT_FALSE(d->IsHidden(QStringLiteral("Operation")));
    catalog.SetProperties(d.get(), true);
    EXPECT_EQ(d->Operation(), TDeviceTypes::dtZone_Alarm);
    // Operation holds a value that is itself hidden from the choices, so hiding an enum entry
    // doesn't stop the property from having it.
    EXPECT_TRUE(d->IsEnumHidden(QStringLiteral("Operation"), QStringLiteral("dtZone_Alarm")));
}

TEST_F(DeviceCatalog, ModuleRoleChangeMovesItsLinks)
{
    TDefaultDevices& catalog = NewCatalog();
    std::unique_ptr<TPropModule> m(CreateProp<TPropModule>(nullptr));
    m->Clone(catalog.GetDefaultModule(TDeviceModel::Sarna_INPUT));
    // The test needs a module that starts as an input, otherwise the type change below would be no
    // change of role.
    ASSERT_TRUE(catalog.IsDeviceAnInput(m->PanelModelID(), int(m->Device_Type())));
    m->SetCorrelation_IN1(QStringLiteral("3"));
    m->SetCorrelation_OUT(QStringLiteral("0"));
    m->SetZone(4);
    m->SetIsInput(false);
    m->SetIsOutput(true);
    // The new output type moves the group 3 from Correlation_IN1 to Correlation_OUT, leaves 0
    // behind and clears the zone.
    m->SetDevice_Type(TDeviceTypes::dtRelay_Non_Silenceable);
    EXPECT_EQ(m->Correlation_OUT(), QLatin1String("3"));
    EXPECT_EQ(m->Correlation_IN1(), QLatin1String("0"));
    EXPECT_EQ(m->Zone(), 0);
}

} // namespace
} // namespace zel::test
