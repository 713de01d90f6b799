// Seeding of the built-in documents into the program folder: every document of each channel,
// renewal of a stale file with the program's modification time, newer files kept, letter case,
// and the users file written only when missing.

#include "XmlTestFiles.h"

#include "core/ADXFiles.h"
#include "core/EnumNames.h"
#include "schemas/DocumentSeeding.h"
#include "schemas/SmallDocumentTemplates.h"

#include <QDateTime>
#include <QLocale>

using namespace zel;
using namespace zel::test;

namespace {

// Kept in the order the program seeds them, because the first test compares names in sequence as
// well as by content of the folder.
const QStringList kTransformFiles = {
    "ConvPanel.xtr", "VoxPanel.xtr",    "History.xtr",    "PanelStatus.xtr",     "Project.xtr",
    "User.xtr",      "WalkTest.xtr",    "Activity.xtr",   "Device.xtr",          "HistoryADX.xtr",
    "WalkTestADX.xtr", "DeviceStatusADX.xtr", "SensitivityADX.xtr", "ADXPanel.xtr", "ProjectValidationADX.xtr"};

// Expected after the transform files, and on addressable channels alone. The order counts here
// too.
const QStringList kLookupFiles = {
    "tblModels.XML", "tblModelsFerrow.XML", "tblDeviceTypes.XML", "tblDeviceTypeLists.XML",
    "tblModelAddress.XML", "tblModelProperties.XML", "tblPropertyLists.XML", "tblPropertyTypes.XML",
    "tblPropertyValues.XML", "DeviceStateBits_Lookup.XML", "DeviceStateBits_4Loop_Lookup.XML",
    "InternalSensorTroubleBits_Lookup.XML", "InternalModuleTroubleBits_Lookup.XML", "LoopStatus_Lookup.XML",
    "LoopStatus_4Loop_Lookup.XML", "MappingErrors_Lookup.XML", "MessageCounters_Lookup.XML",
    "SystemStatus_Lookup.XML", "InternatlPoints.XML", "DeviceStateBits_Lookup_FromXML.XTR",
    "DeviceStateBits_4Loop_Lookup_FromXML.XTR", "InternalSensorTroubleBits_Lookup_FromXML.XTR",
    "InternalModuleTroubleBits_Lookup_FromXML.XTR", "DeviceStatus_FromXML.XTR", "DeviceStatus_ToXML.XTR",
    "LoopStatus_History_FromXML.XTR", "LoopStatus_History_ToXML.XTR", "LoopStatus_Lookup_FromXML.XTR",
    "LoopStatus_4Loop_Lookup_FromXML.XTR", "MappingErrors_Lookup_FromXML.XTR",
    "MessageCounters_Lookup_FromXML.XTR", "SystemStatus_Lookup_FromXML.XTR"};

// ReadWrite gives the open handle that setFileTime needs without truncating the content. A failed
// ASSERT leaves this helper but not the calling test, which goes on.
void SetModified(const QString& path, const QDateTime& time)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

// The file-name object on the sandbox's program folder.
class Seeding : public XmlFiles {
protected:
    void SetUp() override
    {
        // The file-name object is shared by the whole process, so any earlier one is released
        // before a new one is created for this test.
        TADXFiles::Free();
        TADXFiles::Create(std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        ExeStamp = ExecutableStamp();
        // A stamp of 0 stands for an unknown executable time, with which existing files are not
        // renewed for their age, so the tests on stale files would prove nothing.
        ASSERT_NE(ExeStamp, 0u);
    }
    void TearDown() override { TADXFiles::Free(); }

    // The start-up steps of a channel, as the main window runs them.
    void SeedChannel(TChannel channel)
    {
        SeedTransformFiles();
        // Lookup files follow the transform files, matching the order of ChannelSeedDocuments.
        if (IsAddressableChannel(channel))
            SeedLookupFiles();
    }

    // Looks the text up in the list of one channel, which is enough because the names asked for
    // are transform files and every channel seeds those. The comparison is case-sensitive, and an
    // unknown name throws so that a typing error fails the test.
    TBuiltinDocument DocumentNamed(const char* name)
    {
        for (const TBuiltinDocument& d : ChannelSeedDocuments(TChannel::ADX_KVR))
            if (qstrcmp(d.FileName, name) == 0)
                return d;
        throw std::runtime_error(name);
    }

    TFileStamp ExeStamp = 0;
};

TEST_F(Seeding, WritesEveryBuiltInDocumentOfTheChannel)
{
    for (TChannel channel : {TChannel::Pelk, TChannel::KVR, TChannel::Qor, TChannel::ADX_Qor, TChannel::ADX_KVR,
                             TChannel::ADX_Wyd, TChannel::ADX_Sarn}) {
        SCOPED_TRACE(EnumToStr(channel).toStdString());
        // Empties the folder between channels. Files left from the previous round already carry
        // the executable's stamp and would be kept, so they would hide a document that this
        // channel fails to write.
        for (const QString& name : Entries())
            ASSERT_TRUE(QFile::remove(PathOf(name)));
        SeedChannel(channel);

        QStringList expected = kTransformFiles;
        if (IsAddressableChannel(channel))
            expected += kLookupFiles;
        QStringList names;
        for (const TBuiltinDocument& d : ChannelSeedDocuments(channel))
            names << QString::fromLatin1(d.FileName);
        EXPECT_EQ(names, expected); // in the order they are written

        QStringList onDisk = Entries();
        // A folder listing has its own order, so sorted copies are compared; the seeding order was
        // checked just above.
        QStringList sorted = expected;
        onDisk.sort();
        sorted.sort();
        EXPECT_EQ(onDisk, sorted);
        for (const TBuiltinDocument& d : ChannelSeedDocuments(channel)) {
            EXPECT_EQ(Read(QString::fromLatin1(d.FileName)), d.Text().toLatin1()) << d.FileName;
            // Taking the executable's stamp is what makes the next start leave the file alone, as
            // equal stamps need no rewrite.
            EXPECT_EQ(FileStampOf(PathOf(QString::fromLatin1(d.FileName))), ExeStamp) << d.FileName;
        }
    }
    // The loop asks the same function as the seeding does, so it would not notice a wrong answer.
    // These two lines fix one channel of each sort.
    EXPECT_FALSE(IsAddressableChannel(TChannel::Qor));
    EXPECT_TRUE(IsAddressableChannel(TChannel::ADX_Sarn));
}

TEST_F(Seeding, RewritesAStaleFileAndKeepsANewerOne)
{
    // Taken back from the stamp and not from the executable file, so it has no odd second or
    // fraction. A file set to exactly this time gets the same stamp again, which the "same age"
    // case relies on.
    const QDateTime exeTime = DateTimeFromFileStamp(ExeStamp);
    Write("Project.xtr", "old installation");
    SetModified(PathOf("Project.xtr"), exeTime.addDays(-30));
    Write("User.xtr", "edited by the user");
    SetModified(PathOf("User.xtr"), exeTime.addSecs(3600));
    Write("tblModels.XML", "same age");
    SetModified(PathOf("tblModels.XML"), exeTime);
    Write("History.xtr", "unreadable time");
    // Stamps begin in 1980, so this time becomes the stamp 0, which counts as invalid and leads to
    // a rewrite.
    SetModified(PathOf("History.xtr"), QDateTime(QDate(1975, 1, 1), QTime(0, 0))); // before any stamp

    SeedChannel(TChannel::ADX_Qor);
    EXPECT_EQ(Read("Project.xtr"), DocumentNamed("Project.xtr").Text().toLatin1());
    EXPECT_EQ(FileStampOf(PathOf("Project.xtr")), ExeStamp);
    EXPECT_EQ(Read("User.xtr"), "edited by the user");
    EXPECT_EQ(Read("tblModels.XML"), "same age");
    EXPECT_EQ(Read("History.xtr"), DocumentNamed("History.xtr").Text().toLatin1());

    // A second start changes nothing.
    const QDateTime written = QFileInfo(PathOf("Project.xtr")).lastModified();
    // Changes the content but puts the old time back afterwards, since writing would have renewed
    // it. That the "x" survives shows that time decides, not a comparison of texts.
    Write("Project.xtr", DocumentNamed("Project.xtr").Text().toLatin1() + "x");
    SetModified(PathOf("Project.xtr"), written);
    SeedChannel(TChannel::ADX_Qor);
    EXPECT_TRUE(Read("Project.xtr").endsWith("x"));
}

TEST_F(Seeding, AFileNamedInOtherLetterCaseIsThatFile)
{
    // One stale and one newer file, so both outcomes are tried under a foreign spelling.
    Write("convpanel.XTR", "old");
    SetModified(PathOf("convpanel.XTR"), DateTimeFromFileStamp(ExeStamp).addDays(-1));
    Write("INTERNATLPOINTS.xml", "newer");
    SetModified(PathOf("INTERNATLPOINTS.xml"), DateTimeFromFileStamp(ExeStamp).addDays(1));
    SeedChannel(TChannel::ADX_Wyd);
    // On a case-sensitive file system a second file in the program's own spelling would appear
    // here if the existing one had not been recognised.
    EXPECT_FALSE(Entries().contains("ConvPanel.xtr"));
    EXPECT_FALSE(Entries().contains("InternatlPoints.XML"));
    EXPECT_EQ(Read("convpanel.XTR"), DocumentNamed("ConvPanel.xtr").Text().toLatin1());
    EXPECT_EQ(Read("INTERNATLPOINTS.xml"), "newer");
}

TEST_F(Seeding, UsersFileOnlyWhenMissing)
{
    SeedUsersFile();
    EXPECT_EQ(Read("Users.XML"), GetUsersTemplate().toLatin1());
    // An empty file counts as present. Unlike the seeded documents, the users file is not compared
    // with the executable's time, so its content stays whatever its age.
    Write("Users.XML", "");
    SeedUsersFile();
    EXPECT_EQ(Read("Users.XML"), "");
}

} // namespace
