/*
 * Maps status classes to names and image indexes through one table, searched by name in one
 * direction and indexed by the enum value in the other.
 */
#include "diagnostics/StatusType.h"

#include <array>

namespace zel {
namespace {

struct StatusTypeEntry {
    TStatusType Type;
    const char* Name;
    int Image;
};

// Entries must stand in the order of TStatusType, because StatusTypeName and StatusTypeImage use
// the value as the index.
constexpr std::array<StatusTypeEntry, 5> kStatusTypes{{
    {TStatusType::Normal, "Normal", 5},
    {TStatusType::Trouble, "Trouble", 3},
    {TStatusType::Fault, "Fault", 4},
    {TStatusType::Active, "Active", 2},
    {TStatusType::Undef, "Undef", -1},
}};

} // namespace

TStatusType StatusTypeFromName(const QString& name)
{
    for (const StatusTypeEntry& entry : kStatusTypes) {
        if (name.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0)
            return entry.Type;
    }
    return TStatusType::Undef;
}

QString StatusTypeName(TStatusType type)
{
    return QLatin1String(kStatusTypes[std::size_t(type)].Name);
}

int StatusTypeImage(TStatusType type, int undefImage)
{
    // The -1 in the Undef entry is not used here; the caller's undefImage replaces it.
    return type == TStatusType::Undef ? undefImage : kStatusTypes[std::size_t(type)].Image;
}

} // namespace zel
