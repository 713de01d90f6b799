#pragma once
// TPropRemoteModule: which remote modules a conventional or Vox panel has fitted (one RSI, two
// RZI and four RRM modules in each of the groups A and B), as the panel reported it. Nothing
// derives the values: the conventional link writes them, the main window reads them. Every
// property is read-only in the inspector.
//
// Storage goes through its own pair of events, OnSetRemoteModule and OnGetRemoteModule, in
// place of OnSetProperty and OnGetProperty; an unassigned event means no push or no pull.

#include "core/PropBase.h"

namespace zel {

class TPropRemoteModule : public TPropBase {
    Q_OBJECT
    ZPROP(zel::TRemoteModule, RSI_A)
    ZPROP(zel::TRemoteModule, RZI1_A)
    ZPROP(zel::TRemoteModule, RZI2_A)
    ZPROP(zel::TRemoteModule, RRM1_A)
    ZPROP(zel::TRemoteModule, RRM2_A)
    ZPROP(zel::TRemoteModule, RRM3_A)
    ZPROP(zel::TRemoteModule, RRM4_A)
    ZPROP(zel::TRemoteModule, RSI_B)
    ZPROP(zel::TRemoteModule, RZI1_B)
    ZPROP(zel::TRemoteModule, RZI2_B)
    ZPROP(zel::TRemoteModule, RRM1_B)
    ZPROP(zel::TRemoteModule, RRM2_B)
    ZPROP(zel::TRemoteModule, RRM3_B)
    ZPROP(zel::TRemoteModule, RRM4_B)
public:
    explicit TPropRemoteModule(QObject* owner = nullptr) : TPropBase(owner) {}

    void AfterConstruction() override;
    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    TSetProperty OnSetRemoteModule;
    TGetProperty OnGetRemoteModule;
};

} // namespace zel
