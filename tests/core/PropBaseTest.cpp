/*
 * Exercises the property objects by three routes: text access by name, typed getters and setters
 * with a store behind them, and the metadata each object carries, such as visibility, limits,
 * captions and help texts. Tests that need storage attach a MemoryStore, whose handlers log what
 * the object asks of it. With a store attached, a getter pulls a text and passes it to the setter,
 * while a direct set pushes the new text and then notifies; the logs show which of these steps ran
 * and in what order. The closing tests check TMetaList, the name-keyed list, by comparing its
 * lookups with a plain scan.
 */
#include "SampleProp.h"

#include "core/BasePropertyList.h"
#include "core/DocumentGeneration.h"
#include "core/EnumConverters.h"
#include "core/ProgramValues.h"

#include <gtest/gtest.h>
#include <QMap>
#include <memory>

using namespace zel;
using namespace zel::test;

namespace {

// An in-memory store: a map from property name to text, with counters of every call.
struct MemoryStore {
    // QMap compares its keys with letter case, so a test must store under the declared spelling:
    // "Count" is found by a pull, "count" would not be.
    QMap<QString, QString> values;
    QStringList pushes;
    QStringList pulls;
    QStringList updates;
    // While set, a pull throws instead of answering.
    bool refuse = false;

    // The handlers hold this store's address, so the store must stay where it is for as long as
    // the object may call them. Attaching overwrites whatever handlers the object had, which is
    // why tests with a handler of their own assign it afterwards.
    void Attach(TPropBase* p)
    {
        p->OnSetProperty = [this](TPropBase*, const QString& name, const QString& value) {
            pushes << name + "=" + value;
            values[name] = value;
            return true;
        };
        p->OnGetProperty = [this](TPropBase*, const QString& name) {
            // Logged before the refusal, so a pull that fails still counts as a call.
            pulls << name;
            if (refuse)
                throw std::runtime_error("store unavailable");
            // A name that was never stored gives a null QString, which the getter treats like an
            // empty stored text: the field stands.
            return values.value(name);
        };
        p->OnUpdate = [this](TPropBase*, const QString& name) {
            updates << name;
            return true;
        };
    }
};

std::unique_ptr<TSampleProp> MakeSample() { return std::unique_ptr<TSampleProp>(CreateProp<TSampleProp>(nullptr)); }

TEST(PropText, ReadsAndWritesEveryKindByName)
{
    auto p = MakeSample();
    // All rows run on one object in order, so each overwrites what an earlier row left. The texts
    // read back in the declared spelling whatever was typed: "ntcity_tie" comes back as
    // "ntCity_Tie". Blanks around a number are dropped, and 8589934592 is 2 to the power 33, which
    // a 32-bit field could not hold.
    struct Case { const char* name; const char* in; const char* out; } cases[] = {
        {"Panel_Name", "Lobby", "Lobby"}, {"Count", "42", "42"}, {"Count", " -7 ", "-7"},
        {"Big", "8589934592", "8589934592"}, {"Flag", "yes", "Yes"}, {"Flag", "NO", "No"},
        {"NAC_Type", "ntcity_tie", "ntCity_Tie"}, {"Active", "true", "True"}, {"panel_name", "x", "x"},
    };
    for (const Case& c : cases) {
        SetPropText(p.get(), c.name, c.in);
        EXPECT_EQ(GetPropText(p.get(), c.name), QString(c.out)) << c.name << " " << c.in;
    }
}

TEST(PropText, RefusesUnknownNamesAndBadTextsKeepingTheOldValue)
{
    auto p = MakeSample();
    // Count starts at 5 and Flag is set to Yes, so finding 3 and Yes at the end shows that the
    // refused texts neither changed the fields nor put them back to their defaults.
    SetPropText(p.get(), "Count", "3");
    SetPropText(p.get(), "Flag", "Yes");
    EXPECT_THROW(SetPropText(p.get(), "Count", "three"), EPropertyError);
    EXPECT_THROW(SetPropText(p.get(), "Count", ""), EPropertyError);
    EXPECT_THROW(SetPropText(p.get(), "Flag", "Maybe"), EPropertyError);
    // Beyond the 32-bit maximum of 2147483647: the text must be refused, not wrapped round or cut
    // to the limit.
    EXPECT_THROW(SetPropText(p.get(), "Count", "99999999999"), EPropertyError);
    EXPECT_THROW(SetPropText(p.get(), "Big", "1e3"), EPropertyError);
    // A boolean takes True and False and an enumeration takes its own value names, so "yes" is
    // good for Flag but not for Active.
    EXPECT_THROW(SetPropText(p.get(), "Active", "yes"), EPropertyError);
    EXPECT_THROW(SetPropText(p.get(), "Flag", ""), EPropertyError);
    EXPECT_THROW(SetPropText(p.get(), "Nope", "1"), EPropertyError);
    EXPECT_THROW(GetPropText(p.get(), "Nope"), EPropertyError);
    // A null object is reported with the same exception as an unknown name.
    EXPECT_THROW(GetPropText(nullptr, "Count"), EPropertyError);
    EXPECT_EQ(p->Count(), 3);
    EXPECT_EQ(p->Flag(), TNoYes::Yes);
}

// Enumerations whose values are not 0, 1, 2... or whose type is not an int: every spelling reads
// back as the first name of its value, and a value without a name reads as empty text.
TEST(PropText, EnumerationsOfEveryShapeRoundTrip)
{
    TSampleShapes s;
    // SLIM and Again are second names of a value, so they read back as Narrow and High, the first
    // names declared for those values.
    struct Case { const char* name; const char* in; const char* out; } cases[] = {
        {"Width", "wide", "Wide"}, {"Width", "SLIM", "Narrow"}, {"Width", "Narrow", "Narrow"},
        {"Level", "off", "Off"}, {"Level", "YES", "On"}, {"Level", "Off", "Off"},
        {"Sparse", "low", "Low"}, {"Sparse", "Again", "High"}, {"Sparse", "zero", "Zero"},
    };
    for (const Case& c : cases) {
        SetPropText(&s, c.name, c.in);
        EXPECT_EQ(GetPropText(&s, c.name), QString(c.out)) << c.name << " " << c.in;
    }
    EXPECT_EQ(s.fWidth, TSampleShapes::TWidth::Narrow);
    // The trailing blank makes this no value name; unlike numbers, enumeration texts are not
    // trimmed.
    EXPECT_THROW(SetPropText(&s, "Width", "Wide "), EPropertyError);
    EXPECT_EQ(s.fWidth, TSampleShapes::TWidth::Narrow);
    // Written straight into the fields, because the text access would refuse anything that is not
    // a value name.
    s.fWidth = TSampleShapes::TWidth(7);
    s.fLevel = TSampleShapes::TLevel(-2);
    s.fSparse = TSampleShapes::TSparse(99999);
    for (const char* name : {"Width", "Level", "Sparse"})
        EXPECT_EQ(GetPropText(&s, name), QString()) << name;
}

// A name text that is changed in place, or asked with another class or in other letters, finds
// the property it names now.
TEST(PropText, ANameFindsItsPropertyWhereverItsTextLies)
{
    auto p = MakeSample();
    SetPropText(p.get(), "Panel_Name", "Lobby");
    SetPropText(p.get(), "Extra", "More");
    QString name = QString::fromLatin1("panel_name");
    // Kept to show later that the characters still lie in the same buffer. The two rounds below
    // ask with one text at one address, so an answer remembered by address would already be in use
    // when the characters change.
    const QChar* text = name.constData();
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(GetPropText(p.get(), name), QStringLiteral("Lobby"));
    name.replace(0, name.size(), QStringLiteral("EXTRA"));
    // An assertion that ends the test, because the checks after it prove nothing if the
    // replacement moved the text to another buffer.
    ASSERT_EQ(name.constData(), text);   // the same place, another name
    EXPECT_EQ(GetPropText(p.get(), name), QStringLiteral("More"));
    // As long as "EXTRA" and in the same place, so just the characters tell this unknown name from
    // the one found before.
    name.replace(0, name.size(), QStringLiteral("Nope!"));
    EXPECT_THROW(GetPropText(p.get(), name), EPropertyError);
    TSampleShapes s;
    name.replace(0, name.size(), QStringLiteral("Width"));
    EXPECT_EQ(GetPropText(&s, name), QStringLiteral("Narrow"));
    // The same text was found a moment ago for TSampleShapes; that answer must not serve an object
    // of another class.
    EXPECT_THROW(GetPropText(p.get(), name), EPropertyError);
}

// A property without a setter reads, takes a valid text without effect and refuses a bad one.
TEST(PropText, APropertyWithoutSetterIsLeftAsItIs)
{
    TSampleShapes s;
    // The text is still converted before it is dropped, which is why "5" passes quietly here and
    // "five" throws below.
    EXPECT_NO_THROW(SetPropText(&s, "Fixed", "5"));
    EXPECT_EQ(GetPropText(&s, "Fixed"), QStringLiteral("7"));
    EXPECT_THROW(SetPropText(&s, "Fixed", "five"), EPropertyError);
}

TEST(AccessorProtocol, WithoutStoreOrWithEmptyPullTheFieldIsReturned)
{
    auto p = MakeSample();
    EXPECT_EQ(p->Count(), 5);
    MemoryStore store;
    store.Attach(p.get());
    // The store is empty, so the pull brings an empty text. That means "nothing stored" and is not
    // converted, so the field's 5 is returned and, as checked below, not written to the store.
    EXPECT_EQ(p->Count(), 5);
    EXPECT_EQ(store.pulls, QStringList{"Count"});
    EXPECT_TRUE(store.pushes.isEmpty());
}

TEST(AccessorProtocol, PullTakesTheStoredTextWithoutPushingBack)
{
    auto p = MakeSample();
    MemoryStore store;
    store.Attach(p.get());
    store.values["Flag"] = "yes";
    store.values["Count"] = "17";
    EXPECT_EQ(p->Flag(), TNoYes::Yes);
    EXPECT_EQ(p->Count(), 17);
    // A pulled text reaches the field through the setter, as the rule test further down shows. The
    // setter must know it is running for a pull, or each read would write the value back and
    // notify.
    EXPECT_TRUE(store.pushes.isEmpty());
    EXPECT_TRUE(store.updates.isEmpty());
    // A stored text that is no value name leaves the field as it was, without an error.
    store.values["Flag"] = "Perhaps";
    // Still Yes from the earlier pull. SetPropText would throw on such a text, but a getter has to
    // return a value whatever the store holds.
    EXPECT_EQ(p->Flag(), TNoYes::Yes);
    store.values["Count"] = "abc";
    EXPECT_EQ(p->Count(), 17);
}

TEST(AccessorProtocol, RefusedPullKeepsTheField)
{
    auto p = MakeSample();
    MemoryStore store;
    store.Attach(p.get());
    store.refuse = true;
    // The handler's exception ends inside the getter and the field's value is returned.
    EXPECT_EQ(p->Count(), 5);
}

TEST(AccessorProtocol, SetPushesThenNotifies)
{
    auto p = MakeSample();
    MemoryStore store;
    store.Attach(p.get());
    p->SetFlag(TNoYes::Yes);
    EXPECT_EQ(store.pushes, QStringList{"Flag=Yes"});
    EXPECT_EQ(store.updates, QStringList{"Flag"});
    EXPECT_TRUE(store.pulls.isEmpty()) << "reading the value to push must not pull";
    // The name stays readable after the set has finished.
    EXPECT_EQ(p->CurPropName, "Flag");
}

TEST(AccessorProtocol, EnableUpdateFalsePushesWithoutNotifying)
{
    auto p = MakeSample();
    MemoryStore store;
    store.Attach(p.get());
    // Switches off the notification alone; the store still receives the value.
    p->SetEnableUpdate(false);
    p->SetCount(9);
    EXPECT_EQ(store.pushes, QStringList{"Count=9"});
    EXPECT_TRUE(store.updates.isEmpty());
}

TEST(AccessorProtocol, UpdateHandlerReentry)
{
    auto p = MakeSample();
    MemoryStore store;
    store.Attach(p.get());
    store.values["Panel_Name"] = "stored";
    QString seenName;
    // Replaces the update handler that Attach installed and leaves its push and pull handlers
    // working, so what the handler below does is logged.
    p->OnUpdate = [&](TPropBase* sender, const QString& name) {
        store.updates << name;
        auto* s = static_cast<TSampleProp*>(sender);
        // The store holds "stored", but the field is still empty and is returned as it is.
        seenName = s->Panel_Name();     // no pull while the change is being notified
        s->SetCount(99);                // pushed, but no second update
        return true;
    };
    p->SetFlag(TNoYes::Yes);
    EXPECT_EQ(store.updates, QStringList{"Flag"});
    // The nested set is pushed after the one that caused it, so the store sees the changes in the
    // order they were made.
    EXPECT_EQ(store.pushes, (QStringList{"Flag=Yes", "Count=99"}));
    EXPECT_TRUE(store.pulls.isEmpty());
    EXPECT_TRUE(seenName.isEmpty());
    ASSERT_TRUE(p->OnUpdate) << "the handler is attached again";
    // The handler runs again and its nested SetCount(99) is again pushed without notice, so
    // updates grows by one name, not two.
    p->SetCount(1);
    EXPECT_EQ(store.updates, (QStringList{"Flag", "Count"}));
}

TEST(AccessorProtocol, HandlerFailuresAreAbsorbedAndTheValueKept)
{
    auto p = MakeSample();
    // No pull handler is attached here, so Count() below returns the field itself and shows that
    // the value was kept although the push failed.
    p->OnSetProperty = [](TPropBase*, const QString&, const QString&) -> bool { throw std::runtime_error("disk"); };
    p->SetCount(12);
    EXPECT_EQ(p->Count(), 12);
    p->SetCount(13);  // the guard was released
    EXPECT_EQ(p->Count(), 13);
}

TEST(AccessorProtocol, SetterRulesRunOnEveryReadWhileAStoreIsAttached)
{
    auto p = MakeSample();
    MemoryStore store;
    store.Attach(p.get());
    EXPECT_TRUE(p->PropNames().contains("Extra"));
    store.values["Show_Extra"] = "No";
    // Taken right before the read, so that rule runs from the earlier steps are not counted.
    const int before = p->ruleRuns;
    // The pulled "No" goes through the setter, whose rule hides Extra. A getter that wrote the
    // field directly would return the right value but leave Extra visible.
    EXPECT_EQ(p->Show_Extra(), TNoYes::No);
    EXPECT_EQ(p->ruleRuns, before + 1);
    EXPECT_FALSE(p->PropNames().contains("Extra"));
    EXPECT_TRUE(store.pushes.isEmpty()) << "a refresh from storage is not pushed back";
}

// An object whose values come only from documents pulls a property again only when a document
// changed since, or when its own setter ran for that property.
TEST(PullsFromDocuments, PulledOnceUntilADocumentChanges)
{
    auto p = MakeSample();
    MemoryStore store;
    store.Attach(p.get());
    p->SetPullsFromDocuments(true);
    store.values["Count"] = "17";
    EXPECT_EQ(p->Count(), 17);
    EXPECT_EQ(p->Count(), 17);
    // Two reads, one pull: the second read is answered from the field.
    EXPECT_EQ(store.pulls.count("Count"), 1);
    // A change the object cannot see (as if another object wrote the document).
    store.values["Count"] = "18";
    // Marks what was pulled before as outdated. Without this call the object would go on answering
    // 17.
    DocumentChanged();
    EXPECT_EQ(p->Count(), 18);
    EXPECT_EQ(store.pulls.count("Count"), 2);

    // An empty stored text is remembered as pulled as well.
    EXPECT_EQ(p->Panel_Name(), QString());
    EXPECT_EQ(p->Panel_Name(), QString());
    EXPECT_EQ(store.pulls.count("Panel_Name"), 1);

    // Objects that are not marked pull on every read.
    auto other = MakeSample();
    MemoryStore otherStore;
    otherStore.Attach(other.get());
    other->Count();
    other->Count();
    EXPECT_EQ(otherStore.pulls.count("Count"), 2);
}

TEST(PullsFromDocuments, ASetOrAFailedPullReadsTheStoreAgain)
{
    auto p = MakeSample();
    MemoryStore store;
    store.Attach(p.get());
    p->SetPullsFromDocuments(true);
    store.values["Count"] = "17";
    EXPECT_EQ(p->Count(), 17);
    // A store that refuses the write: the next read shows what the store holds, as before.
    p->OnSetProperty = [](TPropBase*, const QString&, const QString&) -> bool {
        throw std::runtime_error("read-only");
    };
    // The field becomes 9 and the push fails. The set also makes the object forget that Count was
    // pulled, so the next read fetches 17 again instead of showing a value that was never stored.
    p->SetCount(9);
    EXPECT_EQ(p->Count(), 17);
    EXPECT_EQ(store.pulls.count("Count"), 2);

    // A pull that fails is not remembered.
    store.refuse = true;
    // Forces the next read to pull. That pull throws, the field's 17 is returned and Count stays
    // unpulled, so 21 is found below without another document change.
    DocumentChanged();
    EXPECT_EQ(p->Count(), 17);
    store.refuse = false;
    store.values["Count"] = "21";
    EXPECT_EQ(p->Count(), 21);
}

TEST(PullsFromDocuments, TakenTextsCountAsPulled)
{
    auto p = MakeSample();
    MemoryStore store;
    store.Attach(p.get());
    p->SetPullsFromDocuments(true);
    const int rules = p->ruleRuns;
    // Hands over a text as if it had just been pulled, without calling the store. Show_Extra has a
    // rule and Count has none, hence one rule run for the two calls.
    p->TakePulledText(TPropKey(QStringLiteral("Show_Extra")), QStringLiteral("No"));
    p->TakePulledText(TPropKey(QStringLiteral("Count")), QStringLiteral("33"));
    EXPECT_EQ(p->ruleRuns, rules + 1) << "the setter and its rule run as for a pull";
    EXPECT_EQ(p->Count(), 33);
    EXPECT_EQ(p->Show_Extra(), TNoYes::No);
    // Even the two reads above asked the store for nothing, because the taken texts are remembered
    // as pulled.
    EXPECT_TRUE(store.pulls.isEmpty());
    EXPECT_TRUE(store.pushes.isEmpty());
    EXPECT_TRUE(store.updates.isEmpty());
}

TEST(Visibility, HiddenShowAndTheirNotifications)
{
    auto p = MakeSample();
    int visibleUpdates = 0;
    p->OnVisibleUpdate = [&](TPropBase*) { ++visibleUpdates; };
    // Measured and not written as a number, so the test holds when the sample class gains a
    // property.
    const int all = p->PropCount();
    EXPECT_EQ(p->PropName(0), "Panel_Name");
    p->Hidden("count");
    EXPECT_EQ(p->PropCount(), all - 1);
    EXPECT_TRUE(p->IsHidden("Count"));
    EXPECT_EQ(visibleUpdates, 1);
    p->Hidden("Count");
    EXPECT_EQ(visibleUpdates, 1) << "hiding a hidden name raises nothing";
    p->Show("Flag", true);
    EXPECT_EQ(visibleUpdates, 1) << "showing a visible name raises nothing";
    p->Show("COUNT", true);
    EXPECT_EQ(visibleUpdates, 2);
    // Count goes back to its place after Panel_Name and is not added at the end.
    EXPECT_EQ(p->PropNames().indexOf("Count"), 1) << "table order is restored";
    p->HideAll();
    EXPECT_EQ(p->PropCount(), 0);
    // Lifts the hiding but leaves the list of visible names alone; InitializePropNames has to run
    // before the names can be seen again.
    p->ShowAll();
    EXPECT_EQ(p->PropCount(), 0) << "names come back only with the next rebuild";
    p->InitializePropNames();
    EXPECT_EQ(p->PropCount(), all);
    // Still the two from Hidden and Show: hiding all, showing all and rebuilding raise nothing.
    EXPECT_EQ(visibleUpdates, 2);
}

// Showing several names at once leaves the names and their order as showing them one at a time
// does, and whoever follows the visible names is still told of each name shown.
TEST(Visibility, ShowingSeveralNamesIsShowingEachInTurn)
{
    // Both cases are needed because the names could be restored in one pass when nobody follows
    // them, but have to be reported one by one when somebody does.
    for (const bool followed : {false, true}) {
        SCOPED_TRACE(followed ? "followed" : "not followed");
        auto each = MakeSample(), oneByOne = MakeSample();
        int eachUpdates = 0, oneByOneUpdates = 0;
        if (followed) {
            each->OnVisibleUpdate = [&](TPropBase*) { ++eachUpdates; };
            oneByOne->OnVisibleUpdate = [&](TPropBase*) { ++oneByOneUpdates; };
        }
        for (TPropBase* p : {each.get(), oneByOne.get()}) {
            p->Hidden("Count");
            p->Hidden("Flag");
            p->Hidden("Panel_Name");
        }
        // Mixes a name in other letters, a name in its own spelling and one this test never hid.
        // Panel_Name is left out and must stay hidden.
        each->ShowEach({"flag", "Count", "Show_Extra"});
        for (const char* name : {"flag", "Count", "Show_Extra"})
            oneByOne->Show(name, true);
        EXPECT_EQ(each->PropNames(), oneByOne->PropNames());
        EXPECT_TRUE(each->IsHidden("Panel_Name"));
        EXPECT_EQ(each->HiddenPropCount(), oneByOne->HiddenPropCount());
        EXPECT_EQ(eachUpdates, oneByOneUpdates);
    }
}

// Objects whose hidden lists were one list (clones of one object) show names each from its own
// list: what one of them was left with is no answer for another that changed its list since or
// shows other names.
TEST(Visibility, ClonesShowingNamesEachKeepTheirOwnHiddenNames)
{
    std::unique_ptr<TSampleChild> source(CreateProp<TSampleChild>(nullptr));
    // Big is hidden by the class itself, so the source and its clones start with two hidden names,
    // Flag and Big.
    source->Hidden(QStringLiteral("Flag"));
    std::unique_ptr<TSampleChild> clones[4];
    for (auto& c : clones) {
        c.reset(CreateProp<TSampleChild>(nullptr));
        c->Clone(source.get());
    }
    clones[0]->ShowEach({"Big"});
    // The same request on the same list as clone 0, so one answer may serve both. The clones after
    // it differ in their list or in the names they ask for.
    clones[1]->ShowEach({"Big"});
    // Traced for this clone: Flag and Big, then Big alone, then Big and Count, and after ShowEach
    // just Count. Its list again has two names when Big is shown, so comparing lengths would
    // confuse it with clone 0 and give Flag.
    clones[2]->Show(QStringLiteral("Flag"), true);   // a list of the same length, its own
    clones[2]->Hidden(QStringLiteral("Count"));
    clones[2]->ShowEach({"Big"});
    clones[3]->ShowEach({"Flag"});
    const std::pair<int, QStringList> hidden[] = {
        {0, {"Flag"}}, {1, {"Flag"}}, {2, {"Count"}}, {3, {"Big"}}};
    for (const auto& [i, names] : hidden) {
        QStringList held;
        for (int k = 0; k < clones[i]->HiddenPropCount(); ++k)
            held << clones[i]->HiddenPropName(k);
        // Both sides are sorted because the order of hidden names is not what this test checks.
        held.sort();
        QStringList expected = names;
        expected.sort();
        EXPECT_EQ(held, expected) << "clone " << i;
        EXPECT_EQ(clones[i]->PropNames().contains("Big"), !expected.contains("Big")) << "clone " << i;
    }
}

TEST(Visibility, ExplicitOrderAndDescendantNames)
{
    std::unique_ptr<TSampleChild> c(CreateProp<TSampleChild>(nullptr));
    EXPECT_TRUE(c->PropNames().contains("Child_Text"));
    EXPECT_FALSE(c->PropNames().contains("Big"));
    // objectName is declared by QObject itself and is reached through the same meta-object, so it
    // has to be left out explicitly.
    EXPECT_FALSE(c->PropNames().contains("objectName"));
    c->PropOrder("Flag");
    // Big is given a place but is still hidden, so it is missing from the result. Count was never
    // named, so it drops out as well: an explicit order also selects the names.
    c->PropOrder("Big");
    c->PropOrder("Panel_Name");
    c->InitializePropNames();
    EXPECT_EQ(c->PropNames(), (QStringList{"Flag", "Panel_Name"}));
}

TEST(Visibility, ObjectsOfOneClassShareNamesButNotVisibility)
{
    auto a = MakeSample();
    auto b = MakeSample();
    a->Hidden("Flag");
    EXPECT_TRUE(b->PropNames().contains("Flag"));
    // The name list is kept per class under the meta-object's class name, so hiding must be
    // recorded in the object and not in that shared list.
    EXPECT_TRUE(TBasePropertyList::Instance().IsPropertyListPresent(a->metaObject()->className()));
}

TEST(Metadata, DefaultsAndDeclarations)
{
    auto p = MakeSample();
    EXPECT_EQ(p->BaseType("Count"), TBaseType::btNormal);
    // The second argument is the answer for a property without a declared length. Once 16 is
    // declared below, the same 20 is ignored.
    EXPECT_EQ(p->MaxLength("Panel_Name", 20), 20);
    EXPECT_EQ(p->MinLength("Panel_Name"), -2147483647);
    EXPECT_EQ(p->MinValue("Count"), 0);
    EXPECT_FALSE(p->CheckMinMax("Count"));
    EXPECT_FALSE(p->CheckLength("Panel_Name"));
    EXPECT_TRUE(p->ErrorStr("Count", TErrorType::MaxVal).isEmpty());

    p->AddBaseType("Panel_Name", TBaseType::btName);
    p->AddMaxLength("Panel_Name", 16);
    p->AddMaxValue("count", 255);
    p->AddErrors("Count", TErrorType::MaxVal, "too big");
    // A second text for the same property and error type replaces the first, while the MinVal text
    // is kept beside it.
    p->AddErrors("Count", TErrorType::MaxVal, "far too big");
    p->AddErrors("Count", TErrorType::MinVal, "too small");
    p->AddHint("Count", "how many");
    EXPECT_EQ(p->BaseType("PANEL_NAME"), TBaseType::btName);
    EXPECT_EQ(p->MaxLength("panel_name", 20), 16);
    EXPECT_TRUE(p->CheckLength("Panel_Name"));
    // A maximum alone is enough to switch the check on; no minimum was declared.
    EXPECT_TRUE(p->CheckMinMax("Count"));
    EXPECT_EQ(p->MaxValue("Count"), 255);
    EXPECT_EQ(p->ErrorStr("count", TErrorType::MaxVal), "far too big");
    EXPECT_EQ(p->ErrorStr("Count", TErrorType::MinVal), "too small");
    EXPECT_EQ(p->Hint("COUNT"), "how many");
}

TEST(Metadata, DisablingAndPermanentDisables)
{
    auto p = MakeSample();
    p->Disable("Count");
    p->Disable("count");
    // The second spelling names the same property, so it adds no entry.
    EXPECT_EQ(p->DisableList().Count(), 1);
    p->PermanentDisable("Flag");
    // Has no effect on a permanent disable, and neither does EnableAll further down.
    p->Enable("Flag");
    p->Enable("Count");
    EXPECT_TRUE(p->IsDisable("Flag"));
    EXPECT_TRUE(p->IsPermanentDisable("flag"));
    EXPECT_FALSE(p->IsDisable("Count"));
    p->DisableAll();
    EXPECT_TRUE(p->IsDisable("Panel_Name"));
    p->EnableAll();
    EXPECT_FALSE(p->IsDisable("Panel_Name"));
    EXPECT_TRUE(p->IsDisable("Flag"));
}

TEST(Metadata, EnumerationHidingAndSorting)
{
    auto p = MakeSample();
    // Returns the entry it added, property and value joined by a bar, or an empty text when the
    // value was hidden already.
    EXPECT_EQ(p->HideEnum("Flag", "Yes"), "Flag|Yes");
    EXPECT_EQ(p->HideEnum("flag", "yes"), "");
    EXPECT_TRUE(p->IsEnumHidden("FLAG", "YES"));
    p->ShowEnum("Flag", "Yes");
    EXPECT_FALSE(p->IsEnumHidden("Flag", "Yes"));

    p->HideAllEnum("NAC_Type");
    EXPECT_EQ(p->EnumHiddenList().Count(), 13);
    auto q = MakeSample();  // the second time the list comes from the shared cache
    // Hidden beforehand, so HideAllEnum may add just the other twelve names; appending the whole
    // cached list would give 14 entries.
    q->HideEnum("NAC_Type", "ntCity_Tie");
    q->HideAllEnum("NAC_Type");
    EXPECT_EQ(q->EnumHiddenList().Count(), 13);
    q->ShowAllEnum("NAC_Type");  // none of the four device-type names: nothing changes
    EXPECT_EQ(q->EnumHiddenList().Count(), 13);

    p->Sort("Flag", true);
    EXPECT_TRUE(p->IsSorted("flag"));
    p->Sort("Flag", false);
    EXPECT_FALSE(p->IsSorted("Flag"));
}

TEST(Metadata, CaptionsAndValueTexts)
{
    auto p = MakeSample();
    EXPECT_EQ(p->DisplayDesc("Panel_Name"), "Panel Name");
    // Without a declared caption the name is shown with its underscores as blanks, so Count stays
    // as it is.
    EXPECT_EQ(p->DisplayDesc("Count"), "Count");
    p->AddDescDisplayStr("Panel_Name", "Name of the panel");
    EXPECT_EQ(p->DisplayDesc("panel_name"), "Name of the panel");
    EXPECT_TRUE(p->PropNames().contains("Panel_Name"));

    EXPECT_EQ(p->DisplayValue("NAC_Type", "ntContinuous_Silenceable"), "ntContinuous Silenceable");
    // The way back from shown text to value name. A text that matches no value is returned
    // unchanged.
    EXPECT_EQ(p->Value("NAC_Type", "ntContinuous Silenceable"), "ntContinuous_Silenceable");
    EXPECT_EQ(p->Value("NAC_Type", "not shown"), "not shown");

    // A value text declared in other capitals than the value name.
    p->AddValueDisplayStr("Flag", "yES", "Affirmative");
    EXPECT_EQ(p->DisplayValue("Flag", "Yes"), "Affirmative");
    // Value returns the spelling used in the declaration, not that of the enumeration. This still
    // works because SetPropText ignores letter case for value names.
    EXPECT_EQ(p->Value("Flag", "Affirmative"), "yES");
    SetPropText(p.get(), "Flag", p->Value("Flag", "Affirmative"));
    EXPECT_EQ(p->Flag(), TNoYes::Yes);
}

TEST(Metadata, WydChannelShowsItsModuleCode)
{
    auto p = MakeSample();
    // The channel is global state shared with other tests, so it is put back at the end. The
    // checks between use EXPECT, which goes on after a failure, so the restoring line is still
    // reached.
    const TChannel saved = CurrentChannel();
    SetCurrentChannel(TChannel::ADX_Wyd);
    EXPECT_EQ(p->DisplayValue("Model", "MXQR"), "W5W6");
    SetCurrentChannel(TChannel::ADX_KVR);
    EXPECT_EQ(p->DisplayValue("Model", "MXQR"), "MXQR");
    SetCurrentChannel(saved);
}

TEST(Metadata, HelpTopicFile)
{
    auto p = MakeSample();
    // The accessor returns a reference to a shared function, so the assignment below affects all
    // property objects until the saved one is put back.
    auto saved = TPropBase::EmbeddedTopicsLocation();
    TPropBase::EmbeddedTopicsLocation() = [] { return QString("/opt/z/EN_US_ADX_CU_EMBED.chm::\\Embedded_Topics\\"); };
    // The caption's blank becomes an underscore, so "Panel Name" ends up as Panel_Name in the file
    // name.
    EXPECT_EQ(p->HelpFileName("Panel Name"),
              "its:/opt/z/EN_US_ADX_CU_EMBED.chm::\\Embedded_Topics\\ADX/Panel_Panel_Name.HTM");
    TPropBase::EmbeddedTopicsLocation() = saved;
}

// The help texts are kept once for all objects: each object still has the text it was given,
// whatever becomes of the text it was given from.
TEST(Metadata, EachObjectKeepsTheHelpTextsItWasGiven)
{
    auto a = MakeSample();
    auto b = MakeSample();
    auto c = MakeSample();
    a->SetHelpFolder(QString::fromLatin1("Zone\\"));
    QString folder = QString::fromLatin1("Zone\\");   // the same text, lying elsewhere
    b->SetHelpFolder(folder);
    folder[0] = u'X';   // changed where it lies
    // If texts were recognised by address alone, c could be handed the "Zone\" that was kept for
    // b.
    c->SetHelpFolder(folder);
    c->SetHelpPrefix(QStringLiteral("Event_"));
    EXPECT_EQ(a->HelpFolder(), QStringLiteral("Zone\\"));
    EXPECT_EQ(b->HelpFolder(), QStringLiteral("Zone\\"));
    EXPECT_EQ(c->HelpFolder(), QStringLiteral("Xone\\"));
    EXPECT_EQ(c->HelpPrefix(), QStringLiteral("Event_"));
    a->SetHelpFolder(QString());
    EXPECT_TRUE(a->HelpFolder().isEmpty());
}

TEST(Clone, CopiesValuesAndVisibilityButNotLimits)
{
    auto src = MakeSample();
    auto dst = MakeSample();
    src->SetPanel_Name("Source");
    src->SetNAC_Type(TADXNACType::ntCoder_Basic);
    src->Hidden("Count");
    src->AddMaxValue("Count", 10);
    src->AddDescDisplayStr("Flag", "The flag");
    MemoryStore store;
    // Attached before cloning, so the copied values are pushed and notified like ordinary sets.
    // That is how the NAC_Type text gets into the store.
    store.Attach(dst.get());
    dst->Clone(src.get());
    EXPECT_EQ(dst->Panel_Name(), "Source");
    EXPECT_EQ(store.values.value("NAC_Type"), "ntCoder_Basic");
    EXPECT_TRUE(store.updates.contains("Panel_Name"));
    EXPECT_TRUE(dst->IsHidden("Count"));
    // The maximum stays with the source, while the caption declared beside it is copied.
    EXPECT_FALSE(dst->CheckMinMax("Count"));
    EXPECT_EQ(dst->DisplayDesc("Flag"), "The flag");
}

TEST(Converters, AuthorityAndPanelTypeNames)
{
    EXPECT_EQ(AuthorityToStr(TAuthority::auOperator), "auOperator");
    EXPECT_EQ(AuthorityToStr(TAuthority::Visitor), "Visitor");
    EXPECT_EQ(StrToPanelType("kvrc"), TPanelType::KvrC);
    EXPECT_EQ(StrToPanelType("SarnB"), TPanelType::SarnB);
    EXPECT_THROW(StrToPanelType("KvrD"), EPropertyError);
}

} // namespace

