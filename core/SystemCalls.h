#pragma once
// Small helpers around the system's file calls, shared by the code that works on descriptors.

#include <QString>

#include <cerrno>

namespace zel {

// The system's words for an error number, as the technician's language has them.
QString SystemReason(int code);

// The call, again while a signal interrupts it.
template <class Call> int Uninterrupted(const Call& call)
{
    int result = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        result = call();
        if (result >= 0 || errno != EINTR)
            break;
    }
    return result;
}

// Six letters and digits drawn at random, for a name nobody else picks.
QString RandomNamePart();

} // namespace zel
