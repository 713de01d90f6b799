#pragma once
// Another program placing something where the program is about to move a file, at that very
// moment (a sync tool, a second copy of the program): the only way to reach the step of one call
// that moves a file back after an earlier step of the same call moved it away. While a
// TPlacedInTheWay lives, the first move of the process onto its path (renameat2, through which
// the platform's file moves go) finds a folder made there just before.

#include <QString>

namespace zel::test {

class TPlacedInTheWay {
public:
    explicit TPlacedInTheWay(const QString& path);
    ~TPlacedInTheWay();
    TPlacedInTheWay(const TPlacedInTheWay&) = delete;
    TPlacedInTheWay& operator=(const TPlacedInTheWay&) = delete;

    // True once a move onto the path met the folder.
    bool Placed() const;
};

} // namespace zel::test
