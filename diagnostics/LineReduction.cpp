/*
 * Thins a line for drawing in one pass over points sorted by X. Binary searches find the range,
 * then each column's points are reduced to at most four indices, which are written out when the
 * next column begins. Unsorted input would break both the searches and the grouping.
 */
#include "diagnostics/LineReduction.h"

#include <algorithm>
#include <array>

namespace zel {

QList<QPointF> ReduceLineToColumns(std::span<const QPointF> points, double xMin, double xMax, int columns)
{
    const auto lo = std::lower_bound(points.begin(), points.end(), xMin,
                                     [](const QPointF& p, double x) { return p.x() < x; });
    const auto hi = std::upper_bound(lo, points.end(), xMax, [](double x, const QPointF& p) { return x < p.x(); });
    const auto from = lo == points.begin() ? lo : lo - 1;
    const auto to = hi == points.end() ? hi : hi + 1;
    QList<QPointF> shown;
    const auto inside = hi - lo;
    // This test also keeps an empty range from reaching the division below.
    if (columns < 1 || !(xMax > xMin) || inside < 2 * qsizetype(columns)) {
        return QList<QPointF>(from, to);
    }

    shown.reserve(4 * qsizetype(columns) + 2);
    if (from != lo)
        shown.append(*from);
    const double scale = columns / (xMax - xMin);
    // The column being gathered: indices of its first, lowest, highest and last point.
    std::array<std::size_t, 4> kept{};
    int column = -1;
    // Sorting the indices restores X order, since the highest point may precede the lowest, and
    // puts repeats side by side so they can be skipped.
    const auto flush = [&] {
        std::array<std::size_t, 4> order = kept;
        std::sort(order.begin(), order.end());
        for (std::size_t k = 0; k < order.size(); ++k)
            if (k == 0 || order[k] != order[k - 1])
                shown.append(points[order[k]]);
    };
    for (auto it = lo; it != hi; ++it) {
        const std::size_t i = std::size_t(it - points.begin());
        // A point exactly at xMax would fall one column too far: for 0 to 10 in 5 columns, X 10
        // gives 5 and is held at 4.
        const int c = std::min(columns - 1, int((it->x() - xMin) * scale));
        if (c != column) {
            if (column >= 0)
                flush();
            column = c;
            kept = {i, i, i, i};
            continue;
        }
        if (it->y() < points[kept[1]].y())
            kept[1] = i;
        if (it->y() > points[kept[2]].y())
            kept[2] = i;
        kept[3] = i;
    }
    // The last column has no successor to trigger its output.
    if (column >= 0)
        flush();
    if (to != hi)
        shown.append(*hi);
    return shown;
}

} // namespace zel
