#include "core/PropNotification.h"

#include "core/ADXPropDecl.h"
#include "core/BlockPool.h"
#include "core/EnumNameTable.h"


namespace zel {

using TNotificationPool = TBlockPool<sizeof(TPropNotification)>;

void* TPropNotification::operator new(std::size_t size)
{
    return size == sizeof(TPropNotification) ? TNotificationPool::Take() : ::operator new(size);
}

void TPropNotification::operator delete(void* p, std::size_t size) noexcept
{
    if (size == sizeof(TPropNotification))
        TNotificationPool::Give(p);
    else
        ::operator delete(p);
}

TPropNotification::TPropNotification(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("Event_"));
    // Made by the thousand (several for every point): declared once, then shared.
    DeclareClassMetadata(staticMetaObject, [this] {
        Hidden(QStringLiteral("LCD"));
        AddBaseType(QStringLiteral("Coder1"), TBaseType::btCoder);
        AddBaseType(QStringLiteral("CID"), TBaseType::btCID);
        AddBaseType(QStringLiteral("IP_Account"), TBaseType::btIPAddress);
        const QString telco = QStringLiteral("Telco_Account");
        AddValueDisplayStr(telco, QStringLiteral("atNone"), Tr("None"));
        AddValueDisplayStr(telco, QStringLiteral("atAccount_1"), Tr("Account 1"));
        AddValueDisplayStr(telco, QStringLiteral("atAccount_2"), Tr("Account 2"));
        AddValueDisplayStr(telco, QStringLiteral("atAccount_1_2"), Tr("Account 1 & 2"));
        Disable(QStringLiteral("Event"));
        AddDescDisplayStr(QStringLiteral("Coder1"), Tr("Coder"));
        for (const char* coder : {"Coder1", "Coder2", "Coder3", "Coder4"})
            Hidden(QString::fromLatin1(coder));
        AddMinLength(QStringLiteral("CID"), 3);
        AddMaxLength(QStringLiteral("CID"), 3);
    });
}

namespace {

// The keys of the published properties, in TPropNotification::TProperty order (as the getters
// key them).
const TPropKey& KeyOf(int property)
{
    static const TPropKey keys[TPropNotification::npCount] = {
        TPropKey(QStringLiteral("Event")),         TPropKey(QStringLiteral("LCD")),
        TPropKey(QStringLiteral("Printer")),       TPropKey(QStringLiteral("Telco_Account")),
        TPropKey(QStringLiteral("IP_Account")),    TPropKey(QStringLiteral("CID")),
        TPropKey(QStringLiteral("Coder1")),        TPropKey(QStringLiteral("Coder2")),
        TPropKey(QStringLiteral("Coder3")),        TPropKey(QStringLiteral("Coder4"))};
    return keys[property];
}

// The value of a stored text of an enumeration property, as ValueOf gives it. A store gives the
// same few shared texts again and again: the values of the last few are kept, each with a share
// of its text, so that a text sharing the same data is the same text.
class TStoredValues {
public:
    explicit TStoredValues(const TEnumNames* names) : fNames(names) {}

    std::optional<int> ValueOf(const QString& text)
    {
        if (!fNames)
            return std::nullopt;
        const bool owned = text.capacity() != 0;   // data of its own, not raw data that may change
        if (owned)
            for (const TKept& k : fKept)
                if (k.text.constData() == text.constData() && k.text.size() == text.size())
                    return k.value;
        const std::optional<int> value = fNames->ValueOf(text);
        if (owned && value) {
            fKept[fNext] = TKept{text, *value};
            fNext = (fNext + 1) % std::size(fKept);
        }
        return value;
    }

private:
    struct TKept {
        QString text;
        int value = 0;
    };
    const TEnumNames* fNames;
    TKept fKept[4];
    size_t fNext = 0;
};

} // namespace

void TPropNotification::SetDefaultValues(const QString& event, const QString& cid, bool allIPAccounts)
{
    if (OnSetProperty || OnUpdate || Setting() || Getting()) {
        // Bound already: each value goes through its setter, to the store and the update hook.
        SetEvent(event);
        SetCID(cid);
        SetLCD(TNoYes::Yes);
        SetPrinter(TNoYes::Yes);
        SetCoder1(0);
        SetCoder2(0);
        SetCoder3(0);
        SetCoder4(0);
        SetTelco_Account(TADXAccountType::atAccount_1);
        if (allIPAccounts)
            SetIP_Account(QStringLiteral("1,2,3,4,5,6,7,8"));
        return;
    }
    // Nothing is bound to a new notification: the setters would only set the fields (and the
    // pulled marks they clear are not set yet).
    fEvent = event;
    fCID = cid;
    fLCD = TNoYes::Yes;
    fPrinter = TNoYes::Yes;
    fCoder1 = fCoder2 = fCoder3 = fCoder4 = 0;
    fTelco_Account = TADXAccountType::atAccount_1;
    if (allIPAccounts)
        fIP_Account = QStringLiteral("1,2,3,4,5,6,7,8");
    CurPropName = KeyOf(allIPAccounts ? npIP_Account : npTelco_Account).Name();
}

void TPropNotification::TakeStoredTexts(const TTexts& texts, unsigned taken)
{
    if (!MayTake())
        return;
    static thread_local TStoredValues noYes(FindProperty(&staticMetaObject, QStringLiteral("LCD"))->names);
    static thread_local TStoredValues accounts(FindProperty(&staticMetaObject, QStringLiteral("Telco_Account"))->names);
    int lastSet = -1;
    for (int i = 0; i < npCount; ++i) {
        if (!(taken >> i & 1u))
            continue;
        if (const QString* given = texts[size_t(i)]; given && !given->isEmpty()) {
            const QString& text = *given;
            switch (i) {
            case npEvent: fEvent = text; break;
            case npIP_Account: fIP_Account = text; break;
            case npCID: fCID = text; break;
            case npLCD:
            case npPrinter: {
                const std::optional<int> v = noYes.ValueOf(text);
                if (!v)
                    continue;
                (i == npLCD ? fLCD : fPrinter) = TNoYes(*v);
                break;
            }
            case npTelco_Account: {
                const std::optional<int> v = accounts.ValueOf(text);
                if (!v)
                    continue;
                fTelco_Account = TADXAccountType(*v);
                break;
            }
            default: {
                bool ok = false;
                const int value = QStringView(text).trimmed().toInt(&ok, 10);
                if (!ok)
                    continue;
                int* coders[] = {&fCoder1, &fCoder2, &fCoder3, &fCoder4};
                *coders[i - npCoder1] = value;
                break;
            }
            }
            lastSet = i;
        }
        NoteTaken(KeyOf(i));
    }
    if (lastSet >= 0)
        CurPropName = KeyOf(lastSet).Name();   // as the setter leaves it
}

void TPropNotification::SetWarning(TNotificationProp name, bool value)
{
    if (name != TNotificationProp::noEventType)
        fWarnings[static_cast<int>(name)] = value;
}

bool TPropNotification::GetWarning(TNotificationProp name) const
{
    return name != TNotificationProp::noEventType && fWarnings[static_cast<int>(name)];
}

} // namespace zel
