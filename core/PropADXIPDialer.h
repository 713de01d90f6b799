#pragma once
// TPropADXIPDialer: the receiver settings that go with one IP account. Push and pull carry the
// index (IPDialerIndex, 1 to 8) and the dialer object.

#include "core/PropBase.h"

namespace zel {

using TSetIPDialerProperty =
    std::function<bool(int ipDialerIndex, TPropBase* sender, const QString& propName, const QString& propValue)>;
using TGetIPDialerProperty = std::function<QString(int ipDialerIndex, TPropBase* sender, const QString& propName)>;

class TPropADXIPDialer : public TPropBase {
    Q_OBJECT
    ZPROP(zel::TReceiverType, Receiver_Type)
    ZPROP(int, Receiver_Number)
    ZPROP(int, Line_Number)
    ZPROP(int, Hello_Time)
    ZPROP(int, Time_Out)
    ZPROP(QString, Byte_Pool)
public:
    explicit TPropADXIPDialer(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    int IPDialerIndex = 0;
    TSetIPDialerProperty OnSetIPDialer;
    TGetIPDialerProperty OnGetIPDialer;
};

} // namespace zel
