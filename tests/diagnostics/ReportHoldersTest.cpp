// The report data objects: the document bound once from the first file, an upload's Clear,
// pages and Save, the files written after every page, and replies or files that must change
// nothing.

#include "TestSandbox.h"
#include "diagnostics/ReportRecordBytes.h"
#include "diagnostics/ReportsDeviceStatus.h"
#include "diagnostics/ReportsHistory.h"
#include "diagnostics/ReportsSensitivity.h"
#include "diagnostics/UploadDispatch.h"
#include "schemas/XmlError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// A file that cannot be opened reads as empty bytes, so comparing it with expected text fails
// without an error path here.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// n copies of a record whose messages are "Page p record i".
template <class RecordBytes> QList<QByteArray> Records(int p, int n, RecordBytes record)
{
    // The record is passed by value, so one prototype supplies the other fields for the whole page
    // and the caller's copy stays untouched; Records(1, 3, ...) ends with "Page 1 record 2".
    QList<QByteArray> records;
    for (int i = 0; i < n; ++i) {
        record.message = QStringLiteral("Page %1 record %2").arg(p).arg(i).toLatin1();
        records << record.Bytes();
    }
    return records;
}

// Per holder: a page with n records, the root tag, and whether the file is written after
// every page.
struct HistoryKind {
    using Holder = TReports_History;
    static constexpr const char* Root = "History";
    static constexpr bool kWritesEachPage = false;
    // A history page has no header: three records make 3 * 79 = 237 bytes, where the other two
    // kinds put ReportPage's 3 bytes in front.
    static QByteArray Page(int p, int n) { return Concat(Records(p, n, THistoryRecordBytes{})); }
};
struct DeviceStatusKind {
    using Holder = TReports_DeviceStatus;
    static constexpr const char* Root = "Status";
    static constexpr bool kWritesEachPage = true;
    // One state bit is set because the decoder writes a Record per state bit, not per device; with
    // the default mask of 0 a page would add nothing and the counts below would not equal n.
    static QByteArray Page(int p, int n) { return ReportPage(Records(p, n, TDeviceStatusRecordBytes{.mask = 1u << 27})); }
};
struct SensitivityKind {
    using Holder = TReports_Sensitivity;
    static constexpr const char* Root = "Sensitivity";
    static constexpr bool kWritesEachPage = true;
    static QByteArray Page(int p, int n) { return ReportPage(Records(p, n, TSensitivityRecordBytes{})); }
};

// GoogleTest builds a new fixture for each test, so each starts with a new holder and an empty
// directory. The holder is declared after dir and is therefore destroyed before the directory is
// removed.
template <class Kind> class ReportHolder : public ::testing::Test {
protected:
    QTemporaryDir dir;
    typename Kind::Holder holder;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The messages of the Records a file holds, trimmed.
    QStringList MessagesIn(const QString& path) const
    {
        // Loading from disk, not asking the holder, lets the tests tell saved records from those
        // still in memory.
        const std::shared_ptr<TXMLDocument> doc = TXMLDocument::Load(path);
        const pugi::xml_node root = doc->DocumentElement();
        QStringList messages;
        for (pugi::xml_node r = root.child("Record"); r; r = r.next_sibling("Record"))
            messages << QString::fromLatin1(r.attribute("Message").value()).trimmed();
        return messages;
    }
};

class KindNames {
public:
    template <class T> static std::string GetName(int)
    {
        // The last branch also catches a type not tested for, so a new entry in Kinds needs its
        // own name here or it would be listed as "Sensitivity".
        return std::is_same_v<T, HistoryKind> ? "History" : std::is_same_v<T, DeviceStatusKind> ? "DeviceStatus" : "Sensitivity";
    }
};
using Kinds = ::testing::Types<HistoryKind, DeviceStatusKind, SensitivityKind>;
TYPED_TEST_SUITE(ReportHolder, Kinds, KindNames);

