// The project store: project document values through the configuration objects, regions, sites
// and panel entries with their unnamed wrappers, running numbers, deleting panel file sets, new
// panel file sets by model, saving under a new version and the activity log.

#include "ChangedByHand.h"
#include "TestSandbox.h"
#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/FolderRoutines.h"
#include "core/PropText.h"
#include "panels/PanelBase.h"
#include "panels/PanelFamily.h"
#include "panels/PanelFilesAside.h"
#include "panels/PropProject.h"
#include "panels/PropRegion.h"
#include "panels/PropSite.h"
#include "schemas/ADXPanelDocument.h"
#include "schemas/ADXPanelTemplate.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/VoxPanelDocument.h"
#include "schemas/XmlError.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <gtest/gtest.h>
#include <pugixml.hpp>

// Readable values in failure messages.

using namespace zel;
using zel::test::AddCommentByHand;

namespace {

const QString kProject = QStringLiteral("Plant");
const QString kVersion = QStringLiteral("01_00_00");

void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The attribute names of an element, in document order.
QStringList AttributeNames(const pugi::xml_node& node)
{
    QStringList names;
    for (const pugi::xml_attribute& a : node.attributes())
        names << QString::fromUtf8(a.name());
    return names;
}

pugi::xml_document ParseFile(const QString& path)
{
    pugi::xml_document doc;
    const QByteArray bytes = ReadAll(path);
    EXPECT_TRUE(doc.load_buffer(bytes.constData(), bytes.size())) << path.toStdString();
    return doc;
}

// A program folder (a sandbox's) with one open project version, the file-name object pointed at
// the store.
class ProjectStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fSandbox.IsValid());
        // Anything named relative to the current folder stays in the sandbox (which puts the
        // current folder back).
        ASSERT_TRUE(QDir::setCurrent(fSandbox.Home()));
        TADXFiles::Free();
        TADXFiles& files = TADXFiles::Create(
            std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        QDir().mkpath(files.ProjectsDir());
        ASSERT_TRUE(files.CreateNewProjFolder(kProject, kVersion));
        ProjectFile = files.GetProjectFileName(kProject, kVersion);
        ASSERT_TRUE(WriteTextFile(ProjectFile, GetProjectTemplate(kProject, kVersion)));

        Project = CreateProp<TPropProject>(nullptr);
        Project->OnMessage = [this](const QString& text) { Messages << text; };
        files.SetPropProject(Project);
        ASSERT_TRUE(Project->OpenProject(ProjectFile));
        Project->SetFolder(files.GetProjectVersionPath(kProject, kVersion));
        Folder = Project->Folder();
    }

    void TearDown() override
    {
        delete Project;
        TADXFiles::Free();
        QLocale::setDefault(QLocale::system());
    }

    QString InFolder(const QString& name) const { return Folder + name; }
    QStringList FolderFiles() const
    {
        QStringList names = QDir(Folder).entryList(QDir::Files, QDir::Name);
        names.removeAll(QStringLiteral("Project.XML"));
        return names;
    }

    TPropProject* Project = nullptr;
    QString ProjectFile;
    QString Folder;
    QStringList Messages;

private:
    zel::test::TestSandbox fSandbox;
};

// ---- values through the configuration objects ----

TEST_F(ProjectStore, ProjectPropertiesReadAndWriteTheProjectElement)
{
    EXPECT_EQ(Project->ItemName(), kProject);
    EXPECT_EQ(Project->Project_Name(), kProject); // another name for ItemName
    EXPECT_EQ(Project->Version(), kVersion);
    EXPECT_EQ(Project->Country(), TCountry::US);

    Project->SetProject_Name(QStringLiteral("Mill"));
    SetPropText(Project, QStringLiteral("country"), QStringLiteral("canada"));
    Project->SetFax(QStringLiteral("555"));
    Project->SetChanges(QStringLiteral("first cut"));
    const IXMLProject doc = Project->ProjectDocument();
    EXPECT_EQ(doc.Get_Name(), "Mill");
    EXPECT_EQ(doc.Get_Country(), "Canada");
    EXPECT_EQ(doc.Get_FAX(), "555");
    EXPECT_EQ(doc.Get_Changes(), "first cut");

    // Folder is a plain field, never stored.
    EXPECT_EQ(Project->GetProjectInfo(QStringLiteral("Folder")), "");
    EXPECT_FALSE(QString::fromLatin1(ReadAll(ProjectFile)).contains("Folder"));
    EXPECT_EQ(Project->Folder(), Folder);

    // Names are matched ignoring case; a name outside the table gives empty text and changes nothing.
    EXPECT_EQ(Project->GetProjectInfo(QStringLiteral("e_mail_address")), "");
    EXPECT_TRUE(Project->SetProjectInfo(QStringLiteral("NoSuchThing"), QStringLiteral("x")));
    EXPECT_EQ(Project->GetProjectInfo(QStringLiteral("NoSuchThing")), "");
    EXPECT_FALSE(doc.Node().attribute("NoSuchThing"));
}

TEST_F(ProjectStore, MetadataOfTheThreeObjects)
{
    TPropRegion* region = CreateProp<TPropRegion>(Project);
    TPropSite* site = CreateProp<TPropSite>(Project);
    EXPECT_EQ(Project->DisplayDesc("ItemName"), "Project Name");
    EXPECT_EQ(region->DisplayDesc("ItemName"), "Region Name");
    EXPECT_EQ(site->DisplayDesc("ItemName"), "Site Name");
    EXPECT_EQ(site->DisplayDesc("E_Mail_Address"), "E-Mail Address");
    EXPECT_EQ(region->DisplayDesc("State"), "State/Province");
    EXPECT_EQ(Project->BaseType("ItemName"), TBaseType::btName);
    EXPECT_EQ(region->BaseType("Start_Date"), TBaseType::btDate);
    EXPECT_EQ(site->BaseType("Comment"), TBaseType::btMemo);
    EXPECT_TRUE(Project->IsDisable("Version"));
    EXPECT_TRUE(Project->IsDisable("ItemName"));
    EXPECT_FALSE(region->IsDisable("ItemName"));
    EXPECT_TRUE(site->IsDisable("Start_Date"));
    for (const char* hidden : {"Project_Name", "Folder", "Changes"})
        EXPECT_TRUE(Project->IsHidden(hidden)) << hidden;
    EXPECT_EQ(Project->MaxLength("City", 0), 32);
    EXPECT_EQ(region->MaxLength("Postal_Code", 0), 10);
    EXPECT_EQ(site->MaxLength("E_Mail_Address", 0), 50);
    EXPECT_EQ(region->HelpPrefix(), "Region_");
    const QStringList expectedOrder = {"ItemName", "Start_Date", "Contact_Name", "Address_Line_1", "Address_Line_2",
                                       "City", "State", "Postal_Code", "Country", "Phone", "Fax", "E_Mail_Address",
                                       "Comment", "Project_Name", "Version", "Folder", "Changes"};
    QStringList names;
    for (const TPropInfo& p : PublishedProperties(Project->metaObject()))
        names << p.name;
    EXPECT_EQ(names, expectedOrder);
}

