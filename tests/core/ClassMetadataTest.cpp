// Objects made by the thousand (notifications, relations, zones, events) start from metadata
// declared once per class: every object must still show its class's metadata and stay
// independent of the others, and translated texts must follow the program-wide table.

#include "core/PropADXAnnunciator.h"
#include "core/PropADXDialer.h"
#include "core/PropADXEvent.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXIPDialer.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/PropADXZone.h"
#include "core/PropNotification.h"
#include "core/PropRelation.h"
#include "core/ResStrings.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace zel;

namespace {

// Everything an object shows of its metadata, as one comparable text.
QString MetadataOf(TPropBase* p)
{
    // The text works as a snapshot: two objects compare equal only if their lists match in content
    // and in order. A new kind of metadata must be added here, or the tests below will not notice
    // it leaking between objects.
    QStringList out;
    const auto& desc = p->DescDisplayList();
    for (int i = 0; i < desc.Count(); ++i)
        out << QStringLiteral("desc %1=%2").arg(desc.Key(i), desc.Value(i));
    const auto& values = p->ValueDisplayList();
    for (int i = 0; i < values.Count(); ++i)
        out << QStringLiteral("value %1=%2").arg(values.Key(i), values.Value(i));
    out << QStringLiteral("hidden ") + p->HiddenList().Keys().join(QLatin1Char(','));
    out << QStringLiteral("disabled ") + p->DisableList().Keys().join(QLatin1Char(','));
    out << QStringLiteral("enumhidden ") + p->EnumHiddenList().Keys().join(QLatin1Char(','));
    out << QStringLiteral("names ") + p->PropNames().join(QLatin1Char(','));
    QStringList all;
    p->GetAllPropNames(&all);
    // The two error texts go into one arg call, which fills both places at once; a percent sign
    // with a digit inside the first text is then not taken for a place to fill.
    for (const QString& name : all)
        out << QStringLiteral("%1 type %2 len %3..%4 val %5..%6 err %7|%8")
                   .arg(name)
                   .arg(static_cast<int>(p->BaseType(name)))
                   .arg(p->MinLength(name))
                   .arg(p->MaxLength(name, -1))
                   .arg(p->MinValue(name))
                   .arg(p->MaxValue(name))
                   .arg(p->ErrorStr(name, TErrorType::MinVal), p->ErrorStr(name, TErrorType::MaxVal));
    return out.join(QLatin1Char('\n'));
}

// One row per class. Both property names must exist in the class and start in the state given,
// because the test flips each of them.
struct ClassCase {
    const char* name;
    std::function<TPropBase*(QObject*)> make;
    const char* shownProp;  // visible at first
    const char* hiddenProp; // hidden by the constructor
};

// Failure messages then show the class name instead of the raw bytes of the struct.
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class SharedClassMetadata : public ::testing::TestWithParam<ClassCase> {};

// Three objects of one class are made in turn, with changes in between. This catches a change
// written into the shared metadata, whether it would show in an object made later or in one that
// already exists.
TEST_P(SharedClassMetadata, ChangesToOneObjectNeverReachAnother)
{
    const ClassCase& c = GetParam();
    QObject owner;
    TPropBase* first = c.make(&owner);
    // The snapshot is taken before any change and is the reference for the later objects.
    const QString declared = MetadataOf(first);
    const QString shown = QString::fromLatin1(c.shownProp);
    const QString hidden = QString::fromLatin1(c.hiddenProp);
    // Without these starting states, hiding and showing below would change nothing and the test
    // would prove nothing.
    ASSERT_FALSE(first->IsHidden(shown));
    ASSERT_TRUE(first->IsHidden(hidden));

    // Changed before the next object exists, and again after.
    first->Hidden(shown);
    // The calls touch different kinds of metadata (visibility, disabling, value texts, captions,
    // hidden enum values, lengths), since each could be shared or copied separately.
    first->Show(hidden, true);
    first->Disable(shown);
    first->AddValueDisplayStr(shown, QStringLiteral("v"), QStringLiteral("changed"));
    first->AddDescDisplayStr(shown, QStringLiteral("changed"));
    first->HideEnum(shown, QStringLiteral("v"));
    first->AddMaxLength(shown, 77);
    // This object is made after the changes, so anything written into the class's metadata would
    // appear here.
    TPropBase* second = c.make(&owner);
    EXPECT_EQ(MetadataOf(second), declared);

    // The third object exists before the second is changed, which covers the opposite order: a
    // change must not reach an object already made.
    TPropBase* third = c.make(&owner);
    second->Hidden(shown);
    second->AddErrors(shown, TErrorType::MinVal, QStringLiteral("changed"));
    second->AddMinValue(shown, 5);
    // DisplayDesc only asks for a caption, but if answering leaves an entry behind, that entry
    // must stay with this object.
    second->DisplayDesc(QStringLiteral("Some_Name"));
    EXPECT_EQ(MetadataOf(third), declared);
    EXPECT_FALSE(third->IsHidden(shown));
    EXPECT_TRUE(third->IsHidden(hidden));

    // The changed objects keep their own changes.
    EXPECT_TRUE(first->IsHidden(shown));
    EXPECT_FALSE(first->IsHidden(hidden));
    EXPECT_TRUE(first->IsDisable(shown));
    EXPECT_EQ(first->MaxLength(shown, 0), 77);
    EXPECT_TRUE(first->IsEnumHidden(shown, QStringLiteral("v")));
    // The second object's new error text must reach neither the first, which has changes of its
    // own, nor the untouched third.
    EXPECT_EQ(first->ErrorStr(shown, TErrorType::MinVal), third->ErrorStr(shown, TErrorType::MinVal));
    EXPECT_EQ(second->ErrorStr(shown, TErrorType::MinVal), QStringLiteral("changed"));
    EXPECT_EQ(second->MinValue(shown), 5);
    // These confirm that the snapshot does see the changes; otherwise the equal results above
    // would mean nothing.
    EXPECT_NE(MetadataOf(first), declared);
    EXPECT_NE(MetadataOf(second), declared);
}

// Gives every class a maker of the same signature, returning the base pointer, so that the table
// can store them side by side.
template <typename T>
TPropBase* Make(QObject* owner)
{
    return CreateProp<T>(owner);
}

// The row's name becomes the end of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    HotClasses, SharedClassMetadata,
    ::testing::Values(ClassCase{"Notification", Make<TPropNotification>, "CID", "LCD"},
                      ClassCase{"Relation", Make<TPropRelation>, "User_Key", "Zone"},
                      ClassCase{"Zone", Make<TPropADXZone>, "Message_Line_1", "SecZone"},
                      ClassCase{"Event", Make<TPropADXEvent>, "Event", "Byte_Pool"},
                      ClassCase{"NACZone", Make<TPropADXNACZone>, "Message_Line_1", "Byte_Pool"},
                      ClassCase{"Annunciator", Make<TPropADXAnnunciator>, "Expanders", "Byte_Pool"},
                      ClassCase{"IPDialer", Make<TPropADXIPDialer>, "Time_Out", "Byte_Pool"},
                      ClassCase{"IPAccount", Make<TPropADXIPAccount>, "TCP_IP_Port", "Account_Index"},
                      ClassCase{"Dialer", Make<TPropADXDialer>, "Rings_To_Answer", "Ground_Fault"},
                      ClassCase{"Panel", Make<TPropADXPanel>, "Panel_Name", "CUDBVersion"}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterized tests run under the HotClasses prefix, so this plain test can share their name
// without clashing with their fixture.
TEST(SharedClassMetadata, ZoneShowsItsWholeDeclaration)
{
    QObject owner;
    // The first zone may be the one that declares the class's metadata; the later passes check
    // zones that start from metadata already declared.
    for (int i = 0; i < 3; ++i) {
        auto* zone = CreateProp<TPropADXZone>(&owner);
        EXPECT_EQ(zone->DisplayValue(QStringLiteral("Zone_Type"), QStringLiteral("szWaterFlow")),
                  QStringLiteral("WaterFlow"));
        EXPECT_EQ(zone->MaxValue(QStringLiteral("Coder3")), 99);
        EXPECT_EQ(zone->ErrorStr(QStringLiteral("Coder3"), TErrorType::MaxVal),
                  QStringLiteral("Value must be between 0 and 99"));
        EXPECT_TRUE(zone->IsHidden(QStringLiteral("Correlation_OUT")));
        EXPECT_EQ(zone->MaxLength(QStringLiteral("Message_Line_2"), 0), 20);
        // The default notifications of each zone are objects of their own too.
        ASSERT_GE(zone->Event_Notification_Count(), 2);
        // Notifications are numbered from 1. Showing LCD on the first must leave it hidden on the
        // second, and on the second one of every zone made afterwards.
        zone->GetEventNotification(1)->Show(QStringLiteral("LCD"), true);
        EXPECT_TRUE(zone->GetEventNotification(2)->IsHidden(QStringLiteral("LCD")));
    }
}

// Pairs a key of the translation file with its English text, which is used when no translation
// applies.
const TStringEntry CoderTable[] = {{"KCoder", "Coder"}, {"KAccount1", "Account 1"}};

// Removes the program-wide table even when a failed assertion leaves the test early, so later
// tests do not inherit it.
class TableGuard {
public:
    ~TableGuard() { TResStrings::SetCurrent(nullptr); }
};

TEST(SharedClassMetadata, TranslatedTextsFollowTheProgramWideTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // The inner scope closes the file, which flushes it to disk before the table can read it.
        QFile f(dir.filePath(QStringLiteral("Zelcor.FRC")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("KCoder=Codeur\nKAccount1=Compte 1\n");
    }
    QLocale locale(QStringLiteral("fr_CA"));
    // The locale is captured by reference, so assigning to the variable later switches the
    // language without building or installing a table again.
    TResStrings french(dir.path(), QStringLiteral("Zelcor"), [&locale] { return locale; }, CoderTable);
    // Declared after the table, so it is destroyed first and the program-wide pointer never refers
    // to a table that is gone.
    TableGuard guard;
    QObject owner;
    auto captionAndAccount = [&owner] {
        // A fresh notification is made on every call, so the texts come from an object created
        // under the table and locale of that moment.
        auto* n = CreateProp<TPropNotification>(&owner);
        return n->DisplayDesc(QStringLiteral("Coder1")) + QLatin1Char('/')
               + n->DisplayValue(QStringLiteral("Telco_Account"), QStringLiteral("atAccount_1"));
    };

    // This first call runs without a table, so the class may already have stored English texts
    // when the French table arrives; they must not stick.
    EXPECT_EQ(captionAndAccount(), QStringLiteral("Coder/Account 1"));
    TResStrings::SetCurrent(&french);
    EXPECT_EQ(captionAndAccount(), QStringLiteral("Codeur/Compte 1"));
    // The repeat checks an object made while the French texts are already in use.
    EXPECT_EQ(captionAndAccount(), QStringLiteral("Codeur/Compte 1"));
    locale = QLocale(QStringLiteral("en_US"));   // the user went back to an untranslated locale
    EXPECT_EQ(captionAndAccount(), QStringLiteral("Coder/Account 1"));
    // Both French locales get their texts from the one file written above.
    locale = QLocale(QStringLiteral("fr_FR"));
    EXPECT_EQ(captionAndAccount(), QStringLiteral("Codeur/Compte 1"));
    // The locale is still French here, so the return to English comes from removing the table
    // alone.
    TResStrings::SetCurrent(nullptr);
    EXPECT_EQ(captionAndAccount(), QStringLiteral("Coder/Account 1"));
}

} // namespace
