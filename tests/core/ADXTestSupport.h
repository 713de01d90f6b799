#pragma once
// Shared pieces of the addressable configuration object tests: an in-memory store that binds
// plain and indexed objects and records every push and pull, a fake panel that owns
// correlation groups, and the editors' range check.

#include "core/ADXCorrelationOwner.h"
#include "core/IndexedEvents.h"
#include "core/PropADXCorrelation.h"
#include "core/PropBase.h"
#include "core/ResStrings.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>
#include <ostream>


namespace zel::test {

// Stored texts keyed by property name (letter case ignored, as every store does). Pushes are
// recorded as "Name=value" with the name exactly as the object passed it; indexed pushes and
// pulls as "n:Name=value" and "n:Name".
struct ADXStore {
    QMap<QString, QString> values;
    QStringList pushes;
    QStringList pulls;
    QStringList updates;

    QString Key(int number, const QString& name) const
    {
        return number ? QString::number(number) + QLatin1Char(':') + name.toLower() : name.toLower();
    }
    void Put(const QString& name, const QString& text, int number = 0) { values[Key(number, name)] = text; }
    QString Stored(const QString& name, int number = 0) const { return values.value(Key(number, name)); }

    void Attach(TPropBase* p)
    {
        p->OnSetProperty = [this](TPropBase*, const QString& name, const QString& value) {
            pushes << name + QLatin1Char('=') + value;
            Put(name, value);
            return true;
        };
        p->OnGetProperty = [this](TPropBase*, const QString& name) {
            pulls << name;
            return Stored(name);
        };
        p->OnUpdate = [this](TPropBase*, const QString& name) {
            updates << name;
            return true;
        };
    }
    TSetIndexedProperty SetIndexed()
    {
        return [this](int n, const QString& name, const QString& value) {
            pushes << QString::number(n) + QLatin1Char(':') + name + QLatin1Char('=') + value;
            Put(name, value, n);
            return true;
        };
    }
    TGetIndexedProperty GetIndexed()
    {
        return [this](int n, const QString& name) {
            pulls << QString::number(n) + QLatin1Char(':') + name;
            return Stored(name, n);
        };
    }
};

// A panel with a given number of correlation groups; groups that it has not created answer
// nullptr, as the owner interface allows.
class FakeADXPanel : public QObject, public IADXCorrelationOwner {
public:
    FakeADXPanel(int numCorrelation, int created) : numCorrelation_(numCorrelation)
    {
        for (int i = 0; i < created; ++i) {
            auto* group = CreateProp<TPropADXCorrelation>(this);
            group->Correlation_Num = i + 1;
            group->OnSetProperty = [this, group](TPropBase*, const QString& name, const QString& value) {
                pushes << QString::number(group->Correlation_Num) + QLatin1Char(':') + name + QLatin1Char('=') + value;
                return true;
            };
            groups << group;
        }
    }
    int GetNumCorrelation() const override { return numCorrelation_; }
    TPropADXCorrelation* GetCorrelation(int idx) const override
    {
        return idx >= 0 && idx < groups.size() ? groups[idx] : nullptr;
    }

    QList<TPropADXCorrelation*> groups;
    QStringList pushes;

private:
    int numCorrelation_;
};

// What the editors do after CheckMinMax: nothing when the value is within the declared limits,
// else the declared message of the limit broken (empty when none is declared).
inline std::optional<QString> RangeRefusal(TPropBase* p, const QString& name, int value)
{
    if (!p->CheckMinMax(name))
        return std::nullopt;
    if (value < p->MinValue(name))
        return p->ErrorStr(name, TErrorType::MinVal);
    if (value > p->MaxValue(name))
        return p->ErrorStr(name, TErrorType::MaxVal);
    return std::nullopt;
}

// English texts for the duration of a test, whatever table another test left installed.
struct EnglishTexts {
    TResStrings* saved = TResStrings::Current();
    EnglishTexts() { TResStrings::SetCurrent(nullptr); }
    ~EnglishTexts() { TResStrings::SetCurrent(saved); }
};

template <typename T>
std::unique_ptr<T> Make()
{
    return std::unique_ptr<T>(CreateProp<T>(nullptr));
}

} // namespace zel::test
