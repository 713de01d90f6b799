// The device status history: the state bits lookup chosen by the panel's model, the history
// file written when missing, and one sample built from a device.

#include "CaseName.h"
#include "HoldersFixture.h"

#include "core/PropBase.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/XmlDocument.h"
#include "devices/PropDetector.h"

#include <ostream>

using namespace zel;
using namespace zel::test;

namespace {

QString Description(const TLookupDataSet* lookup, int bit)
{
    const TXmlRow* row = lookup ? lookup->FindKey(bit) : nullptr;
    return row ? row->Text(QStringLiteral("Description")) : QStringLiteral("<none>");
}

TEST_F(HoldersFixture, StateBitsLookupFollowsThePanelModel)
{
    const QString history = Path(QStringLiteral("Panel.DSH"));
    // Must come before the first open, since the lookup is null until then.
    EXPECT_EQ(DeviceStateBitsLookup(), nullptr);
    OpenDeviceStatusLookups(TPanelType::KvrC, history);
    EXPECT_EQ(Description(DeviceStateBitsLookup(), 4), QStringLiteral("Active3"));
    EXPECT_EQ(DeviceStateBitsLookup()->Count(), 32);
    const TLookupDataSet* sensor = SensorTroubleBitsLookup();
    const TLookupDataSet* module = ModuleTroubleBitsLookup();
    ASSERT_NE(sensor, nullptr);
    ASSERT_NE(module, nullptr);

    // Opening for another model replaces the state bits table, while the two trouble tables must
    // remain the very same objects, hence the pointer comparison.
    OpenDeviceStatusLookups(TPanelType::KvrB, history);
    EXPECT_NE(Description(DeviceStateBitsLookup(), 4), QStringLiteral("Active3"));
    EXPECT_EQ(SensorTroubleBitsLookup(), sensor) << "opened once";
    EXPECT_EQ(ModuleTroubleBitsLookup(), module) << "opened once";

    for (TPanelType model : {TPanelType::QorC, TPanelType::WydC})
        EXPECT_EQ(DeviceStateBitsLookupName(model), QStringLiteral("DeviceStateBits_4Loop_Lookup"));
    for (TPanelType model : {TPanelType::QorB, TPanelType::SarnB, TPanelType::WydA})
        EXPECT_EQ(DeviceStateBitsLookupName(model), QStringLiteral("DeviceStateBits_Lookup"));
}

TEST_F(HoldersFixture, TheHistoryFileIsWrittenOnlyWhenMissing)
{
    const QString history = Path(QStringLiteral("Panel.DSH"));
    OpenDeviceStatusLookups(TPanelType::KvrA, history);
    EXPECT_EQ(ReadAll(history), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                           "<DeviceStatusHistory>\r\n</DeviceStatusHistory>\r\n"));
    IXMLDeviceStatusHistoryType document = LoadDeviceStatusHistory(history);
    EXPECT_EQ(document.Count(), 0);
    // The added element makes the file differ from the empty document, so a second open that
    // rewrote it would show up in the bytes.
    document.Add().Set_Serial(QStringLiteral("1234567890"));
    document.OwnerDocument().Save();
    const QByteArray kept = ReadAll(history);

    OpenDeviceStatusLookups(TPanelType::KvrA, history);
    EXPECT_EQ(ReadAll(history), kept);
    SetDeviceHistoryDocument(document);
    EXPECT_EQ(DeviceHistoryDocument().Items(0).Get_Serial(), QStringLiteral("1234567890"));
}

struct QualityCase {
    int responseCurrent;
    int quality;
};

void PrintTo(const QualityCase& c, std::ostream* os) { *os << "current " << c.responseCurrent; }

class DeviceQualityRule : public ::testing::TestWithParam<QualityCase> {};

TEST_P(DeviceQualityRule, IsResponseCurrentOver38Rounded)
{
    EXPECT_EQ(DeviceQuality(GetParam().responseCurrent), GetParam().quality);
}

// 57 / 38 is 1.5, so quality isn't capped at 100; 1 / 38 is 2.6 % and rounds up to 3.
INSTANTIATE_TEST_SUITE_P(Currents, DeviceQualityRule,
                         ::testing::Values(QualityCase{57, 150}, QualityCase{19, 50}, QualityCase{1, 3},
                                           QualityCase{0, 0}, QualityCase{20, 53}),
                         [](const ::testing::TestParamInfo<QualityCase>& info) {
                             // The cases have no name of their own, so the current stands in;
                             // currents must differ, because GoogleTest requires distinct test
                             // names.
                             return CaseName("current " + std::to_string(info.param.responseCurrent));
                         });

TEST_F(HoldersFixture, ASampleTakesTheDeviceValues)
{
    std::unique_ptr<TPropDetector> device(CreateProp<TPropDetector>(nullptr));
    device->SetDirty(12);
    device->SetCoLifeTime(3650);
    // The top bit is set in both masks: they must be written as unsigned numbers, 2147483649 and
    // 4294967295, and would come out negative if treated as signed.
    device->SetState_Bits(0x80000001u);
    device->SetInternal_Trouble_Bits(0xFFFFFFFFu);
    device->SetResponse_Current(57);

    const auto doc = TXMLDocument::LoadFromData(GetDeviceStatusHistoryTemplate().toLatin1());
    // The history is parsed from the template in memory, so no file is involved.
    IXMLDeviceStatusHistoryType history = TXMLNode(doc, doc->DocumentElement()).As<IXMLDeviceStatusHistoryType>();
    IXMLValueType sample = history.Add().Add();
    WriteDeviceStatusSample(sample, *device, QStringLiteral("46000.25"));
    // Attributes are collected in document order, so the comparison fixes their order as well as
    // their names and values.
    QStringList attributes;
    for (pugi::xml_attribute a = sample.Node().first_attribute(); a; a = a.next_attribute())
        attributes << QStringLiteral("%1=%2").arg(QString::fromUtf8(a.name()), QString::fromUtf8(a.value()));
    EXPECT_EQ(attributes, (QStringList{QStringLiteral("DT=46000.25"), QStringLiteral("D=12"), QStringLiteral("L=3650"),
                                       QStringLiteral("SB=2147483649"), QStringLiteral("TB=4294967295"),
                                       QStringLiteral("Q=150")}));
}

} // namespace