TEST_F(ProjectStore, RegionAndSiteObjectsFollowTheirPositions)
{
    ASSERT_TRUE(Project->AddRegion(0, QStringLiteral("North")));
    ASSERT_TRUE(Project->AddRegion(1, QStringLiteral("South")));
    ASSERT_TRUE(Project->AddSite(1, 0, QStringLiteral("Depot")));

    TPropRegion* region = CreateProp<TPropRegion>(Project);
    region->PropProject = Project;
    TPropSite* site = CreateProp<TPropSite>(Project);
    site->PropProject = Project;

    region->RegionNum = 1;
    EXPECT_EQ(region->ItemName(), "South");
    region->SetCity(QStringLiteral("Lyon"));
    EXPECT_EQ(Project->GetRegionInfo(1, QStringLiteral("CITY")), "Lyon");
    region->RegionNum = 0;
    EXPECT_EQ(region->ItemName(), "North");
    EXPECT_EQ(region->City(), ""); // not the city of the region shown before

    // An empty name is refused with a message; the old name stays.
    region->SetItemName(QString());
    EXPECT_EQ(Messages, QStringList{"Region cannot be blank"});
    EXPECT_EQ(region->ItemName(), "North");

    site->RegionNum = 1;
    site->SiteNum = 0;
    EXPECT_EQ(site->ItemName(), "Depot");
    site->SetItemName(QString());
    EXPECT_EQ(Messages.last(), "Site cannot be blank");
    EXPECT_EQ(site->ItemName(), "Depot");
    SetPropText(site, QStringLiteral("Country"), QStringLiteral("International"));
    EXPECT_EQ(Project->ProjectDocument().Items(1).Items(0).Get_Country(), "International");

    // A position outside the document raises for the store's own operations.
    EXPECT_THROW(Project->GetRegionInfo(5, QStringLiteral("ItemName")), EXmlIndexError);
    EXPECT_THROW(Project->NumSite(2), EXmlIndexError);
}

TEST_F(ProjectStore, NewRegionsAndSitesTakeDefaultValues)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // "," as the decimal separator
    Project->SetCountry(TCountry::Canada);
    const double before = DateTimeToDayCount(QDateTime::currentDateTime());
    ASSERT_TRUE(Project->AddRegion(0, QStringLiteral("East")));
    ASSERT_TRUE(Project->AddSite(0, 0, QStringLiteral("Yard")));

    // Saved by the add operations.
    const IXMLProject onDisk = LoadProject(ProjectFile);
    const IXMLRegion region = onDisk.Items(0);
    const IXMLSite site = region.Items(0);
    const QStringList expected = {"Name", "StartDate", "ContactName", "Address1", "Address2", "City", "State",
                                  "PostalCode", "Country", "Phone", "FAX", "EMail", "Comment"};
    EXPECT_EQ(AttributeNames(region.Node()), expected);
    EXPECT_EQ(AttributeNames(site.Node()), expected);
    EXPECT_EQ(region.Get_Name(), "East");
    EXPECT_EQ(site.Get_Name(), "Yard");
    EXPECT_EQ(region.Get_Country(), "Canada");
    EXPECT_EQ(site.Get_Country(), "Canada");
    for (const QString& startDate : {region.Get_StartDate(), site.Get_StartDate()}) {
        EXPECT_FALSE(startDate.contains(u',')) << startDate.toStdString();
        bool ok = false;
        const double dayCount = QLocale::c().toDouble(startDate, &ok);
        EXPECT_TRUE(ok);
        EXPECT_NEAR(dayCount, before, 1.0 / 24);
    }
}

TEST_F(ProjectStore, StartDateWrittenWithACommaReadsWithADot)
{
    ASSERT_TRUE(Project->AddRegion(0, QStringLiteral("East")));
    Project->ProjectDocument().Items(0).Set_StartDate(QStringLiteral("45000,25"));
    EXPECT_EQ(Project->GetRegionInfo(0, QStringLiteral("Start_Date")), "45000.25");
    Project->ProjectDocument().Items(0).Set_StartDate(QStringLiteral("not,a date"));
    EXPECT_EQ(Project->GetRegionInfo(0, QStringLiteral("Start_Date")), "not,a date");
}

// ---- unnamed wrappers ----

