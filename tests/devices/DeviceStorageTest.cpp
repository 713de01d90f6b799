// The loop devices of an addressable panel: adding by model, the element and its eight events,
// saving and reopening, moving, finding, deleting, the name tables and damaged files.

#include "DeviceFixture.h"

#include "core/EnumNames.h"
#include "core/PropADXComPort.h"
#include "core/PropADXPanel.h"
#include "core/PropADXZone.h"
#include "core/PropNotification.h"
#include "core/DocumentGeneration.h"
#include "devices/DeviceRecord.h"
#include "devices/DeviceStorageNames.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace zel::test {
namespace {

using DeviceStorage = DevicePanel;

// Names come out in document order, so a comparison with a fixed list checks the order in which
// attributes were written as well as which ones are there. A missing, extra or swapped attribute
// each makes the lists differ.
QStringList AttributeNames(const TXMLNode& element)
{
    QStringList names;
    for (pugi::xml_attribute a = element.Node().first_attribute(); a; a = a.next_attribute())
        names << QString::fromLatin1(a.name());
    return names;
}

// Loop, address, class, model and device type of every listed device.
QStringList Listing(TADXPanel* panel)
{
    // Each line also ends with the start address. The class name is taken from the meta object, so
    // a device that came back from a file as the wrong class changes the text even when its model
    // and address agree. Loops count from 1, list positions from 0.
    QStringList lines;
    TADXDeviceStorage* store = TADXDeviceStorage::Of(panel);
    for (int loop = 1; loop <= 4; ++loop)
        for (int i = 0; i < store->GetNumDevices(loop); ++i) {
            TPropDevice* d = store->GetDevice(loop, i);
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(loop)
                         .arg(d->Device_Address())
                         .arg(d->metaObject()->className())
                         .arg(EnumToStr(d->Model()))
                         .arg(EnumToStr(d->Device_Type()))
                         .arg(d->Start_Address());
        }
    return lines;
}

// Checks the element made for a fresh detector attribute by attribute, then its eight events. The
// last lines show that notifications and events are two views of the same stored text.
TEST_F(DeviceStorage, NewDetectorElementAndItsEvents)
{
    TPropDevice* d = Store->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), QLatin1String("Device_1_5"));
    EXPECT_EQ(d->Message_Line_1(), QLatin1String("Loop 1 Device 005"));
    const TXMLNode element = DeviceElement(d);
    // The adjacent literals join into one string before the split at blanks, so each piece but the
    // last must end with a blank; without it the last name of one piece and the first of the next
    // would become one name. A new attribute has to be entered here at the place where it is
    // written.
    const QStringList expected = QStringLiteral(
        "DevTypeListID DependentAddress NumberAddresses PanelModelID ModelID IsInput FamilyType HardwareType "
        "Personality InputType TroubleType Input2Type Input3Type ModTimers Mapped Verified NodeType Balanced "
        "EOLAnchor NextAddr level MLinkId CardAddr ProductionDate MaintenanceDate Dirty CoLifeTime Communicating "
        "Programmed InternalTroubleBits StateBits MappingMessageCounter ResponseCurrent DailyRetries HourlyRetries "
        "ParentAddress ChildAddress StartAddress ShortAddress Address Model DeviceType SerialNumber CorrelationIN1 "
        "CorrelationIN2 CorrelationOUT TroubleCorrelation PreAlarmCorrelation Zone SecZone MessageLine1 MessageLine2 "
        "Sensitivity AltSensitivity PreAlarm AltPreAlarm Verification AltVerification BaseType Operation "
        "AltOperation AltInputType AltInput3Type AltPersonality Latched FollowOption UserKey UserKeyType "
        "UserKeyFunction Coder1 Coder2 Coder3 Coder4 BytePool").split(u' ');
    EXPECT_EQ(AttributeNames(element), expected);
    EXPECT_EQ(element.GetAttribute("Model"), QLatin1String("Sarna_PHOTO"));
    EXPECT_EQ(element.GetAttribute("DeviceType"), QLatin1String("Smoke"));
    EXPECT_EQ(element.GetAttribute("IsInput"), QLatin1String("True"));
    EXPECT_EQ(element.GetAttribute("Sensitivity"), QLatin1String("Least"));

    struct Ev {
        const char* name;
        const char* account;
        const char* ip;
        const char* printer;
        const char* cid;
    };
    // The rows stand in the order of the stored events, because the loop below pairs them by
    // index. Here the account None goes with an IPAccount of 0, and Account_1 with 255.
    const Ev events[] = {{"Active", "Account_1", "255", "Yes", "111"},   {"Alarm Verify", "None", "0", "Yes", "118"},
                         {"Disable", "Account_1", "255", "Yes", "570"},  {"Maintenance Alert", "Account_1", "255", "Yes", "393"},
                         {"Pre Alarm", "None", "0", "Yes", "118"},       {"Test", "Account_1", "255", "Yes", "614"},
                         {"Trouble", "Account_1", "255", "Yes", "373"},  {"Active3", "None", "0", "No", "000"}};
    const IXMLEvents list(element.DocumentPtr(), element.Node().child("Events"));
    // The count is asserted, not just expected, because the loop below asks for the items 0 to 7.
    ASSERT_EQ(list.Count(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(events[i].name);
        const IXMLEvent e = list.Items(i);
        EXPECT_EQ(AttributeNames(e), QStringList({"Name", "LCD", "Printer", "Account", "IPAccount", "CID"}));
        EXPECT_EQ(e.Get_Name(), QLatin1String(events[i].name));
        EXPECT_EQ(e.Get_Account(), QLatin1String(events[i].account));
        EXPECT_EQ(e.Get_IPAccount(), QLatin1String(events[i].ip));
        EXPECT_EQ(e.Get_Printer(), QLatin1String(events[i].printer));
        EXPECT_EQ(e.Get_CID(), QLatin1String(events[i].cid));
    }
    // The device's notifications read their stored entries, by position.
    EXPECT_EQ(d->GetEventNotification(1)->CID(), QLatin1String("111"));
    EXPECT_EQ(d->GetEventNotification(2)->Event(), QLatin1String("Alarm Verify"));
    // The list of IP accounts is stored as a bit mask in which account n sets bit n - 1: "1,8"
    // gives 1 + 128 = 129. All eight accounts together give the 255 seen in the table above.
    d->GetEventNotification(1)->SetIP_Account(QStringLiteral("1,8"));
    EXPECT_EQ(list.Items(0).Get_IPAccount(), QLatin1String("129"));
    d->GetEventNotification(1)->SetTelco_Account(TADXAccountType::atAccount_2);
    EXPECT_EQ(list.Items(0).Get_Account(), QLatin1String("Account_2"));
}

TEST_F(DeviceStorage, Active3OfCOSupervisoryDetectorAndOfModules)
{
    // With the third argument false the device is listed but has no element yet. That leaves room
    // to set the device type first, so the events are made for the CO supervisory type when
    // AddDeviceToStorage writes the element.
    TPropDevice* d = Store->AddDevice(1, 1, TDeviceModel::Sarna2_CO, false, 1);
    ASSERT_NE(d, nullptr);
    d->SetDevice_Type(TDeviceTypes::dtCO_Supv_Latching);
    ASSERT_TRUE(Store->AddDeviceToStorage(1, 1, d));
    // Index 7 is the eighth event, Active3. For the plain smoke detector of the test above it
    // holds None, No and 000; here the type set beforehand turns it into a reporting event with
    // the code 200.
    const IXMLEvent active3 = IXMLEvents(DeviceElement(d).DocumentPtr(), DeviceElement(d).Node().child("Events")).Items(7);
    EXPECT_EQ(active3.Get_CID(), QLatin1String("200"));
    EXPECT_EQ(active3.Get_Printer(), QLatin1String("Yes"));
    EXPECT_EQ(active3.Get_Account(), QLatin1String("Account_1"));

    TPropDevice* m = Store->AddDevice(1, 2, TDeviceModel::Sarna_RELAY, true, 1);
    ASSERT_NE(m, nullptr);
    const TXMLNode me = DeviceElement(m);
    // Positions 5 and 6, counted from 0. A detector's list has FamilyType right after IsInput,
    // while a module's has IsOutput in between, so the attributes after it stand one place further
    // on.
    EXPECT_EQ(AttributeNames(me).mid(5, 2), QStringList({"IsInput", "IsOutput"}));
    const IXMLEvent last = IXMLEvents(me.DocumentPtr(), me.Node().child("Events")).Items(7);
    EXPECT_EQ(last.Get_Account(), QLatin1String("None"));
    EXPECT_EQ(last.Get_CID(), QLatin1String("000"));
}

