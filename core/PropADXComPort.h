#pragma once
// TPropADXComPort: the serial port through which the program reaches the panel ("ComPort"),
// and the status poll interval while that link is used. Baud, data bits, parity and stop bits
// only show the fixed line settings of the link.

#include "core/PropBase.h"

namespace zel {

class TPropADXComPort : public TPropBase {
    Q_OBJECT
    ZPROP(zel::TComPort, Com_Port_Number)
    ZPROP(int, Baud)
    ZPROP(int, DataBits)
    ZPROP(zel::TParity, Parity)
    ZPROP(int, StopBits)
    ZPROP(int, Refresh_Rate)
public:
    explicit TPropADXComPort(QObject* owner = nullptr);
};

} // namespace zel
