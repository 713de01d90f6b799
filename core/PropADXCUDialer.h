#pragma once
// TPropADXCUDialer: the modem link to the panel ("Modem"): the number the program dials, the
// call-back the panel makes, and the status poll interval while that link is used.
// CallBack_Number is editable exactly while CallBack_Enable is Yes (brought up to date by
// every write and read of CallBack_Enable).

#include "core/PropBase.h"

namespace zel {

class TPropADXCUDialer : public TPropBase {
    Q_OBJECT
    ZPROP(QString, Phone_Number)
    ZPROP_S(zel::TNoYes, CallBack_Enable)
    ZPROP(QString, CallBack_Number)
    ZPROP(int, Refresh_Rate)
public:
    explicit TPropADXCUDialer(QObject* owner = nullptr);
};

} // namespace zel
