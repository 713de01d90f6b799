// A save never writes over a change another program or a hand made to a file since this program
// read it. With a panel (conventional, Vox, or addressable with its ".EXT") or the project open,
// the file changed on disk behind the program and a change typed, every way of saving ("&Save",
// "&Close", "&Open...", "&New...", another panel selected, E&xit) asks in one box naming the file:
// write over it, keep the file on disk (the program's changes to it go), Save As or Cancel. A
// signal asks nothing: every other file is saved, the file changed on disk stays and what was
// typed for it is kept beside it; the exit fails and names both. The program's own saves, and a
// file changed on disk while nothing was typed, ask nothing.

#include "CaseName.h"
#include "FilesBelow.h"
#include "InspectorFixture.h"

#include "core/ADXFiles.h"
#include "core/PropADXZone.h"
#include "core/PropBanner.h"
#include "panels/ADXPanel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <cstring>
#include <map>
#include <pugixml.hpp>

namespace zel::test {
namespace {

enum class TDoc { Conventional, Vox, Addressable, Project };
enum class TWay { Save, Close, Open, New, OtherPanel, Exit };

struct TChangedCase {
    const char* Name;
    TDoc Doc;
    TWay Way;
    TSaveFailureChoice Answer;
};
void PrintTo(const TChangedCase& c, std::ostream* os) { *os << c.Name; }

class ChangedOnDiskFixture : public InspectorFixture {
protected:
    // Plant with a Vox panel ("PANEL3") beside its KvrC and TorB panels.
    void Start()
    {
        StartWithPlant();
        Tree().setCurrentItem(Tree().ProjectNode());
        ASSERT_EQ(Window->mnuAddPanelClick(6), QStringLiteral("PANEL3"));
        QCoreApplication::processEvents();
    }

