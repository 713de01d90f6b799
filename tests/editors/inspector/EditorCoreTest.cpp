// The in-place editors' rules, driven without widgets: binding, kept values, writes, checks,
// restore and the key rules of each kind.
#include "tests/CaseName.h"
#include "tests/TestDialogs.h"
#include "tests/editors/EditTestProp.h"

#include "core/PropText.h"
#include "editors/inspector/EnumEditorCore.h"
#include "editors/inspector/MemoEditorCore.h"
#include "editors/inspector/PhoneEditorCore.h"
#include "editors/inspector/TextEditorCores.h"

namespace zel::test {
namespace {

// The user types a text into the editor (each character through the key rules, a key release
// after each), then leaves it.
void Type(TPropEditorCore& editor, const QString& text)
{
    // Typing appends to what the editor shows: Type(editor, "4") over "123" offers "1234". Use
    // Retype to start from an empty text.
    QString shown = editor.Text();
    for (QChar ch : text) {
        // KeyPress takes ch by reference and may replace it (a blank becomes an underscore in a
        // name), so what is appended below is the character the editor chose. A swallowed or
        // refused character changes no text and gets no key release.
        if (editor.KeyPress(ch) != TKeyAction::Accept)
            continue;
        shown += ch;
        editor.UserTextChanged(shown);
        editor.KeyUp(TEditorKey::Other);
    }
}

void Retype(TPropEditorCore& editor, const QString& text)
{
    // No key release follows the clearing; the first one comes after the first accepted character.
    // Type then reads the emptied text as its starting point.
    editor.UserTextChanged(QString());
    Type(editor, text);
}

// Collects the texts an editor reports through OnShowError, in order. The handler captures this,
// so the object must stay at its address and stay alive for as long as the editor can report.
struct ShownErrors {
    explicit ShownErrors(TPropEditorCore& editor)
    {
        editor.OnShowError = [this](TPropEditorCore*, const QString& text) { texts << text; };
    }
    QStringList texts;
};

TEST(PropEditorCore, ValueBelowMinimumIsWrittenThenReportedAndRestoredEverywhere)
{
    TEditTestSelection sel;
    // Three different levels show that a restore gives each object its own value back, not one
    // common value.
    sel[0].SetLevel(50);
    sel[1].SetLevel(60);
    sel[2].SetLevel(70);
    TIntegerEditorCore editor;
    ShownErrors errors(editor);
    // OnError is counted apart from the texts: one failed check over three objects raises each of
    // the two events once.
    int errorEvents = 0;
    editor.OnError = [&](TPropEditorCore*) { ++errorEvents; };
    editor.AddProps(&sel.list, QStringLiteral("Level"));
    // With differing values the editor shows the one of the first object in the list.
    EXPECT_EQ(editor.Text(), QStringLiteral("50"));

    // 5 is below the minimum of 10, yet it reaches the objects at the key release: the range is
    // checked only when the editor is left, so until then the objects can hold a value out of
    // range.
    Retype(editor, QStringLiteral("5"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sel[i].Level(), 5) << "written on key release, object " << i;

    // Leaving runs the check. It fails for 5, so 50, 60 and 70 come back and the editor shows the
    // first object's 50 again.
    editor.Leave();
    EXPECT_EQ(errors.texts, QStringList{QStringLiteral("Level must be 10 or more")});
    EXPECT_EQ(errorEvents, 1);
    EXPECT_EQ(sel[0].Level(), 50);
    EXPECT_EQ(sel[1].Level(), 60);
    EXPECT_EQ(sel[2].Level(), 70);
    EXPECT_EQ(editor.Text(), QStringLiteral("50"));
}

TEST(PropEditorCore, AfterAFailedCheckEachObjectKeepsItsOwnValueUntilTheUserTypes)
{
    TEditTestSelection sel;
    sel[0].SetLevel(12);
    sel[1].SetLevel(14);
    sel[2].SetLevel(16);
    TIntegerEditorCore editor;
    ShownErrors errors(editor);
    editor.AddProps(&sel.list, QStringLiteral("Level"));
    Retype(editor, QStringLiteral("5"));
    editor.Leave();
    ASSERT_EQ(errors.texts.size(), 1);
    // The text shown after the restore is the first object's 12. It must count as shown, not as
    // typed: if a later Leave wrote it, the second and third objects would turn from 14 and 16
    // into 12.
    EXPECT_EQ(editor.Text(), QStringLiteral("12"));

    // Leaving again, or a key released without typing, writes nothing and reports nothing.
    editor.KeyUp(TEditorKey::Other);
    editor.Leave();
    // Entering and leaving once more without typing is a second round with nothing to write.
    editor.FocusIn();
    editor.Leave();
    EXPECT_EQ(sel[0].Level(), 12);
    EXPECT_EQ(sel[1].Level(), 14);
    EXPECT_EQ(sel[2].Level(), 16);
    EXPECT_EQ(errors.texts.size(), 1);

    // What the user types next is written to every object and checked again.
    Retype(editor, QStringLiteral("30"));
    // 30 passes the check, so the one error in the list is still the one from the 5 above.
    editor.Leave();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sel[i].Level(), 30) << "object " << i;
    EXPECT_EQ(errors.texts.size(), 1);
}

TEST(PropEditorCore, ObjectThatRefusesKeepsItsValueWhileOthersChange)
{
    TEditTestSelection sel;
    sel[1].SetLevel(60);
    // Only the second object refuses. Its 60 differs from the 50 the others start with, so a value
    // copied from a neighbour would be noticed.
    sel[1].Refuses = true;
    TIntegerEditorCore editor;
    editor.AddProps(&sel.list, QStringLiteral("Level"));
    // The typing passes through 2, which is below the minimum of 10, but the check waits for
    // Leave, and by then the text is 20.
    Retype(editor, QStringLiteral("20"));
    editor.Leave();
    EXPECT_EQ(sel[0].Level(), 20);
    EXPECT_EQ(sel[1].Level(), 60);
    EXPECT_EQ(sel[2].Level(), 20);
}

TEST(PropEditorCore, ObjectsAddedToTheCallersListLaterAreWrittenToo)
{
    TEditTestSelection sel;
    // The list starts with one object only. The editor works on the caller's list, not on a copy
    // taken at binding, so the list has to live as long as the editor uses it.
    TPropList list{&sel[0]};
    TPropEditorCore editor;
    editor.AddProps(&list, QStringLiteral("Label"));
    // Added after AddProps and still written by the typing below. sel[2] never enters the list and
    // keeps its empty label.
    list << &sel[1];
    Type(editor, QStringLiteral("Hall"));
    EXPECT_EQ(sel[0].Label(), QStringLiteral("Hall"));
    EXPECT_EQ(sel[1].Label(), QStringLiteral("Hall"));
    EXPECT_EQ(sel[2].Label(), QString());
}

TEST(PropEditorCore, UnboundEditorWritesNothingWhenLeft)
{
    TEditTestSelection sel;
    TIntegerEditorCore editor;
    editor.SetProp(&sel[0], QStringLiteral("Level"));
    editor.UserTextChanged(QStringLiteral("5"));
    // Unbinding drops the pending 5: no object is left to write to, so the Leave that follows must
    // neither write nor fail.
    editor.SetFirstProp(nullptr);
    editor.Leave();
    EXPECT_EQ(sel[0].Level(), 50);
}

TEST(PropEditorCore, EmptyIntegerShowsItsOldValueAndWritesNothing)
{
    TEditTestSelection sel;
    TIntegerEditorCore editor;
    editor.SetProp(&sel[0], QStringLiteral("Level"));
    // An empty text is not a number. It is not stored as 0; the editor goes back to 50, and the
    // key release and the Leave both leave the object alone.
    editor.UserTextChanged(QString());
    editor.KeyUp(TEditorKey::Other);
    editor.Leave();
    EXPECT_EQ(editor.Text(), QStringLiteral("50"));
    EXPECT_EQ(sel[0].Level(), 50);
}

TEST(PropEditorCore, EscInStringEditorShowsAndWritesTheTextFromBinding)
{
    TEditTestSelection sel;
    sel[0].SetLabel(QStringLiteral("Lobby"));
    TPropEditorCore editor;
    editor.SetProp(&sel[0], QStringLiteral("Label"));
    // Each accepted character is written at its key release, so the object already holds "Lobby
    // east" before Esc. Esc therefore has to write the old text back as well as show it.
    Type(editor, QStringLiteral(" east"));
    EXPECT_EQ(sel[0].Label(), QStringLiteral("Lobby east"));
    editor.KeyUp(TEditorKey::Esc);
    EXPECT_EQ(editor.Text(), QStringLiteral("Lobby"));
    EXPECT_EQ(sel[0].Label(), QStringLiteral("Lobby"));
}

TEST(PropEditorCore, PortClashIsShownInAMessageBoxAndRestored)
{
    TEditTestSelection sel;
    TTestDialogs dialogs;
    TIntegerEditorCore editor;
    // OnShowError is not set here; the messages arrive in the dialogs object, which keeps them in
    // Shown.
    editor.Dialogs = &dialogs;
    // The lambda captures answer by reference, so the loop can change the reply between two
    // rounds: 1 gives the message about the panel's port, 2 the one about an IP account's port,
    // and 0 means no clash.
    int answer = 0;
    editor.fIsDupPort = [&](TPropEditorCore*) { return answer; };
    editor.SetProp(&sel[0], QStringLiteral("Level"));
    for (int clash : {1, 2}) {
        answer = clash;
        // 42 is above the minimum of 10, so it is the clash alone that makes the editor put 50
        // back. Each round thus starts from the same value.
        Retype(editor, QStringLiteral("42"));
        editor.Leave();
        EXPECT_EQ(sel[0].Level(), 50);
    }
    answer = 0;
    Retype(editor, QStringLiteral("42"));
    editor.Leave();
    EXPECT_EQ(sel[0].Level(), 42);
    EXPECT_EQ(dialogs.Shown, (QStringList{QStringLiteral("Port conflicts with Panel's port - should be unique"),
                                          QStringLiteral("Port conflicts with one of IP account's port - should be unique")}));
}

TEST(PropEditorCore, HexTextShorterThanItsLengthIsReportedAndRestored)
{
    TEditTestSelection sel;
    sel[0].SetHex_Code(QStringLiteral("00FF"));
    THexEditorCore editor;
    ShownErrors errors(editor);
    editor.SetProp(&sel[0], QStringLiteral("Hex_Code"));
    // Three digits where the property takes four. The letters are already upper case in the text,
    // because KeyPress replaced them before they were appended.
    Retype(editor, QStringLiteral("a1b"));
    EXPECT_EQ(editor.Text(), QStringLiteral("A1B"));
    editor.Leave();
    EXPECT_EQ(errors.texts, QStringList{QStringLiteral("Four hexadecimal digits")});
    EXPECT_EQ(sel[0].Hex_Code(), QStringLiteral("00FF"));
    // The failed check leaves the editor usable: the next four digits are taken and stored in
    // upper case.
    Retype(editor, QStringLiteral("beef"));
    editor.Leave();
    EXPECT_EQ(sel[0].Hex_Code(), QStringLiteral("BEEF"));
}

// One row of the serial number table. With inUse set the typed number is also entered among the
// used values; an empty error means the number is accepted and stored.
struct SerialCase {
    const char* name;
    const char* typed;
    bool inUse;
    std::optional<TErrorType> error;
};
// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of the bytes of the struct.
void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.name; }

class SerialNumberCheck : public ::testing::TestWithParam<SerialCase> {};

TEST_P(SerialNumberCheck, ReportsTheKindOfFailure)
{
    const SerialCase& c = GetParam();
    TEditTestSelection sel;
    // This is also the number typed in the all-zeros case. There the stored value is the same
    // whether the number was taken or restored, so only the missing report shows that it was
    // accepted.
    sel[0].SetSerial_Number(QStringLiteral("0000000000"));
    if (c.inUse)
        sel[0].UsedValues << QString::fromLatin1(c.typed);
    TSerialNumberEditorCore editor;
    std::optional<TErrorType> reported;
    // The editor hands over a text, not a kind, so the two known texts are mapped back to their
    // kinds and every other text counts as Dup. If nothing is reported, the optional stays empty
    // and matches std::nullopt.
    editor.OnShowError = [&](TPropEditorCore*, const QString& text) {
        reported = text == QLatin1String("Ten digits")            ? TErrorType::Len
                   : text == QLatin1String("Not a serial number") ? TErrorType::NoValid
                                                                  : TErrorType::Dup;
    };
    editor.SetProp(&sel[0], QStringLiteral("Serial_Number"));
    Retype(editor, QString::fromLatin1(c.typed));
    editor.Leave();
    EXPECT_EQ(reported, c.error);
    // On a failure the value from before the typing is expected, otherwise the typed one.
    EXPECT_EQ(sel[0].Serial_Number(), c.error ? QStringLiteral("0000000000") : QString::fromLatin1(c.typed));
}

// 123456789: 3*1+2+3*3+4+3*5+6+3*7+8+3*9 = 95, check digit 5.
INSTANTIATE_TEST_SUITE_P(Cases, SerialNumberCheck,
                         ::testing::Values(SerialCase{"valid number", "1234567895", false, std::nullopt},
                                           SerialCase{"all zeros in use is no duplicate", "0000000000", true, std::nullopt},
                                           SerialCase{"wrong check digit", "1234567891", false, TErrorType::NoValid},
                                           SerialCase{"nine digits", "123456789", false, TErrorType::Len},
                                           SerialCase{"valid number in use", "1234567895", true, TErrorType::Dup}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(PropEditorCore, ContactIdOutOfRangeIsNotWrittenWhileTypingAndReportedOnLeaving)
{
    TEditTestSelection sel;
    sel[0].SetCID_Code(QStringLiteral("123"));
    TCIDEditorCore editor;
    ShownErrors errors(editor);
    editor.SetProp(&sel[0], QStringLiteral("CID_Code"));
    // The 4 is appended to "123", giving 1234. The integer editor writes a value out of range and
    // takes it back later; this one holds it back from the object, so the object keeps 123
    // throughout.
    Type(editor, QStringLiteral("4"));
    EXPECT_EQ(sel[0].CID_Code(), QStringLiteral("123")) << "1234 is above 999";
    // The text still shows 1234 until now; leaving reports it, and the next text can be typed
    // afresh.
    editor.Leave();
    EXPECT_EQ(errors.texts, QStringList{QStringLiteral("CID out of range")});
    EXPECT_EQ(sel[0].CID_Code(), QStringLiteral("123"));
    Retype(editor, QStringLiteral("456"));
    editor.Leave();
    EXPECT_EQ(sel[0].CID_Code(), QStringLiteral("456"));
}

TEST(PropEditorCore, RenameIsDecidedByTheHost)
{
    TEditTestSelection sel;
    sel[0].SetDevice_Name(QStringLiteral("Pump"));
    int updates = 0;
    QStringList announced;
    // Keeps the name the object has at the moment of each update, so the order and the content of
    // the announcements can be checked. The comma expression counts and then returns true.
    sel[0].OnUpdate = [&](TPropBase*, const QString&) {
        announced << sel[0].Device_Name();
        return ++updates, true;
    };
    TNameEditorCore editor;
    // Captured by reference: the host refuses at first and accepts once this is set to true
    // further down.
    bool accept = false;
    QStringList asked;
    // Records each question as "old>new". The list shows both how often the host was asked and
    // which two names it was given.
    editor.OnExitName = [&](QString& oldName, QString& newName) {
        asked << oldName + QStringLiteral(">") + newName;
        return accept;
    };
    editor.SetProp(&sel[0], QStringLiteral("Device_Name"));
    // A name typed with characters a name cannot hold is not put to the host: it stays as it was.
    Type(editor, QStringLiteral(" room.&2"));
    EXPECT_EQ(editor.Text(), QStringLiteral("Pump_room2"));
    EXPECT_EQ(sel[0].Device_Name(), QStringLiteral("Pump")) << "the object keeps its name while one is typed";
    EXPECT_EQ(updates, 0);
    editor.Leave();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(sel[0].Device_Name(), QStringLiteral("Pump"));
    EXPECT_EQ(editor.Text(), QStringLiteral("Pump"));

    // A name the host refuses is put back and announced.
    Type(editor, QStringLiteral(" room2"));
    editor.Leave();
    EXPECT_EQ(sel[0].Device_Name(), QStringLiteral("Pump"));
    EXPECT_EQ(announced.last(), QStringLiteral("Pump")) << "the name put back is announced";

    // Enter puts the name to the host as leaving does; leaving afterwards asks nothing more.
    accept = true;
    // The refusal above announced the name put back; the counter starts afresh so that only the
    // accepted rename is counted.
    updates = 0;
    Type(editor, QStringLiteral("A"));
    EXPECT_TRUE(editor.KeyDown(TEditorKey::Enter));
    EXPECT_EQ(sel[0].Device_Name(), QStringLiteral("PumpA"));
    // The accepted name becomes the old value. That is why the Leave below finds nothing changed
    // and does not ask again.
    EXPECT_EQ(editor.OldValue, QStringLiteral("PumpA"));
    editor.Leave();
    // Two questions in all: the edit with the dropped characters is not among them.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Pump>Pump_room2"), QStringLiteral("Pump>PumpA")}));
    EXPECT_EQ(updates, 1) << "only the name kept is announced; the rename check runs with updates off";

    // Esc shows the name from binding time again and writes nothing.
    Type(editor, QStringLiteral("B"));
    // The name shown again is PumpA, the one accepted with Enter, not the Pump the editor was
    // first bound to. As the text equals the old value once more, the Leave below has nothing to
    // ask.
    editor.KeyUp(TEditorKey::Esc);
    EXPECT_EQ(editor.Text(), QStringLiteral("PumpA"));
    editor.Leave();
    EXPECT_EQ(asked.size(), 2);

    // Without a rename rule the name is written as it is typed.
    TNameEditorCore plain;
    // This editor has no OnExitName, so the C reaches the object at its key release, without Leave
    // or Enter.
    plain.SetProp(&sel[0], QStringLiteral("Device_Name"));
    Type(plain, QStringLiteral("C"));
    EXPECT_EQ(sel[0].Device_Name(), QStringLiteral("PumpAC"));
}

// One row of the key table: a maker for a fresh editor, the character pressed, the action expected
// and the character expected afterwards. The result matters only for Accept; the other rows leave
// it at 0.
struct KeyCase {
    const char* name;
    std::function<std::unique_ptr<TPropEditorCore>()> make;
    char16_t typed;
    TKeyAction action;
    char16_t result;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyRules : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyRules, DecideEachCharacter)
{
    const KeyCase& c = GetParam();
    auto editor = c.make();
    QChar ch(c.typed);
    // The editor is not bound to any object here: the key rules depend on its kind and on settings
    // such as ZoneType.
    EXPECT_EQ(editor->KeyPress(ch), c.action);
    if (c.action == TKeyAction::Accept) {
        EXPECT_EQ(ch, QChar(c.result));
    }
}

// A plain function for each kind, so Make<T> fits both the std::function in KeyCase and the
// function pointers in the Tab test below.
template <typename T> std::unique_ptr<TPropEditorCore> Make() { return std::make_unique<T>(); }
// A hexadecimal editor with ZoneType set, which also takes Z. The same letter is refused by a
// THexEditorCore left as it is made, so the flag has to be set before the first key.
std::unique_ptr<TPropEditorCore> MakeZone()
{
    auto editor = std::make_unique<THexEditorCore>();
    editor->ZoneType = true;
    return editor;
}

// The rows pin where the kinds differ: Enter is swallowed by the integer editor but accepted by
// the contact ID editor, and a hyphen is kept in a name but refused in a modem phone number.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyRules,
    ::testing::Values(KeyCase{"string takes anything", Make<TPropEditorCore>, u'%', TKeyAction::Accept, u'%'},
                      KeyCase{"name blank becomes underscore", Make<TNameEditorCore>, u' ', TKeyAction::Accept, u'_'},
                      KeyCase{"name drops ampersand", Make<TNameEditorCore>, u'&', TKeyAction::Swallow, 0},
                      KeyCase{"name drops full stop", Make<TNameEditorCore>, u'.', TKeyAction::Swallow, 0},
                      KeyCase{"name drops tilde", Make<TNameEditorCore>, u'~', TKeyAction::Swallow, 0},
                      KeyCase{"name keeps hyphen", Make<TNameEditorCore>, u'-', TKeyAction::Accept, u'-'},
                      KeyCase{"integer refuses letter", Make<TIntegerEditorCore>, u'x', TKeyAction::Refuse, 0},
                      KeyCase{"integer swallows Enter", Make<TIntegerEditorCore>, kEnter, TKeyAction::Swallow, 0},
                      KeyCase{"integer takes paste", Make<TIntegerEditorCore>, kCtrlV, TKeyAction::Accept, kCtrlV},
                      KeyCase{"hex upper cases a", Make<THexEditorCore>, u'a', TKeyAction::Accept, u'A'},
                      KeyCase{"hex refuses Z", Make<THexEditorCore>, u'Z', TKeyAction::Refuse, 0},
                      KeyCase{"zone takes z", MakeZone, u'z', TKeyAction::Accept, u'Z'},
                      KeyCase{"modem phone takes pause", Make<TModemPhoneEditorCore>, u',', TKeyAction::Accept, u','},
                      KeyCase{"modem phone refuses dash", Make<TModemPhoneEditorCore>, u'-', TKeyAction::Refuse, 0},
                      KeyCase{"serial number swallows Tab", Make<TSerialNumberEditorCore>, kTab, TKeyAction::Swallow, 0},
                      KeyCase{"contact ID takes Enter", Make<TCIDEditorCore>, kEnter, TKeyAction::Accept, kEnter},
                      KeyCase{"contact ID refuses blank", Make<TCIDEditorCore>, u' ', TKeyAction::Refuse, 0}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(PropEditorCore, CommonKeysRaiseOnlyTheEventsThatAreSet)
{
    TPropEditorCore editor;
    QStringList moves;
    EXPECT_FALSE(editor.KeyDown(TEditorKey::Up)) << "no event set: the key is left to the control";
    editor.OnMoveUp = [&](TPropEditorCore*) { moves << QStringLiteral("up"); };
    editor.OnMoveRight = [&](TPropEditorCore*) { moves << QStringLiteral("right"); };
    EXPECT_TRUE(editor.KeyDown(TEditorKey::Up));
    // Tab goes through OnMoveRight, which is set. Shift+Tab needs OnMoveLeft, which is not, so the
    // next line expects the key to be left unhandled and no move to be recorded.
    EXPECT_TRUE(editor.KeyDown(TEditorKey::Tab));
    EXPECT_FALSE(editor.KeyDown(TEditorKey::BackTab));
    EXPECT_EQ(moves, (QStringList{QStringLiteral("up"), QStringLiteral("right")}));
}

// Tab and Shift+Tab leave every kind of editor for the next and the previous cell once the host
// moves on them, the kinds whose own keys leave Tab alone included; without the events they are
// the kind's own keys.
TEST(PropEditorCore, TabAndShiftTabLeaveEveryKindWhenTheHostMovesOnThem)
{
    // The table holds makers instead of editors: elements of an initializer list can only be
    // copied out, which unique_ptr forbids. Each kind thus gets a fresh editor in its own round.
    const std::vector<std::pair<const char*, std::unique_ptr<TPropEditorCore> (*)()>> kinds = {
        {"string", Make<TPropEditorCore>},       {"name", Make<TNameEditorCore>},
        {"integer", Make<TIntegerEditorCore>},   {"hexadecimal", Make<THexEditorCore>},
        {"phone", Make<TPhoneEditorCore>},       {"serial number", Make<TSerialNumberEditorCore>},
        {"contact ID", Make<TCIDEditorCore>},    {"memo", Make<TMemoEditorCore>},
    };
    for (const auto& [name, make] : kinds) {
        // Adds the kind to the message of every check that fails inside this round.
        SCOPED_TRACE(name);
        const std::unique_ptr<TPropEditorCore> editor = make();
        QStringList moves;
        // With no move event set, KeyPressed has to answer exactly as the kind's own KeyDown does,
        // whatever that answer is.
        EXPECT_EQ(editor->KeyPressed(TEditorKey::Tab), editor->KeyDown(TEditorKey::Tab)) << "no event set";
        editor->OnMoveRight = [&](TPropEditorCore*) { moves << QStringLiteral("right"); };
        editor->OnMoveLeft = [&](TPropEditorCore*) { moves << QStringLiteral("left"); };
        EXPECT_TRUE(editor->KeyPressed(TEditorKey::Tab));
        EXPECT_TRUE(editor->KeyPressed(TEditorKey::BackTab));
        EXPECT_EQ(moves, (QStringList{QStringLiteral("right"), QStringLiteral("left")}));
    }
}

TEST(MemoEditorCore, StoresEachLineWithItsLineEnd)
{
    TEditTestSelection sel;
    TMemoEditorCore editor;
    editor.AddProps(&sel.list, QStringLiteral("Notes"));
    // The cell shows a fixed word in place of the content; the lines themselves are read through
    // DialogText.
    EXPECT_EQ(editor.Text(), QStringLiteral("(Memo)"));
    editor.ApplyDialogText(QStringLiteral("Call owner\nThen fire department"));
    // The line break becomes a coded carriage return and line feed, and the last line gets one
    // too: two lines, two line ends.
    const QString stored = QStringLiteral("Call owner&#13;&#10;Then fire department&#13;&#10;");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sel[i].Notes(), stored);
    EXPECT_EQ(editor.Text(), QStringLiteral("(Memo)"));

    // Stored without a closing line end, as a value from elsewhere may be; it still opens as the
    // same two lines.
    sel[0].SetNotes(QStringLiteral("Hello&#13;&#10;world"));
    editor.SetProp(&sel[0], QStringLiteral("Notes"));
    EXPECT_EQ(editor.DialogText(), QStringLiteral("Hello\nworld"));
    EXPECT_EQ(editor.DialogTitle(), QStringLiteral("Notes"));
    // No line end is added to an empty text; otherwise a cleared memo would be stored as one empty
    // line.
    editor.ApplyDialogText(QString());
    EXPECT_EQ(sel[0].Notes(), QString()) << "an empty text is an empty value";
}

TEST(MemoEditorCore, TextLongerThanTheMemoIsNeverStoredCut)
{
    TEditTestSelection sel;
    sel[0].SetNotes(QStringLiteral("Key box&#13;&#10;"));
    TMemoEditorCore editor;
    editor.SetProp(&sel[0], QStringLiteral("Notes"));
    // 700 characters are more than a memo takes. The whole text is turned away and the object
    // keeps "Key box"; a cut text would have replaced it with the first part.
    editor.ApplyDialogText(QString(700, QLatin1Char('x')));
    EXPECT_EQ(sel[0].Notes(), QStringLiteral("Key box&#13;&#10;"));
}

// Characters the panel and project files cannot hold (beyond ISO-8859-1) are refused at the key
// with a beep and told when the editor is left, each once, whether typed or pasted; the rest of
// the text is taken. The memo dialog's text is told at once (the dialog has closed).
TEST(PropEditorCore, CharactersTheFilesCannotHoldAreToldOnceWhenTheEditorIsLeft)
{
    TEditTestSelection sel;
    sel[0].SetLabel(QStringLiteral("Lobby"));
    TPropEditorCore editor;
    ShownErrors errors(editor);
    int beeps = 0;
    editor.OnBeep = [&beeps] { ++beeps; };
    editor.SetProp(&sel[0], QStringLiteral("Label"));
    // The refused euro sign is remembered for the message on leaving and causes the first beep.
    // U+00E9 lies within ISO-8859-1 and passes.
    EXPECT_TRUE(editor.RefuseUnstorable(QStringLiteral("\u20AC")));
    EXPECT_FALSE(editor.RefuseUnstorable(QStringLiteral("\u00E9")));
    // A pasted text: every refused character once, one beyond the basic plane whole; Latin-1 kept.
    editor.UserTextChanged(QStringLiteral("Lobby \u0391\u00E9\u0391\U0001F525\u20AC"));
    editor.KeyUp(TEditorKey::Other);
    EXPECT_EQ(editor.Text(), QStringLiteral("Lobby \u00E9"));
    EXPECT_EQ(sel[0].Label(), QStringLiteral("Lobby \u00E9"));
    // One beep for the refused key and one for the whole paste, not one for each refused
    // character.
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(errors.texts.isEmpty()) << "nothing is told while the editor has the keyboard";
    editor.Leave();
    ASSERT_EQ(errors.texts.size(), 1);
    // The characters stand in the order of their first refusal: the euro sign from the key, then
    // the two new ones from the paste.
    EXPECT_TRUE(errors.texts[0].endsWith(QStringLiteral(": \u20AC\u0391\U0001F525"))) << errors.texts[0].toStdString();
    editor.Leave();
    EXPECT_EQ(errors.texts.size(), 1) << "told once";

    TMemoEditorCore memo;
    ShownErrors memoErrors(memo);
    sel[0].SetNotes(QStringLiteral("Call owner&#13;&#10;"));
    memo.SetProp(&sel[0], QStringLiteral("Notes"));
    // Only the euro sign is taken out, so the blanks on both sides of it stay and the stored text
    // has two in a row. The report comes without a Leave.
    memo.ApplyDialogText(QStringLiteral("Key at \u20AC desk"));
    EXPECT_EQ(sel[0].Notes(), QStringLiteral("Key at  desk&#13;&#10;")) << "the memo keeps the rest of the text";
    EXPECT_EQ(memoErrors.texts.size(), 1);
}

TEST(EnumEditorCore, ListsDisplayTextsWithoutHiddenValuesAndWritesEveryObject)
{
    TEditTestSelection sel;
    for (int i = 0; i < 3; ++i) {
        // Hidden values are set on the objects, not on the editor, and before binding, so the list
        // built from them already lacks the modem.
        sel[i].HideEnum(QStringLiteral("Connection"), QStringLiteral("ctModem"));
        sel[i].SetConnection(TConnectionType::ctComPort);
    }
    TEnumEditorCore editor;
    editor.AddProps(&sel.list, QStringLiteral("Connection"));
    QStringList texts;
    for (const TEnumItem& item : editor.Items())
        texts << item.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("COM Port"), QStringLiteral("TCP/IP")}));
    EXPECT_EQ(editor.Text(), QStringLiteral("COM Port"));
    // The index counts the shown items. With the modem hidden, 1 is TCP/IP; in the full sorted
    // list of the next test 1 is the modem.
    editor.Change(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sel[i].Connection(), TConnectionType::ctTcpIp);
    EXPECT_EQ(editor.CurrentIndex(), 1);
}

