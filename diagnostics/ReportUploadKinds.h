#pragma once
// The upload kinds of the report pages and how a report data object takes them from the upload
// dispatcher.

#include <QByteArray>
#include <QtGlobal>
#include <functional>

namespace zel {

constexpr quint8 kHistoryReportUpload = 7;
constexpr quint8 kWalkTestReportUpload = 8;
constexpr quint8 kSensitivityReportUpload = 9;
constexpr quint8 kDeviceStatusReportUpload = 10;

// Registers the decoder of a report kind with the dispatcher; returns true (for a static
// initialiser that registers once).
bool RegisterReportDecoder(quint8 kind, std::function<bool(const QByteArray& reply)> decoder);

} // namespace zel