// Properties are read from and written to the device's element through name tables. Property names
// carry underscores that the attribute names may lack (Device_Type and DeviceType), and enum
// values lose their two-letter prefix in the file: dtHeat_ROR is stored as Heat_ROR, sgNormal as
// Normal.
TEST_F(DeviceStorage, NameTablesAndPrefixes)
{
    TPropDetector* d = qobject_cast<TPropDetector*>(Store->AddDevice(1, 3, TDeviceModel::Sarna_PHOTO, true, 1));
    ASSERT_NE(d, nullptr);
    TXMLNode e = DeviceElement(d);
    e.SetAttribute("DeviceType", QStringLiteral("Zone_Alarm"));
    EXPECT_EQ(d->Device_Type(), TDeviceTypes::dtZone_Alarm);
    // The element now holds an Operation attribute with a text of its own. Were that attribute
    // used, the read would give dtHeat and not the dtZone_Alarm written to DeviceType just before.
    e.SetAttribute("Operation", QStringLiteral("Heat"));
    EXPECT_EQ(d->Operation(), TDeviceTypes::dtZone_Alarm);   // Operation reads DeviceType
    d->SetDevice_Type(TDeviceTypes::dtHeat_ROR);
    EXPECT_EQ(e.GetAttribute("DeviceType"), QLatin1String("Heat_ROR"));
    d->SetSensitivity(TSarnaSensitivity::sgNormal);
    EXPECT_EQ(e.GetAttribute("Sensitivity"), QLatin1String("Normal"));
    d->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Alarm);
    EXPECT_EQ(e.GetAttribute("FollowOption"), QLatin1String("Follow_Alarm"));

    // A number whose attribute is missing reads as the text "0", not as an empty one, so callers
    // can convert the answer without a special case.
    e.Node().remove_attribute("ShortAddress");
    EXPECT_EQ(Store->GetDetectorFromStorage(d, 1, 3, QStringLiteral("Short_Address")), QLatin1String("0"));
    // Follow_CO only for the CO models.
    e.SetAttribute("Follow_CO", QStringLiteral("Yes"));
    // The gate is the ModelID text in the element, not the model the device was added with: the
    // device stays a Sarna_PHOTO and Follow_CO stays "Yes" throughout, yet 81 gives nothing and 83
    // gives the value. The second read also spells the name in lower case, as look-ups ignore
    // case.
    e.SetAttribute("ModelID", QStringLiteral("81"));
    EXPECT_EQ(Store->GetDetectorFromStorage(d, 1, 3, QStringLiteral("Follow_CO")), QString());
    e.SetAttribute("ModelID", QStringLiteral("83"));
    EXPECT_EQ(Store->GetDetectorFromStorage(d, 1, 3, QStringLiteral("follow_co")), QLatin1String("Yes"));

    const QString coder = e.GetAttribute("Coder1");
    // Writing the byte pool must leave the coder attributes alone. Coder1 is remembered beforehand
    // because its value is whatever the new element was given.
    d->SetByte_Pool(QStringLiteral("0AFF"));
    EXPECT_EQ(e.GetAttribute("BytePool"), QLatin1String("0AFF"));
    EXPECT_EQ(e.GetAttribute("Coder1"), coder);

    TPropDevice* m = Store->AddDevice(1, 4, TDeviceModel::Sarna_INPUT, true, 1);
    ASSERT_NE(m, nullptr);
    // A name that exists only for detectors is answered with an empty text for a module, and a
    // write to it is refused just like one to an unknown name. Qt treats a null and an empty
    // QString as equal, so this comparison accepts either.
    EXPECT_EQ(Store->GetModuleFromStorage(m, 1, 4, QStringLiteral("Sensitivity")), QString());
    EXPECT_FALSE(Store->SetModuleToStorage(m, 1, 4, QStringLiteral("Sensitivity"), QStringLiteral("sgMost")));
    EXPECT_FALSE(Store->SetModuleToStorage(m, 1, 4, QStringLiteral("NoSuchName"), QStringLiteral("1")));
    m->SetCoLifeTime(7);
    EXPECT_EQ(m->CoLifeTime(), 7);
}

// A device element as its attributes, and the same element in a document of its own.
using TAttributeList = std::vector<std::pair<std::string, std::string>>;

// Names and values are copied into strings of their own, so the list can be reordered or cut
// without touching the element, and stays valid after the device and its element are deleted.
TAttributeList AttributesOf(const TXMLNode& element)
{
    TAttributeList list;
    for (pugi::xml_attribute a = element.Node().first_attribute(); a; a = a.next_attribute())
        list.emplace_back(a.name(), a.value());
    return list;
}

// The tree is written out and parsed again, so each call gives a document with a state of its own:
// two calls with one list start equal and can then be changed apart. Attributes keep the order of
// the list, and values are UTF-8 on the way in.
std::shared_ptr<TXMLDocument> ElementDocument(const char* tag, const TAttributeList& attributes)
{
    pugi::xml_document tree;
    pugi::xml_node e = tree.append_child(tag);
    for (const auto& [name, value] : attributes)
        e.append_attribute(name.c_str()).set_value(value.c_str());
    std::ostringstream text;
    tree.save(text, "", pugi::format_raw);
    return TXMLDocument::LoadFromData(QByteArray::fromStdString(text.str()));
}

