// The training macro engine without windows: the macro file, editing, playing with its events,
// the pointer's glide and the Show-Me Help page.

#include "tests/CaseName.h"

#include "app/training/PointerGlide.h"
#include "app/training/ShowMeHelpPage.h"
#include "app/training/Training.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

namespace zel::test {
namespace {

// Drives one macro engine against files in a temporary folder and compares what it raised, stored
// or refused. A list of specs is written to a macro file and saved, the engine's callbacks are
// turned into strings in one event list, and the file is then played by its name from a chosen
// row. The callbacks have to be set before playing, and a test that wants one to act differently
// sets it again after the trace. The pointer and help page tests need no engine: they call
// functions and compare the points, text or path returned.
struct TCommandSpec {
    const char* keyword;
    const char* control;
    // Name and value pairs in the order they are added; the place of a pair is the index that
    // ParamValue() takes later.
    std::vector<std::pair<const char*, const char*>> params;
};

class TrainingEngine : public ::testing::Test {
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so nothing is written to a
    // path that does not exist.
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    QString File(const char* name) const { return fDir.filePath(QString::fromUtf8(name)); }

    // A macro file with these commands, left open in the engine.
    QString Macro(const std::vector<TCommandSpec>& commands, const char* name = "Demo.MAC")
    {
        const QString file = File(name);
        EXPECT_TRUE(Engine.CreateMacro(file)) << Engine.LastError().toStdString();
        for (const TCommandSpec& c : commands) {
            // The count before the insertion is the index behind the last command, so the command
            // is appended and the same index then addresses it for its parameters.
            const int at = Engine.CommandCount();
            Engine.AddCommand(at, QString::fromUtf8(c.keyword), QString::fromUtf8(c.control));
            for (const auto& [n, v] : c.params)
                Engine.AddParam(at, QString::fromUtf8(n), QString::fromUtf8(v));
        }
        // ExecuteMacro() is given a file name, so the commands have to be in the file before a
        // test plays it.
        EXPECT_TRUE(Engine.SaveMacro());
        return file;
    }
    // Every event the engine raises while playing, as text.
    void Trace()
    {
        // One list for all the handlers keeps the order between different kinds of event.
        // OnNextCommand, OnStopMacro and OnError are not traced; a test that needs them sets its
        // own.
        Engine.OnInitMacro = [this] { Events << QStringLiteral("init"); };
        Engine.OnExitMacro = [this] { Events << QStringLiteral("exit"); };
        Engine.OnBlinkCommand = [this](const QString& c, bool on) { Events << QStringLiteral("blink %1 %2").arg(c).arg(on ? "true" : "false"); };
        Engine.OnDelayCommand = [this](int ms) { Events << QStringLiteral("delay %1").arg(ms); };
        // Both display commands arrive in one callback that gets the line number: DisplayLine2
        // with "Zone 1" is traced as "line2 Zone 1".
        Engine.OnDisplayLineCommand = [this](int l, const QString& s) { Events << QStringLiteral("line%1 %2").arg(l).arg(s); };
        Engine.OnPressButtonCommand = [this](const QString& c) { Events << QStringLiteral("press %1").arg(c); };
        Engine.OnPlaySoundFileCommand = [this](const QString& f, bool w) { Events << QStringLiteral("sound %1 %2").arg(f).arg(w ? "true" : "false"); };
        Engine.OnNarrateCommand = [this](const QString& m, bool s) { Events << QStringLiteral("narrate %1 %2").arg(m).arg(s ? "true" : "false"); };
    }
    // Reads the engine's commands in memory, not those in the file.
    QStringList Keywords() const
    {
        QStringList words;
        for (int i = 0; i < Engine.CommandCount(); ++i)
            words << Engine.Command(i);
        return words;
    }

