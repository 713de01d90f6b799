/*
 * Checks the choice of the program's language and the translation of its texts. A locale gives a
 * numeric identifier, the identifier a language, and the language the extension of a file whose
 * lines pair an identifier with a translated text. TResStrings joins that file to a table of
 * English texts and translates by wording or by identifier; it asks for the locale again on later
 * calls, so a change turns translations back to English. ResString and FormatTr go through one
 * program-wide current table, which each test that sets it must clear again.
 */
#include "core/ConvPropRules.h"
#include "core/ResStrings.h"
#include "core/StringTable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace zel;

namespace {

// ---- Language by locale ----

TEST(Translation, LanguageOfLocaleIdentifier)
{
    // Windows language identifiers keep the primary language in the low ten bits and the regional
    // variant above them: 3084 is 3 * 1024 + 12, French with variant 3. Variants 1 to 6 of French
    // are accepted here.
    for (int id : {1036, 2060, 3084, 4108, 5132, 6156})
        EXPECT_EQ(LanguageOfLocaleId(id), TLanguage::FR_CA) << id;
    EXPECT_EQ(LanguageOfLocaleId(1046), TLanguage::PT_BR);
    for (int id : {3082, 4106, 5130, 6154, 7178, 8202, 9226, 10250, 12298, 13322, 14346, 15370, 17418, 18442,
                   19466, 20490})
        EXPECT_EQ(LanguageOfLocaleId(id), TLanguage::ES_CO) << id;
    // These include near misses: 7180 is French with variant 7, 2070 is Portuguese with variant 2
    // where only 1 is accepted, and 1034, 2058, 11274, 16394 and 21514 are Spanish variants left
    // to English.
    for (int id : {0, 1033, 1034, 2058, 11274, 16394, 21514, 2070, 7180, 1031})
        EXPECT_EQ(LanguageOfLocaleId(id), TLanguage::EN_US) << id;
}

TEST(Translation, LocaleIdentifierOfLocale)
{
    struct Case {
        const char* name;
        int id;
    };
    // A locale without an identifier here gives 0, which LanguageOfLocaleId turns into English.
    // For es_MX the way is 2058 and then English, while es_ES gives 3082 and then Spanish.
    for (const Case& c : {Case{"fr_CA", 3084}, Case{"fr_FR", 1036}, Case{"es_MX", 2058}, Case{"es_ES", 3082},
                          Case{"es_CO", 9226}, Case{"es_AR", 11274}, Case{"pt_BR", 1046}, Case{"pt_PT", 2070},
                          Case{"en_US", 1033}, Case{"de_DE", 0}, Case{"C", 0}})
        EXPECT_EQ(LocaleIdOf(QLocale(QString::fromLatin1(c.name))), c.id) << c.name;
    EXPECT_EQ(LanguageFileExtension(TLanguage::FR_CA), QStringLiteral(".FRC"));
    EXPECT_EQ(LanguageFileExtension(TLanguage::ES_CO), QStringLiteral(".ESO"));
    EXPECT_EQ(LanguageFileExtension(TLanguage::PT_BR), QStringLiteral(".PTB"));
    EXPECT_TRUE(LanguageFileExtension(TLanguage::EN_US).isEmpty());
}

// ---- Tables and language files ----

const TStringEntry TestTable[] = {
    {"KHello", "Hello"},
    {"KFault1", "Fault"},
    {"KFault2", "Fault"},
    {"KFor", " for "},
    {"KEnglishOnly", "Only English"},
    {"KTwoLines", "Line one\nline two"},
    {"KSlash", "C:\\"},
    {"KLoopOf", "Loop %d of %d"},
};

// Captures the warnings raised while it lives.
class WarningCatcher {
public:
    // The list is shared by all catchers and emptied here, so two must not live at once. A catcher
    // is created before the table under test, so that warnings raised while the language file is
    // read are counted.
    WarningCatcher() { s_messages.clear(); m_previous = qInstallMessageHandler(&handler); }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    static QStringList& messages() { return s_messages; }

private:
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            s_messages << text;
    }
    // Static because Qt takes a plain function as message handler, which has no object to store
    // the text in.
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

class LanguageFiles : public ::testing::Test {
protected:
    void Write(const QString& fileName, const QByteArray& content)
    {
        QFile f(m_dir.filePath(fileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    void WriteFrench()
    {
        // The sample mixes a byte order mark, both kinds of line end, a comment, an empty line and
        // escaped characters. Around KFor the blanks beside the identifier are dropped and those
        // of the text kept. The literal is split after \xA9 because the letters f and a that
        // follow are hexadecimal digits and would become part of the escape. KEnglishOnly is left
        // out on purpose.
        Write(QStringLiteral("Zelcor.FRC"),
              "\xEF\xBB\xBF# French texts\r\n"
              "KHello=Bonjour\r\n"
              "KFault1=D\xC3\xA9" "faut\r\n"
              "KFault2=Panne\r\n"
              " KFor = pour \r\n"
              "\r\n"
              "KTwoLines=Ligne un\\nligne deux\n"
              "KSlash=C:\\\\\n"
              "a line without the sign\n"
              "KUnknown=inconnu\n"
              "KLoopOf=Boucle %d de %d\n");
    }
    std::unique_ptr<TResStrings> Make(const QString& locale)
    {
        // The table gets a function, not a locale, and the function reads m_locale at each call. A
        // test can therefore change the locale of a table that already exists.
        m_locale = QLocale(locale);
        return std::make_unique<TResStrings>(m_dir.path(), QStringLiteral("Zelcor"), [this] { return m_locale; },
                                             TestTable);
    }

    QTemporaryDir m_dir;
    QLocale m_locale;
};

TEST_F(LanguageFiles, FrenchTextsByWording)
{
    WriteFrench();
    WarningCatcher warnings;
    const auto t = Make(QStringLiteral("fr_CA"));
    EXPECT_EQ(t->Language(), TLanguage::FR_CA);
    EXPECT_EQ(t->LanguageFilePath(), m_dir.filePath(QStringLiteral("Zelcor.FRC")));

    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("Hello"), QStringLiteral("Bonjour")},
        {QStringLiteral("hELLO"), QStringLiteral("Bonjour")},        // other capitals
        {QStringLiteral("Hello "), QStringLiteral("Hello ")},        // a trailing blank is another text
        {QStringLiteral("Fault"), QString::fromUtf8("Défaut")},      // first occurrence wins
        {QStringLiteral(" for "), QStringLiteral(" pour ")},         // blanks of the text are kept
        {QStringLiteral("Only English"), QStringLiteral("Only English")}, // no translation given
        {QStringLiteral("Not in the table"), QStringLiteral("Not in the table")},
        {QStringLiteral("Line one\nline two"), QStringLiteral("Ligne un\nligne deux")},
        {QStringLiteral("C:\\"), QStringLiteral("C:\\")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t->Translate(c.in), c.out) << c.in.toStdString();

    // By identifier the two English texts Fault stay apart, whereas by wording the first one,
    // KFault1, is found.
    EXPECT_EQ(t->Text(QStringLiteral("KFault2")), QStringLiteral("Panne"));
    EXPECT_EQ(t->Text(QStringLiteral("KEnglishOnly")), QStringLiteral("Only English"));
    EXPECT_TRUE(t->Text(QStringLiteral("KNoSuchKey")).isEmpty());

    // The two lines that name no known identifier are reported together, once.
    ASSERT_EQ(warnings.messages().size(), 1);
    // The comment and the empty line count in the numbering, which makes the line without a sign
    // number 9 and KUnknown number 10. The blank after 10 rules out a further number in the list.
    EXPECT_TRUE(warnings.messages().first().contains(QStringLiteral("lines 9, 10 ")));
}

// FormatTr fills the translated text while a translating table is the program's, and the
// English one as it stands otherwise, ASCII or not.
TEST_F(LanguageFiles, FormatTrFillsTheTextOfTheLanguageInForce)
{
    WriteFrench();
    const auto t = Make(QStringLiteral("fr_CA"));
    EXPECT_EQ(FormatTr("Loop %d of %d", {2, 4}), QStringLiteral("Loop 2 of 4"));
    TResStrings::SetCurrent(t.get());
    EXPECT_EQ(FormatTr("Loop %d of %d", {2, 4}), QStringLiteral("Boucle 2 de 4"));
    EXPECT_EQ(FormatTr("Not in the table %d", {-7}), QStringLiteral("Not in the table -7"));
    // The French file stays loaded, so the format is first turned back to Loop %d of %d and then
    // filled with 1 and 3.
    m_locale = QLocale(QStringLiteral("en_US"));   // back to English: translated texts too
    EXPECT_EQ(FormatTr("Boucle %d de %d", {1, 3}), QStringLiteral("Loop 1 of 3"));
    // The current table is a bare pointer to a local object; it must be cleared before that object
    // goes, and other tests expect none to be set.
    TResStrings::SetCurrent(nullptr);
    // One value is given: the first %d becomes 5 and the remaining %%d stays as it stands, both
    // percent signs included.
    EXPECT_EQ(FormatTr("D\xC3\xA9j\xC3\xA0 %d%%d", {5}), QString::fromUtf8("D\xC3\xA9j\xC3\xA0 5%%d"));
}

TEST_F(LanguageFiles, LanguageAndFileChosenByLocale)
{
    WriteFrench();
    Write(QStringLiteral("Zelcor.ESO"), "KHello=Hola\n");
    Write(QStringLiteral("Zelcor.PTB"), "KHello=Ol\xC3\xA1\n");
    struct Case {
        const char* locale;
        TLanguage language;
        QString hello;
    };
    const Case cases[] = {
        {"fr_FR", TLanguage::FR_CA, QStringLiteral("Bonjour")},
        {"es_CO", TLanguage::ES_CO, QStringLiteral("Hola")},
        {"es_ES", TLanguage::ES_CO, QStringLiteral("Hola")},
        {"pt_BR", TLanguage::PT_BR, QString::fromUtf8("Olá")},
        {"en_US", TLanguage::EN_US, QStringLiteral("Hello")},
        {"es_MX", TLanguage::EN_US, QStringLiteral("Hello")}, // Spanish of Mexico runs in English
        {"pt_PT", TLanguage::EN_US, QStringLiteral("Hello")},
        {"de_DE", TLanguage::EN_US, QStringLiteral("Hello")},
    };
    for (const auto& c : cases) {
        // A new table is made for each locale, because the language and its file are fixed by the
        // locale in force when the table is made.
        const auto t = Make(QString::fromLatin1(c.locale));
        EXPECT_EQ(t->Language(), c.language) << c.locale;
        EXPECT_EQ(t->Translate(QStringLiteral("Hello")), c.hello) << c.locale;
        EXPECT_EQ(t->Text(QStringLiteral("KHello")), c.hello) << c.locale;
    }
}

TEST_F(LanguageFiles, MissingOrDamagedFileFallsBackToEnglishAndSaysSoOnce)
{
    // The bytes FF and FE do not occur in UTF-8. The whole file is refused, so not even its KHello
    // line is used.
    Write(QStringLiteral("Zelcor.ESO"), "KHello=Hola \xFF\xFE broken\n");
    struct Case {
        const char* locale;
        const char* what;
    };
    for (const Case& c : {Case{"fr_CA", "missing"}, Case{"es_CO", "not UTF-8"}}) {
        WarningCatcher warnings;
        const auto t = Make(QString::fromLatin1(c.locale));
        EXPECT_EQ(t->Language(), TLanguage::EN_US) << c.what;
        EXPECT_EQ(t->Translate(QStringLiteral("Hello")), QStringLiteral("Hello")) << c.what;
        EXPECT_EQ(t->Text(QStringLiteral("KHello")), QStringLiteral("Hello")) << c.what;
        // Counted after both lookups, so neither of them repeats the warning.
        ASSERT_EQ(warnings.messages().size(), 1) << c.what;
        EXPECT_TRUE(warnings.messages().first().contains(QStringLiteral("English"))) << c.what;
    }
}

TEST_F(LanguageFiles, LocaleChangedSinceStartTurnsTranslationsBack)
{
    WriteFrench();
    const auto t = Make(QStringLiteral("fr_CA"));
    m_locale = QLocale(QStringLiteral("en_US"));
    // Turning back also ignores capitals. Panne belongs to KFault2 only, yet it leads to the right
    // English text because both faults read Fault.
    EXPECT_EQ(t->Translate(QStringLiteral("BONJOUR")), QStringLiteral("Hello"));
    EXPECT_EQ(t->Translate(QStringLiteral("Panne")), QStringLiteral("Fault"));
    EXPECT_EQ(t->Translate(QStringLiteral("Hello")), QStringLiteral("Hello"));
    // The file is not chosen anew: the table made for French still answers in French under a
    // Spanish locale.
    m_locale = QLocale(QStringLiteral("es_CO")); // any translated locale translates again
    EXPECT_EQ(t->Translate(QStringLiteral("Hello")), QStringLiteral("Bonjour"));
}

TEST(Translation, ProgramTableAndProgramWideAccess)
{
    QSet<QString> keys;
    for (const TStringEntry& e : ProgramStrings()) {
        EXPECT_FALSE(QString::fromLatin1(e.Key).isEmpty());
        EXPECT_FALSE(QString::fromUtf8(e.Text).isEmpty()) << e.Key;
        EXPECT_FALSE(keys.contains(QString::fromLatin1(e.Key))) << "identifier used twice: " << e.Key;
        keys.insert(QString::fromLatin1(e.Key));
    }

    // This holds only if every test run earlier has cleared the current table. Without one,
    // ResString gives the English text of the program's own table.
    ASSERT_EQ(TResStrings::Current(), nullptr);
    EXPECT_EQ(ResString(QStringLiteral("SConversionError")), QStringLiteral("Conversion Error"));

    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Zelcor.FRC")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SConversionError=Erreur de conversion\n");
    // Closing flushes the line to disk before the table below reads the file.
    f.close();
    TResStrings french(dir.path(), QStringLiteral("Zelcor"), [] { return QLocale(QStringLiteral("fr_CA")); });
    TResStrings::SetCurrent(&french);
    EXPECT_EQ(ResString(QStringLiteral("SConversionError")), QStringLiteral("Erreur de conversion"));
    TResStrings::SetCurrent(nullptr);
}

} // namespace