// Reading and writing a device element through its attribute table, made in one pass over the
// attributes, answers and stores what the element's own look-ups by name do, whatever the order
// of the attributes, with attributes missing (added as the plain read or write adds them), names
// that are no device value's and texts beyond ASCII.
TEST_F(DeviceStorage, AttributeTableReadsAndWritesAsTheElementDoes)
{
    // The list is taken by value, so the caller's copy stays whole. A name that is not in the list
    // is passed over without effect.
    const auto remove = [](TAttributeList list, std::initializer_list<const char*> names) {
        for (const char* name : names)
            std::erase_if(list, [name](const auto& a) { return a.first == name; });
        return list;
    };
    struct TShape {
        const char* name;
        std::function<TAttributeList(TAttributeList)> make;
    };
    // Each shape turns the attributes of a freshly made element into a variant. Reversing them, or
    // putting an unknown one in front, moves the known attributes to other positions, so a table
    // that relied on fixed places would answer wrongly.
    const TShape shapes[] = {
        {"as made", [](TAttributeList list) { return list; }},
        {"reversed", [](TAttributeList list) { std::reverse(list.begin(), list.end()); return list; }},
        {"with gaps",
         [&](TAttributeList list) {
             return remove(list, {"ShortAddress", "Follow_CO", "CorrelationIN1", "DeviceType", "ModelID", "Zone"});
         }},
        {"unknown names and wide text",
         [](TAttributeList list) {
             list.insert(list.begin(), {"Extra", "1"});
             // The bytes are UTF-8 for an e with an acute accent and for the euro sign. The first
             // is still within Latin-1, the second is not, so a conversion through Latin-1
             // anywhere on the way would show up.
             for (auto& a : list)
                 if (a.first == "MessageLine2")
                     a.second = "Zon\xC3\xA9 \xE2\x82\xAC";
             return list;
         }},
    };
    // Names and values are in the form the properties use, with enum prefixes. The writes run one
    // after another on the same element, so each one meets what the earlier ones left. Zone is
    // written under two spellings with the same value, and NoSuchName belongs to no attribute.
    const std::pair<const char*, const char*> written[] = {
        {"Device_Type", "dtHeat_ROR"},   {"Operation", "dtZone_Alarm"},       {"Short_Address", "12"},
        {"Correlation_IN1", "0"},        {"Follow_CO", "Yes"},                {"Sensitivity", "sgMost"},
        {"Is_output", "TRUE"},           {"Message_Line_1", "Zon\u00e9"},      {"zone", "9"},
        {"NoSuchName", "1"},             {"Model", "Sarna_PHOTO"},            {"Message_Line_2", "Zon\u00e9 \u20ac"},
        {"Zone", "9"},
    };
    // Shared by every element below, as by the elements of one load: a text read before for a
    // row is not given for another text.
    TDeviceTextCache texts;
    for (const TDeviceModel model :
         {TDeviceModel::Sarna_PHOTO, TDeviceModel::Sarna2_PHOTO_CO, TDeviceModel::Sarna_INPUT}) {
        TPropDevice* device = Store->AddDevice(1, 20, model, true, 1);
        ASSERT_NE(device, nullptr);
        // The flag chooses both the tag of the element and the set of names that apply. It has to
        // be the same for the table and for the plain functions, or the two would differ for
        // reasons that have nothing to do with the table.
        const bool detector = device->IsDetector();
        const char* tag = detector ? "Detector" : "Module";
        const TAttributeList made = AttributesOf(DeviceElement(device));
        for (const TShape& shape : shapes) {
            SCOPED_TRACE(std::string(EnumToStr(model).toStdString()) + ", " + shape.name);
            const TAttributeList list = shape.make(made);
            // Each path gets its own document because a read may add a missing attribute. On a
            // shared document the first path would fill the gaps before the second one met them.
            const auto tableDocument = ElementDocument(tag, list), plainDocument = ElementDocument(tag, list);
            TXMLNode tableElement(tableDocument, tableDocument->DocumentElement());
            TXMLNode plainElement(plainDocument, plainDocument->DocumentElement());
            TDeviceAttributes table(tableElement, detector);
            // Compared before the first read, since reading the rows can add the very attributes
            // whose absence is being asked about.
            EXPECT_EQ(table.HoldsEvery(), HoldsEveryDeviceAttribute(plainElement, detector));
            for (int row = 0; row < DeviceNameCount(); ++row) {
                // Both paths go through the rows in the same order, so that attributes added by
                // reads land in the same order and the documents can be compared byte by byte
                // afterwards. The table is asked with the shared text cache and without it;
                // neither may change the answer.
                const QString plain = ReadDeviceAttributeRow(plainElement, detector, row);
                EXPECT_EQ(table.Read(row, texts), plain) << "row " << row;
                EXPECT_EQ(table.Read(row), plain) << "row " << row;
            }
            EXPECT_EQ(tableDocument->SaveToData(), plainDocument->SaveToData());
            for (const auto& [nameText, valueText] : written) {
                // The names are plain ASCII, but some values hold an accented letter or the euro
                // sign, so they must be read as UTF-8.
                const QString name = QString::fromLatin1(nameText), value = QString::fromUtf8(valueText);
                // One counter serves both documents, so the share of each write is found by
                // subtraction. If it stands at 10 and the plain write takes it to 11, plainChanges
                // is 1; the table's write must then take it to 12, as 12 - 10 - 1 is 1 again. A
                // write that changes nothing must leave it still on both sides.
                const quint64 before = DocumentGeneration();
                const bool plainStored = WriteDeviceAttribute(plainElement, detector, name, value);
                const quint64 plainChanges = DocumentGeneration() - before;
                EXPECT_EQ(table.Write(name, value), plainStored) << name.toStdString();
                EXPECT_EQ(DocumentGeneration() - before - plainChanges, plainChanges) << name.toStdString();
            }
            // Read once more with the same cache, now that the writes have changed some texts. A
            // cached text that was not checked against the present value would come back here in
            // its old form.
            for (int row = 0; row < DeviceNameCount(); ++row)
                EXPECT_EQ(table.Read(row, texts), ReadDeviceAttributeRow(plainElement, detector, row))
                    << "written, row " << row;
            EXPECT_EQ(tableDocument->SaveToData(), plainDocument->SaveToData());
            // Equal bytes are not enough: whether a document counts as modified must also agree.
            EXPECT_EQ(tableDocument->Modified(), plainDocument->Modified());
        }
        // Address 20 is emptied for the next model. The attribute list used by the shapes was
        // copied, so nothing after this point needs the device.
        Store->DeleteDevice(1, 20, true);
    }
}

