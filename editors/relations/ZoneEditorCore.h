#pragma once
// TZoneEditorCore: the zones of an addressable panel and the input devices (or detector
// elements) in them, without a widget. Membership lives on the devices: Zone holds the zone of
// the device or of its primary element, SecZone the zone of its secondary element, each with at
// most one bit set (bit n - 1 = zone n). A device may be in one zone only: moving it asks the
// user (Yes, No, No to All, Yes to All when several rows are added at once).

#include "editors/relations/RelationEditorCore.h"

namespace zel {

class TPropADXZone;

class TZoneEditorCore : public TRelationEditorCore {
public:
    TZoneEditorCore(TADXPanel& panel, IUserDialogs& dialogs);

    void InitializeEditor() override;
    int RelationCount() const override;
    void FillRelationList() override;
    bool RenameRelation(const QString& text) override;
    // Makes zone n current; message lines that end in blanks are stored again without them.
    void SetRelationNum(int value) override;
    void AddSelected(TRelationList source, const std::vector<int>& rows) override;

    bool HasBit(TPropRelation* object, TRelationMask mask, int n) override;
    void SetMaskBit(TPropRelation* object, TRelationMask mask, int n, bool value) override;
    std::vector<int> Memberships(TPropRelation* object) override;

    // The current zone; null when none.
    TPropADXZone* CurrentZone() const;
    // The zone remembered from the last opening when it exists, else zone 1.
    int InitialZone(int remembered) const;
    // False when the text is refused (read-only, characters the file cannot hold, or longer than
    // the line holds: told).
    bool SetMessageLine(int line, const QString& text);
    // Stores the type and gives the zone's first notification the defaults of that type.
    void SetZoneType(int type);

protected:
    bool OffersModule(TPropDevice* device) const override;

private:
    qint64 ReadMask(TPropRelation* object, TRelationMask mask) const;
    void WriteMask(TPropRelation* object, TRelationMask mask, qint64 value);
};

} // namespace zel
