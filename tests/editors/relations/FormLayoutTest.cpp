// The window layout file "FORMS.INI": window state and bounds, combo boxes, pages, column
// widths, splitter panes, the zone editor's taller command pane, and sections left alone.

#include "TestSandbox.h"
#include "core/IniFile.h"
#include "core/ProgramValues.h"
#include "editors/relations/FormLayout.h"
#include "editors/widgets/KVRColorStringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zel {
namespace {

// A window shaped like the relation editors: combo box, report-style list, a grid whose
// columns can be sized, pages, and a vertical splitter between a main and a command pane.
struct LayoutWindow : QWidget {
    // The widgets are made without a parent; the layouts, the tab widget and the splitter take
    // them over below, so they are deleted with the window.
    QComboBox* cbxZoneType = new QComboBox;
    QTreeWidget* lvRelations = new QTreeWidget;
    TKVRColorStringGrid* sgEvents = new TKVRColorStringGrid;
    QTabWidget* pcPages = new QTabWidget;
    QSplitter* splitter = new QSplitter(Qt::Vertical);
    QWidget* pnlMain = new QWidget;
    QWidget* pnlCommand = new QWidget;

    explicit LayoutWindow(const char* section)
    {
        // LayoutSection prefers this property to the class name, so this one struct can act as
        // several different windows.
        setProperty("layoutSection", QString::fromLatin1(section));
        // The object names matter: the keys in the file are built from them, as in
        // cbxZoneType.ItemIndex or pnlCommand.Height.
        cbxZoneType->setObjectName(QStringLiteral("cbxZoneType"));
        cbxZoneType->addItems({QStringLiteral("Fire"), QStringLiteral("Supervisory"), QStringLiteral("Trouble")});
        lvRelations->setObjectName(QStringLiteral("lvRelations"));
        lvRelations->setColumnCount(3);
        sgEvents->setObjectName(QStringLiteral("sgEvents"));
        sgEvents->setColumnCount(3);
        sgEvents->SetColSizing(true);
        pcPages->setObjectName(QStringLiteral("pcPages"));
        pcPages->addTab(new QWidget, QStringLiteral("One"));
        pcPages->addTab(new QWidget, QStringLiteral("Two"));
        pnlMain->setObjectName(QStringLiteral("pnlMain"));
        pnlCommand->setObjectName(QStringLiteral("pnlCommand"));
        auto* mainLayout = new QVBoxLayout(pnlMain);
        mainLayout->addWidget(cbxZoneType);
        mainLayout->addWidget(lvRelations);
        mainLayout->addWidget(pcPages);
        auto* commandLayout = new QVBoxLayout(pnlCommand);
        commandLayout->addWidget(sgEvents);
        // The first widget added is the upper pane, so the command pane lies below it and its top
        // moves up as it grows.
        splitter->addWidget(pnlMain);
        splitter->addWidget(pnlCommand);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(splitter);
        resize(830, 634);
    }
};

struct FormLayoutFixture : ::testing::Test {
    test::TestSandbox sandbox;
    // Read while the fixture is constructed, before SetUp points the program folder elsewhere.
    // TearDown puts it back, and gtest calls that even when SetUp fails.
    QString savedFolder = ProgramFolder();

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(sandbox.Home()));
        SetProgramFolder(sandbox.Home() + u'/');
    }
    void TearDown() override { SetProgramFolder(savedFolder); }

    QString Ini() const { return sandbox.Home() + QStringLiteral("/FORMS.INI"); }
    QString Read(const char* section, const char* key) const
    {
        // The file is opened anew for each read, so the value comes from what was saved. The
        // default text tells a missing key from one that is empty.
        return TIniFile(Ini()).ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    void Write(const char* section, const char* key, const char* value)
    {
        TIniFile(Ini()).WriteString(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(value));
    }
};

TEST_F(FormLayoutFixture, SectionIsTheWindowClassName)
{
    QWidget plain;
    EXPECT_EQ(LayoutSection(plain), QStringLiteral("QWidget"));
    LayoutWindow zone("TFormZone");
    EXPECT_EQ(LayoutSection(zone), QStringLiteral("TFormZone"));
    EXPECT_EQ(FormsIniPath(), Ini());
}

