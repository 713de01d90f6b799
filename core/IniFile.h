#pragma once
// A plain INI file ("[section]" lines followed by "key=value" lines) read and written as text,
// the way the program's own INI files are kept. Section and key names are matched without
// regard to letter case, and so is the file name on disk. The file is read again on every
// access; a write rewrites the whole file through a temporary file and a rename, keeping every
// other line as it was.

#include <QList>
#include <QString>
#include <utility>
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
    // Removes the section with all its keys; nothing happens when it is missing. Raises
    // EIniFileError when the file cannot be written.
    void EraseSection(const QString& section);
    // Replaces the whole section by the given keys, in their order (the section keeps its place
    // in the file, or is added at the end), in one write. Raises EIniFileError as WriteString.
    void WriteSection(const QString& section, const QList<std::pair<QString, QString>>& entries);

private:
    // The file on disk that the name stands for (letter case ignored), or the name itself.
    QString PathOnDisk() const;
    // Writes the lines back as the whole file.
    void WriteLines(const QString& path, const QStringList& lines, const QString& newline);

    QString fFileName;
};

} // namespace zel
