#pragma once
// What the addressable configuration objects need of the panel object that owns them: the
// number of correlation groups of the panel's model and each group by its 0-based index.
// The addressable panel object implements it; an object whose owner does not (a clone, a
// free object) simply has no panel to reach.

class QObject;

namespace zel {

class TPropADXCorrelation;

class IADXCorrelationOwner {
public:
    virtual ~IADXCorrelationOwner() = default;
    // Number of correlation groups of the panel's model.
    virtual int GetNumCorrelation() const = 0;
    // The group at the 0-based index; nullptr when the panel has no group there.
    virtual TPropADXCorrelation* GetCorrelation(int idx) const = 0;
};

// The owner as a panel that has correlation groups, or nullptr.
IADXCorrelationOwner* CorrelationOwnerOf(QObject* owner);

} // namespace zel
