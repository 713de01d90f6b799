/*
 * Works out the points a pointer passes through on a straight path, using y = m*x + b on the
 * longer axis and treating a vertical path, where m has no value, apart. Equal start and target
 * give no points.
 */
#include "app/training/PointerGlide.h"

#include <cmath>
#include <cstdlib>

namespace zel {

QVector<QPoint> GlidePositions(QPoint start, QPoint target, int step)
{
    step = qMax(1, step);
    const int x1 = start.x(), y1 = start.y(), x2 = target.x(), y2 = target.y();
    QVector<QPoint> positions;
    const int dx = std::abs(x1 - x2);
    const int dy = std::abs(y1 - y2);
    int x = x1;
    int y = y1;
    if (x1 == x2) {
        // A vertical glide: no slope.
        const bool down = y2 > y1;
        for (;;) {
            y += down ? step : -step;
            if (down ? y >= y2 : y <= y2)
                break;
            positions.append(QPoint(x1, y));
        }
        return positions;
    }
    const double m = double(y2 - y1) / double(x2 - x1);
    const double b = y1 - m * x1;
    // From (0,0) to (10,5) with step 4, x leads and gives (4,2) and (8,4); 12 is past the target.
    // Otherwise dy >= dx > 0, so m is not zero when divided by.
    if (dy < dx) {
        const bool right = x2 > x1;
        for (;;) {
            x += right ? step : -step;
            if (right ? x >= x2 : x <= x2)
                break;
            positions.append(QPoint(x, int(std::ceil(m * x + b))));
        }
    } else {
        const bool down = y2 > y1;
        for (;;) {
            y += down ? step : -step;
            if (down ? y >= y2 : y <= y2)
                break;
            positions.append(QPoint(int(std::ceil((y - b) / m)), y));
        }
    }
    return positions;
}

} // namespace zel
