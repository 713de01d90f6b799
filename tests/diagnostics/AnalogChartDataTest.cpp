// The analog charts' data without widgets: the points kept with their time labels, the thinning
// of a long line to the plot's pixel columns, and the marks of the time axis.

#include "CaseName.h"

#include "diagnostics/AnalogSeries.h"
#include "diagnostics/LineReduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

namespace zel::test {
namespace {

// Checks the data behind the analog charts on lines computed from an index. Line builds the input:
// point i stands at x = i with height y(i), so x values are distinct and rising and a point can be
// traced back to its place. The thinning tests pass such lines to ReduceLineToColumns and compare
// the result with the original points, column by column and at the range edges. The TAnalogSeries
// tests add samples one at a time, then read back the points with their times, or the marks
// TimeTicks picks for a range. Each test builds its own data, so their order doesn't matter.
QList<QPointF> Line(int count, const std::function<double(int)>& y)
{
    QList<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.append(QPointF(i, y(i)));
    return points;
}

// ---- The thinned line ----

struct ShapeCase {
    const char* name;
    int count;
    std::function<double(int)> y;
    // The range handed to the thinning, which may be narrower than the line: 3000.5 to 4200.25
    // takes in samples 3001 to 4200 of 14400.
    double xMin, xMax;
    int columns;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so a failing case is reported by its name
// instead of the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ThinnedLine : public ::testing::TestWithParam<ShapeCase> {};

// At its resolution the thinned line is the line: every column keeps where the line enters and
// leaves it and how low and high it goes, in the original order, using only original points.
TEST_P(ThinnedLine, DrawsTheSameLineAtItsWidth)
{
    const ShapeCase& c = GetParam();
    const QList<QPointF> all = Line(c.count, c.y);
    const QList<QPointF> shown = ReduceLineToColumns(all, c.xMin, c.xMax, c.columns);
    ASSERT_FALSE(shown.isEmpty());
    // Four points a column, plus one neighbour outside each end of the range: 480 columns allow at
    // most 1922 points.
    EXPECT_LE(shown.size(), 4 * c.columns + 2);

    // Order kept, nothing invented: shown is a subsequence of all.
    qsizetype at = 0;
    // The index at never moves back and steps past each match, so a point out of order or drawn
    // twice runs off the end of the original line and fails.
    for (const QPointF& p : shown) {
        while (at < all.size() && all[at] != p)
            ++at;
        ASSERT_LT(at, all.size()) << "(" << p.x() << ", " << p.y() << ") is not an original point in order";
        ++at;
    }

    // Per column: first, last, lowest and highest of the original points are all drawn.
    const auto columnOf = [&](double x) { return std::min(c.columns - 1, int((x - c.xMin) * c.columns / (c.xMax - c.xMin))); };
    // A point exactly at xMax belongs to the last column: 14399 * 480 / 14399 gives 480, which the
    // min in columnOf brings down to 479.
    for (int col = 0; col < c.columns; ++col) {
        QList<QPointF> orig, kept;
        for (const QPointF& p : all)
            if (p.x() >= c.xMin && p.x() <= c.xMax && columnOf(p.x()) == col)
                orig.append(p);
        for (const QPointF& p : shown)
            if (p.x() >= c.xMin && p.x() <= c.xMax && columnOf(p.x()) == col)
                kept.append(p);
        if (orig.isEmpty())
            continue;
        SCOPED_TRACE("column " + std::to_string(col));
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_EQ(kept.first(), orig.first());
        EXPECT_EQ(kept.last(), orig.last());
        const auto byY = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
        // Just the heights are compared, because several points of a column can share the extreme
        // and it doesn't matter which of them is drawn.
        EXPECT_EQ(std::min_element(kept.begin(), kept.end(), byY)->y(), std::min_element(orig.begin(), orig.end(), byY)->y());
        EXPECT_EQ(std::max_element(kept.begin(), kept.end(), byY)->y(), std::max_element(orig.begin(), orig.end(), byY)->y());
    }
}

// The shapes stress different corners: the sawtooth puts 30 points in a column, the two spikes are
// single samples that must not vanish, and the steps use integer division, so 9000 points fall
// from 100 to 92 in whole units.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ThinnedLine,
    ::testing::Values(
        ShapeCase{"sawtooth on full charts", 14400, [](int i) { return 230.0 + i % 500; }, 0, 14399, 480},
        ShapeCase{"noise", 14400, [](int i) { return std::sin(i * 12.9898) * 43758.5453 - std::floor(std::sin(i * 12.9898) * 43758.5453); }, 0, 14399, 333},
        ShapeCase{"one spike up and one down", 14400, [](int i) { return i == 5003 ? 300.0 : i == 9001 ? -5.0 : 24.0; }, 0, 14399, 200},
        ShapeCase{"falling steps", 9000, [](int i) { return 100.0 - i / 1000; }, 0, 8999, 7},
        ShapeCase{"zoomed into the middle", 14400, [](int i) { return i % 7 * 1.5; }, 3000.5, 4200.25, 150},
        ShapeCase{"one column", 50, [](int i) { return i % 5; }, 0, 49, 1}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return CaseName(info.param.name); });

TEST(LineReduction, SpikesSurviveAndTheLineShrinks)
{
    const QList<QPointF> all = Line(14400, [](int i) { return i == 7777 ? 260.0 : 230.0; });
    const QList<QPointF> shown = ReduceLineToColumns(all, 0, 14399, 500);
    // The range covers the whole line, so there are no outside neighbours and the bound has no +
    // 2: at most 2000 of 14400 points.
    EXPECT_LE(shown.size(), 4 * 500);
    EXPECT_TRUE(shown.contains(QPointF(7777, 260.0)));
    EXPECT_EQ(shown.first(), all.first());
    EXPECT_EQ(shown.last(), all.last());
}

TEST(LineReduction, RangeEdgesKeepOneNeighbourOutsideEachSide)
{
    const QList<QPointF> all = Line(10000, [](int i) { return i % 3; });
    const QList<QPointF> shown = ReduceLineToColumns(all, 2000, 3000, 100);
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.first().x(), 1999.0) << "the line runs on to the left edge";
    EXPECT_EQ(shown.last().x(), 3001.0) << "and to the right edge";
    // The first and last points are the neighbours checked above; what lies between them must be
    // inside the range.
    for (qsizetype i = 1; i + 1 < shown.size(); ++i)
        EXPECT_TRUE(shown[i].x() >= 2000 && shown[i].x() <= 3000) << shown[i].x();
}

TEST(LineReduction, FewPointsPerColumnAreKeptAsTheyAre)
{
    const QList<QPointF> all = Line(1000, [](int i) { return i % 11; });
    // 101 points in the range over 60 columns: under two a column.
    const QList<QPointF> zoomed = ReduceLineToColumns(all, 100, 200, 60);
    // Samples 100 to 200 are 101 points; with neighbours 99 and 201 that makes 103, starting at
    // index 99.
    EXPECT_EQ(zoomed, all.mid(99, 103));
    // The whole line over a wide plot.
    EXPECT_EQ(ReduceLineToColumns(all, 0, 999, 800), all);
}

TEST(LineReduction, EmptyAndSingleLines)
{
    EXPECT_TRUE(ReduceLineToColumns({}, 0, 10, 100).isEmpty());
    const QList<QPointF> one{QPointF(5, 24)};
    EXPECT_EQ(ReduceLineToColumns(one, 5, 6, 100), one);
    EXPECT_EQ(ReduceLineToColumns(one, 0, 1, 100), one) << "the only point stays as the neighbour of an empty range";
    EXPECT_EQ(ReduceLineToColumns(one, 5, 5, 100), one) << "an empty range thins nothing";
    EXPECT_EQ(ReduceLineToColumns(one, 0, 10, 0), one) << "no columns thin nothing";
}

// ---- Points with their times ----

TEST(AnalogSeries, TheFirstPointAndItsTimeGoTogether)
{
    TAnalogSeries series(260);
    // The loop runs to kMaxPoints inclusive, one sample more than the series holds, so sample 0
    // and its label t0 must drop out together.
    for (int i = 0; i <= TAnalogSeries::kMaxPoints; ++i)
        series.Add(i, i % 100, QStringLiteral("t%1").arg(i));
    ASSERT_EQ(series.Points().size(), TAnalogSeries::kMaxPoints);
    ASSERT_EQ(series.Times().size(), TAnalogSeries::kMaxPoints);
    EXPECT_EQ(series.Points().first().x(), 1.0);
    EXPECT_EQ(series.Times().first(), QStringLiteral("t1"));
    EXPECT_EQ(series.Times().last(), QStringLiteral("t14400"));
}

// ---- Time axis marks ----

struct TickCase {
    const char* name;
    int samples;
    double xMin, xMax;
    int count;
    QList<double> xs;  // expected marks
};
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class TimeAxisMarks : public ::testing::TestWithParam<TickCase> {};

TEST_P(TimeAxisMarks, StandOnSamplesAndShowTheirTimes)
{
    const TickCase& c = GetParam();
    TAnalogSeries series(40);
    for (int i = 0; i < c.samples; ++i)
        series.Add(i, 27, QStringLiteral("00:00:%1").arg(i, 2, 10, QLatin1Char('0')));
    QList<double> xs;
    for (const TTimeTick& tick : series.TimeTicks(c.xMin, c.xMax, c.count)) {
        xs.append(tick.X);
        // Samples are added at x = 0, 1, 2 and so on, and none is dropped here, so a mark's X is
        // also its index into Times.
        EXPECT_EQ(tick.Label, series.Times().at(qsizetype(tick.X))) << "the time of the sample at the mark";
    }
    EXPECT_EQ(xs, c.xs);
}

// Marks stay on multiples of a step instead of being counted from the left edge: a range starting
// at 1 still has 4000, 8000 and 12000 and just loses 0. Ranges without a sample, such as 10.2 to
// 10.8, get no marks.
INSTANTIATE_TEST_SUITE_P(
    Ranges, TimeAxisMarks,
    ::testing::Values(TickCase{"whole range", 100, 0, 99, 4, {0, 25, 50, 75}},
                      TickCase{"full charts", 14400, 0, 14399, 4, {0, 4000, 8000, 12000}},
                      TickCase{"moved on by one sample keeps its marks", 14400, 1, 14399, 4, {4000, 8000, 12000}},
                      TickCase{"zoomed past the last sample", 100, 90, 200, 3, {99}},
                      TickCase{"fewer samples than marks", 2, 0, 1, 5, {0, 1}},
                      TickCase{"range between samples", 100, 10.2, 10.8, 3, {}},
                      TickCase{"no samples", 0, 0, 10, 3, {}},
                      TickCase{"no marks wanted", 100, 0, 99, 0, {}}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
