#pragma once
// TConnector: one wire cell of the enabled loop map, as the loop map window reads it. Made
// without an owner and bound to no store: its properties hold their own values.

#include "core/PropBase.h"
#include "devices/MapObj.h"

namespace zel {

class TConnector : public TPropBase {
    Q_OBJECT
    // Short address of the upstream device whose wire this is (0 the panel).
    ZPROP(int, Addr)
    // Short address of the downstream device the cell leads to (0 for a filler).
    ZPROP(int, Child)
    ZPROP(int, Row)
    ZPROP(int, Col)
    // A TColor: black for every wire.
    ZPROP(quint32, WireColor)
    // The wire code (TWireCode, devices/WiringLayout.h).
    ZPROP(int, WireStyle)
public:
    explicit TConnector(QObject* owner = nullptr) : TPropBase(owner) { fWireColor = clBlack; }
};

} // namespace zel
