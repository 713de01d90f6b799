/*
 * Picks a language from the locale, reads its language file into translations held by table index,
 * and looks texts up by wording or by identifier. The constructor indexes the string table first,
 * because load() resolves the file's lines through the key index. load() then fills the
 * translations and an index from translated wording back to table position. These stay fixed
 * afterwards, while Translate asks the locale again and may go either way between the languages.
 * ResString uses the table given to SetCurrent, or a plain English one when there is none.
 */
#include "core/ResStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtDebug>

namespace zel {

namespace {

// Not owned here: whoever sets a table must replace or clear this pointer before destroying it,
// since ResString calls through it.
TResStrings* g_current = nullptr;
quint64 g_currentSerial = 0;

struct LocaleIdEntry {
    QLocale::Language language;
    QLocale::Territory territory;
    int id;
};

// Being listed does not mean being translated: 2070, 2058, 11274, 16394 and 21514 are found here,
// yet LanguageOfLocaleId turns them into English.
const LocaleIdEntry LocaleIds[] = {
    {QLocale::English, QLocale::UnitedStates, 1033},
    {QLocale::French, QLocale::France, 1036},
    {QLocale::French, QLocale::Belgium, 2060},
    {QLocale::French, QLocale::Canada, 3084},
    {QLocale::French, QLocale::Switzerland, 4108},
    {QLocale::French, QLocale::Luxembourg, 5132},
    {QLocale::French, QLocale::Monaco, 6156},
    {QLocale::Portuguese, QLocale::Brazil, 1046},
    {QLocale::Portuguese, QLocale::Portugal, 2070},
    {QLocale::Spanish, QLocale::Mexico, 2058},
    {QLocale::Spanish, QLocale::Spain, 3082}, // modern sort, the usual identifier of Spain
    {QLocale::Spanish, QLocale::Guatemala, 4106},
    {QLocale::Spanish, QLocale::CostaRica, 5130},
    {QLocale::Spanish, QLocale::Panama, 6154},
    {QLocale::Spanish, QLocale::DominicanRepublic, 7178},
    {QLocale::Spanish, QLocale::Venezuela, 8202},
    {QLocale::Spanish, QLocale::Colombia, 9226},
    {QLocale::Spanish, QLocale::Peru, 10250},
    {QLocale::Spanish, QLocale::Argentina, 11274},
    {QLocale::Spanish, QLocale::Ecuador, 12298},
    {QLocale::Spanish, QLocale::Chile, 13322},
    {QLocale::Spanish, QLocale::Uruguay, 14346},
    {QLocale::Spanish, QLocale::Paraguay, 15370},
    {QLocale::Spanish, QLocale::Bolivia, 16394},
    {QLocale::Spanish, QLocale::ElSalvador, 17418},
    {QLocale::Spanish, QLocale::Honduras, 18442},
    {QLocale::Spanish, QLocale::Nicaragua, 19466},
    {QLocale::Spanish, QLocale::PuertoRico, 20490},
    {QLocale::Spanish, QLocale::UnitedStates, 21514},
};

QString folded(const QString& text) { return text.toCaseFolded(); }

// Takes escapes in pairs from left to right, so two backslashes followed by n give one backslash
// and the letter n, not a line break. A backslash before another character, or at the very end, is
// kept as it stands.
QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            if (text[i + 1] == QLatin1Char('n')) {
                out += QLatin1Char('\n');
                ++i;
                continue;
            }
            if (text[i + 1] == QLatin1Char('\\')) {
                out += QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString executableBaseName()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return name.section(QLatin1Char('.'), 0, 0);
}

} // namespace

int LocaleIdOf(const QLocale& locale)
{
    for (const LocaleIdEntry& e : LocaleIds)
        if (e.language == locale.language() && e.territory == locale.territory())
            return e.id;
    return 0;
}

TLanguage LanguageOfLocaleId(int localeId)
{
    switch (localeId) {
    case 1036: case 2060: case 3084: case 4108: case 5132: case 6156:
        return TLanguage::FR_CA;
    case 1046:
        return TLanguage::PT_BR;
    default:
        break;
    }
    // Spanish identifiers are n * 1024 + 10. For example, 9226 leaves 10 with n = 9 and is
    // accepted, while 2058 gives n = 2 and stays English.
    if (localeId % 1024 == 10) {
        const int n = localeId / 1024;
        if (n >= 3 && n <= 20 && n != 11 && n != 16)
            return TLanguage::ES_CO;
    }
    return TLanguage::EN_US;
}

QString LanguageFileExtension(TLanguage language)
{
    switch (language) {
    case TLanguage::FR_CA: return QStringLiteral(".FRC");
    case TLanguage::ES_CO: return QStringLiteral(".ESO");
    case TLanguage::PT_BR: return QStringLiteral(".PTB");
    case TLanguage::EN_US: break;
    }
    return QString();
}

TResStrings::TResStrings()
    : TResStrings(QCoreApplication::applicationDirPath(), executableBaseName(), [] { return QLocale::system(); })
{
}

// Keeps a view of the table, not a copy, so the entries must outlive this object.
TResStrings::TResStrings(const QString& folder, const QString& baseName, LocaleSource locale,
                         std::span<const TStringEntry> table)
    : m_locale(std::move(locale)), m_table(table)
{
    // On a repeated wording the first index is kept; on a repeated identifier, insert() lets the
    // last one win.
    for (int i = 0; i < static_cast<int>(m_table.size()); ++i) {
        m_keyIndex.insert(QString::fromLatin1(m_table[i].Key), i);
        const QString key = folded(QString::fromUtf8(m_table[i].Text));
        if (!m_englishIndex.contains(key))
            m_englishIndex.insert(key, i);
    }
    // Calls the member, not the parameter: locale was moved from above and may be empty by now.
    const TLanguage wanted = LanguageOfLocaleId(LocaleIdOf(m_locale()));
    if (wanted == TLanguage::EN_US)
        return;
    // The path stays set even when reading fails, whereas m_language changes only after a
    // successful load.
    m_filePath = QDir(folder).filePath(baseName + LanguageFileExtension(wanted));
    load(m_filePath);
    if (m_loaded)
        m_language = wanted;
}

void TResStrings::load(const QString& path)
{
    QFile file(path);
    if (!file.exists()) {
        qWarning().noquote() << QStringLiteral("Language file \"%1\" not found: texts are shown in English.").arg(path);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("Language file \"%1\" cannot be read (%2): texts are shown in English.")
                                    .arg(path, file.errorString());
        return;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder converts when its result is turned into a QString, so hasError() tells something
    // only after this line.
    QString content = decoder.decode(file.readAll());
    if (decoder.hasError()) {
        qWarning().noquote() << QStringLiteral("Language file \"%1\" is not UTF-8 text: texts are shown in English.").arg(path);
        return;
    }
    // A mark left in place would stick to the first line's identifier and make it unknown.
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);

    // A null string means "no line for this entry"; one slot per table entry lets the indexes of
    // the key map be used directly.
    m_translations = QStringList(static_cast<int>(m_table.size()), QString());
    QStringList skipped;
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QStringView line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=" takes the same path as an unknown identifier, and both are reported
        // by their line number counted from 1.
        const auto index = eq < 0 ? m_keyIndex.constEnd() : m_keyIndex.constFind(line.left(eq).trimmed().toString());
        if (index == m_keyIndex.constEnd()) {
            skipped << QString::number(n + 1);
            continue;
        }
        m_translations[*index] = unescape(line.mid(eq + 1));
    }
    if (!skipped.isEmpty())
        qWarning().noquote() << QStringLiteral("Language file \"%1\": lines %2 have no known identifier and were skipped.")
                                    .arg(path, skipped.join(QStringLiteral(", ")));

