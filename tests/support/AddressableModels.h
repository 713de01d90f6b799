#pragma once
// The addressable models the end-to-end tests and benchmarks add to a project, and the status
// block a panel of each answers the status request with.

#include "comm/session/ADXSessionManager.h"

#include <QByteArray>
#include <ostream>

namespace zel::test {

// The status block a panel answers the status request with.
inline QByteArray PanelStatusBlock(char letter, int database, int brand)
{
    QByteArray block(TADXSessionManager::StatusBlockSize, '\0');
    block[0] = letter;
    block[1] = 4, block[2] = 2, block[3] = 10; // firmware 4.2.10
    block[7] = char(database);
    block[29] = char(brand);
    return block;
}

// One addressable model as the program of its channel adds it.
struct TAddressableModel {
    const char* Name;
    const char* Executable; // chooses the channel
    const char* Caption;    // its "Add Panel" item
    char Letter;
    int Brand;
    int Database;
};
inline void PrintTo(const TAddressableModel& m, std::ostream* os) { *os << m.Name; }

inline const TAddressableModel kKvrC{"KvrC", "zelcor", "KvrC", 'g', 2, 18};
inline const TAddressableModel kQorB{"QorB", "Qor-CU", "QorB", 'e', 3, 15};
inline const TAddressableModel kSarnB{"SarnB", "Sarn-CU", "SarnB", 'e', 3, 16};

} // namespace zel::test