TEST_F(ProjectStore, UnnamedRegionAndSiteWrappers)
{
    Project->SetCountry(TCountry::Canada);
    ASSERT_TRUE(Project->AddPanelAsRegion(0, QStringLiteral("P1"), TPanelType::KvrA));
    ASSERT_TRUE(Project->AddSiteAsRegion(1, QStringLiteral("Depot")));
    ASSERT_TRUE(Project->AddRegion(2, QStringLiteral("West")));
    ASSERT_TRUE(Project->AddPanelAsSite(2, 0, QStringLiteral("P2"), TPanelType::VoxB));

    pugi::xml_document doc = ParseFile(ProjectFile);
    const pugi::xml_node project = doc.child("Project");
    const pugi::xml_node r0 = project.child("Region");
    EXPECT_EQ(AttributeNames(r0), QStringList{"Name"});
    EXPECT_STREQ(r0.attribute("Name").value(), "");
    const pugi::xml_node r0s0 = r0.child("Site");
    EXPECT_EQ(AttributeNames(r0s0), QStringList{"Name"});
    const pugi::xml_node p1 = r0s0.child("Panel");
    EXPECT_EQ(AttributeNames(p1), (QStringList{"Name", "PanelType", "Status"}));
    EXPECT_STREQ(p1.attribute("PanelType").value(), "KvrA");
    EXPECT_STREQ(p1.attribute("Status").value(), "Draft");

    // A site added directly under the project: its unnamed region carries the project's Country.
    const pugi::xml_node r1 = r0.next_sibling("Region");
    EXPECT_EQ(AttributeNames(r1), (QStringList{"Name", "Country"}));
    EXPECT_STREQ(r1.attribute("Country").value(), "Canada");
    EXPECT_STREQ(r1.child("Site").attribute("Name").value(), "Depot");
    EXPECT_STREQ(r1.child("Site").attribute("Country").value(), "Canada");

    // A panel added directly under a named region: an unnamed site holding it.
    const pugi::xml_node r2s0 = r1.next_sibling("Region").child("Site");
    EXPECT_EQ(AttributeNames(r2s0), QStringList{"Name"});
    EXPECT_STREQ(r2s0.child("Panel").attribute("PanelType").value(), "VoxB");

    // The wrapper's other values read empty (and appear, empty, in the document).
    EXPECT_EQ(Project->GetRegionInfo(0, QStringLiteral("City")), "");
    EXPECT_EQ(Project->GetRegionInfo(0, QStringLiteral("ItemName")), "");
    EXPECT_EQ(Project->NumRegion(), 3);
    EXPECT_EQ(Project->NumSite(0), 1);
    EXPECT_EQ(Project->NumPanel(0, 0), 1);
}

TEST_F(ProjectStore, PanelEntriesByKeyIgnoringCase)
{
    ASSERT_TRUE(Project->AddRegion(0, QStringLiteral("R")));
    ASSERT_TRUE(Project->AddSite(0, 0, QStringLiteral("S")));
    ASSERT_TRUE(Project->AddPanel(0, 0, 0, QStringLiteral("B"), TPanelType::TorA));
    ASSERT_TRUE(Project->AddPanel(0, 0, 0, QStringLiteral("A"), TPanelType::QorC)); // inserted first
    EXPECT_EQ(Project->GetPanelInfo(0, 0, 0, QStringLiteral("ITEMNAME")), "A");
    EXPECT_EQ(Project->GetPanelInfo(0, 0, 1, QStringLiteral("paneltype")), "TorA");
    EXPECT_EQ(Project->GetPanelInfo(0, 0, 1, QStringLiteral("status")), "Draft");
    EXPECT_EQ(Project->GetPanelInfo(0, 0, 1, QStringLiteral("Colour")), "");
    EXPECT_TRUE(Project->SetPanelInfo(0, 0, 1, QStringLiteral("Status"), QStringLiteral("Read")));
    EXPECT_EQ(Project->ProjectDocument().Items(0).Items(0).Items(1).Get_Status(), "Read");
    EXPECT_THROW(Project->GetPanelInfo(0, 0, 2, QStringLiteral("Status")), EXmlIndexError);
}

