#pragma once
// The upload kinds under which the session hands report pages to the upload dispatcher, and the
// process-wide report data object of a kind.

#include "diagnostics/UploadDispatch.h"

#include <QByteArray>
#include <QtGlobal>

namespace zel {

constexpr quint8 kHistoryReportUpload = 7;
constexpr quint8 kWalkTestReportUpload = 8;
constexpr quint8 kSensitivityReportUpload = 9;
constexpr quint8 kDeviceStatusReportUpload = 10;

// The one Holder of upload kind Kind, made on first use and kept for the run. Each call (the
// report command's, before its upload starts) registers the holder's FromStream as the decoder of
// that kind again, so a registration dropped in the meantime cannot lose the upload.
template <class Holder, quint8 Kind> Holder& RegisteredReportHolder()
{
    static Holder instance;
    RegisterUploadDecoder(Kind, [](const QByteArray& reply) { return instance.FromStream(reply); });
    return instance;
}

} // namespace zel
