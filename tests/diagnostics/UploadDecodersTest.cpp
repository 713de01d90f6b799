// The decoders of the diagnostics uploads on documents held in memory: what each reply writes,
// which bytes it leaves alone, the analog history's cap, and the replies refused without a
// change.

#include "CaseName.h"

#include "diagnostics/UploadDecoders.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/XmlDocument.h"

#include <ostream>

using namespace zel;

namespace {

// Parses the text of the given template function anew on each call, so two roots made from the
// same template share nothing and can be compared. The node is built from the document as well as
// its element, which lets Bytes get back from a root to the whole document.
template <class Root> Root NewDocument(QString (*emptyText)())
{
    const auto doc = TXMLDocument::LoadFromData(emptyText().toLatin1());
    return TXMLNode(doc, doc->DocumentElement()).As<Root>();
}

// Saves the whole document, not just the root's items, so comparing two results also catches a
// changed LastUpdate or an item added or removed.
template <class Root> QByteArray Bytes(const Root& root) { return root.OwnerDocument().SaveToData(); }

// A reply of the size with bytes from a list put at their offsets, the rest filler.
QByteArray Reply(int size, std::initializer_list<std::pair<int, int>> bytes, char filler = 0)
{
    // The filler goes in first and the listed bytes over it, so an offset that is not listed keeps
    // the filler. Offsets must lie below the size.
    QByteArray reply(size, filler);
    for (const auto& [at, value] : bytes)
        reply[at] = char(value);
    return reply;
}

// Two different times, so that a date shows which of two decodes wrote it.
const QString kNow = QStringLiteral("46000.5");
const QString kLater = QStringLiteral("46001.25");

// ---- loop progress ----

QByteArray LoopProgressReply(int loop, char filler = 0)
{
    // Byte 0 is the loop and bytes 5 to 11 are the seven counts. Bytes 1 to 4 and those from 12 on
    // get the filler, which is how a test puts noise where the decoder should not look.
    return Reply(kLoopProgressReplySize,
                 {{0, loop}, {5, 10}, {6, 9}, {7, 8}, {8, 7}, {9, 255}, {10, 6}, {11, 5}}, filler);
}

TEST(LoopProgressDecoder, ChangesOnlyTheItemOfItsLoop)
{
    IXMLLoopProgressType root = NewDocument<IXMLLoopProgressType>(&GetLoopProgressTemplate);
    // Loop 1 is decoded first so that its item holds a date and counts of its own, which the
    // decode of loop 3 could damage.
    ASSERT_TRUE(DecodeLoopProgress(root, LoopProgressReply(1), kNow).Accepted());
    const QString loop1 = QString::fromUtf8(Bytes(root));

    ASSERT_TRUE(DecodeLoopProgress(root, LoopProgressReply(3), kLater).Accepted());
    EXPECT_EQ(root.Get_LastUpdate(), kLater);
    // Items are indexed from 0 and loops from 1, so loop 3 is item 2.
    IXMLLoopProgressItemType item = root.Get_LoopProgressItem(2);
    EXPECT_EQ(item.Get_Loop(), 3);
    EXPECT_EQ(item.Get_DateTime(), kLater);
    const int counts[] = {item.Get_ActDevices(), item.Get_ActSerial(), item.Get_actMapping(), item.Get_ActEOL(),
                          item.Get_expDevices(), item.Get_expMapping(), item.Get_expEOL()};
    // The seven values all differ, so two swapped fields would show. The 255 would come out as -1
    // if the byte were read as a signed char.
    EXPECT_EQ(std::vector<int>(std::begin(counts), std::end(counts)), (std::vector<int>{10, 9, 8, 7, 255, 6, 5}));

    // Loops 1, 2 and 4 keep what they held, loop 1 its date included.
    EXPECT_EQ(root.Get_LoopProgressItem(0).Get_DateTime(), kNow);
    // The saved text is parsed into a separate document, which the second decode cannot have
    // touched.
    const auto earlier = TXMLDocument::LoadFromData(loop1.toUtf8());
    for (int i : {0, 1, 3}) {
        // The earlier item is found by its Loop attribute and the current one by position, so the
        // comparison also relies on the items staying in loop order.
        const pugi::xml_node before = earlier->DocumentElement().find_child_by_attribute(
            "LoopProgressItem", "Loop", std::to_string(i + 1).c_str());
        const pugi::xml_node after = root.Get_LoopProgressItem(i).Node();
        for (pugi::xml_attribute a = before.first_attribute(); a; a = a.next_attribute())
            EXPECT_STREQ(after.attribute(a.name()).value(), a.value()) << "loop " << i + 1 << " " << a.name();
    }
}

TEST(LoopProgressDecoder, UninterpretedBytesHaveNoEffect)
{
    IXMLLoopProgressType zeros = NewDocument<IXMLLoopProgressType>(&GetLoopProgressTemplate);
    IXMLLoopProgressType ones = NewDocument<IXMLLoopProgressType>(&GetLoopProgressTemplate);
    // Same loop and counts as the plain reply, but each byte without a meaning is FF instead of 0.
    QByteArray noisy = LoopProgressReply(2, char(0xFF));
    noisy.append(QByteArray(5, char(0xAA)));  // a longer reply: the rest is ignored
    ASSERT_TRUE(DecodeLoopProgress(zeros, LoopProgressReply(2), kNow).Accepted());
    ASSERT_TRUE(DecodeLoopProgress(ones, noisy, kNow).Accepted());
    // Both decodes were given the same time, so a difference could come only from the noise.
    EXPECT_EQ(Bytes(zeros), Bytes(ones));
}

// One reply to be refused, with the state of the document it meets and the refusal expected.
struct RefusedProgress {
    const char* name;
    QByteArray reply;
    int items;  // items the document keeps (the template's four, or fewer)
    TUploadRefusal refusal;
    // What the refusal reports: the number of bytes received for a short reply, otherwise the loop
    // number from the reply.
    int value;
};

// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const RefusedProgress& c, std::ostream* os) { *os << c.name; }

class LoopProgressRefusal : public ::testing::TestWithParam<RefusedProgress> {};

TEST_P(LoopProgressRefusal, ChangesNothing)
{
    const RefusedProgress& c = GetParam();
    IXMLLoopProgressType root = NewDocument<IXMLLoopProgressType>(&GetLoopProgressTemplate);
    // Deletes from the end, so the items left keep their indexes. With 2 kept, loops 3 and 4 have
    // no item, and a reply for loop 3 is in range yet has nowhere to go.
    while (root.Count() > c.items)
        root.Delete(root.Count() - 1);
    // Taken after the deletions, so that only the decode can make a difference.
    const QByteArray before = Bytes(root);
    const TUploadDecodeResult result = DecodeLoopProgress(root, c.reply, kNow);
    EXPECT_EQ(result.Refusal, c.refusal);
    EXPECT_EQ(result.Value, c.value);
    EXPECT_EQ(Bytes(root), before);
}

// Loops 0 and 5 lie just outside the range 1 to 4, and 255 must be reported as 255, not -1. The
// shortened reply names the valid loop 1, so its length of 27 is the only ground for refusal.
INSTANTIATE_TEST_SUITE_P(
    Replies, LoopProgressRefusal,
    ::testing::Values(RefusedProgress{"loop 0", LoopProgressReply(0), 4, TUploadRefusal::LoopOutOfRange, 0},
                      RefusedProgress{"loop 5", LoopProgressReply(5), 4, TUploadRefusal::LoopOutOfRange, 5},
                      RefusedProgress{"loop 255", LoopProgressReply(255), 4, TUploadRefusal::LoopOutOfRange, 255},
                      RefusedProgress{"one byte short", LoopProgressReply(1).chopped(1), 4,
                                      TUploadRefusal::ShortReply, 27},
                      RefusedProgress{"empty", QByteArray(), 4, TUploadRefusal::ShortReply, 0},
                      RefusedProgress{"item missing from an edited file", LoopProgressReply(3), 2,
                                      TUploadRefusal::MissingItem, 3}),
    [](const ::testing::TestParamInfo<RefusedProgress>& info) { return zel::test::CaseName(info.param.name); });

// ---- mapping errors ----

QByteArray MappingErrorsReply(int loop, char filler = 0)
{
    QByteArray reply = Reply(kMappingErrorsReplySize, {{0, loop}}, filler);
    // Entry k takes the three bytes from 6 + 3 * k: error, first data byte, second data byte. The
    // last entry, k = 7, fills bytes 27 to 29 and so ends the 30-byte reply.
    for (int k = 0; k < kMappingErrorsPerReply; ++k) {
        reply[6 + 3 * k] = char(k == 0 ? 0 : 10 + k);  // the first entry "NO ERROR"
        // Values from 200 up have the top bit set, so a signed read would give negative numbers.
        reply[7 + 3 * k] = char(200 + k);
        reply[8 + 3 * k] = char(k);
    }
    return reply;
}

TEST(MappingErrorsDecoder, AppendsEightEntriesPerReply)
{
    IXMLMappingErrorsType root = NewDocument<IXMLMappingErrorsType>(&GetMappingErrorsTemplate);
    ASSERT_TRUE(DecodeMappingErrors(root, MappingErrorsReply(2), kNow).Accepted());
    // All eight entries are stored, the first with error 0 included: the decoder does not filter
    // out "NO ERROR".
    ASSERT_EQ(root.Count(), 8);
    for (int k = 0; k < 8; ++k) {
        IXMLMappingErrorType e = root.Get_MappingError(k);
        EXPECT_EQ(e.Get_DateTime(), kNow);
        EXPECT_EQ(e.Get_Loop(), 2);
        EXPECT_EQ(e.Get_Error(), k == 0 ? 0 : 10 + k) << k;
        EXPECT_EQ(e.Get_Data1(), 200 + k) << k;
        EXPECT_EQ(e.Get_Data2(), k) << k;
    }
    ASSERT_TRUE(DecodeMappingErrors(root, MappingErrorsReply(1), kLater).Accepted());
    EXPECT_EQ(root.Count(), 16);
    // Entry 8 is the first of the second reply, so new entries go behind the old ones.
    EXPECT_EQ(root.Get_MappingError(8).Get_Loop(), 1);
    EXPECT_EQ(root.Get_MappingError(0).Get_DateTime(), kNow) << "earlier entries stay";
    EXPECT_EQ(root.Get_LastUpdate(), kLater);
}

TEST(MappingErrorsDecoder, BytesOneToFiveHaveNoEffectAndAShortReplyNone)
{
    IXMLMappingErrorsType plain = NewDocument<IXMLMappingErrorsType>(&GetMappingErrorsTemplate);
    IXMLMappingErrorsType noisy = NewDocument<IXMLMappingErrorsType>(&GetMappingErrorsTemplate);
    QByteArray reply = MappingErrorsReply(1);
    ASSERT_TRUE(DecodeMappingErrors(plain, reply, kNow).Accepted());
    // These are the bytes between the loop and the first entry.
    for (int at = 1; at <= 5; ++at)
        reply[at] = char(0xEE);
    ASSERT_TRUE(DecodeMappingErrors(noisy, reply, kNow).Accepted());
    EXPECT_EQ(Bytes(plain), Bytes(noisy));

    const QByteArray before = Bytes(plain);
    const TUploadDecodeResult result = DecodeMappingErrors(plain, reply.chopped(1), kLater);
    EXPECT_EQ(result.Refusal, TUploadRefusal::ShortReply);
    EXPECT_EQ(result.Value, 29);
    EXPECT_EQ(Bytes(plain), before);
}

// ---- message counters ----

TEST(MessageCountersDecoder, FourBigEndianCountersPerReply)
{
    IXMLMessageCountersType root = NewDocument<IXMLMessageCountersType>(&GetMessageCountersTemplate);
    // Entry 0: ID 01 02, Count FF FF FF FF, Error 00 07; entry 3: ID 60, Count 80 00 00 00, Error FF FF.
    // Bytes 1 to 6 and 39 to 54 carry noise.
    QByteArray reply = Reply(kMessageCountersReplySize,
                             {{0, 3}, {7, 0x01}, {8, 0x02}, {9, 0xFF}, {10, 0xFF}, {11, 0xFF}, {12, 0xFF}, {14, 7},
                              {15, 0}, {16, 4}, {19, 0x01}, {20, 0x2C}, {24, 8}, {31, 0}, {32, 60}, {33, 0x80},
                              {37, 0xFF}, {38, 0xFF}});
    for (int at : {1, 2, 3, 4, 5, 6, 39, 46, 54})
        reply[at] = char(0xA5);
    ASSERT_TRUE(DecodeMessageCounters(root, reply, kNow).Accepted());
    ASSERT_EQ(root.Count(), 4);
    // Count is a signed 32-bit value, so FF FF FF FF reads as -1 and 80 00 00 00 as INT_MIN. ID
    // and Error are unsigned 16-bit values: 01 02 gives 258 and FF FF gives 65535.
    struct Expected {
        int id, count, error;
    };
    const Expected expected[] = {{258, -1, 7}, {4, 300, 0}, {8, 0, 0}, {60, INT_MIN, 65535}};
    // Entry k starts at byte 7 + 8 * k with two bytes of ID, four of Count and two of Error. Entry
    // 1 therefore has its Count in bytes 17 to 20, where 00 00 01 2C is 300. The loop in byte 0
    // goes to all four.
    for (int k = 0; k < 4; ++k) {
        IXMLMessageCounterType c = root.Get_MessageCounter(k);
        EXPECT_EQ(c.Get_ID(), expected[k].id) << k;
        EXPECT_EQ(c.Get_Loop(), 3) << k;
        EXPECT_EQ(c.Get_Count(), expected[k].count) << k;
        EXPECT_EQ(c.Get_Error(), expected[k].error) << k;
    }
    EXPECT_EQ(root.Get_LastUpdate(), kNow);

    const QByteArray before = Bytes(root);
    // Only byte 54 is cut off, well behind the last counter, which ends at byte 38. The reply is
    // still refused, because the full length is required.
    EXPECT_EQ(DecodeMessageCounters(root, reply.left(54), kLater).Refusal, TUploadRefusal::ShortReply);
    EXPECT_EQ(Bytes(root), before);
}

// ---- analog status ----

const QByteArray kAnalogReply = Reply(kAnalogStatusReplySize, {{0, 0x5D}, {1, 0xC0}, {2, 0x0A}, {3, 0x8C}, {4, 0x00},
                                                               {5, 0x32}, {6, 0xFF}, {7, 0xFF}, {8, 0xFF}, {9, 0xFE}});

TEST(AnalogStatusDecoder, InsertsTheNewestReadingFirst)
{
    IXMLAnalogStatusType root = NewDocument<IXMLAnalogStatusType>(&GetAnalogStatusTemplate);
    // A reading of zeros with the earlier time goes in first; the two inserts after it must push
    // it to index 2.
    ASSERT_TRUE(DecodeAnalogStatus(root, Reply(kAnalogStatusReplySize, {}), kNow).Accepted());
    ASSERT_TRUE(DecodeAnalogStatus(root, kAnalogReply, kLater).Accepted());
    ASSERT_TRUE(DecodeAnalogStatus(root, kAnalogReply, kLater).Accepted());
    ASSERT_EQ(root.Count(), 3) << "equal readings are each kept";
    IXMLAnalogStatusItemType first = root.Get_AnalogStatusItem(0);
    EXPECT_EQ(first.Get_DateTime(), kLater);
    // High byte first: 5D C0 is 24000, 0A 8C is 2700 and 00 32 is 50. GI takes four bytes and is
    // signed, so FF FF FF FE is -2.
    EXPECT_EQ(first.Get_AC(), 24000);
    EXPECT_EQ(first.Get_BV(), 2700);
    EXPECT_EQ(first.Get_CC(), 50);
    EXPECT_EQ(first.Get_GI(), -2);
    EXPECT_EQ(root.Get_AnalogStatusItem(2).Get_DateTime(), kNow);
    EXPECT_EQ(root.Get_LastUpdate(), kLater);

    const QByteArray before = Bytes(root);
    EXPECT_EQ(DecodeAnalogStatus(root, kAnalogReply.left(9), kLater).Refusal, TUploadRefusal::ShortReply);
    EXPECT_EQ(Bytes(root), before);
}

// A history of the given length before one more reading is decoded, and what should be left of it.
struct AnalogCap {
    const char* name;
    int held;
    int after;
    bool oldestDropped;
};

void PrintTo(const AnalogCap& c, std::ostream* os) { *os << c.name; }

class AnalogStatusCap : public ::testing::TestWithParam<AnalogCap> {};

TEST_P(AnalogStatusCap, KeepsAtMostOneMoreThanTheLimit)
{
    const AnalogCap& c = GetParam();
    IXMLAnalogStatusType root = NewDocument<IXMLAnalogStatusType>(&GetAnalogStatusTemplate);
    // Add appends, so the item dated held - 1 is last and counts as the oldest, since the newest
    // stands first.
    for (int i = 0; i < c.held; ++i) {
        IXMLAnalogStatusItemType item = root.Add();
        item.Set_DateTime(QString::number(i));
    }
    ASSERT_TRUE(DecodeAnalogStatus(root, kAnalogReply, kNow).Accepted());
    ASSERT_EQ(root.Count(), c.after);
    EXPECT_EQ(root.Get_AnalogStatusItem(0).Get_DateTime(), kNow);
    const QString oldest = root.Get_AnalogStatusItem(root.Count() - 1).Get_DateTime();
    // With 14400 held, nothing is dropped and the last item is 14399. With 14401 held, the insert
    // makes 14402, item 14400 is dropped and 14399 is last again.
    EXPECT_EQ(oldest, QString::number(c.oldestDropped ? c.held - 2 : c.held - 1));
}

INSTANTIATE_TEST_SUITE_P(History, AnalogStatusCap,
                         ::testing::Values(AnalogCap{"below the cap", kAnalogStatusKeptItems, 14401, false},
                                           AnalogCap{"at the cap", kAnalogStatusKeptItems + 1, 14401, true}),
                         [](const ::testing::TestParamInfo<AnalogCap>& info) {
                             return zel::test::CaseName(info.param.name);
                         });

} // namespace
