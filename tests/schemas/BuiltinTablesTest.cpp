// The built-in lookup tables, internal point map and device catalog tables: their texts, row
// counts, keys and references.

#include "schemas/BuiltinDocument.h"
#include "schemas/DeviceCatalogTables.h"
#include "schemas/DocumentWriters.h"
#include "schemas/LookupTables.h"
#include "schemas/ReportTransforms.h"
#include "schemas/XmlDocument.h"
#include "schemas/XmlTransform.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace zel {
namespace {

// Takes the functions that return the texts, so a test case can hold them as plain pointers. The
// table text is passed on as Latin-1 bytes, the encoding its XML declaration names.
TXmlRowSet LookupRows(QString (*table)(), QString (*transform)())
{
    const auto doc = TXMLDocument::LoadFromData(table().toLatin1());
    return TXmlTransform::FromText(transform()).ToRows(*doc);
}

std::vector<const TBuiltinDocuments*> AllLists()
{
    // The addresses identify the lists: a test below compares one of them with a fresh call, which
    // works because each function returns a reference to the same object.
    return {&StartupTransformDocuments(), &DeviceCatalogTableDocuments(), &LookupTableDocuments(),
            &LookupTransformDocuments(), &OnDemandTransformDocuments()};
}

TEST(BuiltinDocuments, TextsAreAsciiWithCrLfAndTheirDeclarations)
{
    // Names are collected over all lists, since all the documents are written into one folder.
    // They are compared in lower case because lookup ignores letter case, so two names that differ
    // only in case would hide one another.
    QSet<QString> names;
    for (const TBuiltinDocuments* list : AllLists()) {
        for (const TBuiltinDocument& d : *list) {
            // Adds the file name to each failure in this block.
            SCOPED_TRACE(d.FileName);
            EXPECT_FALSE(names.contains(QString::fromLatin1(d.FileName).toLower()));
            names.insert(QString::fromLatin1(d.FileName).toLower());
            const QString text = d.Text();
            // Gathered into one flag, so a bad text fails once and not once for each character.
            // Tab, CR, LF and 0x20 to 0x7E are allowed, which means toLatin1 loses nothing.
            bool ascii = true;
            for (QChar c : text)
                ascii = ascii && c.unicode() < 0x7F && (c.unicode() >= 0x20 || c == '\r' || c == '\n' || c == '\t');
            EXPECT_TRUE(ascii);
            // Equal counts mean that each LF follows a CR. A text with one bare LF and one CR LF
            // would count 2 against 1.
            EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
            EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
            // The start-up transformations begin directly with their root element, the other
            // documents with an XML declaration.
            const bool startup = list == &StartupTransformDocuments();
            EXPECT_TRUE(text.startsWith(startup ? QStringLiteral("<XmlTransformation Version=\"1.0\">")
                                                : QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n")));
            EXPECT_NO_THROW(TXMLDocument::LoadFromData(text.toLatin1()));
        }
    }
    EXPECT_EQ(StartupTransformDocuments().size(), 15u);
    EXPECT_EQ(DeviceCatalogTableDocuments().size(), 9u);
    EXPECT_EQ(LookupTableDocuments().size(), 10u);
    EXPECT_EQ(LookupTransformDocuments().size(), 13u);
    EXPECT_EQ(OnDemandTransformDocuments().size(), 2u);

    // Pairs of files with one text.
    EXPECT_EQ(GetWalkTestADXTransform(), GetHistoryADXTransform());
    const TBuiltinDocument* plain = FindBuiltinDocument(QStringLiteral("DeviceStateBits_Lookup_FromXML.XTR"));
    const TBuiltinDocument* four = FindBuiltinDocument(QStringLiteral("DeviceStateBits_4Loop_Lookup_FromXML.XTR"));
    // Both pointers are used on the next line, and the lookup returns nullptr for an unknown name.
    ASSERT_TRUE(plain && four);
    EXPECT_EQ(plain->Text(), four->Text());
    EXPECT_EQ(FindBuiltinDocument(QStringLiteral("LoopStatus_4Loop_Lookup_FromXML.XTR"))->Text(),
              GetLoopStatusLookupFromXMLTransform());
    // Names are found without regard to letter case; the write transformations are asked for
    // as "_ToXml.XTR".
    const TBuiltinDocument* toXml = FindBuiltinDocument(QStringLiteral("DeviceStatus_ToXml.XTR"));
    ASSERT_TRUE(toXml);
    // The document found keeps its stored spelling, not the one it was asked by.
    EXPECT_STREQ(toXml->FileName, "DeviceStatus_ToXML.XTR");
    EXPECT_EQ(FindBuiltinDocument(QStringLiteral("internatlpoints.xml"))->Text(), GetInternalPointsTable());
    // The map is listed under the spelling used one line up; this one matches no document, and the
    // answer is nullptr.
    EXPECT_EQ(FindBuiltinDocument(QStringLiteral("InternalPoints.XML")), nullptr);
}

TEST(BuiltinDocuments, EveryTransformationReads)
{
    // The two table lists are left out, as they hold data and not transformations.
    for (const TBuiltinDocuments* list : {&StartupTransformDocuments(), &LookupTransformDocuments(),
                                          &OnDemandTransformDocuments()})
        for (const TBuiltinDocument& d : *list) {
            SCOPED_TRACE(d.FileName);
            const TXmlTransform t = TXmlTransform::FromText(d.Text());
            EXPECT_GT(t.Fields()->Count(), 0);
            // The direction has to agree with the file name: a name with _ToXML writes XML, any
            // other reads it into rows. This comparison is case-sensitive, so a new write
            // transformation needs exactly this spelling.
            EXPECT_EQ(t.Direction(), QString::fromLatin1(d.FileName).contains(QLatin1String("_ToXML"))
                                         ? TXmlTransformDirection::ToXml
                                         : TXmlTransformDirection::ToCds);
        }
}

TEST(BuiltinDocuments, SeededFilesReadBackThroughTheirTransformations)
{
    QTemporaryDir folder;
    const TFileStamp exe = ExecutableStamp();
    // The folder is new, so no file exists yet and each one has to be written. All are written
    // before the first is read back, so a file overwritten by a later one would show up below.
    for (const TBuiltinDocuments* list : AllLists())
        for (const TBuiltinDocument& d : *list)
            WriteDocumentIfStale(folder.filePath(QLatin1String(d.FileName)), d.Text(), exe);
    for (const TBuiltinDocuments* list : AllLists())
        for (const TBuiltinDocument& d : *list) {
            QFile f(folder.filePath(QLatin1String(d.FileName)));
            // Opened without text mode, so line ends are compared as they are on disk.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << d.FileName;
            EXPECT_EQ(f.readAll(), d.Text().toLatin1()) << d.FileName;
        }
    // Each lookup table opened by its base name, as the diagnostics open them.
    const std::pair<const char*, int> tables[] = {
        {"DeviceStateBits_Lookup", 32}, {"DeviceStateBits_4Loop_Lookup", 32},
        {"InternalSensorTroubleBits_Lookup", 32}, {"InternalModuleTroubleBits_Lookup", 32},
        {"LoopStatus_Lookup", 64}, {"LoopStatus_4Loop_Lookup", 168}, {"MappingErrors_Lookup", 24},
        {"MessageCounters_Lookup", 76}, {"SystemStatus_Lookup", 24}};
    // A table is found by its base name alone: the transformation is the base plus _FromXML.XTR
    // and the data is the base plus .XML. Renaming one file of such a pair breaks this.
    for (const auto& [base, rows] : tables) {
        const QString b = folder.filePath(QLatin1String(base));
        const TXmlTransform t = TXmlTransform::Load(b + QStringLiteral("_FromXML.XTR"));
        EXPECT_EQ(t.ToRowsFromFile(b + QStringLiteral(".XML")).Count(), rows) << base;
    }
    // DeviceStatus is stored with _ToXML but asked for with _ToXml, so where file names are
    // case-sensitive, loading has to match them without regard to case.
    for (const char* base : {"DeviceStatus", "LoopStatus_History"})
        EXPECT_EQ(TXmlTransform::Load(folder.filePath(QLatin1String(base) + QStringLiteral("_ToXml.XTR"))).Direction(),
                  TXmlTransformDirection::ToXml);
}

// ---- lookup tables ------------------------------------------------------------------------

struct LookupCase {
    // Used as the test's name unchanged, so it may hold only letters and digits.
    const char* name;
    QString (*table)();
    QString (*transform)();
    int rows;
    // The column that identifies a row. The value "ID" also switches on the status table checks.
    const char* key;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class LookupTables : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTables, ReadThroughTheirTransformationWithUniqueKeys)
{
    const LookupCase& c = GetParam();
    const TXmlRowSet rows = LookupRows(c.table, c.transform);
    // Ends the test on a wrong count, so the set below is not empty when its first and last keys
    // are read.
    ASSERT_EQ(rows.Count(), c.rows);
    std::set<int> keys;
    for (const TXmlRow& r : rows.Rows())
        keys.insert(r.Value(QLatin1String(c.key)).toInt());
    // The set drops repeated keys, so a full count means they are unique.
    EXPECT_EQ(int(keys.size()), c.rows);
    // Keys run 0 to n-1 (bit positions, values) or 1 to n (status IDs); no row lacks its key.
    EXPECT_EQ(*keys.rbegin() - *keys.begin() + 1, c.rows);
    // Needed besides the number checks, because a missing key converts to 0 and could pass as the
    // real key 0.
    for (const TXmlRow& r : rows.Rows())
        EXPECT_FALSE(r.Text(QLatin1String(c.key)).isEmpty());

    // Status tables: IDs in order; byte and bit follow from the ID.
    if (QLatin1String(c.key) == QLatin1String("ID")) {
        // Eight IDs share a byte, with the highest bit first: ID 1 is byte 0 bit 7, ID 8 is byte 0
        // bit 0, and ID 10 (i = 9) is byte 1 bit 6.
        for (int i = 0; i < rows.Count(); ++i) {
            const TXmlRow& r = rows.Row(i);
            EXPECT_EQ(r.Value(QStringLiteral("ID")).toInt(), i + 1);
            EXPECT_EQ(r.Value(QStringLiteral("Byte")).toInt(), i / 8);
            EXPECT_EQ(r.Value(QStringLiteral("Bit")).toInt(), 7 - i % 8);
        }
    }
}

// The 4-loop tables use the same transformations as the plain ones, so a change to a shared
// transformation affects both tables.
INSTANTIATE_TEST_SUITE_P(
    All, LookupTables,
    ::testing::Values(
        LookupCase{"DeviceStateBits", &GetDeviceStateBitsLookup, &GetDeviceStateBitsLookupFromXMLTransform, 32, "BitPosition"},
        LookupCase{"DeviceStateBits4Loop", &GetDeviceStateBits4LoopLookup, &GetDeviceStateBitsLookupFromXMLTransform, 32, "BitPosition"},
        LookupCase{"SensorTroubleBits", &GetInternalSensorTroubleBitsLookup, &GetInternalSensorTroubleBitsLookupFromXMLTransform, 32, "BitPosition"},
        LookupCase{"ModuleTroubleBits", &GetInternalModuleTroubleBitsLookup, &GetInternalModuleTroubleBitsLookupFromXMLTransform, 32, "BitPosition"},
        LookupCase{"LoopStatus", &GetLoopStatusLookup, &GetLoopStatusLookupFromXMLTransform, 64, "ID"},
        LookupCase{"LoopStatus4Loop", &GetLoopStatus4LoopLookup, &GetLoopStatusLookupFromXMLTransform, 168, "ID"},
        LookupCase{"MappingErrors", &GetMappingErrorsLookup, &GetMappingErrorsLookupFromXMLTransform, 24, "Value"},
        LookupCase{"MessageCounters", &GetMessageCountersLookup, &GetMessageCountersLookupFromXMLTransform, 76, "Value"},
        LookupCase{"SystemStatus", &GetSystemStatusLookup, &GetSystemStatusLookupFromXMLTransform, 24, "ID"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(LookupTableRows, TellingRows)
{
    // Spot checks on rows whose position or text is easy to get wrong; the parameterized test
    // above covers counts and keys.
    const TXmlRowSet sensor = LookupRows(&GetInternalSensorTroubleBitsLookup, &GetInternalSensorTroubleBitsLookupFromXMLTransform);
    // Listed byte by byte from bit 7 down.
    EXPECT_EQ(sensor.Row(0).Value(QStringLiteral("BitPosition")).toInt(), 7);
    // Row r holds bit (r / 8) * 8 + 7 - r % 8: row 8 is bit 15, row 24 is bit 31, and row 10 is
    // bit 13, as the module table shows below.
    EXPECT_EQ(sensor.Row(8).Value(QStringLiteral("BitPosition")).toInt(), 15);
    EXPECT_EQ(sensor.Row(24).Text(QStringLiteral("Name")), QStringLiteral("BIT 31"));
    EXPECT_EQ(sensor.Row(24).Text(QStringLiteral("Description")), QStringLiteral("BIT 31 Sensor Trouble"));

    const TXmlRowSet module = LookupRows(&GetInternalModuleTroubleBitsLookup, &GetInternalModuleTroubleBitsLookupFromXMLTransform);
    EXPECT_EQ(module.Row(24).Text(QStringLiteral("Name")), QStringLiteral("Fatal Fault"));
    EXPECT_EQ(module.Row(10).Text(QStringLiteral("Description")), QStringLiteral("BIT 13 Module Trouble"));

    const TXmlRowSet loops = LookupRows(&GetLoopStatusLookup, &GetLoopStatusLookupFromXMLTransform);
    // The spelling is lower case here and capitalized in the last two rows. Both are kept as they
    // stand, so code comparing this text has to allow for either.
    EXPECT_EQ(loops.Row(0).Text(QStringLiteral("StatusType")), QStringLiteral("undef"));
    // The last two of the 64 rows belong to no loop, which the table marks with -1.
    for (int i : {62, 63}) {
        EXPECT_EQ(loops.Row(i).Value(QStringLiteral("Loop")).toInt(), -1);
        EXPECT_EQ(loops.Row(i).Text(QStringLiteral("StatusType")), QStringLiteral("Undef"));
    }
    const TXmlRowSet loops4 = LookupRows(&GetLoopStatus4LoopLookup, &GetLoopStatusLookupFromXMLTransform);
    // The index is written as byte * 8 + offset from the top bit. 13 * 8 + 5 = 109 is ID 110, byte
    // 13 bit 2; 15 * 8 + 2 = 122 is ID 123, byte 15 bit 5.
    EXPECT_EQ(loops4.Row(13 * 8 + 5).Text(QStringLiteral("Description")),
              QStringLiteral("LIM 2 is incompatible with current brand of panel"));
    // The text names a LIM, but the row counts for no single loop and holds 0.
    EXPECT_EQ(loops4.Row(13 * 8 + 5).Value(QStringLiteral("Loop")).toInt(), 0);
    EXPECT_EQ(loops4.Row(15 * 8 + 2).Text(QStringLiteral("Description")), QStringLiteral("Loop 3 Available"));

    const TXmlRowSet mapping = LookupRows(&GetMappingErrorsLookup, &GetMappingErrorsLookupFromXMLTransform);
    // Two values share one description, so a description cannot serve to find a row.
    EXPECT_EQ(mapping.Row(2).Text(QStringLiteral("Description")), mapping.Row(1).Text(QStringLiteral("Description")));
    EXPECT_EQ(mapping.Row(0).Text(QStringLiteral("MapError")), QStringLiteral("NO ERROR"));
    for (const TXmlRow& r : mapping.Rows())
        EXPECT_EQ(r.Text(QStringLiteral("Sol")), QStringLiteral("TODO"));

    const TXmlRowSet system = LookupRows(&GetSystemStatusLookup, &GetSystemStatusLookupFromXMLTransform);
    // The tab here and the three spaces in the text below have to come through parsing and
    // transformation unchanged.
    EXPECT_EQ(system.Row(2).Text(QStringLiteral("Description")), QStringLiteral("charger trouble 'charger\ttroub'"));
    EXPECT_EQ(system.Row(6).Text(QStringLiteral("Description")), QStringLiteral("aux power overcurrent 'AUX   Power troub'"));
}

TEST(InternalPoints, MapTheSystemEventIdsToPanelPoints)
{
    const auto doc = TXMLDocument::LoadFromData(GetInternalPointsTable().toLatin1());
    const pugi::xml_node root = doc->DocumentElement();
    EXPECT_STREQ(root.name(), "InternalPoints");
    std::map<int, int> panelOf;
    // Panel numbers have to run 0, 1, 2 in document order, so inserting a point in the middle
    // shifts all those after it.
    int expectedPanel = 0;
    for (pugi::xml_node p : root.children("InternalPoint")) {
        // A missing or empty element reads as -1. For the panel number, that fails the order check
        // at once.
        const int cu = p.child("CU_ID").text().as_int(-1);
        const int panel = p.child("PANEL_ID").text().as_int(-1);
        EXPECT_EQ(panel, expectedPanel++);
        // emplace leaves an existing entry alone and returns false for it, which exposes a
        // repeated CU_ID.
        EXPECT_TRUE(panelOf.emplace(cu, panel).second) << "CU_ID " << cu << " twice";
    }
    // The same number as the system events in a new panel's template.
    EXPECT_EQ(panelOf.size(), 111u);
    // Chosen to show that the panel number cannot be calculated from the ID: 3028 maps to 67 but
    // its neighbour 3029 to 94.
    const std::pair<int, int> examples[] = {{3029, 94}, {6001, 77}, {1001, 0}, {3028, 67}, {3032, 97},
                                            {12001, 20}, {8001, 102}, {9008, 110}};
    for (const auto& [cu, panel] : examples)
        EXPECT_EQ(panelOf[cu], panel) << "CU_ID " << cu;
}

// ---- device catalog tables -----------------------------------------------------------------

// One table as rows of integer columns (text columns are read separately where needed).
struct Table {
    // One map for each row, from column name to the attribute's text; numbers are converted when
    // they are read.
    std::vector<std::map<std::string, std::string>> rows;
    // Fails loudly: at throws for an unknown row or column, and stoi throws for text that does not
    // start with a number. A misspelled column therefore cannot pass as 0.
    int Int(std::size_t row, const char* column) const { return std::stoi(rows.at(row).at(column)); }
    std::string Text(std::size_t row, const char* column) const { return rows.at(row).at(column); }
};

Table ReadTable(QString (*text)(), const char* root, const char* row, std::vector<std::string> columns)
{
    const auto doc = TXMLDocument::LoadFromData(text().toLatin1());
    // Checks the root, and below that each row's tag and columns, so reading a table also checks
    // its layout.
    EXPECT_STREQ(doc->DocumentElement().name(), root);
    Table t;
    for (pugi::xml_node n : doc->DocumentElement().children()) {
        // Skips comments and other nodes that are not elements.
        if (n.type() != pugi::node_element)
            continue;
        EXPECT_STREQ(n.name(), row);
        std::map<std::string, std::string> values;
        // Kept beside the map because the map sorts its keys. Comparing this list finds a missing,
        // additional or moved column.
        std::vector<std::string> order;
        for (pugi::xml_attribute a : n.attributes()) {
            values[a.name()] = a.value();
            order.push_back(a.name());
        }
        EXPECT_EQ(order, columns) << "columns of a " << row << " row, in order";
        t.rows.push_back(values);
    }
    return t;
}

template <typename Key>
void ExpectUnique(const char* what, const std::vector<Key>& keys)
{
    // Works for any key type with an ordering; the calls below pass numbers, pairs, tuples and
    // strings.
    std::set<Key> seen;
    for (const Key& k : keys)
        EXPECT_TRUE(seen.insert(k).second) << what << ": duplicate key";
}

// The catalog indexes its list tables by the list id's text followed by the position of the
// row within its run of equal ids; such text keys must not collide either.
std::vector<std::string> RunKeys(const Table& t, std::vector<const char*> runColumns)
{
    std::vector<std::string> keys;
    std::string previous;
    int position = 0;
    for (const auto& r : t.rows) {
        std::string run;
        // Columns are joined without a separator, so the pairs 1, 12 and 11, 2 give the same run
        // text.
        for (const char* c : runColumns)
            run += r.at(c);
        // Positions start at 1 in each run: ids 5, 5, 7 give the keys 51, 52 and 71. Rows of one
        // id have to stand together, since a run that resumes later starts at 1 again and repeats
        // its keys. Id 5 at position 11 would also collide with id 51 at position 1, as both give
        // 511.
        position = run == previous ? position + 1 : 1;
        previous = run;
        keys.push_back(run + std::to_string(position));
    }
    return keys;
}

TEST(DeviceCatalogTables, RowCountsKeysAndReferences)
{
    const std::vector<std::string> modelColumns = {"ModelID", "PanelModelID", "SlideSwitch", "Brand", "Name",
                                                   "Detector", "NumberAddresses", "FamilyType", "HardwareType", "ModelName"};
    const Table models = ReadTable(&GetModelsTable, "Models", "Model", modelColumns);
    const Table ferrow = ReadTable(&GetModelsFerrowTable, "Models", "Model", modelColumns);
    const Table types = ReadTable(&GetDeviceTypesTable, "DeviceTypes", "DeviceType",
                                  {"DeviceTypeID", "DeviceType", "UserDeviceType"});
    const Table lists = ReadTable(&GetDeviceTypeListsTable, "DevTypeLists", "DevTypeList",
                                  {"DevTypeListID", "DeviceTypeID", "Market", "MatchKeyID", "PanelModelID"});
    const Table addresses = ReadTable(&GetModelAddressTable, "ModelAddress", "Model",
                                      {"ModelID", "Address", "DevTypeListID", "DependentAddress", "DefaultDeviceTypeID"});
    const Table props = ReadTable(&GetModelPropertiesTable, "ModelProperties", "ModelProperty",
                                  {"PanelModelID", "DeviceTypeID", "PropertyListID", "OutputInput", "Personality",
                                   "ActiveType", "Active2Type", "Active3Type", "TroubleType", "ModTimer",
                                   "AltActiveType", "AltActive3Type", "AltPersonality"});
    const Table propLists = ReadTable(&GetPropertyListsTable, "PropertyLists", "PropertyList",
                                      {"PropertyListID", "PropertyTypeID", "PropertySetID", "DefaultIndex"});
    const Table propTypes = ReadTable(&GetPropertyTypesTable, "PropertyTypes", "PropertyType", {"PropertyTypeID", "Name"});
    const Table propValues = ReadTable(&GetPropertyValuesTable, "PropertyValues", "PropertyValue",
                                       {"PropertyTypeID", "PropertySetID", "Index", "Name", "Value"});

    // Fixed row counts: adding or removing a table row means changing the number here, and often
    // the totals further down.
    EXPECT_EQ(models.rows.size(), 79u);
    EXPECT_EQ(ferrow.rows.size(), 63u);
    EXPECT_EQ(types.rows.size(), 149u);
    EXPECT_EQ(lists.rows.size(), 518u);
    EXPECT_EQ(addresses.rows.size(), 147u);
    EXPECT_EQ(props.rows.size(), 513u);
    EXPECT_EQ(propLists.rows.size(), 82u);
    EXPECT_EQ(propTypes.rows.size(), 9u);
    EXPECT_EQ(propValues.rows.size(), 49u);

    // Keys.
    std::set<int> modelCodes, typeIds, listIds, propListIds, propTypeIds;
    std::set<std::pair<int, int>> valueSets, propPairs;
    std::vector<int> modelKeys, typeKeys, propTypeKeys;
    for (std::size_t i = 0; i < models.rows.size(); ++i) {
        // The vector keeps repeated codes for the uniqueness check, while the set on the next line
        // answers the reference checks below.
        modelKeys.push_back(models.Int(i, "PanelModelID"));
        modelCodes.insert(models.Int(i, "PanelModelID"));
    }
    for (std::size_t i = 0; i < types.rows.size(); ++i) {
        typeKeys.push_back(types.Int(i, "DeviceTypeID"));
        typeIds.insert(types.Int(i, "DeviceTypeID"));
    }
    for (std::size_t i = 0; i < propTypes.rows.size(); ++i) {
        propTypeKeys.push_back(propTypes.Int(i, "PropertyTypeID"));
        propTypeIds.insert(propTypes.Int(i, "PropertyTypeID"));
    }
    ExpectUnique("models", modelKeys);
    ExpectUnique("device types", typeKeys);
    ExpectUnique("property types", propTypeKeys);
    std::vector<std::tuple<int, int, int>> listKeys;
    for (std::size_t i = 0; i < lists.rows.size(); ++i) {
        // The market is part of the key, so a list may name the same device type once for each
        // market value.
        listKeys.emplace_back(lists.Int(i, "DevTypeListID"), lists.Int(i, "DeviceTypeID"), lists.Int(i, "Market"));
        listIds.insert(lists.Int(i, "DevTypeListID"));
    }
    ExpectUnique("device type lists", listKeys);
    EXPECT_EQ(listIds.size(), 79u);
    std::vector<std::pair<int, int>> addressKeys, propKeys, propListKeys;
    std::vector<std::tuple<int, int, int>> valueKeys;
    for (std::size_t i = 0; i < addresses.rows.size(); ++i)
        addressKeys.emplace_back(addresses.Int(i, "ModelID"), addresses.Int(i, "Address"));
    for (std::size_t i = 0; i < props.rows.size(); ++i) {
        propKeys.emplace_back(props.Int(i, "PanelModelID"), props.Int(i, "DeviceTypeID"));
        // Kept for the check that each listed pair of model and device type has a property row.
        propPairs.insert(propKeys.back());
    }
    for (std::size_t i = 0; i < propLists.rows.size(); ++i) {
        propListKeys.emplace_back(propLists.Int(i, "PropertyListID"), propLists.Int(i, "PropertyTypeID"));
        propListIds.insert(propLists.Int(i, "PropertyListID"));
    }
    for (std::size_t i = 0; i < propValues.rows.size(); ++i) {
        valueKeys.emplace_back(propValues.Int(i, "PropertyTypeID"), propValues.Int(i, "PropertySetID"),
                               propValues.Int(i, "Index"));
        // The index is left out here, so one entry stands for a whole set of values.
        valueSets.emplace(propValues.Int(i, "PropertyTypeID"), propValues.Int(i, "PropertySetID"));
    }
    ExpectUnique("model addresses", addressKeys);
    ExpectUnique("model properties", propKeys);
    ExpectUnique("property lists", propListKeys);
    ExpectUnique("property values", valueKeys);

    // The catalog's text-keyed indexes.
    std::vector<std::string> addressText, propText;
    // Numeric pairs can be unique while their joined texts are not: 7 and 61 give the same text as
    // 76 and 1. Both forms are therefore checked, here and for the model properties.
    for (const auto& [a, b] : addressKeys)
        addressText.push_back(std::to_string(a) + std::to_string(b));
    for (const auto& [a, b] : propKeys)
        propText.push_back(std::to_string(a) + std::to_string(b));
    ExpectUnique("model address text keys", addressText);
    ExpectUnique("model property text keys", propText);
    ExpectUnique("device type list text keys", RunKeys(lists, {"DevTypeListID"}));
    ExpectUnique("property list text keys", RunKeys(propLists, {"PropertyListID"}));
    ExpectUnique("property value text keys", RunKeys(propValues, {"PropertyTypeID", "PropertySetID"}));

    // References.
    std::set<std::pair<int, int>> listPairs;
    int usOnly = 0;
    for (std::size_t i = 0; i < lists.rows.size(); ++i) {
        EXPECT_TRUE(typeIds.count(lists.Int(i, "DeviceTypeID")));
        EXPECT_TRUE(modelCodes.count(lists.Int(i, "PanelModelID")));
        // 0 stands for no match key; any other number has to be the id of an existing list.
        const int match = lists.Int(i, "MatchKeyID");
        EXPECT_TRUE(match == 0 || listIds.count(match)) << "match key " << match;
        const int market = lists.Int(i, "Market");
        EXPECT_TRUE(market == 1 || market == 3);
        // Rows with market 1 are limited to four device types, and their total is checked after
        // the loop.
        if (market == 1) {
            ++usOnly;
            EXPECT_TRUE(std::set<int>({11, 16, 33, 104}).count(lists.Int(i, "DeviceTypeID")));
        }
        // Several lists can name the same model and type, so the 518 rows come down to 427
        // different pairs.
        listPairs.emplace(lists.Int(i, "PanelModelID"), lists.Int(i, "DeviceTypeID"));
    }
    EXPECT_EQ(usOnly, 33);
    EXPECT_EQ(listPairs.size(), 427u);
    // Checked in one direction only. The property table has 513 distinct pairs, more than the
    // lists use, so a property row without a list entry is accepted.
    for (const auto& pair : listPairs)
        EXPECT_TRUE(propPairs.count(pair)) << "no model property row for " << pair.first << "/" << pair.second;
    std::set<int> modelIdsWithAddresses;
    for (std::size_t i = 0; i < addresses.rows.size(); ++i) {
        // The ModelID column here is checked against the PanelModelID codes, so both columns draw
        // on one range of numbers.
        EXPECT_TRUE(modelCodes.count(addresses.Int(i, "ModelID")));
        EXPECT_TRUE(typeIds.count(addresses.Int(i, "DefaultDeviceTypeID")));
        const int list = addresses.Int(i, "DevTypeListID");
        // A dependent address takes its list from the match key and refers to none.
        EXPECT_TRUE(listIds.count(list) || (list == 0 && addresses.Int(i, "DependentAddress") == 1));
        modelIdsWithAddresses.insert(addresses.Int(i, "ModelID"));
    }
    EXPECT_EQ(modelIdsWithAddresses.size(), 68u);
    for (std::size_t i = 0; i < props.rows.size(); ++i) {
        EXPECT_TRUE(modelCodes.count(props.Int(i, "PanelModelID")));
        EXPECT_TRUE(typeIds.count(props.Int(i, "DeviceTypeID")));
        EXPECT_TRUE(propListIds.count(props.Int(i, "PropertyListID")));
        // The column holds the same number in each of the 513 rows.
        EXPECT_EQ(props.Int(i, "TroubleType"), 29);
    }
    for (std::size_t i = 0; i < propLists.rows.size(); ++i) {
        EXPECT_TRUE(propTypeIds.count(propLists.Int(i, "PropertyTypeID")));
        // Type 8 is let through without a value set; a list entry of any other type has to point
        // to a set with at least one value.
        const int type = propLists.Int(i, "PropertyTypeID");
        // Every value set a list offers has values, except the operation type, which has none.
        EXPECT_TRUE(type == 8 || valueSets.count({type, propLists.Int(i, "PropertySetID")}));
    }
    for (std::size_t i = 0; i < propValues.rows.size(); ++i)
        EXPECT_TRUE(propTypeIds.count(propValues.Int(i, "PropertyTypeID")));
    // Every model offered by some channel has address rows; its model id is one of them.
    for (std::size_t i = 1; i < models.rows.size(); ++i) {
        // Models with brand 0 need no addresses. The loop starts at row 1 because row 0, the
        // placeholder, has a brand other than 0 but no address rows.
        if (models.Int(i, "Brand") == 0)
            continue;
        // Looked up by ModelID, which for a switch product is the id of its group: model 50 is
        // found under 49.
        EXPECT_TRUE(modelIdsWithAddresses.count(models.Int(i, "ModelID"))) << models.Int(i, "PanelModelID");
    }
}

TEST(DeviceCatalogTables, TellingRows)
{
    const std::vector<std::string> modelColumns = {"ModelID", "PanelModelID", "SlideSwitch", "Brand", "Name",
                                                   "Detector", "NumberAddresses", "FamilyType", "HardwareType", "ModelName"};
    const Table models = ReadTable(&GetModelsTable, "Models", "Model", modelColumns);
    const Table ferrow = ReadTable(&GetModelsFerrowTable, "Models", "Model", modelColumns);
    const Table addresses = ReadTable(&GetModelAddressTable, "ModelAddress", "Model",
                                      {"ModelID", "Address", "DevTypeListID", "DependentAddress", "DefaultDeviceTypeID"});
    // From a model's code to its row, so the checks below do not depend on where a model stands in
    // the table.
    std::map<int, std::size_t> model, ferrowModel;
    for (std::size_t i = 0; i < models.rows.size(); ++i)
        model[models.Int(i, "PanelModelID")] = i;
    for (std::size_t i = 0; i < ferrow.rows.size(); ++i)
        ferrowModel[ferrow.Int(i, "PanelModelID")] = i;
    // Rows are gathered in table order, so index 0 is the first address listed for a model.
    std::map<int, std::vector<std::size_t>> addressRows;
    for (std::size_t i = 0; i < addresses.rows.size(); ++i)
        addressRows[addresses.Int(i, "ModelID")].push_back(i);

    // The placeholder.
    EXPECT_EQ(models.Text(0, "Name"), "Illegal Model");
    EXPECT_EQ(models.Text(0, "ModelName"), "ILLEGAL_MODEL");
    EXPECT_EQ(models.Int(0, "NumberAddresses"), 0);
    EXPECT_EQ(models.Int(0, "Brand"), 4);
    // Uses count because the [] operator would add an empty entry for the missing model.
    EXPECT_FALSE(addressRows.count(0));
    // No filler or invalid ordinal is a model.
    for (int code : {21, 30, 31, 32, 44, 45, 72})
        EXPECT_FALSE(model.count(code)) << code;
    // Sold by no channel.
    for (int code : {34, 35}) {
        // Brand 0 is what exempts these two from needing address rows in the test above.
        EXPECT_EQ(models.Int(model[code], "Brand"), 0);
        EXPECT_FALSE(addressRows.count(code));
    }
    // Address counts.
    for (const auto& [code, row] : model) {
        const int n = models.Int(row, "NumberAddresses");
        const std::set<int> two = {19, 20, 22, 23, 24, 29, 33, 34, 35, 41, 42, 65, 66, 67, 68, 69, 73, 74, 78, 79, 87};
        // Read from left to right, the first match decides: 0 addresses for the placeholder, 6 for
        // model 43, 16 for four models, 2 for those in the set, and 1 for any other. A new model
        // with more than one address has to be added here.
        const int expected = code == 0 ? 0 : code == 43 ? 6 : std::set<int>{76, 77, 85, 86}.count(code) ? 16 : two.count(code) ? 2 : 1;
        EXPECT_EQ(n, expected) << "model " << code;
        // The length is tested first because size() - 6 is unsigned: for a shorter name it would
        // wrap to a huge position, and substr would throw.
        EXPECT_TRUE(models.Text(row, "ModelName").size() > 6 && models.Text(row, "ModelName").substr(
                        models.Text(row, "ModelName").size() - 6) == "_MODEL");
    }
    // Models 77 and 86 have sixteen rows under their own codes, although their ModelID column
    // gives 76 and 85.
    for (int code : {76, 77, 85, 86})
        EXPECT_EQ(addressRows[code].size(), 16u) << code;
    // The releasing module's addresses use lists 4301 to 4304.
    for (std::size_t row : addressRows[43])
        EXPECT_TRUE(addresses.Int(row, "DevTypeListID") >= 4301 && addresses.Int(row, "DevTypeListID") <= 4304);
    // Switch products.
    const std::map<int, std::vector<int>> groups = {{49, {49, 50}}, {59, {59, 60, 61}}, {62, {62, 63, 64}},
                                                    {65, {65, 66, 67}}, {68, {68, 69}}, {73, {73, 74}},
                                                    {76, {76, 77}}, {78, {78, 79}}, {85, {85, 86}}};
    // Each group's id is the code of its first member, so models 59, 60 and 61 all carry ModelID
    // 59.
    for (const auto& [id, codes] : groups)
        for (int code : codes)
            EXPECT_EQ(models.Int(model[code], "ModelID"), id) << code;
    // The dependent address of model 41.
    ASSERT_EQ(addressRows[41].size(), 2u);
    // The first row holds 2 and the second 1. Only the second has no list, which fits the
    // reference check above, where list 0 is accepted only together with a dependent address of 1.
    EXPECT_EQ(addresses.Int(addressRows[41][0], "DependentAddress"), 2);
    EXPECT_EQ(addresses.Int(addressRows[41][1], "DependentAddress"), 1);
    EXPECT_EQ(addresses.Int(addressRows[41][1], "DevTypeListID"), 0);

    // The Ferrow series: sixteen models left out, four detector heads named its own way, model
    // 87 with hardware code 0; every other row the same.
    const std::set<int> lacking = {1, 3, 43, 71, 73, 74, 76, 77, 78, 79, 80, 82, 83, 84, 85, 86};
    // Walks the main table, so each of its models is either in the set of models left out or
    // compared in full. 79 less the 16 left out gives 63, the row count expected for the Ferrow
    // table.
    for (const auto& [code, row] : model) {
        if (lacking.count(code)) {
            EXPECT_FALSE(ferrowModel.count(code)) << code;
            continue;
        }
        ASSERT_TRUE(ferrowModel.count(code)) << code;
        // Copies, so that columns known to differ can be removed before the comparison without
        // changing the tables.
        std::map<std::string, std::string> a = models.rows[row], b = ferrow.rows[ferrowModel[code]];
        if (code == 2 || code == 4 || code == 6 || code == 7) {
            EXPECT_NE(a["Name"], b["Name"]);
            // rfind with start 0 can match only at the beginning, which makes this a test for the
            // prefix.
            EXPECT_EQ(b["ModelName"].rfind("Ferrow", 0), 0u);
            EXPECT_EQ(a["Detector"], "1");
            // Taken out after their difference has been checked, so the final comparison still
            // covers the other columns of these rows.
            a.erase("Name"), a.erase("ModelName"), b.erase("Name"), b.erase("ModelName");
        }
        if (code == 87) {
            EXPECT_EQ(a["HardwareType"], "58");
            EXPECT_EQ(b["HardwareType"], "0");
            a.erase("HardwareType"), b.erase("HardwareType");
        }
        // Compares all columns that are left, so a change made to a shared model in one table but
        // not in the other fails here.
        EXPECT_EQ(a, b) << "model " << code;
    }

    const Table values = ReadTable(&GetPropertyValuesTable, "PropertyValues", "PropertyValue",
                                   {"PropertyTypeID", "PropertySetID", "Index", "Name", "Value"});
    std::vector<int> preAlarmIndexes;
    for (std::size_t i = 0; i < values.rows.size(); ++i)
        if (values.Int(i, "PropertyTypeID") == 3 && values.Int(i, "PropertySetID") == 1)
            preAlarmIndexes.push_back(values.Int(i, "Index"));
    // The index jumps from 7 to 9, so it is a stored number and not the position in the set; a
    // value has to be found by its index.
    EXPECT_EQ(preAlarmIndexes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 9}));

    const Table types = ReadTable(&GetDeviceTypesTable, "DeviceTypes", "DeviceType",
                                  {"DeviceTypeID", "DeviceType", "UserDeviceType"});
    // Rows 147 and 148 are the last of the 149, an end marker and the entry for an invalid device.
    // New types have to go before them.
    EXPECT_EQ(types.Text(147, "DeviceType"), "MAX_DEVICE_TYPES");
    EXPECT_EQ(types.Int(148, "DeviceTypeID"), 255);
    EXPECT_EQ(types.Text(148, "UserDeviceType"), "Invalid Device");
    // The asterisk and the space at the end are part of the stored name, so a search for the
    // trimmed text would miss it.
    EXPECT_EQ(types.Text(79, "DeviceType"), "devPanelEventSupervisory* ");
}

} // namespace
} // namespace zel
