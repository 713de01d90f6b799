// Packed device dates: any word gives a valid date (1 January 1980 when it is none), and the day
// count the records store gives that date back.

#include "core/CommonRoutines.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QDate date = zel::PackedDateToDate(quint16(data[0] | (data[1] << 8)));
    if (!date.isValid() || date < QDate(1980, 1, 1) || date > QDate(2117, 12, 31))
        std::abort();
    const double days = zel::DateTimeToDayCount(QDateTime(date, QTime(0, 0)));
    if (zel::DayCountToDateTime(days).date() != date)
        std::abort();
    return 0;
}
