#pragma once
// TPropAccount: one reporting account (1 or 2) of a plain conventional panel's own dialer.
// Bound by account number through OnSetAccount/OnGetAccount.

#include "core/IndexedEvents.h"
#include "core/PropBase.h"

namespace zel {

class TPropAccount : public TPropBase {
    Q_OBJECT
    ZPROP(zel::TEventFormat, Event_Format)
    ZPROP(QString, Account_ID)
    ZPROP(QString, Primary_Phone)
    ZPROP(QString, Secondary_Phone)
    ZPROP(int, Retry_Count)
    ZPROP(int, Retry_Time)
    ZPROP(zel::TNoYes, Send_Restoral)
public:
    explicit TPropAccount(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    int AccountNum = 0; // 1-based, set by the panel model
    TSetAccountProperty OnSetAccount;
    TGetAccountProperty OnGetAccount;
};

} // namespace zel
