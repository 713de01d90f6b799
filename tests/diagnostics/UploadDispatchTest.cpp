/*
 * Checks how a panel's upload is routed by its kind: the decoder registered for the kind gets the
 * reply, then each listener is told the kind and whether the decoder reported a change. Decoders
 * and listeners are registered through free functions and outlast a single test, so the fixture
 * fills both before each test and empties them after it. The tests dispatch replies and compare
 * what the recording decoders and listeners noted, including when a decoder is replaced, missing
 * or throws, and when a listener leaves during a dispatch.
 */
#include "diagnostics/UploadDispatch.h"

#include "CaseName.h"

#include <stdexcept>

using namespace zel;
using zel::test::CaseName;

namespace {

// Reaches beyond 10, the highest kind dispatched, so that kinds without an upload, such as 3, 6
// and 11, have a decoder too and must still not reach it.
constexpr int kLastKind = 12;

// Records what it was told.
struct RecordingListener : IUploadListener {
    std::vector<std::pair<int, bool>> told;
    // Runs after the call is recorded; a test uses it to change the listeners in the middle of a
    // dispatch.
    std::function<void()> onTold;
    void UploadDispatched(quint8 kind, bool changed) override
    {
        told.emplace_back(kind, changed);
        if (onTold)
            onTold();
    }
};

// Every kind gets a decoder that notes its kind and answers "changed" for odd kinds; the table is
// emptied again afterwards, so that no other test sees these decoders.
class UploadDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each decoder captures the fixture, so it must not be called once the fixture is gone.
        for (int kind = 0; kind <= kLastKind; ++kind)
            RegisterUploadDecoder(quint8(kind), [this, kind](const QByteArray& reply) {
                decoded.emplace_back(kind, reply);
                return kind % 2 == 1;
            });
        AddUploadListener(&listener);
    }
    void TearDown() override
    {
        // The listener is a member of the fixture and has to be taken off the list before it is
        // destroyed.
        RemoveUploadListener(&listener);
        for (int kind = 0; kind <= kLastKind; ++kind)
            RegisterUploadDecoder(quint8(kind), {});
    }
    std::vector<std::pair<int, QByteArray>> decoded;
    RecordingListener listener;
};

struct KindCase {
    const char* label;
    int kind;
    bool dispatched;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.label << " (kind " << c.kind << ")"; }

// UploadDispatch already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DispatchTable : public UploadDispatch, public ::testing::WithParamInterface<KindCase> {};

TEST_P(DispatchTable, ReachesOnlyTheDecoderOfItsKind)
{
    const KindCase& c = GetParam();
    const QByteArray reply("\x01\x02\x03", 3);
    DispatchPanelUpload(quint8(c.kind), reply);
    // An upload of an unknown kind is dropped whole: listeners are not told of it either.
    if (!c.dispatched) {
        EXPECT_TRUE(decoded.empty());
        EXPECT_TRUE(listener.told.empty());
        return;
    }
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].first, c.kind);
    EXPECT_EQ(decoded[0].second, reply);
    ASSERT_EQ(listener.told.size(), 1u);
    // The decoder's answer must arrive unaltered: true for kind 7, false for kind 4.
    EXPECT_EQ(listener.told[0], std::make_pair(c.kind, c.kind % 2 == 1));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DispatchTable, ::testing::Values(
    KindCase{"loop progress", 0, true},
    KindCase{"panel status", 1, true},
    KindCase{"mapping errors", 2, true},
    KindCase{"no upload three", 3, false},
    KindCase{"analog status", 4, true},
    KindCase{"message counters", 5, true},
    KindCase{"no upload six", 6, false},
    KindCase{"history report", 7, true},
    KindCase{"walk test report", 8, true},
    KindCase{"sensitivity report", 9, true},
    KindCase{"device status report", 10, true},
    KindCase{"above the table", 11, false},
    KindCase{"highest byte", 255, false}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return CaseName(info.param.label); });

TEST_F(UploadDispatch, LaterRegistrationReplacesAndEmptyOneRemoves)
{
    int second = 0;
    RegisterUploadDecoder(1, [&second](const QByteArray&) { ++second; return false; });
    DispatchPanelUpload(1, QByteArray("x"));
    EXPECT_TRUE(decoded.empty());
    EXPECT_EQ(second, 1);

    // Without a decoder the listeners still hear of the upload, as unchanged.
    RegisterUploadDecoder(1, {});
    DispatchPanelUpload(1, QByteArray("x"));
    EXPECT_EQ(second, 1);
    // One call came from the replacement decoder, which answered false, and one from the dispatch
    // without a decoder.
    ASSERT_EQ(listener.told.size(), 2u);
    EXPECT_EQ(listener.told[1], std::make_pair(1, false));
}

TEST_F(UploadDispatch, DecoderExceptionReachesTheCallerAndNoListenerIsTold)
{
    RegisterUploadDecoder(2, [](const QByteArray&) -> bool { throw std::runtime_error("damaged"); });
    // The exception leaves the dispatch before the listeners' turn, so nobody hears of a reply
    // that failed to decode.
    EXPECT_THROW(DispatchPanelUpload(2, QByteArray("x")), std::runtime_error);
    EXPECT_TRUE(listener.told.empty());
}

TEST_F(UploadDispatch, ListenersAddedTwiceOrRemovedWhileTold)
{
    AddUploadListener(&listener);   // a second add changes nothing
    RecordingListener second;
    AddUploadListener(&second);
    // The first listener closes the second window while it is told: the second is not told.
    listener.onTold = [&second] { RemoveUploadListener(&second); };
    DispatchPanelUpload(0, QByteArray("x"));
    // Told once although it was added twice.
    EXPECT_EQ(listener.told.size(), 1u);
    EXPECT_TRUE(second.told.empty());

    // One removal is enough after two adds, so the next dispatch leaves the count at 1.
    RemoveUploadListener(&listener);
    DispatchPanelUpload(0, QByteArray("x"));
    EXPECT_EQ(listener.told.size(), 1u);
    AddUploadListener(&listener);   // TearDown removes it again
}

} // namespace
