/*
 * Reads and writes per-user settings as text through QSettings, with no state in the object. The
 * named properties call the typed Read and Write methods, which end in readRaw and writeRaw. Flags
 * and integers are both parsed by decimalOf, so they reject the same texts. Each write also moves
 * one process-wide counter, by which a holder of an older value can tell that it should read
 * again.
 */
#include "core/RegIniObj.h"

#include <QDir>
#include <QSettings>

#include <atomic>
#include <optional>

namespace zel {

namespace {

const char* const Organization = "KVR";
const char* const Application = "Torvane";
const char* const Section = "Settings";

// QSettings takes the part before the slash as the group, so "Debug" becomes "Settings/Debug".
QString valueKey(const QString& name) { return QLatin1String(Section) + QLatin1Char('/') + name; }

// An empty optional means that the value is missing; a stored empty text comes back as an empty
// string. This lets each caller apply its default in its own way.
std::optional<QString> readRaw(const QString& name)
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QLatin1String(Organization),
                             QLatin1String(Application));
    const QVariant value = settings.value(valueKey(name));
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

// Atomic, so threads can write settings and compare generations without a lock. It starts at 0 in
// each process, and changes made to the file from outside do not move it.
std::atomic<quint64> gWriteGeneration{0};

void writeRaw(const QString& name, const QString& text)
{
    {
        // The inner block ends the life of this object before the counter moves: its destructor
        // writes out pending changes, so a reader that sees the new generation can find the new
        // text.
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QLatin1String(Organization),
                           QLatin1String(Application));
        settings.setValue(valueKey(name), text);
    }
    ++gWriteGeneration;
}

// A decimal number with an optional sign, nothing else; it must fit in 32 bits.
std::optional<int> decimalOf(const QString& text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    // Rejects an empty text and a lone sign.
    if (i == text.size())
        return std::nullopt;
    // Spaces, letters and decimal points fail here, so " 5" and "1.0" are not numbers.
    for (qsizetype j = i; j < text.size(); ++j)
        if (text[j] < QLatin1Char('0') || text[j] > QLatin1Char('9'))
            return std::nullopt;
    // The digits alone do not prove the range: "2147483648" passes the loop, but toInt reports
    // failure and the caller's default applies.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

// "2" and "-1" read as true, "0" and "+0" as false. A word such as "true" is not a number and
// gives the default, even if that is false.
bool TRegIniObj::ReadBool(const QString& name, bool defaultValue)
{
    const auto text = readRaw(name);
    if (!text)
        return defaultValue;
    const auto number = decimalOf(*text);
    return number ? *number != 0 : defaultValue;
}

void TRegIniObj::WriteBool(const QString& name, bool value)
{
    writeRaw(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

int TRegIniObj::ReadInteger(const QString& name, int defaultValue)
{
    const auto text = readRaw(name);
    if (!text)
        return defaultValue;
    return decimalOf(*text).value_or(defaultValue);
}

void TRegIniObj::WriteInteger(const QString& name, int value) { writeRaw(name, QString::number(value)); }

// The default stands in for a missing value only; a stored empty text is returned as it is.
QString TRegIniObj::ReadString(const QString& name, const QString& defaultValue)
{
    return readRaw(name).value_or(defaultValue);
}

void TRegIniObj::WriteString(const QString& name, const QString& value) { writeRaw(name, value); }

quint64 TRegIniObj::WriteGeneration() { return gWriteGeneration.load(); }

bool TRegIniObj::Debug() const { return ReadBool(QStringLiteral("Debug"), false); }
void TRegIniObj::SetDebug(bool value) { WriteBool(QStringLiteral("Debug"), value); }
bool TRegIniObj::DisplayPacket() const { return ReadBool(QStringLiteral("DisplayPacket"), false); }
void TRegIniObj::SetDisplayPacket(bool value) { WriteBool(QStringLiteral("DisplayPacket"), value); }
bool TRegIniObj::Diagnostics() const { return ReadBool(QStringLiteral("Diagnostics"), false); }
void TRegIniObj::SetDiagnostics(bool value) { WriteBool(QStringLiteral("Diagnostics"), value); }
bool TRegIniObj::Firmware() const { return ReadBool(QStringLiteral("Firmware"), false); }
void TRegIniObj::SetFirmware(bool value) { WriteBool(QStringLiteral("Firmware"), value); }
bool TRegIniObj::HelpLinks() const { return ReadBool(QStringLiteral("HelpLinks"), false); }
void TRegIniObj::SetHelpLinks(bool value) { WriteBool(QStringLiteral("HelpLinks"), value); }

// The home folder is looked up at each call and not written to the store.
QString TRegIniObj::FirmwarePath() const
{
    return ReadString(QStringLiteral("FirmwarePath"), QDir::homePath());
}
void TRegIniObj::SetFirmwarePath(const QString& value) { WriteString(QStringLiteral("FirmwarePath"), value); }
QString TRegIniObj::LastUser() const { return ReadString(QStringLiteral("LastUser"), QString()); }
void TRegIniObj::SetLastUser(const QString& value) { WriteString(QStringLiteral("LastUser"), value); }

int TRegIniObj::LastSelZone() const { return ReadInteger(QStringLiteral("LastSelZone"), 0); }
void TRegIniObj::SetLastSelZone(int value) { WriteInteger(QStringLiteral("LastSelZone"), value); }
int TRegIniObj::LastSelCorr() const { return ReadInteger(QStringLiteral("LastSelCorr"), 0); }
void TRegIniObj::SetLastSelCorr(int value) { WriteInteger(QStringLiteral("LastSelCorr"), value); }
int TRegIniObj::LastSelUserKey() const { return ReadInteger(QStringLiteral("LastSelUserKey"), 0); }
void TRegIniObj::SetLastSelUserKey(int value) { WriteInteger(QStringLiteral("LastSelUserKey"), value); }

// Unlike ReadString alone, this treats a stored empty text as missing, so the result is not empty.
QString TRegIniObj::CipherPassPhrase() const
{
    const QString phrase = ReadString(QStringLiteral("CipherPassPhrase"), QString());
    return phrase.isEmpty() ? QLatin1String(DefaultCipherPassPhrase) : phrase;
}

} // namespace zel
