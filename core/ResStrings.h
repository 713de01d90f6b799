#pragma once
// Run-time translation of the program's English texts. A French, Spanish or Portuguese user
// gets the texts of a language file that lies beside the executable, named like it (the
// executable's file name up to its first ".") with the extension ".FRC", ".ESO" or ".PTB".
//
// Language file format: UTF-8 text (a leading byte-order mark is allowed), one entry per line
//     <identifier>=<translated text>
// The identifier is the key of the program's string table (StringTable.h) and is matched
// exactly after trimming blanks; the text runs from just after the first "=" to the end of
// the line, blanks included. In the text "\n" stands for a line break and "\\" for a
// backslash. Empty lines and lines starting with "#" are ignored. Lines without "=" and
// unknown identifiers are skipped with a warning; a later line for the same identifier
// replaces an earlier one. An identifier without a line keeps its English text.
//
// A missing or unreadable language file does not stop the program: it runs in English and
// says so once (a warning).

#include "core/Enumerations.h"
#include "core/StringTable.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

namespace zel {

// The Windows-style locale identifier of a locale, for the French, Spanish, Portuguese and
// US English locales (1036, 3082, 1046, 1033...); 0 for any other.
int LocaleIdOf(const QLocale& locale);
// Language of a locale identifier: French 1036, 2060, 3084, 4108, 5132, 6156; Portuguese
// 1046; Spanish 1024 * n + 10 for n = 3 to 20 except 11274 and 16394; any other English.
TLanguage LanguageOfLocaleId(int localeId);
// ".FRC", ".ESO", ".PTB"; empty for English.
QString LanguageFileExtension(TLanguage language);

class TResStrings {
public:
    using LocaleSource = std::function<QLocale()>;

    // For the running program: the system locale, the executable's folder and name, the
    // program's string table.
    TResStrings();
    // Language chosen from locale() at creation; locale() is read again by every Translate.
    TResStrings(const QString& folder, const QString& baseName, LocaleSource locale,
                std::span<const TStringEntry> table = ProgramStrings());

    // EN_US unless a language file was chosen and read.
    TLanguage Language() const { return m_language; }
    // Path of the language file chosen from the locale (empty for English).
    QString LanguageFilePath() const { return m_filePath; }

    // An English text of the table (matched without regard to case, first occurrence)
    // translated into the language read, while the locale is still a translated one; any
    // other text comes back unchanged. When the locale has changed to an untranslated one
    // since start, a translated text is turned back into its English text.
    QString Translate(const QString& str) const;
    // The text of one identifier: its translation when one was read, else its English text;
    // empty for an unknown identifier.
    QString Text(const QString& key) const;

    // What Translate does now: 0 gives every text back unchanged, 1 translates, 2 turns
    // translated texts back into English. Reads the locale.
    int TranslationMode() const;

    // The program-wide table (owned by the file-name object); null until one is set.
    static TResStrings* Current();
    static void SetCurrent(TResStrings* table);
    // Changes with every SetCurrent: texts translated under another serial may be stale.
    static quint64 CurrentSerial();

private:
    void load(const QString& path);

    LocaleSource m_locale;
    std::span<const TStringEntry> m_table;
    TLanguage m_language = TLanguage::EN_US;
    QString m_filePath;
    bool m_loaded = false;
    QHash<QString, int> m_keyIndex;        // identifier -> table index
    QHash<QString, int> m_englishIndex;    // case-folded English text -> first table index
    QStringList m_translations;            // per table index; null when the file has none
    QHash<QString, int> m_translatedIndex; // case-folded translation -> first table index
};

// The text of one identifier through the program-wide table, English when none is set.
QString ResString(const QString& key);

} // namespace zel
