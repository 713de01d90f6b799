// Texts a technician reads reach the screen through the program's string table: every caption,
// value text, message and status word of the configuration objects is a table entry, and a
// language file translating it changes what the program shows.

#include "core/EnumNames.h"
#include "core/PropADXAccount.h"
#include "core/PropADXAnnunciator.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXComPort.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXDialer.h"
#include "core/PropADXEvent.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXIPDialer.h"
#include "core/PropADXLoop.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXOffPremiseDefaults.h"
#include "core/PropADXPanel.h"
#include "core/PropADXPrinter.h"
#include "core/PropADXZone.h"
#include "core/PropBanner.h"
#include "core/PropComPort.h"
#include "core/PropConvVoxDialer.h"
#include "core/PropConvVoxDialerAccount.h"
#include "core/PropConvVoxDialerConfig.h"
#include "core/PropDialer.h"
#include "core/PropDialerConfig.h"
#include "core/PropAccount.h"
#include "core/PropIDCZone.h"
#include "core/PropNAC3Zone.h"
#include "core/PropNACEvent.h"
#include "core/PropNotification.h"
#include "core/PropPanelContact.h"
#include "core/PropRemoteModule.h"
#include "core/PropRestoreEvent.h"
#include "core/PropSystemEvent.h"
#include "core/PropTCPIP.h"
#include "core/PropUserKey.h"
#include "core/PropVoxAccount.h"
#include "core/PropVoxBanner.h"
#include "core/PropVoxDialerConfig.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACEvent.h"
#include "core/PropVoxNACZone.h"
#include "core/PropVoxPanel.h"
#include "core/PropVoxSystemEvent.h"
#include "core/ResStrings.h"
#include "core/StringTable.h"
#include "panels/ADXPanelModels.h"
#include "panels/PanelTexts.h"
#include "panels/PropProject.h"
#include "panels/PropRegion.h"
#include "panels/PropSite.h"
#include "schemas/ADXPanelTemplate.h"
#include "schemas/ConvPanelTemplates.h"
#include "schemas/ConvRecordTexts.h"
#include "schemas/PropHistory.h"
#include "schemas/StatusRecords.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>

using namespace zel;

