// A panel's files never lose work: renames move the whole file set or nothing, and a value that
// its document refused is reported and keeps every later save from claiming success.

#include "ADXPanelFixture.h"
#include "ConvPanelFixture.h"
#include "core/PropAccount.h"
#include "core/PropADXZone.h"
#include "panels/ADXPanel.h"
#include "core/StringCipher.h"
#include "schemas/XmlError.h"

namespace zel::test {
namespace {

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

TEST_F(ConvPanelFiles, AValueTheDocumentRefusedMakesTheSaveFailUntilItIsStored)
{
    const QString file = NewPanelFile(QStringLiteral("Short"), TPanelType::TorA);
    {
        // A file whose accounts list holds one item.
        IXMLConvPanel root = LoadConvPanel(file);
        root.Get_Dialer().Get_Accounts().Delete(1);
        root.OwnerDocument().Save();
    }
    auto panel = Open<TConvPanel>(TPanelType::TorA, file);
    const QByteArray before = ReadAll(file);

    panel->PropAccount(2)->SetAccount_ID(QStringLiteral("1234")); // raises nothing
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("Account_ID"))) << Errors[0].toStdString();
    EXPECT_TRUE(panel->PropAccount(2)->StoreError().contains(QStringLiteral("Account_ID")));
    EXPECT_FALSE(panel->SavePanel());
    EXPECT_EQ(panel->GetLastError(), Errors[0]);
    EXPECT_FALSE(panel->SavePanelAs(Folder + QStringLiteral("Copy.XML")));
    EXPECT_TRUE(ReadAll(file) == before);

    // A value the document takes changes nothing about the one it refused.
    panel->PropAccount(1)->SetAccount_ID(QStringLiteral("4321"));
    EXPECT_FALSE(panel->SavePanel());

    // Reloaded: the refused value is gone with the objects' state, and saves work again.
    ASSERT_TRUE(panel->OpenPanel(file));
    EXPECT_TRUE(panel->SavePanel()) << panel->GetLastError().toStdString();
}

TEST_F(ADXPanelFiles, AValueTheDocumentRefusedIsReportedUntilTheObjectStoresIt)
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
    EXPECT_FALSE(panel->SavePanel());
    EXPECT_EQ(panel->GetLastError(), shown[0]);
    EXPECT_EQ(panel->UnstoredValueText(), shown[0]);

    // Once the document has the zone again, the next write stores the value and saves work.
    zones.Add();
    zone->SetMessage_Line_1(QStringLiteral("Lobby"));
    EXPECT_EQ(panel->UnstoredValueText(), QString());
    EXPECT_TRUE(panel->SavePanel()) << panel->GetLastError().toStdString();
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
