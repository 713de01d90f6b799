#pragma once
// TPropKey: a property name with a small number of its own, given once per spelling (letter case
// aside) for the whole program, so that an object can keep one bit per property it holds.
// Getters keep theirs in a function-local static:
//     static const TPropKey key(QStringLiteral("Zone"));

#include <QString>

namespace zel {

class TPropKey {
public:
    explicit TPropKey(const QString& name) : fName(name), fId(IdOf(name)) {}
    const QString& Name() const { return fName; }
    int Id() const { return fId; }

    // The number of a spelling; the same for every letter case of it.
    static int IdOf(const QString& name);

private:
    QString fName;
    int fId;
};

} // namespace zel
