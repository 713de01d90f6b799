#pragma once
// The addressable panel models: one class per model, derived from TADXPanel through its
// brand's class. The models differ in their capacities (devices per loop, zones, NAC zones)
// and in whether the loop count can be edited:
//
//   class        brand       type   devices/loop  zones  NAC zones  loop count editable
//   TPanelQorA   TPanelQor   QorA        64        16       2          no
//   TPanelQorB   TPanelQor   QorB       127        32       4          yes
//   TPanelQorC   TPanelQorB  QorC       125        32       4          yes
//   TPanelKvrA   TPanelKVR   KvrA        64        16       2          no
//   TPanelKvrB   TPanelKVR   KvrB       250        32       4          yes
//   TPanelKvrC   TPanelKvrB  KvrC       250        32       4          yes
//   TPanelWydA   TPanelWyd   WydA        64        16       2          no
//   TPanelWydB   TPanelWyd   WydB       250        32       4          yes
//   TPanelWydC   TPanelWydB  WydC       250        32       4          yes
//   TPanelSarnA  TPanelSarn  SarnA       64        16       2          no
//   TPanelSarnB  TPanelSarn  SarnB      127        32       4          yes
//
// Every model has 199-bit correlation masks with 200 groups, 8 annunciators, 8 IP dialers and
// accounts, 2 user keys, 2 dialer accounts and up to 4 loops. The brand classes group the
// models (the rest of the program tests an object's brand by its class); only the Qor brand
// answers a next free device address.

#include "panels/ADXPanel.h"

namespace zel {

class TPanelQor : public TADXPanel {
public:
    using TADXPanel::TADXPanel;
    // One more than the highest device address of the loop (1 on an empty loop); true when
    // that is above MaxDevicePerLoop, i.e. no address is left.
    bool NextAddress(int aLoop, int& aAddr) override;
};

class TPanelKVR : public TADXPanel {
public:
    using TADXPanel::TADXPanel;
};

class TPanelWyd : public TADXPanel {
public:
    using TADXPanel::TADXPanel;
};

class TPanelSarn : public TADXPanel {
public:
    using TADXPanel::TADXPanel;
};

// The single-loop models: two NAC zones (a document written for four loses entries 3 and 4
// when such a model initializes it), 16 zones, the loop count not editable (the document's
// count stands).
template <class Brand> class TSingleLoopPanel : public Brand {
public:
    explicit TSingleLoopPanel(QObject* owner) : Brand(owner) { this->fMaxDevicePerLoop = 64; }

    void EnableUpdate(bool aEnable) override
    {
        Brand::EnableUpdate(aEnable);
        this->EnableNACUpdate(aEnable, 2);
    }

protected:
    void CreateNACZones() override
    {
        Brand::CreateNACZones();
        this->TrimNACEntries(2);
    }
    void CreatePanel() override
    {
        Brand::CreatePanel();
        this->HideLoopCount();
    }
};

// The larger models: four NAC zones (the document's list is not touched) and 32 zones.
template <class Brand> class TFourNACPanel : public Brand {
public:
    TFourNACPanel(QObject* owner, int maxDevicePerLoop) : Brand(owner)
    {
        this->fMaxDevicePerLoop = maxDevicePerLoop;
        this->fNumCorrelations = TADXPanel::CorrelationCount;
    }
    int GetNumZones() const override { return 32; }

protected:
    void CreateNACZones() override { this->CreateNACZoneObjects(4); }
};

class TPanelQorA : public TSingleLoopPanel<TPanelQor> {
public:
    explicit TPanelQorA(QObject* owner = nullptr) : TSingleLoopPanel(owner) {}
};
class TPanelQorB : public TFourNACPanel<TPanelQor> {
public:
    explicit TPanelQorB(QObject* owner = nullptr) : TFourNACPanel(owner, 127) {}
};
class TPanelQorC : public TPanelQorB {
public:
    explicit TPanelQorC(QObject* owner = nullptr) : TPanelQorB(owner) { fMaxDevicePerLoop = 125; }
};

class TPanelKvrA : public TSingleLoopPanel<TPanelKVR> {
public:
    explicit TPanelKvrA(QObject* owner = nullptr) : TSingleLoopPanel(owner) {}
};
class TPanelKvrB : public TFourNACPanel<TPanelKVR> {
public:
    explicit TPanelKvrB(QObject* owner = nullptr) : TFourNACPanel(owner, 250) {}
};
class TPanelKvrC : public TPanelKvrB {
public:
    explicit TPanelKvrC(QObject* owner = nullptr) : TPanelKvrB(owner) {}
};

class TPanelWydA : public TSingleLoopPanel<TPanelWyd> {
public:
    explicit TPanelWydA(QObject* owner = nullptr) : TSingleLoopPanel(owner) {}
};
class TPanelWydB : public TFourNACPanel<TPanelWyd> {
public:
    explicit TPanelWydB(QObject* owner = nullptr) : TFourNACPanel(owner, 250) {}
};
class TPanelWydC : public TPanelWydB {
public:
    explicit TPanelWydC(QObject* owner = nullptr) : TPanelWydB(owner) {}
};

class TPanelSarnA : public TSingleLoopPanel<TPanelSarn> {
public:
    explicit TPanelSarnA(QObject* owner = nullptr) : TSingleLoopPanel(owner) {}
};
class TPanelSarnB : public TFourNACPanel<TPanelSarn> {
public:
    explicit TPanelSarnB(QObject* owner = nullptr) : TFourNACPanel(owner, 127) {}
};

// True for the eleven addressable panel types (QorA to SarnB).
bool IsADXPanelType(TPanelType type);
// A new panel object of the model class of an addressable panel type; nullptr for any other
// type.
TADXPanel* NewADXPanel(TPanelType type, QObject* owner = nullptr);

} // namespace zel
