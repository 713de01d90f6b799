#pragma once
// A plain INI file ("[section]" lines followed by "key=value" lines) read and written as text,
// the way the program's own INI files are kept. Section and key names are matched without
// regard to letter case, and so is the file name on disk. The file is read again on every
// access; a write rewrites the whole file through a temporary file and a rename, keeping every
// other line as it was.

#include <QString>
#include <stdexcept>

namespace zel {

// Raised when the file cannot be written: "Unable to write to <file name>".
class EIniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TIniFile {
public:
    explicit TIniFile(const QString& fileName) : fFileName(fileName) {}

    const QString& FileName() const { return fFileName; }

    // The value of the key, trimmed and without enclosing quotes; the default when the file,
    // the section or the key is missing. A key that is present with nothing after "=" gives
    // empty text.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Replaces the value of the key, adding the key (and the section) when missing; the file
    // is created when it does not exist. Raises EIniFileError when it cannot be written.
    void WriteString(const QString& section, const QString& key, const QString& value);

private:
    // The file on disk that the name stands for (letter case ignored), or the name itself.
    QString PathOnDisk() const;

    QString fFileName;
};

} // namespace zel
