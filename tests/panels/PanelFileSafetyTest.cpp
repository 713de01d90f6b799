// A panel's files never lose work: renames move the whole file set or nothing, and a value that
// its document refused is reported once while the rest of the panel still saves.

#include "ADXPanelFixture.h"
#include "ConvPanelFixture.h"
#include "core/PropAccount.h"
#include "core/PropADXZone.h"
#include "panels/ADXPanel.h"
#include "core/StringCipher.h"
#include "panels/PanelSaveStamp.h"
#include "schemas/XmlDocument.h"
#include "schemas/XmlError.h"

#include <QFile>
#include <QTemporaryDir>

namespace zel::test {
namespace {

// ---- a save that fails ----

// A save that cannot be written leaves the document as it was before it began: its stamp, and
// whether it holds anything unsaved, with or without a stamp in the file.
TEST(PanelSaveStampTest, AFailedSaveLeavesTheDocumentAsItWas)
{
    const struct {
        const char* Name;
        QByteArray Data;
    } cases[] = {{"stamped", "<Panel LastModified=\"40000\" Name=\"A\"/>"}, {"no stamp", "<Panel Name=\"A\"/>"}};
    for (const auto& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("p.xml"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.Data);
        out.close();
        std::shared_ptr<TXMLDocument> doc = TXMLDocument::Load(file);
        const TXMLNode root(doc, doc->DocumentElement());
        QString error;
        EXPECT_FALSE(StampAndSavePanelDocument(root, folder.filePath(QStringLiteral("none/p.xml")), error)) << c.Name;
        EXPECT_FALSE(error.isEmpty()) << c.Name;
        EXPECT_EQ(root.Node().attribute("LastModified").value(), std::string(c.Data.contains("40000") ? "40000" : ""))
            << c.Name;
        EXPECT_FALSE(doc->Modified()) << c.Name;
        EXPECT_FALSE(doc->HasUnsavedChanges()) << c.Name << ": the stamp that was not written is no change";
    }
}

// ---- renames of the conventional and Vox families ----

struct ConvFamilyCase {
    const char* label;
    TPanelType type;
};

class ConvFamilyRename : public ConvPanelFiles, public ::testing::WithParamInterface<ConvFamilyCase> {};

TEST_P(ConvFamilyRename, AStrayFileOfTheNewNameRefusesTheWholeMove)
{
    const QString file = NewPanelFile(QStringLiteral("Old"), GetParam().type);
    ASSERT_TRUE(WriteTextFile(Folder + QStringLiteral("Old.HST"), QStringLiteral("old history")));
    ASSERT_TRUE(WriteTextFile(Folder + QStringLiteral("New.HST"), QStringLiteral("stray")));
    auto panel = Open(GetParam().type, file);
    panel->SetPanelName(QStringLiteral("Old"));
    ASSERT_TRUE(panel->SavePanel());
    const QByteArray document = ReadAll(file);

    EXPECT_FALSE(panel->RenamePanel(QStringLiteral("Old"), QStringLiteral("New")));
    EXPECT_EQ(Errors, QStringList({"Panel name must be unique"}));
    EXPECT_EQ(FolderFiles(), QStringList({"New.HST", "Old.HST", "Old.XML"}));
    EXPECT_EQ(ReadAll(Folder + QStringLiteral("New.HST")), "stray");
    EXPECT_EQ(ReadAll(Folder + QStringLiteral("Old.HST")), "old history");
    EXPECT_TRUE(ReadAll(file) == document) << "the panel document is not saved either";
    EXPECT_EQ(panel->PanelName(), "Old");
}

TEST_P(ConvFamilyRename, AChangeOfLetterCaseOnlyIsAllowed)
{
    const QString file = NewPanelFile(QStringLiteral("Old"), GetParam().type);
    ASSERT_TRUE(WriteTextFile(Folder + QStringLiteral("Old.STA"), QStringLiteral("s")));
    auto panel = Open(GetParam().type, file);
    ASSERT_TRUE(panel->RenamePanel(QStringLiteral("Old"), QStringLiteral("OLD"))) << panel->GetLastError().toStdString();
    EXPECT_EQ(FolderFiles(), QStringList({"OLD.STA", "OLD.XML"}));
    EXPECT_EQ(panel->PanelName(), "OLD");
    EXPECT_TRUE(Errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Families, ConvFamilyRename,
                         ::testing::Values(ConvFamilyCase{"TorA", TPanelType::TorA},
                                           ConvFamilyCase{"VoxB", TPanelType::VoxB}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ADXPanelFiles, AddressableRenameAllowsAChangeOfLetterCaseOnly)
{
    const QString file = NewPanelFile(QStringLiteral("Old"), TPanelType::KvrC);
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, file);
    ASSERT_TRUE(panel->RenamePanel(QStringLiteral("Old"), QStringLiteral("old")));
    EXPECT_EQ(FolderFiles(), QStringList({"old.EXT", "old.XML"}));
    EXPECT_EQ(panel->GetPanelName(), "old");
}

// ---- values the document refused ----

TEST_F(ConvPanelFiles, AValueTheDocumentRefusedIsReportedOnceAndTheOtherEditsAreSaved)
{
    const QString file = NewPanelFile(QStringLiteral("Short"), TPanelType::TorA);
    {
        // A file whose accounts list holds one item.
        IXMLConvPanel root = LoadConvPanel(file);
        root.Get_Dialer().Get_Accounts().Delete(1);
        root.OwnerDocument().Save();
    }
    auto panel = Open<TConvPanel>(TPanelType::TorA, file);

    panel->PropAccount(2)->SetAccount_ID(QStringLiteral("1234")); // raises nothing
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("Account_ID"))) << Errors[0].toStdString();
    EXPECT_TRUE(panel->PropAccount(2)->StoreError().contains(QStringLiteral("Account_ID")));

