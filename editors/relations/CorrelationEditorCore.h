#pragma once
// TCorrelationEditorCore: the correlation groups of an addressable panel without a widget: their
// inputs (devices and detector elements, modules, zones, system events) in Correlation_IN1 and
// Correlation_IN2, their outputs (modules, relay and sounder bases, NAC zones) in
// Correlation_OUT, and each group's activation count, delay, in-suite signal silence and reset
// option. The reset option is kept on the panel's "Reset" system event: its Correlation_IN1 bit
// means "Activate", its Correlation_IN2 bit "Restore".

#include "editors/relations/RelationEditorCore.h"

namespace zel {

class TPropADXCorrelation;
class TPropADXEvent;

enum class TResetChoice { None, Activate, Restore };

class TCorrelationEditorCore : public TRelationEditorCore {
public:
    TCorrelationEditorCore(TADXPanel& panel, IUserDialogs& dialogs);

    void InitializeEditor() override;
    int RelationCount() const override;
    void FillRelationList() override;
    bool RenameRelation(const QString& text) override;
    void SetRelationNum(int value) override;
    // Refuses the whole action when it would put a releasing module's release and pre-release
    // outputs in one group, or a releasing module into a group a user key controls.
    void AddSelected(TRelationList source, const std::vector<int>& rows) override;
    void RemoveSelected(TRelationList member, const std::vector<int>& rows) override;

    bool HasBit(TPropRelation* object, TRelationMask mask, int n) override;
    void SetMaskBit(TPropRelation* object, TRelationMask mask, int n, bool value) override;
    std::vector<int> Memberships(TPropRelation* object) override;

    TPropADXCorrelation* CurrentGroup() const;
    int InitialGroup(int remembered) const { return remembered >= 1 && remembered <= RelationCount() ? remembered : 1; }
    // The panel's Reset event; null when its event list is short.
    TPropADXEvent* ResetEvent() const;

    // ---- Settings of the current group ----
    int MaxActivationCount() const;
    void SetActivationCount(int value);
    void SetDelay(int value);
    void SetInSuiteSignalSilence(bool value);
    // Whether the in-suite signal silence box may be used (the panel's timer is not off).
    bool InSuiteEnabled() const;
    TResetChoice ResetOption() const { return fResetOption; }
    bool ResetOptionVisible() const { return fResetVisible; }
    void SetResetOption(TResetChoice choice);

private:
    void ApplyResetOption();
    bool ResetEventIsInput() const;
    void WarnInSuite(int count, bool inSuite) const;

    TResetChoice fResetOption = TResetChoice::None;
    bool fResetVisible = false;
};

} // namespace zel
