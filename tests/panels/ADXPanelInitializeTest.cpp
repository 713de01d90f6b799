// Initialize on panels opened again: a panel completed before is left on disk as it is, and
// one that still lacks entries is completed and saved through a temporary file as before.

#include "ADXPanelFixture.h"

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
        // Saving is as before: stamped, through a temporary file.
        ASSERT_TRUE(panel->SavePanel());
        EXPECT_NE(StateOf(file).inode, completed.inode);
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

} // namespace
