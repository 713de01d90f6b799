#include "PlacedInTheWay.h"

#include <QFile>

#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::mutex gMutex;
QByteArray gPath;     // armed while not empty
bool gPlaced = false;

} // namespace

// The process's renameat2: the platform's library and the program's own moves call it; this one
// first places the folder when the move goes onto the armed path, then does the move.
extern "C" int renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned int flags) noexcept
{
    {
        std::lock_guard lock(gMutex);
        if (!gPath.isEmpty() && !gPlaced && newPath && std::strcmp(newPath, gPath.constData()) == 0) {
            ::mkdir(newPath, 0700);
            gPlaced = true;
        }
    }
    return int(::syscall(SYS_renameat2, oldDir, oldPath, newDir, newPath, flags));
}

namespace zel::test {

TPlacedInTheWay::TPlacedInTheWay(const QString& path)
{
    std::lock_guard lock(gMutex);
    gPath = QFile::encodeName(path);
    gPlaced = false;
}

TPlacedInTheWay::~TPlacedInTheWay()
{
    std::lock_guard lock(gMutex);
    gPath.clear();
}

bool TPlacedInTheWay::Placed() const
{
    std::lock_guard lock(gMutex);
    return gPlaced;
}

} // namespace zel::test