TEST_F(FormLayoutFixture, SavesTheArrangementAndRestoresIt)
{
    {
        // The first window lives in its own scope and is gone before the second is made, so the
        // values seen there can come only from the file.
        LayoutWindow window("TFormCorrelation");
        window.show();
        QCoreApplication::processEvents();
        window.move(40, 50);
        window.cbxZoneType->setCurrentIndex(2);
        window.pcPages->setCurrentIndex(1);
        window.lvRelations->header()->resizeSection(0, 80);
        window.lvRelations->header()->resizeSection(1, 268);
        window.sgEvents->setColumnWidth(1, 123);
        window.splitter->setSizes({400, 200});
        QCoreApplication::processEvents();
        SaveFormLayout(window);
        // State is 0 for a normal window; the later tests use 1 for minimized and 2 for maximized.
        EXPECT_EQ(Read("TFormCorrelation", "State"), QStringLiteral("0"));
        EXPECT_EQ(Read("TFormCorrelation", "Width"), QStringLiteral("830"));
        EXPECT_EQ(Read("TFormCorrelation", "cbxZoneType.ItemIndex"), QStringLiteral("2"));
        EXPECT_EQ(Read("TFormCorrelation", "pcPages.ActivePage"), QStringLiteral("1"));
        // Only the start is compared: the header stretches its last section, so the third width
        // depends on the window.
        EXPECT_TRUE(Read("TFormCorrelation", "lvRelations.ColWidths").startsWith(QStringLiteral("80,268,")));
        EXPECT_TRUE(Read("TFormCorrelation", "sgEvents.ColWidths").contains(QStringLiteral(",123,")));
        EXPECT_NE(Read("TFormCorrelation", "pnlCommand.Height"), QStringLiteral("<none>"));
    }
    LayoutWindow window("TFormCorrelation");
    LoadFormLayout(window);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.cbxZoneType->currentIndex(), 2);
    EXPECT_EQ(window.pcPages->currentIndex(), 1);
    EXPECT_EQ(window.lvRelations->header()->sectionSize(0), 80);
    EXPECT_EQ(window.lvRelations->header()->sectionSize(1), 268);
    EXPECT_EQ(window.sgEvents->columnWidth(1), 123);
    // Compared with the stored height and not with 200, because the splitter fits the sizes asked
    // for to the space it has.
    EXPECT_EQ(window.pnlCommand->height(), Read("TFormCorrelation", "pnlCommand.Height").toInt());
}

TEST_F(FormLayoutFixture, MaximizedWritesOnlyTheStateAndKeepsTheDesignedSize)
{
    // Two keys are planted beforehand: the stale one must vanish, because saving replaces the
    // whole section, and the one in another section must stay.
    Write("TFormUserKeys", "cbxStale.ItemIndex", "1");
    Write("TOtherWindow", "State", "1");
    {
        LayoutWindow window("TFormUserKeys");
        window.showMaximized();
        QCoreApplication::processEvents();
        SaveFormLayout(window, 0);
    }
    EXPECT_EQ(Read("TFormUserKeys", "State"), QStringLiteral("2"));
    // The bounds of a maximized window are left out, since loading them would give the window its
    // full-screen size even after it is restored to normal.
    for (const char* key : {"Top", "Left", "Height", "Width", "cbxStale.ItemIndex"})
        EXPECT_EQ(Read("TFormUserKeys", key), QStringLiteral("<none>")) << key;
    EXPECT_EQ(Read("TOtherWindow", "State"), QStringLiteral("1")) << "other sections are left alone";

    LayoutWindow window("TFormUserKeys");
    LoadFormLayout(window, 0);
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(window.size(), QSize(830, 634)) << "the designed size stays for restore";
}

TEST_F(FormLayoutFixture, MinimizedOpensNormalAtTheDesignedSize)
{
    Write("TFormUserKeys", "State", "1");
    LayoutWindow window("TFormUserKeys");
    // Starting from maximized proves that loading resets the state and does not merely leave a
    // normal window alone.
    window.setWindowState(Qt::WindowMaximized);
    LoadFormLayout(window, 0);
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
    EXPECT_EQ(window.size(), QSize(830, 634));
}