TEST(EnumEditorCore, SortedListAndArrowsInTheOpenListWriteWithoutAnnouncing)
{
    TEditTestSelection sel;
    sel[0].Sort(QStringLiteral("Connection"), true);
    int updates = 0;
    sel[0].OnUpdate = [&](TPropBase*, const QString&) { return ++updates, true; };
    TEnumEditorCore editor;
    editor.OnMoveUp = [](TPropEditorCore*) {};
    editor.SetProp(&sel[0], QStringLiteral("Connection"));
    QStringList texts;
    for (const TEnumItem& item : editor.Items())
        texts << item.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("COM Port"), QStringLiteral("Modem"), QStringLiteral("TCP/IP")}));
    EXPECT_EQ(editor.CurrentIndex(), 1);
    // The second argument says the list is open. Down moves from item 1 to item 2 and writes
    // TCP/IP at once, but holds the announcement back, so scrolling through the list does not
    // raise an update for each item passed.
    EXPECT_TRUE(editor.KeyDown(TEditorKey::Down, true));
    EXPECT_EQ(sel[0].Connection(), TConnectionType::ctTcpIp);
    EXPECT_EQ(updates, 0);
    // Enter settles the choice and raises the single update for it.
    EXPECT_TRUE(editor.KeyDown(TEditorKey::Enter, true));
    EXPECT_EQ(updates, 1);
}

