// The readers of the configuration replies: what a reply too short for its version gives.

#include "CaseName.h"
#include "devices/ConfigReplyReaders.h"
#include "devices/ConfiguredDevice.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

namespace R = ConfigReplies;

// Feeds replies of chosen lengths to the two readers and checks what each makes of a short one.
// ReadConfiguredDevice gives no device unless the reply holds a whole record of the version set
// beforehand, while ReadActualDevice fills the lacking bytes with zeros.
struct ConfiguredReplyCase {
    const char* name;
    int version;
    int replySize;
    bool read;
};
void PrintTo(const ConfiguredReplyCase& c, std::ostream* os) { *os << c.name; }

class ConfiguredReply : public ::testing::TestWithParam<ConfiguredReplyCase> {};

TEST_P(ConfiguredReply, ReadsOnlyAWholeRecordOfItsVersion)
{
    const ConfiguredReplyCase& c = GetParam();
    TConfiguredDevice record;
    record.SetPanelDatabaseVersion(c.version);
    // Set so that the check after the read can show the flag is cleared, for refused replies as
    // well.
    record.SetUseCorrelationConfigData(true);
    QByteArray reply(c.replySize, '\0');
    // Device address 0x0102 and model word 0x0304 (the model is its low byte), big-endian.
    const std::pair<int, int> fields[] = {{4, 0x01}, {5, 0x02}, {11, 0x03}, {12, 0x04}};
    for (const auto& [at, value] : fields)
        if (at < reply.size())
            reply[at] = char(value);
    const auto device = R::ReadConfiguredDevice(reply, record);
    EXPECT_FALSE(record.UseCorrelationConfigData());
    ASSERT_EQ(device.has_value(), c.read);
    if (c.read) {
        EXPECT_EQ(device->Address, 258);
        EXPECT_EQ(device->Model, TDeviceModel(4));
        // Bytes past the record are left out: of 230 bytes in version 13 the first 199 are kept.
        EXPECT_EQ(record.Bytes(), reply.first(record.Size()));
    } else {
        EXPECT_EQ(record.Bytes(), QByteArray(record.Size(), '\0')) << "a refused reply leaves the record reset";
    }
}

// A whole record takes 199 bytes in version 13, 237 in 14 and 247 in 16, so 237 bytes are refused
// for version 16. Version 12 has no layout, and even 300 bytes give nothing.
INSTANTIATE_TEST_SUITE_P(
    Versions, ConfiguredReply,
    ::testing::Values(ConfiguredReplyCase{"Version13Whole", 13, 199, true},
                      ConfiguredReplyCase{"Version13WithBytePool", 13, 230, true},
                      ConfiguredReplyCase{"Version14OneShort", 14, 236, false},
                      ConfiguredReplyCase{"Version16Whole", 16, 247, true},
                      ConfiguredReplyCase{"Version16HoldsOnlyAVersion14Record", 16, 237, false},
                      ConfiguredReplyCase{"Empty", 18, 0, false},
                      ConfiguredReplyCase{"UnknownVersion", 12, 300, false}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(ActualReply, ShortReplyReadsAsZeroFilled)
{
    // Only 16 bytes, with the address 0x0102 (258) at bytes 7 and 8; the record still comes out at
    // its full 123 bytes.
    const TActualDeviceReply device = R::ReadActualDevice(QByteArray::fromHex("00000000000000010200000000000000"));
    EXPECT_EQ(device.Address, 258);
    EXPECT_EQ(device.Model, TDeviceModel(0));
    EXPECT_EQ(device.ModelAddress, 0);
    EXPECT_EQ(device.Record.size(), 123);
}

} // namespace
} // namespace zel::test