TEST_F(FormLayoutFixture, ColumnWidthTexts)
{
    EXPECT_EQ(FormatColumnWidths({80, 268}), QStringLiteral("80,268,"));
    struct Case {
        const char* name;
        const char* text;
        int columns;
        QList<int> widths;
    };
    // Reading goes from the left, wants a number closed by a comma, and stops at the first entry
    // that fails. For 80,,90 it takes 80, meets the empty entry and never reaches 90; for 80,268
    // the second number has no comma and is dropped.
    const Case cases[] = {
        {"two columns", "80,268,", 3, {80, 268}},
        {"empty second entry sets column one only", "80,,90", 3, {80}},
        {"entries beyond the columns ignored", "80,268,300,", 2, {80, 268}},
        {"last entry needs its comma", "80,268", 3, {80}},
        {"not a number ends the text", "80,wide,90,", 3, {80}},
        {"empty text", "", 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseColumnWidths(QString::fromLatin1(c.text), c.columns), c.widths) << c.name;

    Write("TFormCorrelation", "lvRelations.ColWidths", "80,,90");
    LayoutWindow window("TFormCorrelation");
    // Taken before loading, to show that a column without a stored width keeps the one it had.
    const int second = window.lvRelations->header()->sectionSize(1);
    LoadFormLayout(window);
    EXPECT_EQ(window.lvRelations->header()->sectionSize(0), 80);
    EXPECT_EQ(window.lvRelations->header()->sectionSize(1), second);
}

TEST_F(FormLayoutFixture, ListOutOfReportStyleIsNeitherSavedNorRestored)
{
    LayoutWindow window("TFormCorrelation");
    // A hidden header is what counts as not report style for the list; the grid is left out
    // because its column sizing is off.
    window.lvRelations->setHeaderHidden(true);
    window.sgEvents->SetColSizing(false);
    SaveFormLayout(window);
    EXPECT_EQ(Read("TFormCorrelation", "lvRelations.ColWidths"), QStringLiteral("<none>"));
    EXPECT_EQ(Read("TFormCorrelation", "sgEvents.ColWidths"), QStringLiteral("<none>"));
    // Written by hand after saving, so that loading finds a width and still has to ignore it.
    Write("TFormCorrelation", "lvRelations.ColWidths", "33,");
    LoadFormLayout(window);
    EXPECT_NE(window.lvRelations->header()->sectionSize(0), 33);
}

TEST_F(FormLayoutFixture, FirstZoneEditorOpeningHasATallerCommandPane)
{
    // A window with nothing stored and another section name gives the reference height and top.
    LayoutWindow designed("TFormDesigned");
    designed.show();
    QCoreApplication::processEvents();
    const int designedHeight = designed.pnlCommand->height();
    const int designedTop = designed.pnlCommand->y();

    LayoutWindow zone("TFormZone");
    LoadFormLayout(zone);
    zone.show();
    QCoreApplication::processEvents();
    // The panes share a fixed height, so 80 more for the command pane moves its top up by 80.
    EXPECT_EQ(zone.pnlCommand->height(), designedHeight + 80);
    EXPECT_EQ(zone.pnlCommand->y(), designedTop - 80);

    // Once a size is stored it is used as it is.
    SaveFormLayout(zone);
    // The stored height already includes the extra 80; adding it again on the next opening would
    // make the pane grow each time.
    const int stored = Read("TFormZone", "pnlCommand.Height").toInt();
    EXPECT_EQ(stored, designedHeight + 80);
    LayoutWindow again("TFormZone");
    LoadFormLayout(again);
    again.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(again.pnlCommand->height(), stored);

    // Another window's pane of that name opens as designed.
    LayoutWindow other("TFormCorrelation");
    LoadFormLayout(other);
    other.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(other.pnlCommand->height(), designedHeight);
}

TEST_F(FormLayoutFixture, UnwritableFileLosesOnlyTheLayout)
{
    ASSERT_TRUE(QDir().mkpath(Ini())); // a folder where the file should be
    LayoutWindow window("TFormZone");
    // Neither saving nor loading may disturb the window when the file cannot be opened; it keeps
    // its designed size.
    SaveFormLayout(window);
    LoadFormLayout(window);
    EXPECT_EQ(window.size(), QSize(830, 634));
}

} // namespace
} // namespace zel