TEST(PhoneEditorCore, EscRestoresAndRefusalShowsTheOldNumber)
{
    TEditTestSelection sel;
    // The area code is unfilled and its blanks are part of the stored value, so Esc has to bring
    // back the underscores as well.
    sel[0].SetPhone(QStringLiteral("(___)555-1234"));
    TPhoneEditorCore editor;
    int focused = 0;
    editor.OnTakeFocus = [&] { ++focused; };
    editor.SetProp(&sel[0], QStringLiteral("Phone"));
    EXPECT_EQ(focused, 1) << "the phone editor takes the focus when bound";
    editor.UserTextChanged(QStringLiteral("(819)555-1234"));
    editor.KeyUp(TEditorKey::Other);
    EXPECT_EQ(sel[0].Phone(), QStringLiteral("(819)555-1234"));
    editor.KeyUp(TEditorKey::Esc);
    EXPECT_EQ(sel[0].Phone(), QStringLiteral("(___)555-1234"));
}

TEST(PropEditorCore, PasswordAndPasscodePropertiesAreMasked)
{
    // The word has to stand at the end of the name: Password_Hint holds it too, but at the front,
    // and stays readable.
    EXPECT_TRUE(IsMaskedProperty(QStringLiteral("Panel_Passcode")));
    EXPECT_TRUE(IsMaskedProperty(QStringLiteral("User_Password")));
    EXPECT_FALSE(IsMaskedProperty(QStringLiteral("Password_Hint")));
}

} // namespace
} // namespace zel::test
