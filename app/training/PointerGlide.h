#pragma once
// The training pointer's glide toward a point: the places it takes, one per timer tick. It
// moves fInc pixels a tick along the leading axis (the one with the longer distance; Y for a
// vertical glide), the other coordinate following the straight line (rounded up), and it is
// placed only while the leading coordinate is still short of the target: it stops up to one
// step before the target and never lands on it.

#include <QPoint>
#include <QVector>

namespace zel {

// The positions from start toward target with that step (a step below 1 counts as 1).
QVector<QPoint> GlidePositions(QPoint start, QPoint target, int step);

} // namespace zel