// Covers detectors and modules, several loops and a high address. The listing is kept as text
// before reopening, so it can be compared with a second panel whose device objects are all
// different.
TEST_F(DeviceStorage, SavedAndReopenedToTheSameLists)
{
    ASSERT_NE(Store->AddDevice(1, 1, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    ASSERT_NE(Store->AddDevice(1, 2, TDeviceModel::Sarna_INPUT, true, 1), nullptr);
    ASSERT_NE(Store->AddDevice(2, 7, TDeviceModel::Sarna_HEAT, true, 1), nullptr);
    TPropDevice* relay = Store->AddDevice(4, 100, TDeviceModel::Sarna_RELAY, true, 1);
    ASSERT_NE(relay, nullptr);
    relay->SetDevice_Type(TDeviceTypes::dtRelay_Silence_NC);
    relay->SetSerial_Number(QStringLiteral("0512345675"));
    const QStringList before = Listing(Panel.get());
    std::unique_ptr<TADXPanel> again = Reopen();
    EXPECT_EQ(Listing(again.get()), before);
    TPropDevice* back = TADXDeviceStorage::Of(again.get())->GetDeviceByAddr(4, 100);
    ASSERT_NE(back, nullptr);
    // A device, added or opened, knows its panel.
    EXPECT_EQ(OwnerPanel(relay), Panel.get());
    // Both panels are alive at the same time here, so a device bound to the wrong one would be
    // noticed.
    EXPECT_EQ(OwnerPanel(back), again.get());
    EXPECT_EQ(PanelVersion(OwnerPanel(back)), PanelVersion(again.get()));
    EXPECT_EQ(back->Serial_Number(), QLatin1String("0512345675"));
    EXPECT_EQ(back->GetEventNotification(1)->Event(), QLatin1String("Active"));
    // Loop 1 holds one Sarna_PHOTO and one Sarna_INPUT, which must be counted apart as one
    // detector and one module.
    EXPECT_EQ(TADXDeviceStorage::Of(again.get())->GetNumDetectors(1), 1);
    EXPECT_EQ(TADXDeviceStorage::Of(again.get())->GetNumModules(1), 1);
}

// An opened panel makes the notifications of a device or zone only when they are first asked
// for; they then carry the device's keys and read and write the saved events.
TEST_F(DeviceStorage, NotificationsOfAnOpenedPanelAreMadeWhenFirstAskedFor)
{
    TPropDevice* added = Store->AddDevice(2, 7, TDeviceModel::Sarna_HEAT, true, 1);
    ASSERT_NE(added, nullptr);
    // Values that differ from those a new event gets are stored before reopening, so that a
    // notification made later from defaults alone could not pass for one that reads its event.
    added->GetEventNotification(8)->SetCID(QStringLiteral("377"));
    Panel->GetPropZone(3)->GetEventNotification(2)->SetPrinter(TNoYes::No);
    std::unique_ptr<TADXPanel> again = Reopen();
    TPropDevice* device = TADXDeviceStorage::Of(again.get())->GetDeviceByAddr(2, 7);
    ASSERT_NE(device, nullptr);
    TPropADXZone* zone = again->GetPropZone(3);
    // This has to come before anything asks for a notification, as asking makes them.
    // Notifications are looked for as QObject children, so the empty lists mean that none has been
    // made under the device or the zone so far.
    EXPECT_TRUE(device->findChildren<TPropNotification*>().isEmpty());
    EXPECT_TRUE(zone->findChildren<TPropNotification*>().isEmpty());

    ASSERT_EQ(device->Event_Notification_Count(), 8);
    TPropNotification* eighth = device->GetEventNotification(8);
    // The three keys lead from a notification to its event: the loop, the address of the device
    // and the number counted from 1. They must be set even though the object was made long after
    // the panel was opened.
    EXPECT_EQ(eighth->LoopNum, 2);
    EXPECT_EQ(eighth->ParentNum, 7);
    EXPECT_EQ(eighth->NotificationNum, 8);
    EXPECT_EQ(eighth->CID(), QLatin1String("377"));
    EXPECT_EQ(zone->GetEventNotification(2)->Printer(), TNoYes::No);
    EXPECT_EQ(zone->GetEventNotification(1)->Printer(), TNoYes::Yes);

    // Writes through notifications made on demand must reach the document as well, which the third
    // opening of the file proves.
    eighth->SetCID(QStringLiteral("378"));
    zone->GetEventNotification(1)->SetLCD(TNoYes::No);
    ASSERT_TRUE(again->SavePanel());
    std::unique_ptr<TADXPanel> third = OpenInitialized(TPanelType::KvrC, PanelFile);
    EXPECT_EQ(TADXDeviceStorage::Of(third.get())->GetDeviceByAddr(2, 7)->GetEventNotification(8)->CID(),
              QLatin1String("378"));
    EXPECT_EQ(third->GetPropZone(3)->GetEventNotification(1)->LCD(), TNoYes::No);
}

// The values of an opened panel's devices are taken from their elements once; a change of the
// document by any other path still shows at the next read, and so does one made through another
// object bound to the same element.
TEST_F(DeviceStorage, ReadsOfAnOpenedPanelFollowEveryChangeOfItsDocument)
{
    TPropDevice* added = Store->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1);
    ASSERT_NE(added, nullptr);
    added->SetMessage_Line_1(QStringLiteral("Stairs"));
    std::unique_ptr<TADXPanel> again = Reopen();
    TADXDeviceStorage* store = TADXDeviceStorage::Of(again.get());
    TPropDevice* device = store->GetDeviceByAddr(1, 5);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Message_Line_1(), QLatin1String("Stairs"));
    // The test later sets dtHeat and reads it back through Operation. If the device started with
    // that type, the later check would prove nothing.
    ASSERT_NE(device->Device_Type(), TDeviceTypes::dtHeat);

    // Written into the element directly.
    TXMLNode& element = DeviceElement(device);
    element.SetAttribute("MessageLine1", QStringLiteral("Hall"));
    EXPECT_EQ(device->Message_Line_1(), QLatin1String("Hall"));
    // The public values as well.
    const int family = device->Family_Type();
    // One more than the present value, so the read cannot succeed by giving back a number taken
    // earlier.
    element.SetAttribute("FamilyType", QString::number(family + 1));
    EXPECT_EQ(device->Family_Type(), family + 1);
    device->SetFamily_Type(family);
    EXPECT_EQ(element.GetAttribute("FamilyType"), QString::number(family));
    EXPECT_EQ(device->Family_Type(), family);
    // One attribute feeds two properties: the type written is the operation read.
    device->SetDevice_Type(TDeviceTypes::dtHeat);
    EXPECT_EQ(device->Operation(), TDeviceTypes::dtHeat);

    // A notification read, then its event written by the storage for another object of the
    // same key, then read again.
    TPropNotification* eighth = device->GetEventNotification(8);
    ASSERT_NE(eighth, nullptr);
    // Read twice before the change, so that the notification already holds its value when the
    // storage writes a new one behind its back.
    const QString cid = eighth->CID();
    EXPECT_EQ(eighth->CID(), cid);
    // An object without a parent, owned by this test. Storage finds the event by the loop, address
    // and number set in it, not by the object, so the write lands in the event that the eighth
    // notification of the device at 1, 5 reads.
    std::unique_ptr<TPropNotification> twin(CreateProp<TPropNotification>(nullptr));
    twin->LoopNum = 1;
    twin->ParentNum = 5;
    twin->NotificationNum = 8;
    ASSERT_TRUE(store->SetDeviceNotification(twin.get(), QStringLiteral("CID"), QStringLiteral("412")));
    EXPECT_EQ(eighth->CID(), QLatin1String("412"));
    // Moved to another address, the device and its notifications read their own element still.
    ASSERT_TRUE(store->MoveDevice(device, 9));
    EXPECT_EQ(device->Message_Line_1(), QLatin1String("Hall"));
    // The code was written while the device stood at address 5 and is read with it at 9.
    EXPECT_EQ(device->GetEventNotification(8)->CID(), QLatin1String("412"));
}

