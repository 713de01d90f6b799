// The diagnostics holders: registered with the upload dispatcher for their kinds, bound to a
// panel's file, saving only when told, refusing what they cannot keep with an information line,
// and naming codes through their lookups.

#include "CaseName.h"
#include "HoldersFixture.h"

#include "core/FolderRoutines.h"
#include "diagnostics/UploadDispatch.h"
#include "schemas/XmlError.h"
#include "schemas/SmallDocumentTemplates.h"

#include <ostream>
#include <stdexcept>

using namespace zel;
using namespace zel::test;

namespace {

// Checks the path of a panel reply from the dispatcher into a holder's document and on to its
// file. DispatchPanelUpload hands the bytes to the holder for the kind, which changes its document
// in memory or refuses with an information line; listeners then hear whether anything changed, and
// Save writes the file. Holders are reached through static Create or Instance functions, so
// repeated calls see the same object. HolderCase wraps four of them so the same tests run on each.
// Listener records the notifications, registering itself for its own lifetime so the dispatcher
// keeps no pointer to a destroyed object.
class Listener : public IUploadListener {
public:
    Listener() { AddUploadListener(this); }
    ~Listener() override { RemoveUploadListener(this); }
    void UploadDispatched(quint8 kind, bool changed) override { Calls.push_back({kind, changed}); }
    std::vector<std::pair<int, bool>> Calls;
};

// One holder, seen through what the tests need of it.
struct HolderCase {
    const char* name;
    quint8 kind;
    QByteArray reply;                             // a reply the holder keeps
    std::function<void(const QString&)> bind;     // creates the holder and binds the file
    std::function<QByteArray()> inMemory;         // the document as it would be saved
    std::function<void()> save;
    const char* shortLine;                        // the line of a reply one byte short
};

void PrintTo(const HolderCase& c, std::ostream* os) { *os << c.name; }

// Builds the case around the function that fetches the holder, not around the holder itself. The
// lambdas call make when they run, so listing the cases creates no holder; creation has to wait
// until the fixture is set up, as Create throws when its lookup file is missing.
template <class Holder> HolderCase Case(const char* name, quint8 kind, QByteArray reply, Holder& (*make)(),
                                        const char* shortLine)
{
    return {name,
            kind,
            std::move(reply),
            [make](const QString& file) { make().SetFilename(file); },
            [make] { return make().Document().OwnerDocument().SaveToData(); },
            [make] { make().Save(); },
            shortLine};
}

std::vector<HolderCase> Holders()
{
    // The first byte is the loop number and must be 1 to 4, so a reply left at zero would be
    // refused; the 17 gives the document something to change.
    QByteArray progress(kLoopProgressReplySize, 0);
    progress[0] = 2;
    progress[5] = 17;
    // The byte count in each line is the full reply size less one: 27 bytes for a loop progress
    // reply of 28.
    return {
        Case("loop progress", 0, progress, &TLoopProgress::Instance,
             "(INFO) Loop progress reply of 27 bytes is too short: ignored"),
        Case("mapping errors", 2, QByteArray(kMappingErrorsReplySize, 1), &TMappingError::Create,
             "(INFO) Mapping errors reply of 29 bytes is too short: ignored"),
        Case("analog status", 4, QByteArray(kAnalogStatusReplySize, 1), &TAnalogStatus::Instance,
             "(INFO) Analog status reply of 9 bytes is too short: ignored"),
        Case("message counters", 5, QByteArray(kMessageCountersReplySize, 1), &TMessageCounter::Create,
             "(INFO) Message counters reply of 54 bytes is too short: ignored"),
    };
}

class DiagnosticsHolder : public HoldersFixture, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(DiagnosticsHolder, KeepsDispatchedRepliesInMemoryUntilSaved)
{
    const HolderCase& c = GetParam();
    const QString file = Path(QStringLiteral("Panel.DIAG"));
    // Binding comes first: it writes the empty document that the later comparisons start from.
    c.bind(file);
    const QByteArray empty = ReadAll(file);
    ASSERT_FALSE(empty.isEmpty()) << "the empty document is written for a missing file";

    Listener listener;
    DispatchPanelUpload(c.kind, c.reply);
    // Exactly one notification, marked as a change.
    EXPECT_EQ(listener.Calls, (std::vector<std::pair<int, bool>>{{c.kind, true}}));
    EXPECT_EQ(ReadAll(file), empty) << "nothing reaches the disk before Save";
    const QByteArray changed = c.inMemory();
    EXPECT_NE(changed, empty);