namespace {

TEST(MetaList, NamesMatchIgnoringCase)
{
    // The characters "@" and "`" differ by the same single bit as "A" and "a", and so do "[" and
    // "{". A comparison that ignored this bit for all characters would wrongly call them equal.
    struct Case { const char* a; const char* b; bool same; } cases[] = {
        {"Coder1", "coder1", true}, {"Coder1", "Coder2", false}, {"CID", "cid", true},
        {"Zone_1", "ZONE_1", true}, {"Zone_1", "Zone_10", false}, {"A-B", "a-b", true},
        {"@", "`", false}, {"[", "{", false}, {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameName(c.a, c.b), c.same) << c.a << " / " << c.b;
    // Letters outside ASCII need real case folding as well.
    EXPECT_TRUE(SameName(QString::fromUtf8("Été"), QString::fromUtf8("éTÉ")));
    TMetaList<int> list;
    list.Put("Max_Value", 1);
    list.Put("MAX_VALUE", 2);
    EXPECT_EQ(list.Count(), 1);
    // Put on a known name replaces the value and keeps the first spelling.
    EXPECT_EQ(list.Key(0), "Max_Value");
    EXPECT_EQ(*list.Find("max_value"), 2);
}

// The first position of the name by a plain scan.
int ScannedIndex(const TMetaList<int>& list, const QString& key)
{
    for (int i = 0; i < list.Count(); ++i)
        if (SameName(list.Key(i), key))
            return i;
    return -1;
}

// Looks every probe up often enough for a long list to use its index, in the probe's own spelling
// and in capitals, and compares with the scan.
void ExpectAnswersAsScan(const TMetaList<int>& list, const QStringList& probes, const char* step)
{
    for (int round = 0; round < 3; ++round)
        for (const QString& probe : probes)
            for (const QString& key : {probe, probe.toUpper()})
                ASSERT_EQ(list.IndexOf(key), ScannedIndex(list, key)) << step << ": " << key.toStdString();
}

TEST(MetaList, LongListsAnswerAsTheScanDoesThroughEveryChange)
{
    TMetaList<int> list;
    QStringList probes{QStringLiteral("missing"), QString::fromUtf8("Été"), QStringLiteral("dup")};
    for (int i = 0; i < 40; ++i) {
        probes << QStringLiteral("Zone_%1-Value").arg(i);
        // Entry i has position i and value i, which makes the positions below easy to follow. Dup,
        // DUP and the accented name then take 40, 41 and 42.
        list.Append(probes.last(), i);
    }
    list.Append(QStringLiteral("Dup"), 100);
    list.Append(QStringLiteral("DUP"), 101); // a second entry of a name: the first one answers
    list.Append(QString::fromUtf8("éTÉ"), 102);
    ExpectAnswersAsScan(list, probes, "declared");

    TMetaList<int> copy = list;   // shares the entries and their index
    // The copy must separate before it changes: "added" is found at 43 in the copy and not at all
    // in the original.
    copy.Put(QStringLiteral("Added"), 103);
    list.Put(QStringLiteral("zone_5-value"), 104);
    probes << QStringLiteral("added");
    ExpectAnswersAsScan(copy, probes, "copy after its own addition");
    ExpectAnswersAsScan(list, probes, "original beside the copy");
    EXPECT_EQ(*list.Find(QStringLiteral("ZONE_5-VALUE")), 104);
    EXPECT_EQ(list.Key(5), QStringLiteral("Zone_5-Value"));

    // Moves the later entries down by one: Zone_1-Value goes from 1 to 0, so an index kept from
    // before would answer one too high.
    list.RemoveAt(0);
    ExpectAnswersAsScan(list, probes, "after a removal");
    // Position 3 holds Zone_4-Value after the removal. Its old name is still among the probes and
    // must no longer be found.
    list.SetKey(3, QStringLiteral("Renamed"));
    probes << QStringLiteral("renamed");
    ExpectAnswersAsScan(list, probes, "after a renaming");
    EXPECT_TRUE(list.Remove(QStringLiteral("dup")));
    ExpectAnswersAsScan(list, probes, "after removing the first of two");
    // With "Dup" gone, the second entry, "DUP" with 101, answers for the name.
    EXPECT_EQ(*list.Find(QStringLiteral("dup")), 101);
    list.Clear();
    ExpectAnswersAsScan(list, probes, "emptied");
}

} // namespace
