/*
 * Builds the translated name tables by copying the English ones and passing each text through
 * LocalizeText. The result is a function-local static, so a language change after the first call
 * does not reach it.
 */
#include "diagnostics/ReportGlobals.h"

#include "core/CommonRoutines.h"

namespace zel {

namespace {

template <size_t N> void Translate(std::array<QString, N>& texts)
{
    for (QString& text : texts)
        text = LocalizeText(text);
}

TReportNameTables TranslatedNames()
{
    TReportNameTables names = EnglishReportNames();
    Translate(names.HistoryStateNames);
    Translate(names.DeviceStateNames);
    Translate(names.TroubleNames);
    // These texts stand outside the arrays, so a new single text must be listed here to be
    // translated.
    for (QString* text : {&names.Active, &names.Restore, &names.SensorBypass, &names.COEOL,
                          &names.ErrorRetrievingRecord})
        *text = LocalizeText(*text);
    return names;
}

} // namespace

const TReportNameTables& ReportNames()
{
    static const TReportNameTables names = TranslatedNames();
    return names;
}

} // namespace zel