    // Indexed only after all lines are read, so a translation replaced by a later line leaves no
    // entry behind.
    for (int i = 0; i < m_translations.size(); ++i) {
        if (m_translations[i].isNull())
            continue;
        const QString key = folded(m_translations[i]);
        if (!m_translatedIndex.contains(key))
            m_translatedIndex.insert(key, i);
    }
    // Set last: the early returns above leave it false, which keeps the other methods away from an
    // empty m_translations.
    m_loaded = true;
}

int TResStrings::TranslationMode() const
{
    if (!m_loaded)
        return 0;
    // Asks only whether the locale is a translated one, not which: a run started in French goes on
    // giving French after a change to Brazilian Portuguese.
    return LanguageOfLocaleId(LocaleIdOf(m_locale())) != TLanguage::EN_US ? 1 : 2;
}

QString TResStrings::Translate(const QString& str) const
{
    const int mode = TranslationMode();
    if (mode == 0)
        return str;
    if (mode == 1) {
        // Only the first entry with this wording counts: if it has no translation, the text stays
        // English even when a later duplicate has one.
        const auto it = m_englishIndex.constFind(folded(str));
        if (it == m_englishIndex.constEnd() || m_translations[*it].isNull())
            return str;
        return m_translations[*it];
    }
    // The locale changed to an untranslated one since start: back to English.
    const auto it = m_translatedIndex.constFind(folded(str));
    // When several entries share a translation, the English text of the first one is given.
    return it == m_translatedIndex.constEnd() ? str : QString::fromUtf8(m_table[*it].Text);
}

// Does not look at the locale, so a loaded translation is still given while Translate is turning
// texts back into English.
QString TResStrings::Text(const QString& key) const
{
    const auto it = m_keyIndex.constFind(key);
    if (it == m_keyIndex.constEnd())
        return QString();
    if (m_loaded && !m_translations[*it].isNull())
        return m_translations[*it];
    return QString::fromUtf8(m_table[*it].Text);
}

TResStrings* TResStrings::Current() { return g_current; }

void TResStrings::SetCurrent(TResStrings* table)
{
    g_current = table;
    // Goes up even when the same table or null is set, so a caller comparing serials sees every
    // call.
    ++g_currentSerial;
}

quint64 TResStrings::CurrentSerial() { return g_currentSerial; }

QString ResString(const QString& key)
{
    if (TResStrings* table = TResStrings::Current())
        return table->Text(key);
    // Built once, at the first call without a table. The C locale has no identifier in LocaleIds,
    // so the constructor stops before reading a file.
    static const TResStrings english(QString(), QString(), [] { return QLocale::c(); });
    return english.Text(key);
}

} // namespace zel
