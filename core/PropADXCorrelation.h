#pragma once
// TPropADXCorrelation: one correlation group (cause-and-effect group) of an addressable panel.
// Plain push and pull; the store tells groups apart by Correlation_Num.

#include "core/PropADXNotifications.h"

namespace zel {

class TPropADXCorrelation : public TPropADXNotifications {
    Q_OBJECT
    ZPROP(QString, Correlation_Name)
    ZPROP(int, Activation_Count)
    ZPROP(int, Delay)
    ZPROP(bool, InSuite_Signal_Silence)
public:
    explicit TPropADXCorrelation(QObject* owner = nullptr) : TPropADXNotifications(owner) {}

    // Disable (570).
    void CreateDefaultNotifications() override;

    // Number of inputs of the group, worked out by the panel model; kept in memory only
    // (setting it stores nothing and notifies no one).
    quint16 InputCount() const { return fInputCount; }
    void SetInputCount(quint16 count) { fInputCount = count; }

    // 1-based group number.
    int Correlation_Num = 0;

private:
    quint16 fInputCount = 0;
};

} // namespace zel
