#pragma once
// What the benchmarks measure besides time: the seconds a piece of work takes and the peak
// resident memory it adds to the process, measured in a child process whose peak is reset
// before the work starts.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zel::bench {

inline double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A "Key: n kB" line of /proc/self/status.
inline long StatusKib(const char* key)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long value = -1;
    const std::size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            value = std::strtol(line + keyLength + 1, nullptr, 10);
            break;
        }
    std::fclose(f);
    return value;
}

// The peak resident memory the work adds, in KiB, measured in a child process whose peak is
// reset before it starts; -1 when it cannot be measured.
inline long PeakKib(const std::function<void()>& work)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        long added = -1;
        ::malloc_trim(0);   // memory the parent freed goes back, so that the work's own counts
        if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", clear);   // resets the peak to the present size
            std::fclose(clear);
            const long before = StatusKib("VmRSS");
            work();
            added = StatusKib("VmHWM") - before;
        }
        (void)!::write(pipeFds[1], &added, sizeof added);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    long added = -1;
    if (child < 0 || ::read(pipeFds[0], &added, sizeof added) != sizeof added)
        added = -1;
    ::close(pipeFds[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return added;
}

} // namespace zel::bench
