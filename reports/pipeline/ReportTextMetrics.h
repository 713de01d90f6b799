#pragma once
// How much room a text of the report pages takes, measured in points with the font the painter
// draws it in, and the fitting of a band's texts into their cells: a text too wide for its cell
// wraps within it and the band grows to hold the extra lines, so nothing is ever cut off.

#include "reports/pipeline/ReportPage.h"

#include <QFont>

namespace zel {

class TReportBand;

// The font a text of the given style is drawn in, sized in points.
QFont ReportFont(const TTextStyle& style);
// The flags the painter draws a text with (alignment, one line or wrapped).
int ReportTextFlags(const TTextStyle& style);
// The width of the text on one line, in points.
qreal ReportTextWidth(const QString& text, const TTextStyle& style);
// The widest word of the text, in points (a wrapped text needs at least that much).
qreal ReportWidestWord(const QString& text, const TTextStyle& style);
// The room the text takes as the painter draws it in its rectangle (wrapped texts: the width of
// the longest line and the height of all lines).
QSizeF ReportTextExtent(const TPageText& text);
// Whether the text as drawn stays inside its rectangle.
bool ReportTextFits(const TPageText& text);

// The band with every text that would not fit its cell wrapped within it; when the wrapped
// lines need more height, the band grows by that much, the items under the text move down and
// the items beside it (cells, fills, frames, rules) grow with it; a text of one line beside it
// is then drawn from the top of its taller cell, so that it stays on its line.
TReportBand FitBandTexts(const TReportBand& band);

} // namespace zel
