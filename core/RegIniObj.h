#pragma once
// The per-user settings of the program: INI format, user scope, organization "KVR",
// application "Torvane", group "Settings". Every property reads or writes the store at each
// access (nothing is cached). Booleans are stored as "0"/"1" and read as true when the stored
// text is a decimal number other than 0; integers are stored as decimal text; a missing value
// or a text that is not a number reads as the default. No access reports an error.

#include <QString>
#include <QtGlobal>

namespace zel {

class TRegIniObj {
public:
    static constexpr const char* DefaultCipherPassPhrase = "Qwerty mixer lozenge turnpike violin orchard skye";

    bool Debug() const;
    void SetDebug(bool value);
    bool DisplayPacket() const;
    void SetDisplayPacket(bool value);
    bool Diagnostics() const;
    void SetDiagnostics(bool value);
    bool Firmware() const;
    void SetFirmware(bool value);
    // The firmware image folder; the user's home folder until one is stored.
    QString FirmwarePath() const;
    void SetFirmwarePath(const QString& value);
    bool HelpLinks() const;
    void SetHelpLinks(bool value);
    QString LastUser() const;
    void SetLastUser(const QString& value);
    int LastSelZone() const;
    void SetLastSelZone(int value);
    int LastSelCorr() const;
    void SetLastSelCorr(int value);
    int LastSelUserKey() const;
    void SetLastSelUserKey(int value);

    // Pass phrase of the string cipher; set outside the program. Missing or empty: the
    // built-in phrase.
    QString CipherPassPhrase() const;

    // Raw access by value name, with the rules above.
    static bool ReadBool(const QString& name, bool defaultValue);
    static void WriteBool(const QString& name, bool value);
    static int ReadInteger(const QString& name, int defaultValue);
    static void WriteInteger(const QString& name, int value);
    static QString ReadString(const QString& name, const QString& defaultValue);
    static void WriteString(const QString& name, const QString& value);

    // Goes up with every value the program writes. Readers that keep a value for a while (the
    // links keep the trace switches for a session) read it again when this has changed.
    static quint64 WriteGeneration();
};

} // namespace zel