    static QString PanelOf(TDoc doc)
    {
        switch (doc) {
        case TDoc::Conventional: return QStringLiteral("PANEL2");
        case TDoc::Vox: return QStringLiteral("PANEL3");
        default: return QStringLiteral("PANEL1");
        }
    }
    // The file that holds what is typed into the document.
    static QString FileOf(TDoc doc)
    {
        const TADXFiles& files = TADXFiles::Instance();
        if (doc == TDoc::Project)
            return files.GetProjectFileName(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
        const QString xml = files.GetPanelFileName(PanelOf(doc));
        return doc == TDoc::Addressable ? xml.left(xml.size() - 4) + QStringLiteral(".EXT") : xml;
    }

    // Opens the document and types "Typed" into it: the second banner line of a conventional
    // panel, the name of the first zone of the addressable one (kept in its ".EXT"), the City of
    // the project.
    void TypeInto(TDoc doc)
    {
        if (doc == TDoc::Project) {
            Open(Tree().ProjectNode());
            ASSERT_NE(qobject_cast<QLineEdit*>(ClickValue("City")), nullptr);
            Type(QStringLiteral("Typed\r"));
        } else if (doc == TDoc::Addressable) {
            Open(Node(PanelOf(doc), 9));
            auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
            ASSERT_NE(panel, nullptr);
            ASSERT_TRUE(panel->HasExtensionDocument());
            panel->GetPropZone(1)->SetZoneName(QStringLiteral("Typed"));
            ASSERT_TRUE(panel->HasUnsavedChanges());
        } else {
            QTreeWidgetItem* banner = Node(PanelOf(doc), 41);
            ASSERT_NE(banner, nullptr);
            Open(banner);
            ASSERT_NE(qobject_cast<QLineEdit*>(ClickValue("Line_2")), nullptr);
            Type(QStringLiteral("Typed\r"));
        }
        Settle();
    }

    // Another program's save: a panel's first banner line becomes "HANDEDIT", any other file
    // gets a comment with that word.
    static void ChangeOnDisk(const QString& file)
    {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        QString text = QString::fromUtf8(in.readAll());
        in.close();
        static const QRegularExpression banner(QStringLiteral("LCDMessage1=\"[^\"]*\""));
        if (text.contains(banner))
            text.replace(banner, QStringLiteral("LCDMessage1=\"HANDEDIT\""));
        else
            text.insert(text.lastIndexOf(QStringLiteral("</")), QStringLiteral("<!--HANDEDIT-->"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        out.write(text.toUtf8());
    }

    void Leave(TWay way, TDoc doc)
    {
        switch (way) {
        case TWay::Save: Window->MenuAction(QStringLiteral("&Save"))->trigger(); break;
        case TWay::Close: Window->MenuAction(QStringLiteral("&Close"))->trigger(); break;
        case TWay::Open: Window->MenuAction(QStringLiteral("&Open..."))->trigger(); break;
        case TWay::New: Window->MenuAction(QStringLiteral("&New..."))->trigger(); break;
        case TWay::OtherPanel:
            Open(Node(doc == TDoc::Conventional ? QStringLiteral("PANEL1") : QStringLiteral("PANEL2"),
                      doc == TDoc::Conventional ? 9 : 4));
            break;
        case TWay::Exit: Window->MenuAction(QStringLiteral("E&xit"))->trigger(); break;
        }
        Settle();
    }
};

class ChangedOnDisk : public ChangedOnDiskFixture, public ::testing::WithParamInterface<TChangedCase> {};

TEST_P(ChangedOnDisk, IsWrittenOverOrKeptOnlyAsTheTechnicianSays)
{
    const TChangedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(TypeInto(c.Doc));
    const QString file = FileOf(c.Doc);
    ASSERT_NO_FATAL_FAILURE(ChangeOnDisk(file));
    Dialogs.Said.clear();
    Dialogs.Asked.clear();
    int saveAsRuns = 0;
    AnswerChangedOnDisk(c.Answer, &saveAsRuns);

    Leave(c.Way, c.Doc);

    ASSERT_FALSE(Dialogs.ChangedOnDisk.isEmpty()) << "the save asks" << Trace();
    EXPECT_TRUE(Dialogs.ChangedOnDisk.first().contains(QDir::toNativeSeparators(file))) << "names the file" << Trace();
    EXPECT_EQ(Dialogs.ChangedOnDisk.size(), c.Answer == TSaveFailureChoice::SaveAs ? 2 : 1) << Trace();
    EXPECT_EQ(saveAsRuns, c.Answer == TSaveFailureChoice::SaveAs ? 1 : 0);
    const QByteArray onDisk = FileBytes(file);
    if (c.Answer == TSaveFailureChoice::WriteOver) {
        EXPECT_FALSE(onDisk.contains("HANDEDIT")) << "written over";
        EXPECT_TRUE(onDisk.contains("Typed")) << "written over";
    } else {
        EXPECT_TRUE(onDisk.contains("HANDEDIT")) << "the change on disk stays";
        EXPECT_FALSE(onDisk.contains("Typed")) << "the change on disk stays";
    }
    const bool stays = c.Answer == TSaveFailureChoice::Cancel || c.Answer == TSaveFailureChoice::SaveAs;
    if (c.Way == TWay::Exit) {
        EXPECT_EQ(Window->Model().IsShutDown(), !stays);
        if (!stays)
            return;
    }
    // Once answered, nothing more is asked on the way out and the file stays as the answer left
    // it; after Cancel the program still holds what was typed and asks again.
    Dialogs.ChangedOnDiskReply = {};
    Dialogs.ChangedOnDisk.clear();
    const bool exited = Exit();
    if (stays) {
        EXPECT_FALSE(exited);
        EXPECT_EQ(Dialogs.ChangedOnDisk.size(), 1) << Trace();
        EXPECT_EQ(FileBytes(file), onDisk);
        return;
    }
    ASSERT_TRUE(exited) << Trace();
    EXPECT_TRUE(Dialogs.ChangedOnDisk.isEmpty()) << Trace();
    EXPECT_EQ(FileBytes(file), onDisk);
}

constexpr auto kOver = TSaveFailureChoice::WriteOver;
constexpr auto kKeep = TSaveFailureChoice::KeepFileOnDisk;

INSTANTIATE_TEST_SUITE_P(
    Ways, ChangedOnDisk,
    ::testing::Values(TChangedCase{"Conventional Exit WriteOver", TDoc::Conventional, TWay::Exit, kOver},
                      TChangedCase{"Conventional Exit Keep", TDoc::Conventional, TWay::Exit, kKeep},
                      TChangedCase{"Conventional Exit Cancel", TDoc::Conventional, TWay::Exit, TSaveFailureChoice::Cancel},
                      TChangedCase{"Conventional Exit SaveAs", TDoc::Conventional, TWay::Exit, TSaveFailureChoice::SaveAs},
                      TChangedCase{"Conventional Save WriteOver", TDoc::Conventional, TWay::Save, kOver},
                      TChangedCase{"Conventional Save Keep", TDoc::Conventional, TWay::Save, kKeep},
                      TChangedCase{"Conventional Close Keep", TDoc::Conventional, TWay::Close, kKeep},
                      TChangedCase{"Conventional Open WriteOver", TDoc::Conventional, TWay::Open, kOver},
                      TChangedCase{"Conventional New Keep", TDoc::Conventional, TWay::New, kKeep},
                      TChangedCase{"Conventional OtherPanel Keep", TDoc::Conventional, TWay::OtherPanel, kKeep},
                      TChangedCase{"Conventional OtherPanel WriteOver", TDoc::Conventional, TWay::OtherPanel, kOver},
                      TChangedCase{"Addressable Exit Keep", TDoc::Addressable, TWay::Exit, kKeep},
                      TChangedCase{"Addressable Exit WriteOver", TDoc::Addressable, TWay::Exit, kOver},
                      TChangedCase{"Addressable Save Keep", TDoc::Addressable, TWay::Save, kKeep},
                      TChangedCase{"Project Exit Keep", TDoc::Project, TWay::Exit, kKeep},
                      TChangedCase{"Project Exit WriteOver", TDoc::Project, TWay::Exit, kOver},
                      TChangedCase{"Project Save Keep", TDoc::Project, TWay::Save, kKeep},
                      TChangedCase{"Project Close WriteOver", TDoc::Project, TWay::Close, kOver},
                      TChangedCase{"Project Open Keep", TDoc::Project, TWay::Open, kKeep}),
    [](const auto& info) { return CaseName(info.param.Name); });

// ---- A signal ----

// The lines logged while it lives (on the test's own thread), passed on as well.
class TLogLines {
public:
    TLogLines()
    {
        sLines.clear();
        sPrevious = qInstallMessageHandler(&Handler);
    }
    ~TLogLines() { qInstallMessageHandler(sPrevious); }
    TLogLines(const TLogLines&) = delete;
    TLogLines& operator=(const TLogLines&) = delete;

    QStringList Holding(const QString& text) const { return sLines.filter(text); }

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        sLines << message;
        if (sPrevious)
            sPrevious(type, context, message);
    }
    static inline QStringList sLines;
    static inline QtMessageHandler sPrevious = nullptr;
};

// True when the file is a whole XML document with an attribute of that value.
bool HoldsValue(const QString& file, const char* value)
{
    pugi::xml_document doc;
    const QByteArray bytes = FileBytes(file);
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return false;
    for (const pugi::xpath_node& found : doc.select_nodes("//@*"))
        if (std::strcmp(found.attribute().value(), value) == 0)
            return true;
    return false;
}

struct TSignalCase {
    const char* Name;
    const char* Panel;   // the panel open and typed into
    const char* Changed; // the file of the version folder another program changed
};
void PrintTo(const TSignalCase& c, std::ostream* os) { *os << c.Name; }

class ChangedOnDiskAtASignal : public ChangedOnDiskFixture, public ::testing::WithParamInterface<TSignalCase> {
protected:
    static QString Version() { return QFileInfo(FileOf(TDoc::Project)).absolutePath(); }
    static QString InVersion(const QString& name) { return QDir(Version()).filePath(name); }
    static bool Addressable(const QString& panel) { return panel == QLatin1String("PANEL1"); }

    // What is typed, by the file that holds it: the project's City, the panel's second banner
    // line and, for the addressable panel, the first zone's name (its ".EXT") and the banner of
    // the copy a read fills (its ".ACT").
    static std::map<QString, const char*> TypedValues(const QString& panel)
    {
        std::map<QString, const char*> typed{{QStringLiteral("Project.XML"), "TypedCity"},
                                             {panel + QStringLiteral(".XML"), "TypedBanner"}};
        if (Addressable(panel)) {
            typed[panel + QStringLiteral(".EXT")] = "TypedZone";
            typed[panel + QStringLiteral(".ACT")] = "TypedCopy";
        }
        return typed;
    }

    // The node that shows the panel's banner (the addressable panel's own node).
    static int BannerNode(const QString& panel)
    {
        return Addressable(panel) ? 9 : panel == QLatin1String("PANEL3") ? 61 : 41;
    }

    // Every node selected saves the project: the City typed first is saved as the panel opens,
    // the City typed last (the panel saved as it is left) is the one change unsaved.
    void TypeAll(const QString& panel, bool cityLast)
    {
        if (!cityLast) {
            ASSERT_NO_FATAL_FAILURE(TypeCity());
        }
        Open(Node(panel, BannerNode(panel)));
        if (Addressable(panel)) {
            auto* configuration = dynamic_cast<TADXPanel*>(Window->Model().Panel());
            TADXPanel* copy = Window->Model().ActualPanel();
            ASSERT_NE(configuration, nullptr);
            ASSERT_NE(copy, nullptr);
            configuration->PropBanner()->SetLine_2(QStringLiteral("TypedBanner"));
            configuration->GetPropZone(1)->SetZoneName(QStringLiteral("TypedZone"));
            copy->PropBanner()->SetLine_2(QStringLiteral("TypedCopy"));
        } else {
            ASSERT_NE(qobject_cast<QLineEdit*>(ClickValue("Line_2")), nullptr);
            Type(QStringLiteral("TypedBanner\r"));
        }
        Settle();
        if (cityLast) {
            ASSERT_NO_FATAL_FAILURE(TypeCity());
        }
    }
    void TypeCity()
    {
        Open(Tree().ProjectNode());
        ASSERT_NE(qobject_cast<QLineEdit*>(ClickValue("City")), nullptr);
        Type(QStringLiteral("TypedCity\r"));
        Settle();
    }

    static QStringList KeptBeside() { return QDir(Version()).entryList({QStringLiteral("*.unsaved-*")}, QDir::Files); }
};

// Nobody answers at a signal: every document whose file nobody else changed is saved as typed,
// each on its own; the file another program changed stays as that program left it, and what was
// typed into its document is kept beside it ("<file>.unsaved-<date>-<time>"). The exit fails
// (a failure status) naming both files, as the log does; nothing is asked or shown, nothing
// claims an answer. A later run takes the kept file for no leftover and no panel file.
TEST_P(ChangedOnDiskAtASignal, SavesWhatItCanAndKeepsTheRestBesideTheChangedFile)
{
    const TSignalCase& c = GetParam();
    const QString panel = QString::fromLatin1(c.Panel);
    const QString changedName = QString::fromLatin1(c.Changed);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(TypeAll(panel, changedName == QLatin1String("Project.XML")));
    const QString changed = InVersion(changedName);
    ASSERT_NO_FATAL_FAILURE(ChangeOnDisk(changed));
    const QByteArray theirs = FileBytes(changed);
    Dialogs.Said.clear();
    const TLogLines log;

    Program->Close();
    ASSERT_TRUE(RunUntil([this] { return Window->Model().IsShutDown(); }));

    EXPECT_EQ(Dialogs.Said, QStringList()) << "nothing is asked or shown";
    EXPECT_EQ(FileBytes(changed), theirs) << "the other program's file stays";
    for (const auto& [name, value] : TypedValues(panel)) {
        if (name != changedName) {
            EXPECT_TRUE(HoldsValue(InVersion(name), value)) << name.toStdString() << " is saved as typed";
        }
    }
    const QStringList kept = KeptBeside();
    ASSERT_EQ(kept.size(), 1) << kept.join(u' ').toStdString();
    EXPECT_TRUE(QRegularExpression(u'^' + QRegularExpression::escape(changedName) + QStringLiteral("\\.unsaved-\\d{8}-\\d{6}$"))
                    .match(kept[0])
                    .hasMatch())
        << kept[0].toStdString();
    const QString beside = InVersion(kept[0]);
    EXPECT_TRUE(HoldsValue(beside, TypedValues(panel).at(changedName))) << "what was typed is kept beside";
    EXPECT_FALSE(FileBytes(beside).contains("HANDEDIT"));
    EXPECT_TRUE(Window->ExitFailed());
    for (const QString& named : {changed, beside})
        EXPECT_TRUE(Window->ExitError().contains(QDir::toNativeSeparators(named))) << Window->ExitError().toStdString();
    EXPECT_FALSE(log.Holding(changed).filter(beside).isEmpty()) << "the log names both files";
    EXPECT_EQ(log.Holding(QStringLiteral("The technician")), QStringList()) << "nobody answered";

    // The next run: the project and the panel open from their own files, and the kept file stays.
    const QByteArray keptBytes = FileBytes(beside);
    StartProgram(LogonAs("admin", "Secret1"));
    Window->MenuAction(QStringLiteral("&Open..."))->trigger();
    Settle();
    ASSERT_TRUE(Window->ProjectOpen());
    Open(Node(panel, BannerNode(panel)));
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), panel);
    Program->Close();
    ASSERT_TRUE(RunUntil([this] { return Window->Model().IsShutDown(); }));
    EXPECT_FALSE(Window->ExitFailed()) << Window->ExitError().toStdString();
    EXPECT_EQ(KeptBeside(), kept);
    EXPECT_EQ(FileBytes(beside), keptBytes);
    EXPECT_EQ(FileBytes(changed), theirs);
}

INSTANTIATE_TEST_SUITE_P(Documents, ChangedOnDiskAtASignal,
                         ::testing::Values(TSignalCase{"Conventional", "PANEL2", "PANEL2.XML"},
                                           TSignalCase{"Vox", "PANEL3", "PANEL3.XML"},
                                           TSignalCase{"Addressable XML", "PANEL1", "PANEL1.XML"},
                                           TSignalCase{"Addressable EXT", "PANEL1", "PANEL1.EXT"},
                                           TSignalCase{"Addressable actual copy", "PANEL1", "PANEL1.ACT"},
                                           TSignalCase{"Project", "PANEL2", "Project.XML"}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// With nothing typed the change on disk survives every way out unasked; the program's own save
// asks nothing either.
TEST_F(ChangedOnDiskFixture, NothingTypedOrTheProgramsOwnSaveAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Open(Node(PanelOf(TDoc::Conventional), 41));
    const QString untouched = FileOf(TDoc::Project);
    ASSERT_NO_FATAL_FAILURE(ChangeOnDisk(untouched));
    const QByteArray project = FileBytes(untouched);
    ASSERT_NO_FATAL_FAILURE(TypeInto(TDoc::Conventional));
    Dialogs.Said.clear();
    Window->MenuAction(QStringLiteral("&Save"))->trigger();
    Settle();

    ASSERT_TRUE(Exit());

    EXPECT_EQ(Dialogs.Said, QStringList()) << Trace();
    EXPECT_EQ(FileBytes(untouched), project);
}

} // namespace
} // namespace zel::test
