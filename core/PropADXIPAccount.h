#pragma once
// TPropADXIPAccount: one of the eight IP reporting accounts of an addressable panel. Push and
// pull carry the account's index (IPAccountIndex, 1 to 8) and the account object.

#include "core/PropBase.h"

namespace zel {

using TSetIPAccountProperty =
    std::function<bool(int ipAccountIndex, TPropBase* sender, const QString& propName, const QString& propValue)>;
using TGetIPAccountProperty = std::function<QString(int ipAccountIndex, TPropBase* sender, const QString& propName)>;

class TPropADXIPAccount : public TPropBase {
    Q_OBJECT
    ZPROP(int, Account_Index)
    ZPROP(QString, Account_ID)
    ZPROP(int, IP1)
    ZPROP(int, IP2)
    ZPROP(int, IP3)
    ZPROP(int, IP4)
    ZPROP(int, TCP_IP_Port)
    ZPROP(zel::TNoYes, Account_Restoration)
    ZPROP(zel::TAccountNotification, Account_Reporting)
public:
    explicit TPropADXIPAccount(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    int IPAccountIndex = 0;
    TSetIPAccountProperty OnSetIPAccount;
    TGetIPAccountProperty OnGetIPAccount;
};

} // namespace zel