// The first read of an opened device's notification takes every value its Event element holds
// in one pass. Over every model of the catalog, with events whose texts are odd, wrong or
// missing, the reads give what pulling each value on its own gives, whichever property is read
// first, with the same refusals and the same attributes added to the document.
TEST_F(DeviceStorage, ANotificationTakesInOnePassWhatItsOwnPullsWouldGive)
{
    // Counts the devices added and gives the next free place, with 150 to a loop: 0 becomes loop 1
    // address 1, 149 loop 1 address 150, and 150 loop 2 address 1. It moves on only when a device
    // was added, so a refused model leaves no gap.
    int address = 0;
    for (int code = 0; code < EnumCount<TDeviceModel>(); ++code)
        if (Catalog->GetDefaultDevice(TDeviceModel(code)) && address < 4 * 150) {
            const int loop = 1 + address / 150, addr = 1 + address % 150;
            if (Store->AddDevice(loop, addr, TDeviceModel(code), true, 1))
                ++address;
        }
    // Makes sure that the catalog gave enough devices for the edits and comparisons below to mean
    // something.
    ASSERT_GT(address, 20);
    // Odd events on the first devices: each row's attribute is written, or removed when null.
    struct Edit {
        const char* attribute;
        const char* text;
    };
    // Among the odd texts are a word that is no yes or no, the same word in another case, a number
    // above 255, an unknown account and empty values. An empty text and null differ: the first
    // leaves the attribute there with no value, the second takes it away.
    const std::vector<std::vector<Edit>> edits = {
        {{"LCD", "maybe"}, {"Printer", "yes"}, {"Account", "Account_2"}},
        {{"Account", "Bogus"}, {"IPAccount", "300"}, {"CID", nullptr}},
        {{"IPAccount", "x"}, {"Name", nullptr}, {"Printer", "NO"}},
        {{"Name", "Z\xc3\xa9ro \xce\xa9"}, {"IPAccount", "161"}, {"LCD", nullptr}},
        {{"Account", nullptr}, {"Printer", ""}, {"IPAccount", ""}},
        {{"Account", "account_1_2"}, {"Name", ""}, {"CID", " 12 "}},
    };
    int edited = 0;
    for (int loop = 1; loop <= 4; ++loop)
        for (int i = 0; i < Store->GetNumDevices(loop); ++i) {
            // The edits go straight to the pugixml nodes, because the typed setters of a
            // notification could not write a text such as "maybe".
            pugi::xml_node events = DeviceElement(Store->GetDevice(loop, i)).Node().child("Events");
            int number = 0;
            // The sets rotate with the device and the event. On the first device event 0 gets set
            // 0 and event 7 gets set 1, as 7 % 6 is 1; on the second device each event gets the
            // set after that, so one kind of event meets different damage.
            for (pugi::xml_node e = events.child("Event"); e; e = e.next_sibling("Event"), ++number)
                for (const Edit& edit : edits[size_t(edited + number) % edits.size()]) {
                    if (edit.text)
                        (e.attribute(edit.attribute) ? e.attribute(edit.attribute) : e.append_attribute(edit.attribute))
                            .set_value(edit.text);
                    else
                        e.remove_attribute(edit.attribute);
                }
            // This is the fourth device, whose first event gets set 3 and so already has a Name.
            // pugixml appends a second attribute of the same name without complaint and keeps both
            // when the file is read again.
            if (edited == 3)   // a second Name: a read finds the first
                events.child("Event").append_attribute("Name").set_value("Second");
            if (edited == 4)   // fewer events than notifications: the last keeps its default
                events.remove_child(events.last_child());
            if (++edited == 12)
                break;
        }
    ASSERT_TRUE(Panel->SavePanel());

    // The same file is opened twice, because reading can add attributes to a document. Each way of
    // reading works on its own copy, and the two are compared at the end.
    std::unique_ptr<TADXPanel> taking = OpenInitialized(TPanelType::KvrC, PanelFile);
    std::unique_ptr<TADXPanel> pulling = OpenInitialized(TPanelType::KvrC, PanelFile);
    const std::vector<TPropInfo>& props = PublishedProperties(&TPropNotification::staticMetaObject);
    // The property list of the meta object and the count kept by the class must agree, so that the
    // loops below cover the whole set of properties.
    ASSERT_EQ(props.size(), size_t(TPropNotification::npCount));
    int compared = 0;
    for (int loop = 1; loop <= 4; ++loop) {
        TADXDeviceStorage* a = TADXDeviceStorage::Of(taking.get());
        TADXDeviceStorage* b = TADXDeviceStorage::Of(pulling.get());
        ASSERT_EQ(a->GetNumDevices(loop), b->GetNumDevices(loop));
        for (int i = 0; i < a->GetNumDevices(loop); ++i) {
            const QList<TPropNotification*>& ours = a->GetDevice(loop, i)->Event_Notifications();
            const QList<TPropNotification*>& theirs = b->GetDevice(loop, i)->Event_Notifications();
            ASSERT_EQ(ours.size(), theirs.size());
            for (qsizetype k = 0; k < ours.size(); ++k) {
                theirs[k]->SetPullsFromDocuments(false);   // every read pulls its own value
                SCOPED_TRACE(QStringLiteral("loop %1 device %2 notification %3").arg(loop).arg(i).arg(k + 1).toStdString());
                // The starting property moves on by one with each notification: with n properties,
                // notification 0 starts at property 0, notification 1 at 1, and notification n at
                // 0 again. The inner loop wraps round, so each notification still has every
                // property read.
                const size_t first = size_t(compared++) % props.size();
                for (size_t p = 0; p < props.size(); ++p) {
                    const QString& name = props[(first + p) % props.size()].name;
                    EXPECT_EQ(GetPropText(ours[k], name), GetPropText(theirs[k], name)) << name.toStdString();
                }
                for (const TPropInfo& info : props)   // read again, once all were read
                    EXPECT_EQ(GetPropText(ours[k], info.name), GetPropText(theirs[k], info.name)) << info.name.toStdString();
                // Texts that cannot be converted leave an error behind. Taking all values in one
                // pass must report the same as pulling them singly, not swallow or add a refusal.
                EXPECT_EQ(ours[k]->StoreError(), theirs[k]->StoreError());
            }
        }
    }
    // More than 20 devices with 8 notifications each; fewer would mean that the lists were empty
    // or cut short and that the comparison was hollow.
    EXPECT_GT(compared, 8 * 20);
    // Both sides read in the same order, so the attributes that the reads added must also stand in
    // the same places.
    EXPECT_EQ(taking->XMLADXPanel().OwnerDocument().SaveToData(), pulling->XMLADXPanel().OwnerDocument().SaveToData());
}

