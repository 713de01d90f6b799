#pragma once
// TReadBackFiles: the files that a read from a panel changes (for an addressable panel the
// configuration read back ".ACT", the loop map ".AMP" and the loop status history ".DLS"), kept
// as they were when the read started, so that a read that does not end well can put each of
// them back.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zel {

class TReadBackFiles {
public:
    // The files named, as they are now.
    explicit TReadBackFiles(const QStringList& fileNames);

    // Puts every file back as it was (one that did not exist is removed again), each through a
    // temporary file and a rename; a file that is still the same is not written, and one that
    // could not be read when it was taken is left alone. False when one
    // could not be put back (the others are all the same); *error then names it and says why.
    bool Restore(QString* error = nullptr) const;
    QStringList FileNames() const;

private:
    struct TFile {
        QString Name;
        bool Existed = false;
        std::optional<QByteArray> Bytes; // none: the file did not exist or could not be read
    };
    std::vector<TFile> fFiles;
};

} // namespace zel