TYPED_TEST(ReportHolder, AMissingFileStartsAsTheEmptyDocument)
{
    const QString path = this->Path("Lobby.rep");
    this->holder.SetFilename(path);
    ASSERT_TRUE(this->holder.IsBound());
    EXPECT_EQ(ReadFile(path).trimmed(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<") +
                                            TypeParam::Root + ">\r\n</" + TypeParam::Root + ">");
    EXPECT_EQ(this->holder.Filename(), path);
}

TYPED_TEST(ReportHolder, SaveKeepsOnlyTheLastUploadAndEmptiesTheMemory)
{
    const QString path = this->Path("Lobby.rep");
    this->holder.SetFilename(path);
    this->holder.Clear();
    EXPECT_TRUE(this->holder.FromStream(TypeParam::Page(1, 3)));
    EXPECT_TRUE(this->holder.FromStream(TypeParam::Page(2, 1)));
    this->holder.Save();
    EXPECT_EQ(this->MessagesIn(path), QStringList({"Page 1 record 0", "Page 1 record 1", "Page 1 record 2", "Page 2 record 0"}));
    EXPECT_EQ(this->holder.Document().Count(), 0);

    // No Clear comes between: Save has already emptied the document, so page 3 replaces the
    // earlier four records in the file.
    EXPECT_TRUE(this->holder.FromStream(TypeParam::Page(3, 1)));
    this->holder.Save();
    EXPECT_EQ(this->MessagesIn(path), QStringList({"Page 3 record 0"}));
}

TYPED_TEST(ReportHolder, TheFileIsWrittenAfterEveryPageOnlyWherePagesAreSaved)
{
    const QString path = this->Path("Lobby.rep");
    this->holder.SetFilename(path);
    this->holder.Clear();
    this->holder.FromStream(TypeParam::Page(1, 2));
    // Where pages are not saved the file still loads, because SetFilename has already written the
    // empty root, and the list is empty.
    const QStringList expected = TypeParam::kWritesEachPage ? QStringList({"Page 1 record 0", "Page 1 record 1"}) : QStringList();
    EXPECT_EQ(this->MessagesIn(path), expected);
}

TYPED_TEST(ReportHolder, TheDocumentIsBoundOnceAndALaterFileOnlyMovesTheSave)
{
    const QString first = this->Path("First.rep");
    const QString second = this->Path("Second.rep");
    this->holder.SetFilename(first);
    this->holder.FromStream(TypeParam::Page(1, 1));
    // This handle is kept to compare node identity, which a document rebuilt with equal content
    // would fail.
    const auto bound = this->holder.Document();
    this->holder.SetFilename(second);
    EXPECT_EQ(this->holder.Document().Node(), bound.Node());
    this->holder.Save();
    EXPECT_EQ(this->MessagesIn(second), QStringList({"Page 1 record 0"}));
}

TYPED_TEST(ReportHolder, AFailedWriteKeepsTheRecordsForTheNextSave)
{
    const QString good = this->Path("Lobby.rep");
    this->holder.SetFilename(good);
    this->holder.FromStream(TypeParam::Page(1, 1));
    // The folder does not exist, so nothing can be written there. The new name is taken all the
    // same, as the failing writes below show, and the bound document stays.
    EXPECT_THROW(this->holder.SetFilename(this->Path("missing/Lobby.rep")), EXmlFileError);
    if (TypeParam::kWritesEachPage) {
        // The page is already in memory when its write throws, so the exception does not mean its
        // record was refused; the count of 2 below relies on this.
        EXPECT_THROW(this->holder.FromStream(TypeParam::Page(2, 1)), EXmlFileError);
    } else {
        EXPECT_TRUE(this->holder.FromStream(TypeParam::Page(2, 1)));
    }
    EXPECT_THROW(this->holder.Save(), EXmlFileError);
    EXPECT_EQ(this->holder.Document().Count(), 2);
    this->holder.SetFilename(good);
    this->holder.Save();
    EXPECT_EQ(this->MessagesIn(good), QStringList({"Page 1 record 0", "Page 2 record 0"}));
}

TYPED_TEST(ReportHolder, ADamagedFileIsReportedAndLeftAsItWas)
{
    const QString path = this->Path("Damaged.rep");
    const QByteArray damaged("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Rec");
    {
        // The inner scope closes the file, and so flushes it, before SetFilename reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    EXPECT_THROW(this->holder.SetFilename(path), EXmlFileError);
    EXPECT_FALSE(this->holder.IsBound());
    // While unbound, the holder refuses pages, and Clear and Save leave the file alone; the byte
    // comparison would show even a rewritten empty document.
    EXPECT_FALSE(this->holder.FromStream(TypeParam::Page(1, 1)));
    this->holder.Clear();
    this->holder.Save();
    EXPECT_EQ(ReadFile(path), damaged);
    // A good file given later binds.
    this->holder.SetFilename(this->Path("Good.rep"));
    EXPECT_TRUE(this->holder.IsBound());
}

TYPED_TEST(ReportHolder, AReplyWithoutAWholeRecordChangesNothing)
{
    const QString path = this->Path("Lobby.rep");
    this->holder.SetFilename(path);
    this->holder.FromStream(TypeParam::Page(1, 1));
    const QByteArray before = ReadFile(path);
    // The replies are no bytes, two bytes (less than the 3-byte header), and a page one byte
    // short: 78 of 79 for history, 62 of 63 for device status, 60 of 61 for sensitivity.
    for (const QByteArray& reply : {QByteArray(), QByteArray(2, '\x01'), TypeParam::Page(2, 1).chopped(1)}) {
        SCOPED_TRACE(reply.size());
        EXPECT_FALSE(this->holder.FromStream(reply));
        EXPECT_EQ(this->holder.Document().Count(), 1);
        EXPECT_EQ(ReadFile(path), before);
    }
}

} // namespace

namespace {

// The report command's part: the process-wide objects take their pages from the dispatcher.
TEST(ReportHolderInstances, TakeTheirPagesFromTheDispatcherByKind)
{
    QTemporaryDir dir;
    TReports_History& history = TReports_History::HistoryInstance();
    TReports_History& walkTest = TReports_History::WalkTestInstance();
    ASSERT_NE(&history, &walkTest);
    history.SetFilename(dir.filePath("Lobby.HST"));
    walkTest.SetFilename(dir.filePath("Lobby.WAT"));
    TReports_DeviceStatus::Instance().SetFilename(dir.filePath("Lobby.ADS"));
    TReports_Sensitivity::Instance().SetFilename(dir.filePath("Lobby.SEN"));
    // These objects outlive the test, so Clear drops any records left from earlier use before the
    // counts are taken.
    for (auto* holder : {&history, &walkTest})
        holder->Clear();
    TReports_DeviceStatus::Instance().Clear();
    TReports_Sensitivity::Instance().Clear();

    // Kinds 7 and 8 carry the same record layout, so only the kind separates history from walk
    // test. The record counts 3, 1, 4 and 2 all differ, so a page sent to the wrong holder shows
    // up.
    DispatchPanelUpload(7, HistoryKind::Page(1, 3));
    DispatchPanelUpload(8, HistoryKind::Page(2, 1));
    DispatchPanelUpload(9, SensitivityKind::Page(3, 4));
    DispatchPanelUpload(10, DeviceStatusKind::Page(4, 2));
    EXPECT_EQ(history.Document().Count(), 3);
    EXPECT_EQ(walkTest.Document().Count(), 1);
    EXPECT_EQ(TReports_Sensitivity::Instance().Document().Count(), 4);
    EXPECT_EQ(TReports_DeviceStatus::Instance().Document().Count(), 2);
    for (auto* holder : {&history, &walkTest})
        holder->Save();
    TReports_DeviceStatus::Instance().Save();
    TReports_Sensitivity::Instance().Save();
}

} // namespace
