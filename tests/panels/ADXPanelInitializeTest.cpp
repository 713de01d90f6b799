// Initialize on panels opened again: a panel completed before is left on disk as it is, one
// that still lacks entries is completed and saved through a temporary file as before, and the
// system event and correlation objects made when first asked for are those Initialize found.

#include "ADXPanelFixture.h"

#include "core/PropADXCorrelation.h"
#include "core/PropADXEvent.h"
#include "core/PropADXPanel.h"

#include <QPointer>
#include <QRegularExpression>

#include <sys/stat.h>

using namespace zel;
using namespace zel::test;

namespace {

// What tells a file rewritten through a temporary file and a rename from one left alone.
struct FileState {
    QByteArray bytes;
    ino_t inode = 0;
    bool operator==(const FileState&) const = default;
};

void PrintTo(const FileState& state, std::ostream* os)
{
    *os << state.bytes.size() << " bytes, inode " << state.inode;
}

FileState StateOf(const QString& path)
{
    FileState state;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        state.bytes = file.readAll();
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        state.inode = info.st_ino;
    return state;
}

class ADXPanelReopen : public ADXPanelFiles {};

TEST_F(ADXPanelReopen, CompletedPanelIsNotWrittenAgain)
{
    const QString name = QStringLiteral("Done");
    const QString file = NewPanelFile(name, TPanelType::KvrC);
    const QString ext = Files().GetPanelExtensionFileName(name);
    const FileState newPanel = StateOf(file);
    OpenInitialized(TPanelType::KvrC, file);   // completes and saves the new panel
    ASSERT_NE(StateOf(file).bytes, newPanel.bytes);
    const QStringList files = FolderFiles();

    for (TPanelType type : {TPanelType::KvrC, TPanelType::KvrB}) {
        const FileState completed = StateOf(file);
        const FileState completedExt = StateOf(ext);
        std::unique_ptr<TADXPanel> panel = OpenInitialized(type, file);
        ASSERT_TRUE(panel->Initialized());
        EXPECT_EQ(StateOf(file), completed) << "LastModified, bytes or file replaced";
        EXPECT_EQ(StateOf(ext), completedExt);
        EXPECT_EQ(FolderFiles(), files);
        // A save of the panel, still unchanged, leaves both files as they are.
        ASSERT_TRUE(panel->SavePanel());
        EXPECT_EQ(StateOf(file), completed);
        EXPECT_EQ(StateOf(ext), completedExt);
    }
}

TEST_F(ADXPanelReopen, PanelLackingEntriesIsCompletedAndSaved)
{
    const QString name = QStringLiteral("Half");
    const QString file = NewPanelFile(name, TPanelType::KvrC);
    const QString ext = Files().GetPanelExtensionFileName(name);
    OpenInitialized(TPanelType::KvrC, file);

    // The extension file alone lacks its entries: both files are saved, the panel file stamped.
    ASSERT_TRUE(WriteTextFile(ext, GetADXPanelExtensionTemplate()));
    IXMLADXPanel stamped = LoadADXPanel(file);
    stamped.Set_LastModified(QStringLiteral("1"));
    stamped.OwnerDocument().Save();
    const FileState before = StateOf(file);
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, file);
    EXPECT_EQ(LoadADXPanelExtension(ext).Get_Correlations().Count(), 200);
    EXPECT_EQ(LoadADXPanelExtension(ext).Get_Zones().Count(), 32);
    EXPECT_NE(StateOf(file).inode, before.inode);
    EXPECT_GT(LoadADXPanel(file).Get_LastModified().toDouble(), 40000.0);

    // The panel file lacks a zone: completed again.
    IXMLADXPanel shorter = LoadADXPanel(file);
    shorter.Get_Zones().Delete(31);
    shorter.OwnerDocument().Save();
    OpenInitialized(TPanelType::KvrC, file);
    EXPECT_EQ(LoadADXPanel(file).Get_Zones().Count(), 32);
    EXPECT_EQ(LoadADXPanel(file).Get_Zones().Items(31).Get_Number(), "32");
}

// ---- system event and correlation objects made when first asked for ----