    // Declared before the engine and so destroyed after it; the folder is removed with its files
    // at the end of the test.
    QTemporaryDir fDir;
    TTraining Engine;
    QStringList Events;
};

TEST_F(TrainingEngine, PlaysEveryCommandWithItsParametersInOrder)
{
    const QString file = Macro({
        {"DELAY", "", {{"Delay (ms)", "5"}}},
        {"Blink", "ledAlarm", {{"ledAlarm", "true"}}},
        {"blink", "ledTrouble", {{"ledTrouble", "yes"}}},
        {"DisplayLine1", "fcLabelDisplay1", {{"Message", "FIRE"}}},
        {"DisplayLine2", "fcLabelDisplay2", {{"Message", "Zone 1"}}},
        {"Wave", "", {}},
        {"PressButton", "btnReset", {{"Caption", "Reset"}}},
        {"PlaySoundFile", "", {{"File Name", "a.wav"}, {"Wait", "TRUE"}}},
        {"Narrate", "", {{"Message", "Hello"}, {"Sync", "False"}}},
    });
    Trace();
    EXPECT_TRUE(Engine.ExecuteMacro(file, 0));
    // The keywords match in any case (DELAY, blink). A flag is true for "true" and "TRUE", while
    // "yes" counts as false. Wave raises none of the traced events, and the playing goes on behind
    // it.
    EXPECT_EQ(Events, (QStringList{"init", "delay 5", "blink ledAlarm true", "blink ledTrouble false",
                                   "line1 FIRE", "line2 Zone 1", "press btnReset", "sound a.wav true",
                                   "narrate Hello false", "exit"}));
}

TEST_F(TrainingEngine, PlayingFromTheThirdRowSkipsTheFirstTwo)
{
    const QString file = Macro({{"Delay", "", {{"Delay (ms)", "1"}}},
                                {"Delay", "", {{"Delay (ms)", "2"}}},
                                {"Delay", "", {{"Delay (ms)", "3"}}},
                                {"Delay", "", {{"Delay (ms)", "4"}}}});
    Trace();
    QList<int> next;
    Engine.OnNextCommand = [&](int i) { next << i; };
    // Rows count from 0, so 2 starts at the third command.
    EXPECT_TRUE(Engine.ExecuteMacro(file, 2));
    EXPECT_EQ(Events, (QStringList{"init", "delay 3", "delay 4", "exit"}));
    // The row is announced before it plays, but not for the row the playing starts with and not
    // past the end: started at 2 of four commands, 3 alone is reported.
    EXPECT_EQ(next, QList<int>{3});
}

TEST_F(TrainingEngine, StopEndsThePlayingBeforeTheNextCommandAndEndsAWait)
{
    const QString file = Macro({{"Delay", "", {{"Delay (ms)", "60000"}}}, {"Narrate", "", {{"Message", "late"}}}});
    Trace();
    bool stopped = false;
    Engine.OnStopMacro = [&] { stopped = true; };
    // Replaces the traced handler, so that the delay really waits and the stop arrives in the
    // middle of a command.
    Engine.OnDelayCommand = [this](int ms) {
        Events << QStringLiteral("delay");
        // A single shot needs a running event loop, so it can fire here because Wait() lets Qt
        // deliver timers while it waits.
        QTimer::singleShot(20, [this] { Engine.StopMacro(); });
        EXPECT_FALSE(Engine.Wait(ms)); // ends with the stop, long before the minute
    };
    // A stop is not an error: the result stays true and the exit event still comes, but the
    // narration behind the delay is not played.
    EXPECT_TRUE(Engine.ExecuteMacro(file, 0));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(Events, (QStringList{"init", "delay", "exit"}));
}

TEST_F(TrainingEngine, ADelayThatIsNoNumberStopsThePlayingWithAnError)
{
    // "1s" begins with a digit but is not read as 1; the whole text has to be a number.
    const QString file = Macro({{"Delay", "", {{"Delay (ms)", "1s"}}}, {"Narrate", "", {{"Message", "late"}}}});
    Trace();
    QString error;
    Engine.OnError = [&](const QString& e) { error = e; };
    EXPECT_FALSE(Engine.ExecuteMacro(file, 0));
    EXPECT_TRUE(error.contains(QLatin1String("\"1s\""))) << error.toStdString();
    // Even after an error the exit event follows the init event, so whatever init set up can be
    // undone in exit.
    EXPECT_EQ(Events, (QStringList{"init", "exit"}));
}

TEST_F(TrainingEngine, ANewMacroFileIsEmptyAndEditsSurviveReopening)
{
    const QString file = File("New.MAC");
    ASSERT_TRUE(Engine.CreateMacro(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The declared encoding limits which characters a macro can hold, and the lines end in CR LF.
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<Training>\r\n</Training>")) << text.toStdString();
    EXPECT_EQ(Engine.CommandCount(), 0);

    Engine.AddCommand(0, QStringLiteral("Narrate"), QString());
    Engine.AddParam(0, QStringLiteral("Message"), QString());
    Engine.AddParam(0, QStringLiteral("Sync"), QStringLiteral("True"));
    ASSERT_TRUE(Engine.SaveMacro());
    // Set after SaveMacro() and not followed by another save: the second engine below finds the
    // value, so SetParamValue() writes the file itself. The umlaut and the sharp s also prove that
    // the encoding survives the round trip.
    ASSERT_TRUE(Engine.SetParamValue(0, 0, QStringLiteral("Grüße")));

    TTraining again;
    ASSERT_TRUE(again.OpenMacro(file));
    ASSERT_EQ(again.CommandCount(), 1);
    EXPECT_EQ(again.ParamName(0, 1), QStringLiteral("Sync"));
    EXPECT_EQ(again.ParamValue(0, 0), QStringLiteral("Grüße"));
    EXPECT_EQ(again.MacroFileName(), file);
}

TEST_F(TrainingEngine, ADamagedMacroIsRefusedAndLeftAsItWas)
{
    const QString file = File("Broken.MAC");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Cut off inside a start tag, so it is not well-formed XML.
    f.write("<Training><Command Name=\"Delay\"");
    f.close();
    EXPECT_FALSE(Engine.OpenMacro(file));
    EXPECT_FALSE(Engine.LastError().isEmpty());
    EXPECT_FALSE(Engine.ExecuteMacro(file, 0));
    // The bytes are compared to prove that neither the refused opening nor the refused playing
    // rewrote the file.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<Training><Command Name=\"Delay\""));
}

// The target is a place in the list where the command is inserted, and the count itself means the
// end: in a list of three, 0 to 3 moves the first command behind the last.
struct MoveCase {
    const char* label;
    int from;
    int to;
    QStringList expected;
};
// GoogleTest finds this by argument type and prints the label in place of the raw bytes of the
// case.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.label; }

class TrainingMove : public TrainingEngine, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TrainingMove, MovesTheCommandWithItsParameters)
{
    // The returned name is not needed, because the macro stays open in the engine and the move
    // works on that.
    Macro({{"Delay", "", {{"Delay (ms)", "1000"}}},
           {"PressButton", "btnReset", {{"Caption", "Reset"}}},
           {"Narrate", "", {{"Message", "Hi"}, {"Sync", "True"}}}});
    Engine.MoveCommand(GetParam().from, GetParam().to);
    EXPECT_EQ(Keywords(), GetParam().expected);
    // The rows are looked up after the move, so the same checks hold for every order; parameters
    // left behind at the old row would show here.
    const int narrate = Keywords().indexOf(QStringLiteral("Narrate"));
    EXPECT_EQ(Engine.ParamValue(narrate, 0), QStringLiteral("Hi"));
    EXPECT_EQ(Engine.ParamValue(narrate, 1), QStringLiteral("True"));
    EXPECT_EQ(Engine.ControlName(Keywords().indexOf(QStringLiteral("PressButton"))), QStringLiteral("btnReset"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrainingMove,
    ::testing::Values(MoveCase{"last to the top", 2, 0, {"Narrate", "Delay", "PressButton"}},
                      MoveCase{"last behind the first", 2, 1, {"Delay", "Narrate", "PressButton"}},
                      MoveCase{"first to the end", 0, 3, {"PressButton", "Narrate", "Delay"}},
                      MoveCase{"onto itself", 1, 1, {"Delay", "PressButton", "Narrate"}},
                      MoveCase{"out of range", 5, 0, {"Delay", "PressButton", "Narrate"}}),
    [](const auto& info) { return CaseName(info.param.label); });

// The expected points leave out both the start and the target.
struct GlideCase {
    const char* label;
    QPoint start;
    QPoint target;
    int step;
    QVector<QPoint> expected;
};
void PrintTo(const GlideCase& c, std::ostream* os) { *os << c.label; }

class PointerGlide : public ::testing::TestWithParam<GlideCase> {};

// The axis with the longer way advances by the step and the other follows in proportion, rounded
// up. From (20, 0) to (0, 5) with step 5, x is 15, 10, 5 and y is 1.25, 2.5, 3.75, which gives 2,
// 3, 4. A step that would reach or pass the target is left out: from y 100 to 60 by 15 the points
// stop at 70.
TEST_P(PointerGlide, PlacesThePointerShortOfTheTarget)
{
    EXPECT_EQ(GlidePositions(GetParam().start, GetParam().target, GetParam().step), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerGlide,
    ::testing::Values(
        GlideCase{"100 pixels right with step 10", {0, 50}, {100, 50}, 10,
                  {{10, 50}, {20, 50}, {30, 50}, {40, 50}, {50, 50}, {60, 50}, {70, 50}, {80, 50}, {90, 50}}},
        GlideCase{"vertical upward", {30, 100}, {30, 60}, 15, {{30, 85}, {30, 70}}},
        GlideCase{"step above the distance", {0, 0}, {8, 3}, 10, {}},
        GlideCase{"already there", {5, 5}, {5, 5}, 10, {}},
        GlideCase{"leftward slope rounded up", {20, 0}, {0, 5}, 5, {{15, 2}, {10, 3}, {5, 4}}},
        GlideCase{"steep, led by y", {0, 0}, {3, 30}, 10, {{1, 10}, {2, 20}}},
        GlideCase{"step 0 taken as 1", {0, 0}, {3, 0}, 0, {{1, 0}, {2, 0}}}),
    [](const auto& info) { return CaseName(info.param.label); });

TEST(ShowMeHelp, LinksEachMacroByItsNameAndEscapesIt)
{
    // The second name holds characters that mean something in HTML, and the third is no macro and
    // must get no link.
    const QString html = ShowMeHelpHtml(QStringLiteral("/t/Training/"),
                                        {QStringLiteral("Demo.MAC"), QStringLiteral("a<b>&c.MAC"),
                                         QStringLiteral("notes.txt")});
    EXPECT_TRUE(html.startsWith(QLatin1String("<HTML>\r\n<Body>\r\n"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("<a HREF=\"file:///t/Training/Demo.MAC\">Demo</a><br><br>\r\n")))
        << html.toStdString();
    // Unescaped, the "<b>" in the name would become a tag and vanish from the text of the link.
    EXPECT_TRUE(html.contains(QLatin1String(">a&lt;b&gt;&amp;c</a>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QLatin1String("notes")));
    EXPECT_TRUE(html.endsWith(QLatin1String("</Body>\r\n</HTML>\r\n")));
}

TEST(ShowMeHelp, FollowsOnlyMacrosInsideTheTrainingFolder)
{
    const QString folder = QStringLiteral("/t/Training/");
    EXPECT_EQ(MacroOfLink(folder, QUrl::fromLocalFile(QStringLiteral("/t/Training/Demo.MAC"))),
              QStringLiteral("/t/Training/Demo.MAC"));
    // The text begins with the folder, but the ".." leads out of it, so comparing the beginning of
    // the path would not be enough.
    EXPECT_EQ(MacroOfLink(folder, QUrl::fromLocalFile(QStringLiteral("/t/Training/../Projects/x.MAC"))), QString());
    EXPECT_EQ(MacroOfLink(folder, QUrl::fromLocalFile(QStringLiteral("/t/Training/Demo.exe"))), QString());
    // The file name fits, but the address is not a local file; as with the other refusals the
    // result is an empty string.
    EXPECT_EQ(MacroOfLink(folder, QUrl(QStringLiteral("http://example.invalid/Demo.MAC"))), QString());
}

TEST(ShowMeHelp, WritesThePageOnlyWhenThereAreMacros)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    // An empty result tells the caller that there is no page to show.
    EXPECT_EQ(WriteShowMeHelpPage(folder), QString());
    QFile mac(folder + QStringLiteral("Demo.MAC"));
    ASSERT_TRUE(mac.open(QIODevice::WriteOnly));
    // The macro stays empty, since the page is built from file names and not from their content.
    mac.close();
    const QString page = WriteShowMeHelpPage(folder);
    ASSERT_EQ(page, folder + QStringLiteral("ShowMeHelp.HTM"));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(">Demo</a>"));
}

} // namespace
} // namespace zel::test