    // Binding again must not reload the file, which is still empty; that would lose the reply not
    // yet saved.
    c.bind(file);
    EXPECT_EQ(c.inMemory(), changed) << "binding the same name again keeps the document in memory";
    c.save();
    EXPECT_EQ(ReadAll(file), changed);
    EXPECT_TRUE(InfoLines.isEmpty()) << InfoLines.join(u'\n').toStdString();
}

TEST_P(DiagnosticsHolder, RefusesAShortReplyOrOneWithoutADocumentWithAnInformationLine)
{
    const HolderCase& c = GetParam();
    Listener listener;
    c.bind(Path(QStringLiteral("Panel.DIAG")));
    const QByteArray before = c.inMemory();
    // One byte less than the holder accepts, the closest a reply can come to being long enough.
    DispatchPanelUpload(c.kind, c.reply.chopped(1));
    EXPECT_EQ(c.inMemory(), before);
    // One refusal gives one line; the list is compared whole, so an extra line would fail too.
    EXPECT_EQ(InfoLines, QStringList{QString::fromLatin1(c.shortLine)});

    // A file of another kind binds nothing: a later reply is refused and Save writes nothing.
    const QString foreign = Path(QStringLiteral("Foreign.DIAG"));
    ASSERT_TRUE(WriteTextFile(foreign, GetUsersTemplate()));
    // The failed bind also lets go of the earlier file, which is why the full reply below is
    // refused although the holder was bound before.
    EXPECT_THROW(c.bind(foreign), EXmlInterfaceError);
    DispatchPanelUpload(c.kind, c.reply);
    c.save();
    // Save without a document must leave the foreign file byte for byte as it was.
    EXPECT_EQ(ReadAll(foreign), GetUsersTemplate().toLatin1());
    // Listeners are told about refused replies too, with changed set to false.
    EXPECT_EQ(listener.Calls, (std::vector<std::pair<int, bool>>{{c.kind, false}, {c.kind, false}}));
    ASSERT_EQ(InfoLines.size(), 2);
    EXPECT_TRUE(InfoLines[1].startsWith(QStringLiteral("(INFO) "))) << InfoLines[1].toStdString();
    // This refusal has another reason than the first: the reply is long enough, but there is no
    // document to put it in.
    EXPECT_TRUE(InfoLines[1].contains(QStringLiteral("file is open"))) << InfoLines[1].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, DiagnosticsHolder, ::testing::ValuesIn(Holders()),
                         [](const ::testing::TestParamInfo<HolderCase>& info) { return CaseName(info.param.name); });

TEST_F(HoldersFixture, LoopProgressForAnotherLoopIsListedAndChangesNothing)
{
    TLoopProgress& progress = TLoopProgress::Instance();
    progress.SetFilename(Path(QStringLiteral("Panel.DLP")));
    const QByteArray before = progress.Document().OwnerDocument().SaveToData();
    // The reply has its full size, so just the loop number in byte 0 can be the reason to refuse
    // it.
    QByteArray reply(kLoopProgressReplySize, 9);
    reply[0] = 0;
    DispatchPanelUpload(0, reply);
    // 0 and 5 are the nearest values on either side of the loops 1 to 4.
    reply[0] = 5;
    DispatchPanelUpload(0, reply);
    EXPECT_EQ(progress.Document().OwnerDocument().SaveToData(), before);
    EXPECT_EQ(InfoLines, (QStringList{QStringLiteral("(INFO) Loop progress for loop 0 ignored: the panel has loops 1 to 4"),
                                      QStringLiteral("(INFO) Loop progress for loop 5 ignored: the panel has loops 1 to 4")}));
}

TEST_F(HoldersFixture, ClearingLeavesTheRootWithItsLastUpdateSaved)
{
    TMappingError& errors = TMappingError::Create();
    TMessageCounter& counters = TMessageCounter::Create();
    TAnalogStatus& analog = TAnalogStatus::Instance();
    errors.SetFilename(Path(QStringLiteral("Panel.DME")));
    counters.SetFilename(Path(QStringLiteral("Panel.DMC")));
    analog.SetFilename(Path(QStringLiteral("Panel.DAS")));
    // FromStream is called directly, without the dispatcher, and returns true when the reply is
    // kept.
    ASSERT_TRUE(errors.FromStream(QByteArray(kMappingErrorsReplySize, 1)));
    ASSERT_TRUE(counters.FromStream(QByteArray(kMessageCountersReplySize, 1)));
    ASSERT_TRUE(analog.FromStream(QByteArray(kAnalogStatusReplySize, 1)));
    // Taken before clearing, so the file can be shown to keep the time of the last reply and not
    // get a new or empty one.
    const QString stamp = errors.Document().Get_LastUpdate();
    ASSERT_NE(stamp, QStringLiteral("N/A"));

    errors.ClearXML();
    counters.ClearXML();
    analog.ClearXML();
    // The documents are loaded from disk again, which shows that ClearXML saves by itself, with no
    // call to Save.
    EXPECT_EQ(LoadMappingErrors(errors.Filename()).Count(), 0);
    EXPECT_EQ(LoadMappingErrors(errors.Filename()).Get_LastUpdate(), stamp);
    EXPECT_EQ(LoadMessageCounters(counters.Filename()).Count(), 0);
    EXPECT_NE(LoadMessageCounters(counters.Filename()).Get_LastUpdate(), QStringLiteral("N/A"));
    EXPECT_EQ(LoadAnalogStatus(analog.Filename()).Count(), 0);
}

TEST_F(HoldersFixture, TheLookupHoldersMustBeCreatedFirst)
{
    try {
        // Instance doesn't create this holder; it throws until Create has been called, so the test
        // needs a start without either holder.
        TMappingError::Instance();
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Call Create() to instantiate TMappingError");
    }
    try {
        TMessageCounter::Instance();
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Call Create() to instantiate TMessageCounter");
    }
    // Without a holder its kind is not decoded.
    Listener listener;
    // The reply is complete, so the false comes from the absent holder; the listener is notified
    // all the same.
    DispatchPanelUpload(2, QByteArray(kMappingErrorsReplySize, 1));
    EXPECT_EQ(listener.Calls, (std::vector<std::pair<int, bool>>{{2, false}}));
    const TMappingError* created = &TMappingError::Create();
    // Once created, Instance returns that same object.
    EXPECT_EQ(&TMappingError::Instance(), created);
}

TEST_F(HoldersFixture, LookupsNameMappingErrorsAndMessageTypes)
{
    TMappingError& errors = TMappingError::Create();
    errors.SetFilename(Path(QStringLiteral("Panel.DME")));
    QByteArray reply(kMappingErrorsReplySize, 0);
    // Two codes three bytes apart land in the first two entries, and the rest stay zero. Code 18
    // has a description, 24 has none and gives an empty string, and 0 has its own text for no
    // error.
    reply[6] = 18;
    reply[9] = 24;
    ASSERT_TRUE(errors.FromStream(reply));
    EXPECT_EQ(errors.GetMappingErrorDescription(errors.Document().Get_MappingError(0)),
              QStringLiteral("Greater than 125 End of Lines on the Loop."));
    EXPECT_EQ(errors.GetMappingErrorDescription(errors.Document().Get_MappingError(1)), QString());
    EXPECT_EQ(errors.GetMappingErrorDescription(errors.Document().Get_MappingError(2)),
              QStringLiteral("No mapping error was detected."));
    // An element that belongs to no document is accepted and gives an empty string.
    EXPECT_EQ(errors.GetMappingErrorDescription(IXMLMappingErrorType()), QString());

    TMessageCounter& counters = TMessageCounter::Create();
    EXPECT_EQ(counters.MessageName(5), QStringLiteral("Map Device"));
    EXPECT_EQ(counters.MessageName(75), QStringLiteral("LIM Query Signal Status"));
    // 76 has no entry in the lookup, and the answer is an empty name, not an exception.
    EXPECT_EQ(counters.MessageName(76), QString());
}

TEST_F(HoldersFixture, AMissingLookupRaisesAndASecondCreateOpensIt)
{
    const QString lookup = Path(QStringLiteral("MappingErrors_Lookup.XML"));
    // Kept so the same lookup can be put back after it's removed.
    const QByteArray text = ReadAll(lookup);
    ASSERT_TRUE(QFile::remove(lookup));
    EXPECT_THROW(TMappingError::Create(), EXmlFileError);
    // The holder exists even though Create threw: Instance returns it, with a null lookup.
    EXPECT_EQ(TMappingError::Instance().Lookup(), nullptr);
    ASSERT_TRUE(WriteTextFile(lookup, QString::fromLatin1(text)));
    // A further Create on the existing holder tries the lookup again, so a restored file is enough
    // to recover.
    EXPECT_NE(TMappingError::Create().Lookup(), nullptr);
}

} // namespace