    // The value the document takes reaches the file, at every save and under another name.
    panel->PropAccount(1)->SetAccount_ID(QStringLiteral("4321"));
    ASSERT_TRUE(panel->SavePanel()) << panel->GetLastError().toStdString();
    EXPECT_TRUE(ReadAll(file).contains("AccountCode=\"4321\"")) << ReadAll(file).toStdString();
    EXPECT_FALSE(ReadAll(file).contains("1234"));
    ASSERT_TRUE(panel->SavePanelAs(Folder + QStringLiteral("Copy.XML")));
    EXPECT_TRUE(ReadAll(Folder + QStringLiteral("Copy.XML")).contains("4321"));
    EXPECT_EQ(Errors.size(), 1) << "the refusal was told once, not at every save";
}

TEST_F(ADXPanelFiles, AValueTheDocumentRefusedIsReportedOnceAndTheOtherEditsAreSaved)
{
    const QString file = NewPanelFile(QStringLiteral("Cut"), TPanelType::KvrC);
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, file);
    QStringList shown;
    panel->OnShowError = [&](QObject*, const QString& text) { shown << text; };
    TPropADXZone* zone = panel->GetPropZone(1);
    ASSERT_NE(zone, nullptr);
    IXMLZones zones = panel->XMLADXPanel().Get_Zones();
    const int count = zones.Count();
    for (int i = count - 1; i >= 0; --i)
        zones.Delete(i); // the document no longer has its zones

    zone->SetMessage_Line_1(QStringLiteral("Lobby"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Message_Line_1"))) << shown[0].toStdString();
    EXPECT_EQ(panel->UnstoredValueText(), shown[0]);

    panel->PropBanner()->SetLine_1(QStringLiteral("North wing"));
    ASSERT_TRUE(panel->SavePanel()) << panel->GetLastError().toStdString();
    EXPECT_TRUE(ReadAll(file).contains("North wing"));
    EXPECT_FALSE(ReadAll(file).contains("Lobby"));
    EXPECT_EQ(shown.size(), 1) << "the refusal was told once, not at every save";
}

// ---- a signal with a file changed on disk ----

// Nobody is there to answer at a signal: the panel's files are saved each on its own, and the
// one another program changed on disk stays as it is, what the panel holds for it written
// beside it. The panel still holds that unsaved: a save asks again, it writes over nothing.
TEST_F(ADXPanelFiles, AtASignalEachFileIsSavedOnItsOwnAndOneChangedOnDiskIsKeptBesideIt)
{
    for (const bool extChanged : {false, true}) {
        SCOPED_TRACE(extChanged ? "EXT changed" : "XML changed");
        const QString name = extChanged ? QStringLiteral("ExtChanged") : QStringLiteral("XmlChanged");
        const QString xml = NewPanelFile(name, TPanelType::KvrB);
        const QString ext = Files().GetPanelExtensionFileName(name);
        std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrB, xml);
        panel->PropBanner()->SetLine_2(QStringLiteral("TypedBanner")); // held in the .XML
        panel->GetPropZone(1)->SetZoneName(QStringLiteral("TypedZone")); // held in the .EXT
        const QString changed = extChanged ? ext : xml;
        const QString other = extChanged ? xml : ext;
        const QByteArray theirs = ReadAll(changed) + "<!--HANDEDIT-->";
        ASSERT_TRUE(WriteTextFile(changed, QString::fromLatin1(theirs)));

        QList<TKeptBeside> kept;
        ASSERT_TRUE(panel->SaveKeepingChangesOnDisk(kept)) << panel->GetLastError().toStdString();

        EXPECT_EQ(ReadAll(changed), theirs);
        EXPECT_TRUE(ReadAll(other).contains(extChanged ? "TypedBanner" : "TypedZone"));
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept[0].File, changed);
        EXPECT_TRUE(kept[0].Beside.startsWith(changed + QStringLiteral(".unsaved-"))) << kept[0].Beside.toStdString();
        const QByteArray beside = ReadAll(kept[0].Beside);
        EXPECT_TRUE(beside.contains(extChanged ? "TypedZone" : "TypedBanner"));
        EXPECT_FALSE(beside.contains("HANDEDIT"));
        EXPECT_TRUE(panel->HasUnsavedChanges()) << "the file changed on disk was not saved";
        EXPECT_EQ(panel->FilesChangedOnDisk(), QStringList{changed});
        EXPECT_FALSE(panel->SavePanel());
        EXPECT_EQ(ReadAll(changed), theirs);
    }
}

// ---- the cipher never stores a secret as empty text ----

TEST(StringCipherFailure, EncipheringRaisesWhenNoRandomBytesCanBeHad)
{
    const TStringCipher cipher(QStringLiteral("phrase"), [](QByteArray&) { return false; });
    EXPECT_THROW(cipher.Encrypt(QStringLiteral("1234")), std::runtime_error);
    EXPECT_EQ(cipher.Encrypt(QString()), QString()) << "empty text stays empty";
}

} // namespace
} // namespace zel::test