// Every object is what Initialize would have made of the documents it found, whatever happens
// to the documents before the first ask: named and numbered after its entry, one notification
// per event entry, keyed and owned by the panel.
TEST_F(ADXPanelReopen, ObjectsMadeLaterAreThoseOfTheDocumentsAtInitialize)
{
    const QString file = NewPanelFile(QStringLiteral("Late"), TPanelType::KvrC);
    OpenInitialized(TPanelType::KvrC, file);
    const IXMLSystemEvents entries = LoadADXPanel(file).Get_SystemEvents();
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, file);

    // Before the first ask the held document changes and another file is opened.
    IXMLSystemEvents held = panel->XMLADXPanel().Get_SystemEvents();
    held.Items(4).Set_Name(QStringLiteral("Renamed Later"));
    held.Items(1).Get_Events().Add();
    held.Delete(110);
    const QString other = NewPanelFile(QStringLiteral("Other"), TPanelType::KvrA, false);
    ASSERT_TRUE(panel->OpenPanel(other));
    panel->XMLADXPanel().Get_SystemEvents().Delete(0);

    ASSERT_EQ(panel->PropEvents().size(), 111u);
    ASSERT_EQ(entries.Count(), 111);
    for (int i = 1; i <= 111; ++i) {
        IXMLSystemEvent entry = entries.Items(i - 1);
        TPropADXEvent* e = panel->GetPropEvent(i);
        ASSERT_EQ(e, panel->PropEvents()[size_t(i - 1)]);
        EXPECT_EQ(e->EventID, i);
        EXPECT_EQ(e->objectName(), QStringLiteral("Event_") + entry.Get_Name().replace(u' ', u'_'));
        EXPECT_EQ(e->parent(), panel.get());
        ASSERT_EQ(e->Event_Notification_Count(), entry.Get_Events().Count()) << i;
        for (int k = 1; k <= e->Event_Notification_Count(); ++k) {
            EXPECT_EQ(e->GetEventNotification(k)->ParentNum, i);
            EXPECT_EQ(e->GetEventNotification(k)->NotificationNum, k);
        }
    }
    EXPECT_NE(panel->GetPropEvent(5)->objectName(), "Event_Renamed_Later");
    EXPECT_THROW(panel->GetPropEvent(112), std::out_of_range);
    for (int i = 0; i < 200; ++i) {
        TPropADXCorrelation* group = panel->GetCorrelation(i);
        ASSERT_NE(group, nullptr) << i;
        EXPECT_EQ(group->Correlation_Num, i + 1);
        EXPECT_EQ(group->parent(), panel.get());
        ASSERT_EQ(group->Event_Notification_Count(), 1);
        EXPECT_EQ(group->GetEventNotification(1)->ParentNum, i + 1);
        EXPECT_EQ(group->GetEventNotification(1)->NotificationNum, 1);
    }
    EXPECT_EQ(panel->GetCorrelation(200), nullptr);
    EXPECT_EQ(panel->GetCorrelation(-1), nullptr);

    // Made once, freed with the panel.
    QPointer<TPropADXEvent> event = panel->GetPropEvent(1);
    QPointer<TPropADXCorrelation> group = panel->GetCorrelation(0);
    EXPECT_EQ(panel->GetPropEvent(1), event.data());
    EXPECT_EQ(panel->GetCorrelation(0), group.data());
    panel.reset();
    EXPECT_TRUE(event.isNull());
    EXPECT_TRUE(group.isNull());
}

// The update flag that EnableUpdate sets on the first 45 system events reaches events made
// after it; a flag set before Initialize does not, as the events did not exist then.
TEST_F(ADXPanelReopen, UpdateFlagReachesEventsMadeLater)
{
    const QString file = NewPanelFile(QStringLiteral("Flag"), TPanelType::KvrC);
    auto flags = [](TADXPanel& panel) {
        std::vector<bool> on;
        for (TPropADXEvent* e : panel.PropEvents())
            on.push_back(e->EnableUpdate());
        return on;
    };
    std::vector<bool> firstOff(111, true);
    std::fill(firstOff.begin(), firstOff.begin() + 45, false);

    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, file);
    panel->EnableUpdate(false);
    EXPECT_EQ(flags(*panel), firstOff);
    panel->EnableUpdate(true);
    EXPECT_EQ(flags(*panel), std::vector<bool>(111, true));

    std::unique_ptr<TADXPanel> again = OpenInitialized(TPanelType::KvrC, file);
    again->EnableUpdate(false);
    again->EnableUpdate(true);
    again->EnableUpdate(false);
    EXPECT_EQ(flags(*again), firstOff);

    std::unique_ptr<TADXPanel> early(NewADXPanel(TPanelType::KvrC));
    early->EnableUpdate(false);
    ASSERT_TRUE(early->OpenPanel(file));
    early->Initialize();
    EXPECT_EQ(flags(*early), std::vector<bool>(111, true));
}

// Whether the objects were ever made changes nothing in the saved files; a step over every
// group (the in-suite silence switched off) reaches groups never asked for before.
TEST_F(ADXPanelReopen, MakingTheObjectsChangesNoFile)
{
    const QString name = QStringLiteral("Same");
    const QString file = NewPanelFile(name, TPanelType::KvrC);
    const QString ext = Files().GetPanelExtensionFileName(name);
    auto savedWith = [&](bool ask) {
        std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, file);
        if (ask) {
            panel->PropEvents();
            panel->GetCorrelation(0);
        }
        EXPECT_TRUE(panel->SavePanelAs(Folder + QStringLiteral("Copy.XML")));
        // The save stamp aside.
        static const QRegularExpression stamp(QStringLiteral("LastModified=\"[^\"]*\""));
        return QString::fromLatin1(ReadAll(Folder + QStringLiteral("Copy.XML"))).remove(stamp)
            + QString::fromLatin1(ReadAll(Folder + QStringLiteral("Copy.EXT")));
    };
    const QString untouched = savedWith(false);
    EXPECT_TRUE(savedWith(true) == untouched);

    {
        IXMLADXPanel doc = LoadADXPanel(file);
        for (int i : {0, 99, 198, 199})
            doc.Get_Correlations().Items(i).Set_InSuiteSignalSilence(QStringLiteral("True"));
        doc.OwnerDocument().Save();
    }
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, file);
    panel->PropPanel()->SetIn_Suite_Auto_Signal_Silence_Timer(TADXInSuiteAutoSignalSilenceTimer::isssOff);
    IXMLCorrelations groups = panel->XMLADXPanel().Get_Correlations();
    for (int i : {0, 99, 198})
        EXPECT_EQ(groups.Items(i).Get_InSuiteSignalSilence(), "False") << i;
    EXPECT_EQ(groups.Items(199).Get_InSuiteSignalSilence(), "True");   // beyond the mask width
}

} // namespace
