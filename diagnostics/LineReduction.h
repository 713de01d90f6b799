#pragma once
// Thinning a line for drawing: a chart whose plot is a few hundred pixels wide cannot show more
// than a handful of points per pixel column, so drawing every one of thousands of samples only
// costs time. What the column shows of its points is where the line enters it, how low and how
// high it goes, and where it leaves: keeping those four points per column draws the same line
// at that width.

#include <QList>
#include <QPointF>

#include <span>

namespace zel {

// The points to draw of a line (points in ascending X order) over the X range [xMin, xMax] cut
// into columns equal columns: the last point before the range and the first after it, so the
// line runs on to the plot's edges, and for every column its first, lowest, highest and last
// point, in X order, each once. When the range holds fewer than two points per column (or the
// range or the column count is empty) the points of the range and those two neighbours are
// kept as they are.
QList<QPointF> ReduceLineToColumns(std::span<const QPointF> points, double xMin, double xMax, int columns);

} // namespace zel