namespace {

using TMaker = std::function<TPropBase*()>;

// Hides the concrete class behind a TPropBase pointer, so that makers for unrelated classes fit
// into one list. Each call makes a fresh object without an owner; the coverage test takes it into
// a unique_ptr.
template <typename T> TMaker Make()
{
    return [] { return CreateProp<T>(nullptr); };
}

// The name serves the failure message alone; the maker decides what is checked.
struct TClassEntry {
    const char* name;
    TMaker make;
};

// Every configuration class a technician edits or reads in the property inspector.
const std::vector<TClassEntry>& ConfigurationClasses()
{
    // Built on the first call and kept, so the returned reference stays valid. Nothing finds
    // classes by itself: a new configuration class is covered once it has a row here.
    static const std::vector<TClassEntry> classes = {
        {"ADX panel", Make<TPropADXPanel>()},
        {"ADX dialer", Make<TPropADXDialer>()},
        {"ADX CU dialer", Make<TPropADXCUDialer>()},
        {"ADX IP dialer", Make<TPropADXIPDialer>()},
        {"ADX IP account", Make<TPropADXIPAccount>()},
        {"ADX account", Make<TPropADXAccount>()},
        {"ADX zone", Make<TPropADXZone>()},
        {"ADX NAC zone", Make<TPropADXNACZone>()},
        {"ADX event", Make<TPropADXEvent>()},
        {"ADX annunciator", Make<TPropADXAnnunciator>()},
        {"ADX printer", Make<TPropADXPrinter>()},
        {"ADX correlation", Make<TPropADXCorrelation>()},
        {"ADX off-premise defaults", Make<TPropADXOffPremiseDefaults>()},
        {"ADX COM port", Make<TPropADXComPort>()},
        {"ADX loop", Make<TPropADXLoop>()},
        {"TCP IP", Make<TPropTCPIP>()},
        {"notification", Make<TPropNotification>()},
        {"user key", Make<TPropUserKey>()},
        {"conventional panel", Make<TPropPanel>()},
        {"panel contact", Make<TPropPanelContact>()},
        {"dialer", Make<TPropDialer>()},
        {"dialer configuration", Make<TPropDialerConfig>()},
        {"account", Make<TPropAccount>()},
        {"IDC zone", Make<TPropIDCZone>()},
        {"NAC zone", Make<TPropNACZone>()},
        {"NAC3 zone", Make<TPropNAC3Zone>()},
        {"IDC event", Make<TPropIDCEvent>()},
        {"NAC event", Make<TPropNACEvent>()},
        {"system event", Make<TPropSystemEvent>()},
        {"restore event", Make<TPropRestoreEvent>()},
        {"banner", Make<TPropBanner>()},
        {"remote module", Make<TPropRemoteModule>()},
        {"Vox panel", Make<TPropVoxPanel>()},
        {"Vox dialer", Make<TPropVoxDialer>()},
        {"Vox dialer configuration", Make<TPropVoxDialerConfig>()},
        {"Vox account", Make<TPropVoxAccount>()},
        {"Vox IDC zone", Make<TPropVoxIDCZone>()},
        {"Vox NAC zone", Make<TPropVoxNACZone>()},
        {"Vox IDC event", Make<TPropVoxIDCEvent>()},
        {"Vox NAC event", Make<TPropVoxNACEvent>()},
        {"Vox system event", Make<TPropVoxSystemEvent>()},
        {"Vox banner", Make<TPropVoxBanner>()},
        {"conventional Vox dialer", Make<TPropConvVoxDialer>()},
        {"conventional Vox dialer account", Make<TPropConvVoxDialerAccount>()},
        {"conventional Vox dialer configuration", Make<TPropConvVoxDialerConfig>()},
        {"serial port", Make<TPropComPort>()},
        {"project", Make<TPropProject>()},
        {"region", Make<TPropRegion>()},
        {"site", Make<TPropSite>()},
        {"history", Make<TPropHistory>()},
        {"status panel", Make<TPropStatusPanel>()},
        {"status system", Make<TPropStatusSystem>()},
        {"status NAC", Make<TPropStatusNAC>()},
        {"status IDC", Make<TPropStatusIDC>()},
    };
    return classes;
}

// A text that needs no translation: empty, or digits and signs only.
bool NeedsNoTranslation(const QString& text)
{
    // One letter is enough to need a translation: "-12" passes through the loop and needs none,
    // "IDC 1" stops at the "I". An empty text never enters the loop.
    for (QChar c : text)
        if (c.isLetter())
            return false;
    return true;
}

// Looks for the text in the program's own entries, not in the current table, so the answer does
// not depend on a language file. A text counts as found when it equals an entry without regard to
// case, or when it is an entry whose "%d" places have been filled with numbers.
bool InTable(const QString& text)
{
    // Both lookups are built once, on the first call, since this function runs for every text of
    // every class. Case is folded here and again at the lookup; folding just one side would miss
    // entries with capitals.
    static const QSet<QString> texts = [] {
        QSet<QString> set;
        for (const TStringEntry& e : ProgramStrings())
            set.insert(QString::fromUtf8(e.Text).toCaseFolded());
        return set;
    }();
    // Messages with "%d" are translated first and stored filled with their limits.
    static const std::vector<QRegularExpression> filled = [] {
        std::vector<QRegularExpression> patterns;
        for (const TStringEntry& e : ProgramStrings()) {
            const QString t = QString::fromUtf8(e.Text);
            if (!t.contains(QLatin1String("%d")))
                continue;
            // "Retry Count value must be between %d and %d" splits into "Retry Count value must be
            // between ", " and " and an empty piece. Joining the three with a number pattern
            // matches "Retry Count value must be between 5 and 10"; the empty last piece is what
            // keeps the second number in the pattern.
            QStringList pieces = t.split(QLatin1String("%d"));
            for (QString& piece : pieces)
                piece = QRegularExpression::escape(piece);
            // The pieces are escaped so that brackets or full stops in a message stand for
            // themselves. The anchors make the pattern cover the whole text: a message with
            // further words after the last number is not taken as found.
            patterns.emplace_back(QRegularExpression::anchoredPattern(pieces.join(QLatin1String("-?\\d+"))),
                                  QRegularExpression::CaseInsensitiveOption);
        }
        return patterns;
    }();
    // The set answers for plain texts at once; the patterns are tried one after another only when
    // it has no match.
    if (texts.contains(text.toCaseFolded()))
        return true;
    return std::any_of(filled.begin(), filled.end(),
                       [&text](const QRegularExpression& re) { return re.match(text).hasMatch(); });
}

// Model names are names of products, shown as they are.
bool IsModelName(const TPropInfo& info)
{
    // Compares the characters of the enumeration's name, not the pointers. Renaming the
    // enumeration without changing this text would bring the model names into the check.
    return QLatin1String(info.enumeration.enumName()) == QLatin1String("TPanelType");
}

// The texts of one kind a technician reads.
struct TShownTexts {
    const char* kind;
    QStringList texts;
};

// Every caption, value text, message and hint the class shows: those of the properties the
// inspector lists, and the declared value texts of the others (their editors show them).
std::vector<TShownTexts> ShownTexts(TPropBase* object)
{
    // Each kind is gathered in its own list so that a failure can tell a missing caption from a
    // missing hint.
    TShownTexts captions{"captions", {}}, values{"value texts", {}}, messages{"messages", {}}, hints{"hints", {}},
        events{"notification names", {}};
    for (const QString& name : QStringList(object->PropNames())) {
        captions.texts << object->DisplayDesc(name);
        // May be null for a name without a declared property. Such a name still gives its caption,
        // messages and hint; just the value texts need the declaration.
        const TPropInfo* info = FindProperty(object->metaObject(), name);
        if (info && info->kind == TPropKind::Enumeration && !IsModelName(*info))
            for (const QString& value : EnumNames(info->enumeration))
                values.texts << object->DisplayValue(name, value);
        // A Boolean has no enumeration to list its values, so its two words are given here by
        // hand.
        if (info && info->kind == TPropKind::Boolean)
            for (const char* value : {"False", "True"})
                values.texts << object->DisplayValue(name, QLatin1String(value));
        // All three limits are asked of every property, whatever its type. An answer that is empty
        // or has no letters falls out at the filter below.
        for (TErrorType type : {TErrorType::Len, TErrorType::MinVal, TErrorType::MaxVal})
            messages.texts << object->ErrorStr(name, type);
        hints.texts << object->Hint(name);
    }
    // This list counts from 0, while the notifications below count from 1.
    for (int i = 0; i < object->ValueDisplayList().Count(); ++i)
        values.texts << object->ValueDisplayList().Value(i);
    // The event names of a point's default notifications.
    if (auto* point = qobject_cast<TPropADXNotifications*>(object))
        for (int i = 1; i <= point->Event_Notification_Count(); ++i)
            events.texts << point->GetEventNotification(i)->Event();
    // The lists are copied into the result in the order they are reported; the clean-up below
    // works on these copies.
    std::vector<TShownTexts> all{captions, values, messages, hints, events};
    for (TShownTexts& kind : all) {
        // A text shared by many properties is reported once per kind instead of once per property.
        kind.texts.removeDuplicates();
        kind.texts.removeIf(NeedsNoTranslation);
    }
    return all;
}

// Puts quotes round each text: A and B become "A", "B". The quotes show blanks at either end of a
// text. An empty list would give a bare pair of quotes, but the tests call this just for a failure
// message, when something is missing.
QString Quoted(const QStringList& texts)
{
    return QLatin1Char('"') + texts.join(QLatin1String("\", \"")) + QLatin1Char('"');
}

// Works by elimination: take the shown texts, strike out those the table holds, and expect nothing
// to be left. Because it uses EXPECT, one run goes through all classes and lists every gap.
TEST(StringTableCoverage, EveryTextOfEveryConfigurationClassIsInTheTable)
{
    for (const TClassEntry& c : ConfigurationClasses()) {
        // Owns the object for this pass of the loop. The texts are copies, so they do not depend
        // on it.
        std::unique_ptr<TPropBase> object(c.make());
        for (const TShownTexts& kind : ShownTexts(object.get())) {
            QStringList missing = kind.texts;
            missing.removeIf(InTable);
            EXPECT_TRUE(missing.isEmpty()) << c.name << ", " << kind.kind << ": " << Quoted(missing).toStdString();
        }
    }
}

// The names and descriptions of the events and zones a new panel file holds, shown from the
// file and translated by their wording.
QStringList EventTexts(const QString& templateText)
{
    // Walks the parsed template and collects the names by the ending of the element's tag, so the
    // nesting of the different panel formats does not matter.
    pugi::xml_document doc;
    const QByteArray bytes = templateText.toUtf8();
    // A marker text instead of an empty list: with an empty list the caller would find nothing
    // missing and pass without having checked a single name.
    if (!doc.load_buffer(bytes.constData(), bytes.size()))
        return {QStringLiteral("<template does not parse>")};
    QStringList texts;
    // Takes elements at any depth. IDCZone ends in "Zone" and is read; its container IDCZones ends
    // in "s" and is passed over.
    for (const pugi::xpath_node& found : doc.select_nodes("//*")) {
        const pugi::xml_node node = found.node();
        const QString tag = QString::fromUtf8(node.name());
        if (!tag.endsWith(QLatin1String("Event")) && !tag.endsWith(QLatin1String("Zone")))
            continue;
        // The formats name their events and zones through different attributes, so all four are
        // tried. One that the element lacks tests as false and adds nothing.
        for (const char* attribute : {"Name", "Description", "NACName", "IDCName"})
            if (const pugi::xml_attribute a = node.attribute(attribute))
                texts << QString::fromUtf8(a.value());
    }
    texts.removeDuplicates();
    texts.removeIf(NeedsNoTranslation);
    return texts;
}

TEST(StringTableCoverage, EveryEventAndZoneNameOfANewPanelFileIsInTheTable)
{
    // All template texts are made when the array is set up; the name identifies the template in a
    // failure message.
    const struct {
        const char* name;
        QString text;
    } templates[] = {
        {"addressable", GetADXPanelTemplate(QStringLiteral("P"), QStringLiteral("KvrC"))},
        {"TorA", GetTorAPanelTemplate()},
        {"TorB", GetTorBPanelTemplate()},
        {"TorC", GetTorCPanelTemplate()},
        {"Vox 3 zones", GetVoxPanel3ZoneTemplate(QStringLiteral("VoxA"))},
        {"Vox 5 zones", GetVoxPanel5ZoneTemplate(QStringLiteral("VoxB"))},
        {"Vox 10 zones", GetVoxPanel10ZoneTemplate(QStringLiteral("VoxC"))},
    };
    for (const auto& t : templates) {
        QStringList missing = EventTexts(t.text);
        missing.removeIf(InTable);
        EXPECT_TRUE(missing.isEmpty()) << t.name << ": " << Quoted(missing).toStdString();
    }
}

// The refusals and failures the panel and project stores show by name.
TEST(StringTableCoverage, EveryMessageOfThePanelStoresIsInTheTable)
{
    // The constants are looked up with whatever wording they have now. The last two texts are
    // literals and have to be kept in step by hand.
    for (const char* text : {PanelNameBlankText, PanelNameNotUniqueText, FileDoesNotExistText, CannotParseDataText,
                             "Region cannot be blank", "Site cannot be blank"})
        EXPECT_TRUE(InTable(QString::fromLatin1(text))) << '"' << text << '"';
}

// ---- Translation through the real code paths ----

// The identifier of the first table entry with exactly that text; empty when there is none.
QString KeyOf(const QString& text)
{
    // Compares with case, unlike InTable. When several entries share a wording the first one wins,
    // so the language file of the test translates that entry alone.
    for (const TStringEntry& e : ProgramStrings())
        if (QString::fromUtf8(e.Text) == text)
            return QString::fromLatin1(e.Key);
    return QString();
}

// One row drives both halves of the translation test: "english" and "translated" make a line of
// the language file, then "shown" runs and must give "expected". The last differs from
// "translated" where the program fills places in the text, as with "%d" or "%1".
struct TShownCase {
    const char* kind;
    const char* english;    // the table text the language file translates
    const char* translated; // its translation in the file
    std::function<QString()> shown;
    const char* expected;   // what the technician then reads
};

// Makes the object inside the call, so its caption is asked for while the French table is already
// current.
template <typename T> QString Caption(const char* propName)
{
    std::unique_ptr<T> object(CreateProp<T>(nullptr));
    return object->DisplayDesc(QString::fromLatin1(propName));
}

// The value is given by its enumeration name, not by the text on the screen, so the same call
// works in any language.
template <typename T> QString ValueText(const char* propName, const char* value)
{
    std::unique_ptr<T> object(CreateProp<T>(nullptr));
    return object->DisplayValue(QString::fromLatin1(propName), QString::fromLatin1(value));
}

// The message for the upper limit names both limits: for Retry_Count it reads "entre 5 et 10"
// under the French table.
template <typename T> QString MaxValueError(const char* propName)
{
    std::unique_ptr<T> object(CreateProp<T>(nullptr));
    return object->ErrorStr(QString::fromLatin1(propName), TErrorType::MaxVal);
}

// The message of a value the property cannot take.
QString ConversionError(const char* propName, const char* text)
{
    // The text is expected to be refused by an exception, whose message is copied out while it is
    // still alive. If the property took the value the function would return an empty text, and the
    // comparison in the test would fail. Another kind of exception is not caught.
    std::unique_ptr<TPropAccount> account(CreateProp<TPropAccount>(nullptr));
    try {
        SetPropText(account.get(), QString::fromLatin1(propName), QString::fromLatin1(text));
    } catch (const EPropertyError& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// No panel file is opened here: a blank new name is refused before one is needed. The refusal
// arrives through the handler, which must be set before the rename; without a message the result
// stays empty.
QString RenameRefusal(const QString& newName)
{
    TPanelKvrC panel;
    QString shown;
    panel.OnShowError = [&](QObject*, const QString& text) { shown = text; };
    panel.RenamePanel(QStringLiteral("Old"), newName);
    return shown;
}

// The functions in the rows are merely stored here and run after the French table has been
// installed. Rows with the same English text, like the two for "Comment", write the same key twice
// and so must carry the same translation. Accented letters are read back as UTF-8.
const TShownCase kShownCases[] = {
    {"caption from the property name", "Comment", "Commentaire",
     [] { return Caption<TPropPanelContact>("Comment"); }, "Commentaire"},
    {"caption of a project item", "Comment", "Commentaire",
     [] { return Caption<TPropSite>("Comment"); }, "Commentaire"},
    {"declared caption", "Account ID", "Identifiant du compte",
     [] { return Caption<TPropAccount>("Account_ID"); }, "Identifiant du compte"},
    {"value text from the value name", "Dual Line Dialer", "Transmetteur deux lignes",
     [] { return ValueText<TPropDialer>("Dialer_Mode", "Dual_Line_Dialer"); }, "Transmetteur deux lignes"},
    {"declared value text", "Pallow AV Silence", "Pallow silence AV",
     [] { return ValueText<TPropVoxNACZone>("Output_Type", "ppPallow_AV_Silence"); }, "Pallow silence AV"},
    {"range message", "Retry Count value must be between %d and %d", "Le nombre d'essais doit \u00eatre entre %d et %d",
     [] { return MaxValueError<TPropAccount>("Retry_Count"); }, "Le nombre d'essais doit \u00eatre entre 5 et 10"},
    {"conversion message", "'%1' is not a valid value for property %2", "'%1' n'est pas une valeur de %2",
     [] { return ConversionError("Retry_Count", "abc"); }, "'abc' n'est pas une valeur de Retry_Count"},
    {"panel message", "Panel Name Cannot be Blank", "Le nom du panneau est obligatoire",
     [] { return RenameRefusal(QString()); }, "Le nom du panneau est obligatoire"},
    {"history word", "Restoration", "Retour \u00e0 la normale",
     [] { return HistoryTexts({1, 2, 3, 4, 5, 0x01, 7, 0x11}, {}).State; }, "Retour \u00e0 la normale"},
    {"status word", "Out", "Retir\u00e9", [] { return JumperText(0x10); }, "Retir\u00e9"},
};

// A French language file beside a program named "Zelcor", made the program-wide table while it lives.
class FrenchTable {
public:
    // The order matters: the file has to be complete on disk before the table is made, and the old
    // table has to be remembered before it is replaced.
    explicit FrenchTable(const QByteArray& content)
    {
        QFile file(m_dir.filePath(QStringLiteral("Zelcor.FRC")));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        // Closing flushes what QFile still buffers, so the table reads the whole file.
        file.close();
        // The locale is handed in rather than taken from the system, so the test gives the same
        // result on a machine set to any language.
        m_table = std::make_unique<TResStrings>(m_dir.path(), QStringLiteral("Zelcor"),
                                                [] { return QLocale(QStringLiteral("fr_CA")); });
        m_previous = TResStrings::Current();
        TResStrings::SetCurrent(m_table.get());
    }
    // Runs before the members are destroyed, so the program-wide pointer has left this table by
    // the time the table is freed.
    ~FrenchTable() { TResStrings::SetCurrent(m_previous); }
    // A copy would put the previous table back a second time.
    FrenchTable(const FrenchTable&) = delete;
    FrenchTable& operator=(const FrenchTable&) = delete;
    TLanguage Language() const { return m_table->Language(); }

private:
    // Declared before the table and therefore destroyed after it: the folder exists for as long as
    // the table does.
    QTemporaryDir m_dir;
    std::unique_ptr<TResStrings> m_table;
    // Borrowed, not owned; it is just handed back on destruction.
    TResStrings* m_previous = nullptr;
};

TEST(TranslatedTexts, ALanguageFileTranslatesWhatTheTechnicianReads)
{
    // Collects one "key=translation" line per row. The file must be complete before FrenchTable is
    // made, since its constructor writes it.
    QByteArray content;
    for (const TShownCase& c : kShownCases) {
        const QString key = KeyOf(QString::fromUtf8(c.english));
        // Stops the test here: an empty key would put a line into the file that translates
        // nothing, and the later failure would hide the reason.
        ASSERT_FALSE(key.isEmpty()) << c.kind << ": \"" << c.english << "\" is not in the string table";
        content += key.toUtf8() + '=' + c.translated + '\n';
    }
    // Stays current to the end of the test, so the round trip at the end also runs in French.
    const FrenchTable french(content);
    // Checked first, so that a language file which was not taken up shows as one clear failure
    // instead of one for every row.
    ASSERT_EQ(french.Language(), TLanguage::FR_CA);
    for (const TShownCase& c : kShownCases)
        EXPECT_EQ(c.shown(), QString::fromUtf8(c.expected)) << c.kind;

    // A translated text derived from a value name still maps back to its value.
    std::unique_ptr<TPropDialer> dialer(CreateProp<TPropDialer>(nullptr));
    // Dual_Line_Dialer becomes "Transmetteur deux lignes", and Value must turn that back into
    // Dual_Line_Dialer. An editor that offers the translated words depends on this way back to
    // store the right value.
    const QString shown = dialer->DisplayValue(QStringLiteral("Dialer_Mode"), QStringLiteral("Dual_Line_Dialer"));
    EXPECT_EQ(dialer->Value(QStringLiteral("Dialer_Mode"), shown), QStringLiteral("Dual_Line_Dialer"));
}

} // namespace