TEST_F(ProjectStore, TranslatedDraftOnlyForPanelsAddedIntoASite)
{
    // A French table that knows "Draft".
    QTemporaryDir langDir;
    {
        QFile f(langDir.filePath("Zelcor.FRC"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SDraft=Brouillon\n");
    }
    static const TStringEntry table[] = {{"SDraft", "Draft"}};
    TResStrings french(langDir.path(), "Zelcor", [] { return QLocale(QLocale::French, QLocale::Canada); }, table);
    TResStrings* saved = TResStrings::Current();
    TResStrings::SetCurrent(&french);
    ASSERT_TRUE(Project->AddRegion(0, QStringLiteral("R")));
    ASSERT_TRUE(Project->AddSite(0, 0, QStringLiteral("S")));
    ASSERT_TRUE(Project->AddPanel(0, 0, 0, QStringLiteral("A"), TPanelType::TorA));
    ASSERT_TRUE(Project->AddPanelAsSite(0, 1, QStringLiteral("B"), TPanelType::TorA));
    ASSERT_TRUE(Project->AddPanelAsRegion(1, QStringLiteral("C"), TPanelType::TorA));
    TResStrings::SetCurrent(saved);
    EXPECT_EQ(Project->GetPanelInfo(0, 0, 0, QStringLiteral("Status")), "Brouillon");
    EXPECT_EQ(Project->GetPanelInfo(0, 1, 0, QStringLiteral("Status")), "Draft");
    EXPECT_EQ(Project->GetPanelInfo(1, 0, 0, QStringLiteral("Status")), "Draft");
}

// ---- running numbers ----

TEST_F(ProjectStore, CountersStartAtOneAndAreNeverReused)
{
    EXPECT_EQ(Project->GetPanelCounter(), 1);
    EXPECT_EQ(Project->GetProjectInfo(QStringLiteral("PanelCounter")), "2");
    ASSERT_TRUE(Project->AddPanelAsRegion(0, QStringLiteral("PANEL1"), TPanelType::TorA)); // saves the counter
    EXPECT_EQ(LoadProject(ProjectFile).Get_PanelCounter(), 2);
    ASSERT_TRUE(Project->DeletePanel(0, 0, 0));
    EXPECT_EQ(Project->GetPanelCounter(), 2);
    EXPECT_EQ(Project->GetRegionCounter(), 1);
    EXPECT_EQ(Project->GetRegionCounter(), 2);
    EXPECT_EQ(Project->GetSiteCounter(), 1);

    // A counter that is not a number raises, both ways.
    EXPECT_THROW(Project->SetProjectInfo(QStringLiteral("SiteCounter"), QStringLiteral("x1")), std::exception);
    Project->ProjectDocument().SetAttribute("SiteCounter", QStringLiteral("many"));
    EXPECT_THROW(Project->GetSiteCounter(), std::exception);
}

// ---- deleting ----

TEST_F(ProjectStore, DeletingARegionDeletesExactlyItsPanelsFileSets)
{
    ASSERT_TRUE(Project->AddRegion(0, QStringLiteral("R")));
    ASSERT_TRUE(Project->AddSite(0, 0, QStringLiteral("S1")));
    ASSERT_TRUE(Project->AddSite(0, 1, QStringLiteral("S2")));
    QStringList doomed;
    for (int s = 0; s < 2; ++s)
        for (int n = 0; n < 3; ++n) {
            const QString name = QStringLiteral("P%1").arg(s * 3 + n + 1);
            ASSERT_TRUE(Project->AddPanel(0, s, n, name, TPanelType::KvrA));
            for (const char* ext : {".XML", ".ext", ".Sta", ".DSH"}) {
                Touch(InFolder(name + ext));
                doomed << name + ext;
            }
        }
    ASSERT_TRUE(Project->AddPanelAsRegion(1, QStringLiteral("Keep"), TPanelType::KvrA));
    const QStringList survivors = {"Keep.XML", "P1.bak", "P1.XML.old", "P10.XML", "P1"};
    for (const QString& name : survivors)
        Touch(InFolder(name));
    QDir().mkpath(InFolder("P2.HST")); // a folder named like a panel file is left alone

    EXPECT_TRUE(Project->DeleteRegion(0));
    QStringList expected = survivors;
    expected.sort();
    EXPECT_EQ(FolderFiles(), expected);
    EXPECT_TRUE(QFileInfo(InFolder("P2.HST")).isDir());
    EXPECT_EQ(Project->NumRegion(), 1);
    EXPECT_EQ(LoadProject(ProjectFile).Count(), 1); // saved
}

// A project that cannot be saved (its file's place taken by a folder): nothing is deleted, the
// entry and every file of the panel stay, and the reason says so.
TEST_F(ProjectStore, APanelIsNotDeletedWhenTheProjectCannotBeSaved)
{
    ASSERT_TRUE(Project->AddPanelAsRegion(0, QStringLiteral("A"), TPanelType::TorB));
    for (const char* name : {"A.XML", "A.HST"})
        Touch(InFolder(name));
    ASSERT_TRUE(QFile::remove(ProjectFile));
    ASSERT_TRUE(QDir().mkpath(ProjectFile + QStringLiteral("/blocked")));

    EXPECT_FALSE(Project->DeletePanel(0, 0, 0));
    EXPECT_TRUE(Project->EntryKept());
    EXPECT_TRUE(Project->LastError().startsWith(QStringLiteral("Nothing was deleted"))) << Project->LastError().toStdString();
    EXPECT_EQ(Project->GetPanelInfo(0, 0, 0, QStringLiteral("ItemName")), "A");
    for (const char* name : {"A.XML", "A.HST"})
        EXPECT_TRUE(QFileInfo::exists(InFolder(name))) << name;
    EXPECT_TRUE(QDir(InFolder("")).entryList({QStringLiteral(".deleting-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}

// A delete refused because another program saved the project since it was read: the project in
// memory is as it was before the delete, so no later save writes over the other save, and a
// document that held nothing unsaved still holds nothing unsaved.
TEST_F(ProjectStore, ADeleteRefusedOverAChangeOnDiskLeavesTheProjectAsItWas)
{
    ASSERT_TRUE(Project->AddPanelAsRegion(0, QStringLiteral("A"), TPanelType::TorB));
    Touch(InFolder("A.XML"));
    const QByteArray other = AddCommentByHand(ProjectFile, "another program");
    ASSERT_FALSE(other.isEmpty());

    EXPECT_FALSE(Project->DeletePanel(0, 0, 0));
    EXPECT_TRUE(Project->EntryKept());
    EXPECT_TRUE(Project->LastError().contains(QDir::toNativeSeparators(ProjectFile))) << Project->LastError().toStdString();
    EXPECT_EQ(Project->GetPanelInfo(0, 0, 0, QStringLiteral("ItemName")), "A");
    EXPECT_TRUE(QFileInfo::exists(InFolder("A.XML")));
    EXPECT_FALSE(Project->HasUnsavedChanges());
    EXPECT_TRUE(Project->FileChangedOnDisk()) << "the other save is still one";
    EXPECT_TRUE(Project->SaveProject());
    // A change made now is refused as well.
    Project->SetProjectInfo(QStringLiteral("City"), QStringLiteral("Gent"));
    EXPECT_FALSE(Project->SaveProject());
    QFile file(ProjectFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), other);
}

// Folders a cut delete left in the version: opening the project puts back the files of the panels
// it lists (a file of that name standing there again wins, and the one aside stays), and removes
// the files of panels it no longer lists with their folder.
TEST_F(ProjectStore, OpeningSettlesTheDeletesACutRunLeft)
{
    ASSERT_TRUE(Project->AddPanelAsRegion(0, QStringLiteral("A"), TPanelType::TorB));
    ASSERT_TRUE(Project->AddPanelAsRegion(1, QStringLiteral("B"), TPanelType::TorB));
    for (const char* folder : {".deleting-1", ".deleting-2"})
        ASSERT_TRUE(QDir().mkpath(InFolder(QLatin1String(folder))));
    for (const char* name : {".deleting-1/A.XML", ".deleting-1/a.hst", ".deleting-1/B.STA", ".deleting-2/Gone.XML",
                             ".deleting-2/Gone.HST", "B.STA"})
        Touch(InFolder(QLatin1String(name)));

    ASSERT_TRUE(Project->OpenProject(ProjectFile));

    EXPECT_EQ(FolderFiles(), (QStringList{"A.XML", "B.STA", "a.hst"}));
    EXPECT_EQ(QDir(InFolder(QStringLiteral(".deleting-1"))).entryList(QDir::Files), QStringList{"B.STA"})
        << "the file aside stays where one of its name is back";
    EXPECT_FALSE(QFileInfo::exists(InFolder(QStringLiteral(".deleting-2"))));
}

// Files set aside that cannot all go back (one of that name placed in the meantime): the one that
// cannot stays aside with its folder, and the next settling puts it back once its place is free.
TEST_F(ProjectStore, AFileThatCannotGoBackStaysAsideUntilSettled)
{
    for (const char* name : {"A.XML", "A.HST"})
        Touch(InFolder(QLatin1String(name)));
    TFilesAside aside;
    QString failed;
    QString reason;
    ASSERT_TRUE(aside.SetAside(InFolder(""), {InFolder("A.XML"), InFolder("A.HST")}, &failed, &reason))
        << reason.toStdString();
    const QString folder = aside.Folder();
    ASSERT_TRUE(IsAsideFolderName(QFileInfo(folder).fileName())) << folder.toStdString();
    Touch(InFolder("A.HST"));

    EXPECT_FALSE(aside.PutBack());
    EXPECT_EQ(aside.Kept(), QStringList{folder + QStringLiteral("/A.HST")});
    EXPECT_TRUE(QFileInfo(InFolder("A.XML")).isFile());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/A.HST")).isFile()) << "kept, not deleted";

    ASSERT_TRUE(QFile::remove(InFolder("A.HST")));
    SettleInterruptedDeletes(InFolder(""), {QStringLiteral("A")});
    EXPECT_TRUE(QFileInfo(InFolder("A.HST")).isFile());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(ProjectStore, DeletingAPanelOrASiteDeletesTheirFiles)
{
    ASSERT_TRUE(Project->AddRegion(0, QStringLiteral("R")));
    ASSERT_TRUE(Project->AddSite(0, 0, QStringLiteral("S")));
    ASSERT_TRUE(Project->AddPanel(0, 0, 0, QStringLiteral("A"), TPanelType::TorB));
    ASSERT_TRUE(Project->AddPanel(0, 0, 1, QStringLiteral("B"), TPanelType::TorB));
    ASSERT_TRUE(Project->AddPanelAsSite(0, 1, QStringLiteral("C"), TPanelType::TorB));
    for (const char* name : {"A.XML", "A.STA", "B.XML", "B.hst", "C.XML"})
        Touch(InFolder(name));
    EXPECT_TRUE(Project->DeletePanel(0, 0, 0));
    EXPECT_EQ(FolderFiles(), (QStringList{"B.XML", "B.hst", "C.XML"}));
    EXPECT_EQ(Project->GetPanelInfo(0, 0, 0, QStringLiteral("ItemName")), "B");
    EXPECT_TRUE(Project->DeleteSite(0, 0));
    EXPECT_EQ(FolderFiles(), QStringList{"C.XML"});
    EXPECT_EQ(Project->NumSite(0), 1);

    // Deleting the only site of an unnamed region leaves the empty region.
    ASSERT_TRUE(Project->AddPanelAsRegion(1, QStringLiteral("D"), TPanelType::TorB));
    EXPECT_TRUE(Project->DeleteSite(1, 0));
    EXPECT_EQ(Project->NumRegion(), 2);
    EXPECT_EQ(Project->NumSite(1), 0);
}

// ---- opening and saving ----

TEST_F(ProjectStore, SavingUnderANewVersionCopiesTheProject)
{
    ASSERT_TRUE(Project->AddRegion(0, QStringLiteral("R")));
    const QByteArray original = ReadAll(ProjectFile);
    TADXFiles& files = TADXFiles::Instance();
    const QString next = QStringLiteral("02_00_00");
    ASSERT_TRUE(files.CreateNewProjFolder(kProject, next));
    const QString nextFile = files.GetProjectFileName(kProject, next);

    // The main window's save-as sequence.
    Project->SetFolder(files.GetProjectVersionPath(kProject, next));
    Project->SetVersion(next);
    Project->SetChanges(QStringLiteral("new loop"));
    ASSERT_TRUE(Project->SaveProjectAs(nextFile));
    Project->SetVersion(kVersion);

    const IXMLProject copy = LoadProject(nextFile);
    EXPECT_EQ(copy.Get_Version(), next);
    EXPECT_EQ(copy.Get_Changes(), "new loop");
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Items(0).Get_Name(), "R");
    EXPECT_EQ(ReadAll(ProjectFile), original); // the open version's file is untouched

    // The binding keeps its own file: the next save writes there.
    ASSERT_TRUE(Project->SaveProject());
    EXPECT_EQ(LoadProject(ProjectFile).Get_Changes(), "new loop");
    EXPECT_EQ(LoadProject(nextFile).Get_Version(), next);

    EXPECT_FALSE(Project->SaveProjectAs(Folder + "missing/Project.XML"));
}

// A damaged project document is refused naming the file and what the parser found, in every form.
TEST_F(ProjectStore, ADamagedDocumentIsNamedWithTheReason)
{
    struct Case {
        const char* label;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"truncated", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Project Name=\"Plant\"><Region Na"},
        {"bad markup", "<?xml version=\"1.0\"?>\r\n<Project Name=\"Plant\"><Region></Site></Project>"},
        {"another root", "<?xml version=\"1.0\"?>\r\n<Activities/>"},
        {"empty", ""},
        {"binary", QByteArray("\x00\x01\x02\xff\xfe\x80 PK\x03\x04", 11)},
    };
    const QString file = InFolder("Damaged.XML");
    for (const Case& c : cases) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        EXPECT_FALSE(Project->OpenProject(file)) << c.label;
        const QString error = Project->LastError();
        EXPECT_TRUE(error.contains(file)) << c.label << ": " << error.toStdString();
        EXPECT_GT(error.size(), file.size() + 6) << c.label << ": a reason beside the name: " << error.toStdString();
        EXPECT_EQ(Project->ItemName(), kProject) << c.label << ": the open project stays bound";
    }
}

// A panel name the files cannot hold (from another tool) is refused before anything of the project
// is used, naming the entry.
TEST_F(ProjectStore, ANameTheFilesCannotHoldIsRefused)
{
    const QString file = InFolder("Foreign.XML");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Project Name=\"Plant\" Version=\"01_00_00\">"
              "<Region Name=\"\"><Site Name=\"\"><Panel Name=\"\xc5\x81\xc3\xb3""d\xc5\xba\" PanelType=\"TorA\"/>"
              "</Site></Region></Project>");
    out.close();
    EXPECT_FALSE(Project->OpenProject(file));
    EXPECT_EQ(Project->LastError(),
              QString::fromUtf8("The project document %1 holds the Panel \"\u0141\u00f3d\u017a\", which cannot be used: "
                                "The project's files cannot hold these characters; they were not taken: \u0141\u017a")
                  .arg(file));
    EXPECT_EQ(Project->ItemName(), kProject);
}

// The project file kept as another program left it is read again as the opening reads it: a
// name the files cannot hold is refused and the document held stays; a good file is taken.
TEST_F(ProjectStore, AFileKeptOnDiskIsReadAgainOnlyWithNamesTheFilesCanHold)
{
    ASSERT_TRUE(Project->AddPanelAsRegion(0, QStringLiteral("PANEL1"), TPanelType::TorA));
    const QByteArray foreign = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Project Name=\"Plant\" Version=\"01_00_00\">"
                               "<Region Name=\"\"><Site Name=\"\"><Panel Name=\"PANEL1\" PanelType=\"TorA\"/></Site></Region>"
                               "<Region Name=\"\"><Site Name=\"\"><Panel Name=\"../Out\" PanelType=\"TorA\"/></Site></Region>"
                               "</Project>";
    const auto write = [this](const QByteArray& bytes) {
        QFile out(ProjectFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    ASSERT_NO_FATAL_FAILURE(write(foreign));
    EXPECT_FALSE(Project->TakeFileOnDisk());
    EXPECT_TRUE(Project->LastError().contains(QStringLiteral("\"../Out\""))) << Project->LastError().toStdString();
    EXPECT_EQ(Project->NumRegion(), 1) << "the document held stays";

    ASSERT_NO_FATAL_FAILURE(write(QByteArray(foreign).replace("../Out", "PANEL2")));
    EXPECT_TRUE(Project->TakeFileOnDisk()) << Project->LastError().toStdString();
    EXPECT_EQ(Project->NumRegion(), 2);
    EXPECT_EQ(Project->GetPanelInfo(1, 0, 0, QStringLiteral("ItemName")), QStringLiteral("PANEL2"));
}

TEST_F(ProjectStore, OpenAndSaveFailures)
{
    // A file that is no project keeps the previous binding.
    const QString other = InFolder("Other.XML");
    ASSERT_TRUE(WriteTextFile(other, GetActivitiesTemplate()));
    EXPECT_FALSE(Project->OpenProject(other));
    EXPECT_FALSE(Project->OpenProject(InFolder("none.XML")));
    EXPECT_EQ(Project->ItemName(), kProject);

    // With its file removed, a save writes nothing and says so; so does a change that saves.
    ASSERT_TRUE(QFile::remove(ProjectFile));
    EXPECT_FALSE(Project->SaveProject());
    EXPECT_FALSE(Project->AddRegion(0, QStringLiteral("R")));
    EXPECT_FALSE(QFileInfo::exists(ProjectFile));

    // No project bound at all.
    TPropProject* fresh = CreateProp<TPropProject>(nullptr);
    EXPECT_FALSE(fresh->SaveProject());
    EXPECT_EQ(fresh->ItemName(), "");
    EXPECT_THROW(fresh->NumRegion(), EXmlError);
    delete fresh;
}

// ---- new panels ----

struct NewPanelCase {
    TPanelType type;
    QStringList files;          // the file set, sorted
    const char* xmlNacType;     // NACType of the four NAC zones in the panel document ("" for conventional)
};

void PrintTo(const NewPanelCase& c, std::ostream* os) { *os << EnumToStr(c.type).toStdString(); }

class ProjectStoreNewPanel : public ProjectStore, public ::testing::WithParamInterface<NewPanelCase> {};

TEST_P(ProjectStoreNewPanel, WritesTheModelsFileSet)
{
    const NewPanelCase& c = GetParam();
    ASSERT_TRUE(Project->NewPanel(c.type, QStringLiteral("Pn")));
    EXPECT_EQ(FolderFiles(), c.files);
    if (QString::fromLatin1(c.xmlNacType).isEmpty())
        return;
    const IXMLADXPanel xml = LoadADXPanel(InFolder("Pn.XML"));
    const IXMLADXPanel act = LoadADXPanel(InFolder("Pn.ACT"));
    const QString originalNac = act.Get_NACZones().Items(0).Get_NACType();
    // The NAC zones the model has (an opening keeps no more).
    ASSERT_EQ(xml.Get_NACZones().Count(), act.Get_NACZones().Count());
    for (int i = 0; i < std::min(4, xml.Get_NACZones().Count()); ++i) {
        const QString expected =
            QString::fromLatin1(c.xmlNacType) == "template" ? originalNac : QString::fromLatin1(c.xmlNacType);
        EXPECT_EQ(xml.Get_NACZones().Items(i).Get_NACType(), expected) << i;
        EXPECT_EQ(act.Get_NACZones().Items(i).Get_NACType(), originalNac) << i; // the copies keep the template
    }
    EXPECT_NE(originalNac, "Continuous_Silenceable");
    EXPECT_EQ(xml.Get_PanelName(), "Pn");
    EXPECT_EQ(ReadAll(InFolder("Pn.AMP")), ReadAll(InFolder("Pn.ACT")));
    EXPECT_EQ(ReadAll(InFolder("Pn.DIA")), ReadAll(InFolder("Pn.ACT")));
    // The extension holds the names the panel's opening gives its zones and correlations.
    const QString extension = QString::fromLatin1(ReadAll(InFolder("Pn.EXT")));
    EXPECT_TRUE(extension.contains(QStringLiteral("ZoneName=\"Zone 1\""))) << extension.toStdString();
}

const QStringList kAdxSet = {"Pn.ACT", "Pn.AMP", "Pn.DIA", "Pn.EXT", "Pn.XML"};

INSTANTIATE_TEST_SUITE_P(
    Models, ProjectStoreNewPanel,
    ::testing::Values(NewPanelCase{TPanelType::KvrC, kAdxSet, "Continuous_Silenceable"},
                      NewPanelCase{TPanelType::QorA, kAdxSet, "Continuous_Silenceable"},
                      NewPanelCase{TPanelType::SarnB, kAdxSet, "Continuous_Silenceable"},
                      NewPanelCase{TPanelType::KvrA, kAdxSet, "template"},
                      NewPanelCase{TPanelType::WydC, kAdxSet, "template"},
                      NewPanelCase{TPanelType::QorD, {"Pn.XML"}, ""},
                      NewPanelCase{TPanelType::TorB, {"Pn.XML"}, ""},
                      NewPanelCase{TPanelType::TornelC, {"Pn.XML"}, ""}),
    [](const auto& info) { return EnumToStr(info.param.type).toStdString(); });

// A new panel's documents hold what the program's opening makes of them: opened as the main
// window opens them (the configuration, and an addressable panel's copies of what was read
// from it), with the panel's name set and nothing typed, each holds nothing its file does not,
// and saving it writes nothing.
class NewPanelOpening : public ProjectStore, public ::testing::WithParamInterface<TPanelType> {};

TEST_P(NewPanelOpening, ChangesNoDocument)
{
    ASSERT_TRUE(Project->NewPanel(GetParam(), QStringLiteral("Pn")));
    QStringList documents{QStringLiteral("Pn.XML")};
    if (PanelFamilyOf(GetParam()) == TPanelFamily::Addressable)
        documents << QStringLiteral("Pn.ACT") << QStringLiteral("Pn.AMP") << QStringLiteral("Pn.DIA");
    std::map<QString, QByteArray> before;
    for (const QString& name : FolderFiles())
        before[name] = ReadAll(InFolder(name));
    for (const QString& document : documents) {
        std::unique_ptr<TPanelBase> panel = NewPanelObject(GetParam());
        ASSERT_TRUE(panel->OpenPanel(InFolder(document))) << document.toStdString();
        panel->Initialize();
        panel->SetPanelName(QStringLiteral("Pn"));
        EXPECT_FALSE(panel->HasUnsavedChanges()) << document.toStdString();
        EXPECT_TRUE(panel->SavePanel()) << document.toStdString();
    }
    for (const QString& name : FolderFiles())
        EXPECT_TRUE(ReadAll(InFolder(name)) == before[name]) << name.toStdString() << " was written again";
}

INSTANTIATE_TEST_SUITE_P(
    Models, NewPanelOpening,
    ::testing::Values(TPanelType::TorA, TPanelType::TorB, TPanelType::TorC, TPanelType::QorD, TPanelType::QorE,
                      TPanelType::QorF, TPanelType::VoxA, TPanelType::VoxB, TPanelType::VoxC, TPanelType::TornelA,
                      TPanelType::TornelB, TPanelType::TornelC, TPanelType::QorA, TPanelType::QorB, TPanelType::QorC,
                      TPanelType::KvrA, TPanelType::KvrB, TPanelType::KvrC, TPanelType::WydA, TPanelType::WydB,
                      TPanelType::WydC, TPanelType::SarnA, TPanelType::SarnB),
    [](const auto& info) { return EnumToStr(info.param).toStdString(); });

TEST_F(ProjectStore, NewVoxModelPanelComesFromTheZoneCountTemplate)
{
    ASSERT_TRUE(Project->NewPanel(TPanelType::QorD, QStringLiteral("Q")));
    const IXMLVoxPanel vox = LoadVoxPanel(InFolder("Q.XML"));
    EXPECT_EQ(vox.Get_Model(), "QorD");
    EXPECT_EQ(vox.Get_IDCZones().Count(), 3);
    ASSERT_TRUE(Project->NewPanel(TPanelType::VoxC, QStringLiteral("V")));
    EXPECT_EQ(LoadVoxPanel(InFolder("V.XML")).Get_IDCZones().Count(), 10);
}

TEST_F(ProjectStore, NewPanelLeavesNoPartialFileSet)
{
    // A folder stands where the diagnostics file would go: nothing is written.
    ASSERT_TRUE(QDir().mkpath(InFolder("Bad.DIA")));
    EXPECT_FALSE(Project->NewPanel(TPanelType::KvrC, QStringLiteral("Bad")));
    EXPECT_EQ(FolderFiles(), QStringList{});

    // Names that cannot become file names, and no open folder.
    EXPECT_FALSE(Project->NewPanel(TPanelType::TorA, QStringLiteral("a/b")));
    EXPECT_FALSE(Project->NewPanel(TPanelType::TorA, QStringLiteral("..")));
    EXPECT_FALSE(Project->NewPanel(TPanelType::TorA, QString()));
    Project->SetFolder(QString());
    EXPECT_FALSE(Project->NewPanel(TPanelType::TorA, QStringLiteral("Fine")));
    Project->SetFolder(Folder);
    EXPECT_EQ(FolderFiles(), QStringList{});
    EXPECT_TRUE(Project->NewPanel(TPanelType::TorA, QStringLiteral("Fine")));
}

TEST_F(ProjectStore, NewPanelNeverWritesOverAnotherPanelsFiles)
{
    ASSERT_TRUE(Project->NewPanel(TPanelType::KvrC, QStringLiteral("Old")));
    // The panel is edited and has a history.
    ASSERT_TRUE(WriteTextFile(InFolder("Old.XML"), QStringLiteral("edited")));
    ASSERT_TRUE(WriteTextFile(InFolder("Old.HST"), QStringLiteral("history")));
    const QStringList files = FolderFiles();
    QMap<QString, QByteArray> before;
    for (const QString& name : files)
        before[name] = ReadAll(InFolder(name));

    for (const auto& [type, name] : {std::pair{TPanelType::TorA, "Old"}, std::pair{TPanelType::KvrC, "old"},
                                     std::pair{TPanelType::VoxB, "OLD"}}) {
        Messages.clear();
        EXPECT_FALSE(Project->NewPanel(type, QString::fromLatin1(name))) << name;
        EXPECT_EQ(Messages, QStringList{"Panel name must be unique"}) << name;
        EXPECT_EQ(FolderFiles(), files) << name;
        for (const QString& file : files)
            EXPECT_EQ(ReadAll(InFolder(file)), before[file]) << file.toStdString();
    }

    // One file of the set alone (a stray diagnostics file) refuses it too, and stays.
    ASSERT_TRUE(WriteTextFile(InFolder("Lone.DIA"), QStringLiteral("stray")));
    EXPECT_FALSE(Project->NewPanel(TPanelType::KvrA, QStringLiteral("Lone")));
    EXPECT_EQ(ReadAll(InFolder("Lone.DIA")), "stray");
    EXPECT_FALSE(QFileInfo::exists(InFolder("Lone.XML")));
}

// ---- activity log ----

class ActivityLog : public ProjectStore {
protected:
    QString LogFile() const { return TADXFiles::Instance().ActivityFileName(); }

    // A log of n entries, "old 0" newest to "old n-1" oldest.
    void WriteLog(int n) const
    {
        QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Activities>\r\n");
        for (int i = 0; i < n; ++i)
            text += QStringLiteral("<Activity Date=\"01/02/2020\" Time=\"10:00:00\" UserName=\"u\" Action=\"old %1\"/>\r\n")
                        .arg(i);
        ASSERT_TRUE(WriteTextFile(LogFile(), text + QStringLiteral("</Activities>\r\n")));
    }
};

TEST_F(ActivityLog, AMissingLogIsCreatedEmptyAndAnEntryKeepsItsAttributeOrder)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Project->Now = [] { return QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)); };
    ASSERT_FALSE(QFileInfo::exists(LogFile()));
    ASSERT_TRUE(Project->OpenActivity(LogFile()));
    EXPECT_EQ(Project->ActivityDocument().Count(), 0);
    EXPECT_TRUE(QFileInfo::exists(LogFile()));

    ASSERT_TRUE(Project->AddActivity(QStringLiteral("admin"), QStringLiteral("Application Started")));
    pugi::xml_document doc = ParseFile(LogFile());
    const pugi::xml_node entry = doc.child("Activities").child("Activity");
    EXPECT_EQ(AttributeNames(entry), (QStringList{"Date", "Time", "UserName", "Action"}));
    EXPECT_STREQ(entry.attribute("Date").value(), "03/07/2024");
    EXPECT_STREQ(entry.attribute("Time").value(), "2:05:09 PM");
    EXPECT_STREQ(entry.attribute("UserName").value(), "admin");
    EXPECT_STREQ(entry.attribute("Action").value(), "Application Started");
}

// The date is "mm/dd/yyyy" and the time "h:mm:ss AM" whatever the locale and whatever its
// release of the locale data writes (none set: the C locale, whose short dates have blanks).
TEST_F(ActivityLog, DatesAndTimesAreWrittenAlikeInEveryLocale)
{
    struct Case {
        const char* name;
        QLocale locale;
    };
    Project->Now = [] { return QDateTime(QDate(2026, 12, 15), QTime(14, 5, 9)); };
    ASSERT_TRUE(Project->OpenActivity(LogFile()));
    for (const Case& c : {Case{"C", QLocale::c()}, Case{"US", QLocale(QLocale::English, QLocale::UnitedStates)},
                          Case{"German", QLocale(QLocale::German, QLocale::Germany)},
                          Case{"Dutch", QLocale(QLocale::Dutch, QLocale::Netherlands)}}) {
        QLocale::setDefault(c.locale);
        ASSERT_TRUE(Project->AddActivity(QStringLiteral("admin"), QString::fromLatin1(c.name)));
        const IXMLActivity entry = LoadActivities(LogFile()).Items(0);
        EXPECT_EQ(entry.Get_Date(), "12/15/2026") << c.name;
        EXPECT_EQ(entry.Get_Time(), "2:05:09 PM") << c.name;
    }
}

TEST_F(ActivityLog, HoldsAtMostOneThousandAndOneEntriesNewestFirst)
{
    struct Case {
        int before;
        int after;
        const char* last; // the oldest entry kept
    };
    for (const Case& c : {Case{999, 1000, "old 998"}, Case{1000, 1001, "old 999"}, Case{1001, 1001, "old 999"}}) {
        WriteLog(c.before);
        ASSERT_TRUE(Project->OpenActivity(LogFile()));
        ASSERT_TRUE(Project->AddActivity(QStringLiteral("op"), QStringLiteral("new")));
        const IXMLActivities log = LoadActivities(LogFile());
        EXPECT_EQ(log.Count(), c.after) << c.before;
        EXPECT_EQ(log.Items(0).Get_Action(), "new");
        EXPECT_EQ(log.Items(1).Get_Action(), "old 0");
        EXPECT_EQ(log.Items(log.Count() - 1).Get_Action(), QString::fromLatin1(c.last)) << c.before;
    }
}

TEST_F(ActivityLog, FilesNamedInOtherLetterCase)
{
    const QString lower = TADXFiles::Instance().AppPath() + "activity.xml";
    ASSERT_TRUE(WriteTextFile(lower, GetActivitiesTemplate()));
    ASSERT_TRUE(Project->OpenActivity(LogFile()));
    ASSERT_TRUE(Project->AddActivity(QStringLiteral("u"), QStringLiteral("a")));
    EXPECT_FALSE(QFileInfo::exists(LogFile()));
    EXPECT_EQ(LoadActivities(lower).Count(), 1);

    ASSERT_TRUE(QFile::rename(ProjectFile, InFolder("project.xml")));
    ASSERT_TRUE(Project->OpenProject(ProjectFile));
    ASSERT_TRUE(Project->AddRegion(0, QStringLiteral("R")));
    EXPECT_EQ(LoadProject(InFolder("project.xml")).Count(), 1);
    EXPECT_FALSE(QFileInfo::exists(ProjectFile));
}

TEST_F(ActivityLog, FailuresGiveFalse)
{
    TPropProject* fresh = CreateProp<TPropProject>(nullptr);
    EXPECT_FALSE(fresh->AddActivity(QStringLiteral("u"), QStringLiteral("a"))); // no log bound
    EXPECT_FALSE(fresh->SaveActivity());
    EXPECT_FALSE(fresh->OpenActivity(Folder + "no/such/folder/Activity.XML"));
    ASSERT_TRUE(WriteTextFile(InFolder("Broken.XML"), QStringLiteral("<Activities><Activity")));
    EXPECT_FALSE(fresh->OpenActivity(InFolder("Broken.XML")));
    delete fresh;

    // A log whose file can no longer be written keeps the entry in memory and says so.
    const QString logDir = Folder + "logs/";
    ASSERT_TRUE(QDir().mkpath(logDir));
    ASSERT_TRUE(Project->OpenActivity(logDir + "Activity.XML"));
    ASSERT_TRUE(QDir(logDir).removeRecursively());
    EXPECT_FALSE(Project->AddActivity(QStringLiteral("u"), QStringLiteral("a")));
    EXPECT_EQ(Project->ActivityDocument().Count(), 1);
}

} // namespace