// The first read of one of a device's notifications also gives the notifications after it the
// values of their own events: each reads its own element, with an attribute missing, with an
// event lacking, after a write through another notification and after a change of the document.
TEST_F(DeviceStorage, AFirstNotificationReadGivesTheFollowingOnesTheirOwnEvents)
{
    ASSERT_NE(Store->AddDevice(1, 4, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    pugi::xml_node events = DeviceElement(Store->GetDeviceByAddr(1, 4)).Node().child("Events");
    std::vector<pugi::xml_node> event;
    for (pugi::xml_node e = events.child("Event"); e; e = e.next_sibling("Event"))
        event.push_back(e);
    ASSERT_EQ(event.size(), size_t(8));
    // Events 0 to 6 get the codes 401 to 407, so notification n should read 400 + n. A value taken
    // from a neighbour's event is then seen at once.
    for (int i = 0; i < 7; ++i)
        event[size_t(i)].attribute("CID").set_value(std::to_string(401 + i).c_str());
    // Indexes count from 0 and notifications from 1: the fourth loses its Printer, the fifth its
    // CID and the eighth its whole event.
    event[3].remove_attribute("Printer");
    event[4].remove_attribute("CID");
    events.remove_child(event[7]);   // the eighth keeps its default
    ASSERT_TRUE(Panel->SavePanel());

    std::unique_ptr<TADXPanel> again = Reopen();
    TPropDevice* device = TADXDeviceStorage::Of(again.get())->GetDeviceByAddr(1, 4);
    ASSERT_NE(device, nullptr);
    // The count stays eight although only seven events are stored.
    ASSERT_EQ(device->Event_Notification_Count(), 8);
    // Notification 2 is read first on purpose. It can hand values on to those after it, while
    // notification 1 lies before it and has to fetch its own.
    EXPECT_EQ(device->GetEventNotification(2)->CID(), QLatin1String("402"));   // read first
    EXPECT_EQ(device->GetEventNotification(1)->CID(), QLatin1String("401"));
    EXPECT_EQ(device->GetEventNotification(3)->CID(), QLatin1String("403"));
    EXPECT_EQ(device->GetEventNotification(4)->Printer(), TNoYes::Yes);
    EXPECT_EQ(device->GetEventNotification(4)->CID(), QLatin1String("404"));
    // The default belongs to the notification, not to the event table: a new Pre Alarm event is
    // written with 118, yet with the attribute gone the answer is 393. In the same way the eighth
    // answers 373 below, where a new Active3 event would hold 000.
    EXPECT_EQ(device->GetEventNotification(5)->CID(), QLatin1String("393"));   // its default
    EXPECT_EQ(device->GetEventNotification(7)->CID(), QLatin1String("407"));
    EXPECT_EQ(device->GetEventNotification(8)->CID(), QLatin1String("373"));   // its default

    // A write through one notification changes the document, so values handed to the others may be
    // out of date. The seventh must still answer with its own 407 afterwards.
    device->GetEventNotification(6)->SetCID(QStringLiteral("416"));
    EXPECT_EQ(device->GetEventNotification(6)->CID(), QLatin1String("416"));
    EXPECT_EQ(device->GetEventNotification(7)->CID(), QLatin1String("407"));
    TXMLNode& element = DeviceElement(device);
    // Starts at the first event and steps on six times, which ends at the seventh.
    pugi::xml_node seventh = element.Node().child("Events").first_child();
    for (int i = 1; i < 7; ++i)
        seventh = seventh.next_sibling("Event");
    seventh.attribute("CID").set_value("417");
    // The line before changes the pugixml node itself, which tells nobody. The mark is what lets
    // the notifications know that values they took earlier no longer count; it must follow a
    // change made this way.
    element.OwnerDocument().MarkModified();
    EXPECT_EQ(device->GetEventNotification(7)->CID(), QLatin1String("417"));
    EXPECT_EQ(device->GetEventNotification(3)->CID(), QLatin1String("403"));
}

TEST_F(DeviceStorage, VersionSixModuleSpansAndRemoteZoneGroups)
{
    // Remote zone input interfaces: groups of 16 on one loop, counted again on the next.
    for (int a = 1; a <= 17; ++a)
        ASSERT_NE(Store->AddDevice(1, a, TDeviceModel::Sarna_RZI_ZONE, true, 1), nullptr);
    ASSERT_NE(Store->AddDevice(2, 50, TDeviceModel::Sarna_RZI_ZONE, true, 1), nullptr);
    // Model 41 modules: one whose element spans two model addresses, one that does not.
    TPropDevice* multi = Store->AddDevice(3, 40, TDeviceModel::Sarna_MULTI_INPUT, true, 1);
    TPropDevice* single = Store->AddDevice(3, 60, TDeviceModel::Sarna_MULTI_INPUT, true, 1);
    ASSERT_TRUE(multi && single);
    // Both modules claim two addresses. They differ in the parent: the module at 40 names its own
    // address, the one at 60 names 61, and only the first is taken as spanning two model addresses
    // when the panel is opened.
    multi->SetNumberAddresses(2);
    multi->SetParent_Address(40);
    single->SetNumberAddresses(2);
    single->SetParent_Address(61);
    // Written into the document before reopening, so that the file is loaded as one of version 6.
    Panel->XMLADXPanel().Node().attribute("CUDBVersion").set_value("6");
    // Counts the device types that the device does not hide, that is, those a user could choose.
    const auto offeredTypes = [](TPropDevice* d) {
        int shown = 0;
        for (int t = 0; t < EnumCount<TDeviceTypes>(); ++t)
            shown += d->IsEnumHidden(QStringLiteral("Device_Type"), EnumToStr(TDeviceTypes(t))) ? 0 : 1;
        return shown;
    };

    std::unique_ptr<TADXPanel> again = Reopen();
    TADXDeviceStorage* store = TADXDeviceStorage::Of(again.get());
    ASSERT_EQ(store->GetNumDevices(1), 17);
    // The first 16 interfaces share the start address 1, and only the one at 1 lets its serial
    // number be edited. The 17th opens a new group with its own address as start, and on loop 2
    // the count begins afresh at 50.
    for (int a = 1; a <= 16; ++a) {
        EXPECT_EQ(store->GetDeviceByAddr(1, a)->Start_Address(), 1) << a;
        EXPECT_EQ(store->GetDeviceByAddr(1, a)->IsDisable(QStringLiteral("Serial_Number")), a != 1) << a;
    }
    EXPECT_EQ(store->GetDeviceByAddr(1, 17)->Start_Address(), 17);
    EXPECT_FALSE(store->GetDeviceByAddr(1, 17)->IsDisable(QStringLiteral("Serial_Number")));
    EXPECT_EQ(store->GetDeviceByAddr(2, 50)->Start_Address(), 50);
    // Loaded with two model addresses: the second address, whose list comes from the match key,
    // offers nothing of its own; the other module keeps the first address's list.
    TPropDevice* back = store->GetDeviceByAddr(3, 40);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsDisable(QStringLiteral("Serial_Number")));
    EXPECT_EQ(offeredTypes(back), 0);
    // Shows that the zero above comes from the span and not from a list that is empty for this
    // model anyway.
    EXPECT_GT(offeredTypes(store->GetDeviceByAddr(3, 60)), 0);
}

TEST_F(DeviceStorage, MoveFrom10To12)
{
    TPropDevice* d = Store->AddDevice(1, 10, TDeviceModel::Sarna_INPUT, true, 1);
    TPropDevice* other = Store->AddDevice(1, 20, TDeviceModel::Sarna_INPUT, true, 1);
    TPropDevice* far = Store->AddDevice(2, 30, TDeviceModel::Sarna_INPUT, true, 1);
    ASSERT_TRUE(d && other && far);
    // Gives the device a short address and lets one device on its own loop and one on another loop
    // point to address 10, so that the move has something to carry along and something to leave
    // alone.
    d->SetShort_Address(129);
    other->SetNext_Address(10);
    far->SetNext_Address(10);
    ASSERT_TRUE(Store->MoveDevice(1, 10, 12));
    EXPECT_EQ(d->objectName(), QLatin1String("Device_1_12"));
    // The key in the loop's list is the address padded to three digits, so that sorting the texts
    // also sorts the numbers: "012" comes before "100". A move has to change the key along with
    // the object name.
    EXPECT_EQ(Panel->DeviceList(1).key(d), QLatin1String("012"));
    // The move sets the top bit of the short address and keeps the rest, so 129 becomes
    // 0x80000081. The property is compared as unsigned because that bit would make it negative as
    // an int.
    EXPECT_EQ(quint32(d->Short_Address()), 0x80000000u | 129u);
    EXPECT_EQ(d->Device_Address(), 12);
    EXPECT_EQ(d->Start_Address(), 12);
    EXPECT_EQ(DeviceElement(d).GetAttribute("Address"), QLatin1String("12"));
    EXPECT_EQ(d->GetEventNotification(3)->ParentNum, 12);
    // A link to the next address counts within its own loop. The device on loop 1 follows from 10
    // to 12, while the 10 kept on loop 2 means another place and stays.
    EXPECT_EQ(other->Next_Address(), 12);
    EXPECT_EQ(far->Next_Address(), 10);
    // A target held by another device is refused.
    EXPECT_FALSE(Store->MoveDevice(d, 20));
    // A refused move must leave both devices as they were, the one asked to move as well as the
    // one holding the address.
    EXPECT_EQ(d->Device_Address(), 12);
    EXPECT_EQ(Store->GetDeviceByAddr(1, 20), other);
}

TEST_F(DeviceStorage, FindingAndDeleting)
{
    TPropDevice* a = Store->AddDevice(1, 3, TDeviceModel::Sarna_PHOTO, true, 1);
    TPropDevice* b = Store->AddDevice(1, 9, TDeviceModel::Sarna_INPUT, true, 1);
    ASSERT_TRUE(a && b);
    // Positions outside the list give null and not a fault. Two devices are listed, so 2 is the
    // first position past the end.
    EXPECT_EQ(Store->GetDevice(1, -1), nullptr);
    EXPECT_EQ(Store->GetDevice(1, 2), nullptr);
    EXPECT_EQ(Store->GetDevice(1, 1), b);
    // The position is counted from 0 in address order; an address without a device gives -1.
    EXPECT_EQ(Store->GetDeviceIdx(1, 9), 1);
    EXPECT_EQ(Store->GetDeviceIdx(1, 4), -1);
    b->SetSerial_Number(QStringLiteral("0512345675"));
    b->SetShort_Address(130);
    EXPECT_EQ(Store->GetDeviceBySerialNum(1, QStringLiteral("0512345675")), b);
    EXPECT_EQ(Store->GetDeviceByShortAddr(1, 130), b);

    // The object form refuses a taken address.
    std::unique_ptr<TPropModule> extra(CreateProp<TPropModule>(nullptr));
    // The object stays with the test, which frees it through extra. The device already at the
    // address must still be the one found there.
    EXPECT_FALSE(Store->AddDevice(1, 9, extra.get(), true, 0));
    EXPECT_EQ(Store->GetDeviceByAddr(1, 9), b);

    // The model form replaces the device at an address.
    const int modulesBefore = IXMLModules(Panel->XMLADXPanel().Get_Devices().Get_Loops().Items(0).Get_Modules()).Count();
    // The element of the replaced device has to go too, or the number of modules would rise by
    // one. The old pointer b is not used from here on.
    TPropDevice* c = Store->AddDevice(1, 9, TDeviceModel::Sarna_RELAY, true, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Panel->XMLADXPanel().Get_Devices().Get_Loops().Items(0).Get_Modules().Count(), modulesBefore);

    Store->DeleteDevice(1, 3, true);
    EXPECT_FALSE(Store->FindDevice(1, 3));
    // Deleting takes the element out of the document as well as the device out of the list.
    EXPECT_EQ(Panel->XMLADXPanel().Get_Devices().Get_Loops().Items(0).Get_Detectors().Count(), 0);
    Store->DeleteAllDevices();
    EXPECT_EQ(Store->GetNumDevices(1), 0);
    EXPECT_EQ(Panel->XMLADXPanel().Get_Devices().Get_Loops().Items(0).Get_Modules().Count(), 0);
}

// Devices added in any order of address are each found at theirs and listed in address order;
// an address before, between or after them holds none, and a taken one that is not the last
// is refused as the last is.
TEST_F(DeviceStorage, DevicesAddedOutOfOrderAreFoundAtTheirAddresses)
{
    // Chosen so that devices are added at the end, at the front and between others, with 39 and 40
    // as direct neighbours.
    const int addresses[] = {40, 7, 250, 39, 1, 100};
    for (int a : addresses)
        ASSERT_NE(Store->AddDevice(2, a, TDeviceModel::Sarna_PHOTO, true, 1), nullptr) << a;
    for (int a : addresses) {
        TPropDevice* found = nullptr;
        EXPECT_TRUE(Store->FindDevice(2, a, found)) << a;
        ASSERT_NE(found, nullptr) << a;
        EXPECT_EQ(found->Device_Address(), a);
    }
    // Below the first address, next to taken ones, and past the last, where a search that stops
    // one place off would give a wrong device.
    for (int a : {0, 2, 38, 41, 99, 101, 249, 251}) {
        // The pointer starts with a value that is not null and is never followed. Only so does the
        // check two lines on show that FindDevice sets it to null when it finds nothing.
        TPropDevice* found = reinterpret_cast<TPropDevice*>(1);
        EXPECT_FALSE(Store->FindDevice(2, a, found)) << a;
        EXPECT_EQ(found, nullptr) << a;
        EXPECT_FALSE(Store->FindDevice(2, a)) << a;
    }
    QList<int> listed;
    for (TPropBase* b : Panel->DeviceList(2))
        listed << static_cast<TPropDevice*>(b)->Device_Address();
    EXPECT_EQ(listed, QList<int>({1, 7, 39, 40, 100, 250}));
    std::unique_ptr<TPropModule> extra(CreateProp<TPropModule>(nullptr));
    // One taken address from the middle of the list and the last one, since adding at the end and
    // inserting can take different ways to notice a clash.
    EXPECT_FALSE(Store->AddDevice(2, 39, extra.get(), true, 0));
    EXPECT_FALSE(Store->AddDevice(2, 250, extra.get(), true, 0));
    EXPECT_EQ(Store->GetNumDevices(2), 6);
}

// A walk by list position answers the list as it stands at each step, whatever changed between
// two steps: devices added before or after the position, deleted, moved, and other loops walked.
TEST_F(DeviceStorage, APositionAnswersTheListAsItStandsAtEachStep)
{
    for (int a : {10, 20, 30, 40})
        ASSERT_NE(Store->AddDevice(1, a, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    ASSERT_NE(Store->AddDevice(2, 5, TDeviceModel::Sarna_INPUT, true, 1), nullptr);
    // Gives -1 when the position holds no device, so every step below can compare plain numbers.
    const auto addressAt = [&](int loop, int idx) {
        TPropDevice* d = Store->GetDevice(loop, idx);
        return d ? d->Device_Address() : -1;
    };
    EXPECT_EQ(addressAt(1, 0), 10);
    EXPECT_EQ(addressAt(1, 1), 20);
    // The list goes from 10, 20, 30, 40 to 10, 15, 20, 30, 40, and position 2 now holds 20.
    // Deleting 10 leaves 15, 20, 30, 40, so position 3 holds 40 and 4 nothing. Moving 15 to 45
    // gives 20, 30, 40, 45. A position remembered from the step before must not be trusted after
    // any of these.
    ASSERT_NE(Store->AddDevice(1, 15, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    EXPECT_EQ(addressAt(1, 2), 20) << "a device added before the position";
    EXPECT_EQ(addressAt(2, 0), 5) << "another loop";
    EXPECT_EQ(addressAt(1, 3), 30);
    Store->DeleteDevice(1, 10, true);
    EXPECT_EQ(addressAt(1, 3), 40) << "a device deleted before the position";
    EXPECT_EQ(addressAt(1, 4), -1);
    ASSERT_TRUE(Store->MoveDevice(1, 15, 45));
    EXPECT_EQ(addressAt(1, 3), 45) << "a device moved past the position";
    EXPECT_EQ(addressAt(1, 0), 20) << "a position before the last one";
    // After the loop is emptied no remembered device may be given out, and the next one added must
    // be found at position 0.
    Store->DeleteLoopDevices(1);
    EXPECT_EQ(addressAt(1, 0), -1);
    ASSERT_NE(Store->AddDevice(1, 7, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    EXPECT_EQ(addressAt(1, 0), 7);
}

TEST_F(DeviceStorage, DevicesFollowARenamedPanel)
{
    ASSERT_NE(Store->AddDevice(1, 5, TDeviceModel::Sarna_INPUT, true, 1), nullptr);
    ASSERT_TRUE(Panel->SavePanel());
    // The message is changed only after the renaming, so finding it in the file of the new name
    // shows that the listed devices still write to the document that is saved there.
    ASSERT_TRUE(Panel->RenamePanel(QStringLiteral("Lobby"), QStringLiteral("Hall")));
    TPropDevice* d = Store->GetDeviceByAddr(1, 5);
    ASSERT_NE(d, nullptr);
    d->SetMessage_Line_2(QStringLiteral("East stair"));
    ASSERT_TRUE(Panel->SavePanel());
    // The fixture's path still names the old file and has to be brought up to date before the
    // panel is opened again.
    PanelFile = Files().GetPanelFileName(QStringLiteral("Hall"));
    std::unique_ptr<TADXPanel> again = OpenInitialized(TPanelType::KvrC, PanelFile);
    TPropDevice* back = TADXDeviceStorage::Of(again.get())->GetDeviceByAddr(1, 5);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Message_Line_2(), QLatin1String("East stair"));
}

// Both devices stand at address 5, so only the loop tells them apart. The number is a duplicate
// for the other device but not for its holder, which must leave itself out of the search.
TEST_F(DeviceStorage, SerialNumbersAcrossLoops)
{
    TPropDevice* a = Store->AddDevice(1, 5, TDeviceModel::Sarna_INPUT, true, 1);
    TPropDevice* b = Store->AddDevice(2, 5, TDeviceModel::Sarna_INPUT, true, 1);
    ASSERT_TRUE(a && b);
    a->SetSerial_Number(QStringLiteral("0512345675"));
    EXPECT_TRUE(b->IsDuplicate(QStringLiteral("Serial_Number"), QStringLiteral("0512345675")));
    EXPECT_FALSE(a->IsDuplicate(QStringLiteral("Serial_Number"), QStringLiteral("0512345675")));
}

TEST_F(DeviceStorage, FailedElementLeavesNothing)
{
    // Loop 5 has no element: nothing is listed and no element is left.
    const QByteArray before = Panel->XMLADXPanel().OwnerDocument().SaveToData();
    EXPECT_EQ(Store->AddDevice(5, 1, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    EXPECT_EQ(Store->GetNumDevices(5), 0);
    // The whole document is compared, so an element begun and then left behind anywhere would be
    // seen.
    EXPECT_EQ(Panel->XMLADXPanel().OwnerDocument().SaveToData(), before);
    EXPECT_EQ(Store->AddDevice(1, 1, TDeviceModel::ILLEGAL, true, 1), nullptr);
}

// Elements put off are written in the order put off: when asked, before any other device
// element is made, or when the refill ends; a device freed meanwhile is passed over, and freeing
// every device drops them.
TEST_F(DeviceStorage, DeferredElementsAreWrittenInTheirOrderBeforeAnyOther)
{
    // Answers the addresses in the order of the elements in the document, not sorted as the device
    // list is. Loops count from 1 and their elements from 0.
    const auto detectors = [this](int loop) {
        QList<int> addresses;
        const IXMLDetectors list = Panel->XMLADXPanel().Get_Devices().Get_Loops().Items(loop - 1).Get_Detectors();
        for (int i = 0; i < list.Count(); ++i)
            addresses << list.Items(i).Node().attribute("Address").as_int();
        return addresses;
    };
    TPropDevice* awaiting[3] = {};
    int at = 0;
    for (int a : {9, 4, 6}) {
        awaiting[at] = Store->AddDevice(1, a, TDeviceModel::Sarna_PHOTO, false, 1);
        ASSERT_NE(awaiting[at], nullptr);
        // The serial number is padded to three digits, so address 9 gives 0100000009. It is set
        // before any element exists and has to be kept until the element is written.
        awaiting[at++]->SetSerial_Number(QStringLiteral("0100000%1").arg(a, 3, 10, QLatin1Char('0')));
        Store->DeferStore(1, a, awaiting[at - 1]);
    }
    Store->DeleteDevice(1, 4, true);   // freed while put off
    EXPECT_TRUE(detectors(1).isEmpty());
    // This device is written at once, which first brings out those put off: 9, then 6, then 2
    // itself. The one at 4 is gone and leaves no element.
    ASSERT_NE(Store->AddDevice(1, 2, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    EXPECT_EQ(detectors(1), QList<int>({9, 6, 2}));
    // The array follows the order of adding: index 0 is address 9 and index 2 is address 6. Index
    // 1 was the device at 4, which has been freed and must not be touched.
    EXPECT_EQ(DeviceElement(awaiting[0]).Node().attribute("SerialNumber").value(), std::string("0100000009"));
    EXPECT_EQ(awaiting[2]->Serial_Number(), QLatin1String("0100000006"));

    TPropDevice* late = Store->AddDevice(2, 5, TDeviceModel::Sarna_PHOTO, false, 1);
    ASSERT_NE(late, nullptr);
    Store->DeferStore(2, 5, late);
    Store->BeginRefill();   // ends the refill before it: the element is written, then kept aside
    EXPECT_TRUE(detectors(2).isEmpty());
    EXPECT_EQ(Store->GetNumDevices(2), 0);
    // The same address is filled again during the refill. One element with address 5 at the end
    // shows that the one kept aside and the new device do not both end up in the document.
    TPropDevice* again = Store->AddDevice(2, 5, TDeviceModel::Sarna_PHOTO, false, 1);
    Store->DeferStore(2, 5, again);
    Store->EndRefill();
    EXPECT_EQ(detectors(2), QList<int>({5}));
    EXPECT_FALSE(DeviceElement(again).IsNull());

    TPropDevice* dropped = Store->AddDevice(3, 8, TDeviceModel::Sarna_PHOTO, false, 1);
    Store->DeferStore(3, 8, dropped);
    Store->FreeDevices();
    // Asked for after the devices were freed: the list of those put off must be empty by then, or
    // this would reach for a device that no longer exists.
    Store->StoreDeferred();
    EXPECT_TRUE(detectors(3).isEmpty());
}

TEST_F(DeviceStorage, MarketSwitchAndRefreshRate)
{
    Panel->PropPanel()->SetMarketplace(TCountry::Canada);
    ASSERT_TRUE(Panel->SavePanel());
    std::unique_ptr<TADXPanel> canadian = OpenInitialized(TPanelType::KvrC, PanelFile);
    // The catalog is shared, and opening the panel is what switches it to the market saved in the
    // file.
    EXPECT_EQ(Catalog->MarketPlace(), TCountry::Canada);

    canadian->PropPanel()->SetConnection_Type(TConnectionType::ctComPort);
    canadian->PropComPort()->SetRefresh_Rate(4);
    // With the connection set to the COM port the rate is taken from that port's properties and
    // multiplied by 1000, so 4 gives 4000.
    EXPECT_EQ(canadian->GetRefreshRate(), 4000);
}

// One kind of damage and what opening should make of it. The patterns are regular expressions
// applied to the text of the saved file. The count of listed devices is looked at only when the
// panel opens.
struct DamageCase {
    const char* name;
    const char* pattern;       // replaced in the saved panel file
    const char* replacement;
    const char* pattern2;      // a second replacement, or null
    const char* replacement2;
    bool opens;
    int listed;                // devices listed when it opens
};

// GoogleTest finds this by argument look-up, so it must stay in the same namespace as the struct.
// It then shows the name of a case where it would otherwise print the raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedPanelFiles : public DevicePanel, public ::testing::WithParamInterface<DamageCase> {};

// Saves three sound devices, two on loop 1 and one on loop 2, damages the file and opens it. An
// open that fails must leave an error, one message and no document; one that succeeds must list
// the expected number of devices.
TEST_P(DamagedPanelFiles, FailClearlyOrLoadWhatIsSound)
{
    const DamageCase& c = GetParam();
    ASSERT_NE(Store->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    ASSERT_NE(Store->AddDevice(1, 6, TDeviceModel::Sarna_HEAT, true, 1), nullptr);
    ASSERT_NE(Store->AddDevice(2, 8, TDeviceModel::Sarna_INPUT, true, 1), nullptr);
    ASSERT_TRUE(Panel->SavePanel());
    QString text = QString::fromLatin1(ReadAll(PanelFile));
    text.replace(QRegularExpression(QString::fromLatin1(c.pattern)), QString::fromLatin1(c.replacement));
    if (c.pattern2)
        text.replace(QRegularExpression(QString::fromLatin1(c.pattern2)), QString::fromLatin1(c.replacement2));
    ASSERT_TRUE(WriteTextFile(PanelFile, text));
    // Taken after the damage was written, so the later comparison shows that opening a panel does
    // not change its file, whether it succeeds or not.
    const QByteArray onDisk = ReadAll(PanelFile);

    std::unique_ptr<TADXPanel> panel(NewADXPanel(TPanelType::KvrC));
    QStringList messages;
    // Set before OpenPanel, as the messages come while the file is being opened.
    panel->OnMessage = [&](const QString& m) { messages << m; };
    EXPECT_EQ(panel->OpenPanel(PanelFile), c.opens);
    EXPECT_EQ(ReadAll(PanelFile), onDisk);
    if (!c.opens) {
        EXPECT_EQ(panel->GetLastError(), QLatin1String("Cannot parse data"));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_FALSE(messages[0].isEmpty());
        EXPECT_FALSE(panel->HasPanelDocument());
        // Without a document there are no devices to count.
        return;
    }
    TADXDeviceStorage* store = TADXDeviceStorage::Of(panel.get());
    int listed = 0;
    for (int loop = 1; loop <= 4; ++loop)
        listed += store->GetNumDevices(loop);
    EXPECT_EQ(listed, c.listed);
}

// In DuplicateAddress two devices of loop 1 claim address 5 and one is kept, which with loop 2
// makes two. NineLoopsTwoElements cuts all from loop 3 on, where (?s) lets the dot cross line
// ends; the three devices stand on loops 1 and 2 and all load. OneLoop leaves out the device on
// loop 2. A model of another brand is a known name and loads, while an unknown one stops the
// opening.
const DamageCase kDamageCases[] = {
    {"UnknownModel", R"(Model="Sarna_HEAT")", R"(Model="Sarna_KETTLE")", nullptr, nullptr, false, 0},
    {"AddressNoNumber", R"(Address="6")", R"(Address="six")", nullptr, nullptr, false, 0},
    {"LoopCountNoNumber", R"(NumberOfLoop="4")", R"(NumberOfLoop="four")", nullptr, nullptr, false, 0},
    {"DuplicateAddress", R"(Address="6")", R"(Address="5")", nullptr, nullptr, true, 2},
    {"NineLoopsTwoElements", R"(NumberOfLoop="4")", R"(NumberOfLoop="9")", R"((?s)<Loop Num="3".*</Loops>)",
     "</Loops>", true, 3},
    {"OneLoop", R"(NumberOfLoop="4")", R"(NumberOfLoop="1")", nullptr, nullptr, true, 2},
    {"OtherBrandModel", R"(Model="Sarna_HEAT")", R"(Model="Qor_HEAT")", nullptr, nullptr, true, 3},
};

// The case names become parts of the test names, so they may hold only letters, digits and
// underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Files, DamagedPanelFiles, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zel::test
