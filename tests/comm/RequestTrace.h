#pragma once
// The requests a simulated panel received, as command code and the bytes after it, for tests
// that compare a flow's request sequence with a table.
#include "tests/support/PanelSimulator.h"

#include <ostream>
#include <vector>

namespace zel::test {

struct TRequest {
    int Command;
    QByteArray Args;
    bool operator==(const TRequest&) const = default;
};

inline void PrintTo(const TRequest& r, std::ostream* os)
{
    *os << std::hex << r.Command << ":" << r.Args.toHex().constData();
}

inline TRequest Req(int command, std::initializer_list<int> args) { return {command, sim::Bytes(args)}; }

// The simulator's requests from the given one on.
inline std::vector<TRequest> RequestsFrom(const TPanelSimulator& sim, std::size_t from)
{
    std::vector<TRequest> out;
    for (std::size_t i = from; i < sim.Requests.size(); ++i)
        out.push_back({quint8(sim.Requests[i][3]), sim.Requests[i].mid(4)});
    return out;
}

} // namespace zel::test
