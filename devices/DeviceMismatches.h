#pragma once
// The devices of one loop that have no counterpart on the other side: found devices without a
// configured device ("unconfigured") and configured devices that were not found
// ("uninstalled"). Counterparts are looked up by the product channel: by device address on the
// ADX_Qor and ADX_Sarn channels, by serial number on ADX_KVR and ADX_Wyd; on any other channel
// no device has one. Serial numbers are listed except on ADX_Qor.

#include "core/Enumerations.h"

#include <QList>
#include <QStringList>

namespace zel {

class TADXPanel;

struct TDeviceMismatches {
    // "Address", "Model" (and "Serial Number").
    QStringList UnconfiguredHeader;
    // Address as three digits, the model's display text (and the serial number).
    QList<QStringList> Unconfigured;
    // "Address", ("Serial Number"), "Line 1", "Line 2".
    QStringList UninstalledHeader;
    QList<QStringList> Uninstalled;
};

TDeviceMismatches ListDeviceMismatches(TADXPanel* actualPanel, TADXPanel* expectedPanel, int loop, TChannel channel);

// "Total = %3.3d".
QString MismatchTotalText(int count);

} // namespace zel
