#include "core/PropBase.h"

#include "core/BasePropertyList.h"
#include "core/CommonRoutines.h"
#include "core/CoreLog.h"
#include "core/DocumentGeneration.h"
#include "core/EnumNames.h"
#include "core/ProgramValues.h"
#include "core/PropStoreOwner.h"
#include "core/ResStrings.h"

#include <QHash>
#include <vector>

namespace zel {

namespace {

QString Underscored(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('_'), QLatin1Char(' '));
    return result;
}

// The values that a catalogue may hide for a model and that showing "all" brings back.
const char* const kShownByShowAllEnum[] = {
    "dtHeat_Supv_Smoke_Non_Latching", "dtHeat_Supv_Smoke_Latching", "dtSmoke_Heat", "dtHeat_Smoke_Alarm"};

} // namespace

// Every metadata list a constructor may declare into.
#define ZEL_META_LISTS(X)                                                                           \
    X(fCommonTopics) X(fDescDisplayList) X(fValueDisplayList) X(fBaseTypes) X(fDisableList) X(fHiddenList) \
    X(fEnumHiddenList) X(fPermanentDisables) X(fMaxLenList) X(fMinLenList) X(fMinValues) X(fMaxValues)   \
    X(fPropOrder) X(fErrors) X(fSortList) X(fHints)

struct TPropBase::TMetaState {
#define ZEL_META_FIELD(f) decltype(TPropBase::f) f;
    ZEL_META_LISTS(ZEL_META_FIELD)
#undef ZEL_META_FIELD

    static TMetaState Of(const TPropBase& object)
    {
        TMetaState state;
#define ZEL_META_COPY(f) state.f = object.f;
        ZEL_META_LISTS(ZEL_META_COPY)
#undef ZEL_META_COPY
        return state;
    }
    void ApplyTo(TPropBase& object) const
    {
#define ZEL_META_APPLY(f)                                                                             \
    if (!Same(f, object.f))                                                                       \
        object.f = f;
        ZEL_META_LISTS(ZEL_META_APPLY)
#undef ZEL_META_APPLY
    }
    // Indexes the longer lists before objects are made from them.
    void PrepareIndexes() const
    {
#define ZEL_META_INDEX(f) PrepareIndex(f);
        ZEL_META_LISTS(ZEL_META_INDEX)
#undef ZEL_META_INDEX
    }
    // True only when every list of the object is known to hold these very entries.
    bool SameAs(const TPropBase& object) const
    {
#define ZEL_META_SAME(f) && Same(f, object.f)
        return true ZEL_META_LISTS(ZEL_META_SAME);
#undef ZEL_META_SAME
    }

private:
    template <typename V>
    static void PrepareIndex(const TMetaList<V>& list)
    {
        list.PrepareIndex();
    }
    static void PrepareIndex(const QStringList&) {}
    static void PrepareIndex(const TSortedNameList&) {}
    static bool Same(const QStringList& a, const QStringList& b) { return SameStorage(a, b); }
    template <typename L>
    static bool Same(const L& a, const L& b)
    {
        return a.SharesWith(b);
    }
};

#undef ZEL_META_LISTS

namespace {

// Texts declared under one translation state stay valid while it holds: the same program-wide
// table (serial) translating the same way. Texts left unchanged do not depend on the table.
struct TTranslationState {
    quint64 serial = 0;
    int mode = 0;
    bool operator==(const TTranslationState&) const = default;
};

TTranslationState CurrentTranslationState()
{
    const TResStrings* table = TResStrings::Current();
    const int mode = table ? table->TranslationMode() : 0;
    return mode == 0 ? TTranslationState{} : TTranslationState{TResStrings::CurrentSerial(), mode};
}

} // namespace

TPropBase::TPropBase(QObject* owner) : QObject(owner)
{
}

void TPropBase::DeclareClassMetadata(const QMetaObject& cls, const std::function<void()>& declare)
{
    struct Kept {
        TTranslationState translation;
        TMetaState before;
        TMetaState after;
    };
    // A few starting points per class at most (a class reached through bases that declare
    // per object simply declares every time).
    constexpr size_t kMaxKeptPerClass = 4;
    static QHash<const QMetaObject*, std::vector<Kept>> keptByClass;

    const TTranslationState translation = CurrentTranslationState();
    if (auto found = keptByClass.constFind(&cls); found != keptByClass.constEnd()) {
        for (const Kept& kept : *found) {
            if (kept.translation == translation && kept.before.SameAs(*this)) {
                kept.after.ApplyTo(*this);
                return;
            }
        }
    }
    TMetaState before = TMetaState::Of(*this);
    declare();
    std::vector<Kept>& kept = keptByClass[&cls];
    std::erase_if(kept, [&](const Kept& k) { return !(k.translation == translation); });
    if (kept.size() < kMaxKeptPerClass) {
        kept.push_back(Kept{translation, std::move(before), TMetaState::Of(*this)});
        kept.back().after.PrepareIndexes();
    }
}

TPropBase::~TPropBase() = default;

void TPropBase::AfterConstruction()
{
    fConstructed = true;
    InitializePropNames();
}

std::function<QString()>& TPropBase::EmbeddedTopicsLocation()
{
    static std::function<QString()> location = [] { return QString(); };
    return location;
}

const TPropInfo* TPropBase::FindOwnProperty(const QString& aPropName) const
{
    return FindProperty(metaObject(), aPropName);
}

// ---------------------------------------------------------------- storage protocol

void TPropBase::PushProperty(const QString& propName)
{
    if (OnSetProperty)
        OnSetProperty(this, propName, GetPropText(this, propName));
}

bool TPropBase::PullProperty(const QString& propName, QString& value)
{
    if (!OnGetProperty)
        return false;
    value = OnGetProperty(this, propName);
    return true;
}

namespace {

// The reason a store gave for refusing a value.
QString CurrentExceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

bool TPropBase::AfterSetProperty(const QString& propName)
{
    return StoreSet(propName, fPullsFromDocuments && !fGetting ? TPropKey::IdOf(propName) : -1);
}

bool TPropBase::AfterSetProperty(const TPropKey& key) { return StoreSet(key.Name(), key.Id()); }

bool TPropBase::StoreSet(const QString& propName, int id)
{
    CurPropName = propName;
    if (fGetting)
        return true;
    const bool wasSetting = fSetting;
    fSetting = true;
    bool result = true;
    bool stored = false;
    // The field may now differ from the document (a refused value): the next read pulls. A
    // write that the document takes changes its generation, so every object pulls again (one
    // attribute can feed more than one property).
    ForgetPulled(id);
    try {
        PushProperty(propName);
        stored = true;
    } catch (...) {
        StoreRefused(propName, CurrentExceptionText(), true);
    }
    if (stored) {
        if (!fUnstored.isEmpty())
            fUnstored.remove(propName);
        try {
            if (fEnableUpdate)
                result = NotifyUpdate(propName);
        } catch (...) {
            qCWarning(lcCore) << "Update handler of" << objectName() << propName
                              << "failed:" << CurrentExceptionText();
        }
    }
    fSetting = wasSetting;
    return result;
}

void TPropBase::BeforeGetProperty(const QString& propName)
{
    if (fPullsFromDocuments)
        BeforeGetProperty(TPropKey(propName));
    else if (!fSetting)
        PullAndApply(propName);
}

void TPropBase::BeforeGetProperty(const TPropKey& key)
{
    if (fSetting || (fPullsFromDocuments && Pulled(key.Id())))
        return;
    if (PullAndApply(key.Name()) && fPullsFromDocuments)
        NotePulled(key.Id());
}

bool TPropBase::PullAndApply(const QString& propName)
{
    QString text;
    try {
        if (!PullProperty(propName, text))
            return false;
    } catch (...) {
        StoreRefused(propName, CurrentExceptionText(), false);
        return false;
    }
    return text.isEmpty() || ApplyPulled(propName, text);
}

bool TPropBase::ApplyPulled(const QString& propName, const QString& text)
{
    // A refresh from storage runs the setter (and its rules) but pushes and notifies nothing.
    const bool wasGetting = fGetting;
    fGetting = true;
    bool applied = true;
    try {
        SetPropText(this, propName, text);
    } catch (...) {
        StoreRefused(propName, CurrentExceptionText(), false);
        applied = false;
    }
    fGetting = wasGetting;
    return applied;
}

void TPropBase::TakePulledText(const TPropKey& key, const QString& text)
{
    if (fSetting)
        return;
    if (!text.isEmpty() && !ApplyPulled(key.Name(), text))
        return;
    if (fPullsFromDocuments)
        NotePulled(key.Id());
}

void TPropBase::SetPullsFromDocuments(bool fromDocuments)
{
    fPullsFromDocuments = fromDocuments;
    fPulled.clear();
}

bool TPropBase::Pulled(int id) const
{
    if (fPulledAt != DocumentGeneration())
        return false;
    const size_t word = size_t(id) / 64;
    return word < fPulled.size() && (fPulled[word] >> (id % 64) & 1u);
}

void TPropBase::NotePulled(int id)
{
    const quint64 now = DocumentGeneration();
    if (fPulledAt != now) {
        std::fill(fPulled.begin(), fPulled.end(), 0);
        fPulledAt = now;
    }
    const size_t word = size_t(id) / 64;
    if (word >= fPulled.size())
        fPulled.resize(word + 1, 0);
    fPulled[word] |= quint64(1) << (id % 64);
}

void TPropBase::ForgetPulled(int id)
{
    if (id < 0)
        return;
    const size_t word = size_t(id) / 64;
    if (word < fPulled.size())
        fPulled[word] &= ~(quint64(1) << (id % 64));
}

void TPropBase::StoreRefused(const QString& propName, const QString& reason, bool writing)
{
    if (writing) {
        fStoreError = LocalizeText(QStringLiteral("The value of %1 could not be stored: %2")).arg(propName, reason);
        fUnstored.insert(propName, fStoreError);
    } else {
        // A read is repeated on every access: it is reported once until the store is reloaded.
        if (fUnreadable.contains(propName))
            return;
        fUnreadable << propName;
        fStoreError = LocalizeText(QStringLiteral("The value of %1 could not be read: %2")).arg(propName, reason);
    }
    qCWarning(lcCore).noquote() << objectName() << fStoreError;
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* owner = dynamic_cast<IPropStoreOwner*>(o)) {
            owner->PropStoreRefused(this, propName, fStoreError, writing);
            break;
        }
}

void TPropBase::ClearStoreRefusals()
{
    fPulled.clear();
    fStoreError.clear();
    fUnstored.clear();
    fUnreadable.clear();
}

bool TPropBase::NotifyUpdate(const QString& propName)
{
    if (fGetting)
        return true;
    if (!OnUpdate)
        return true;
    TOnUpdateProperty handler = std::move(OnUpdate);
    OnUpdate = nullptr;
    bool result = true;
    try {
        result = handler(this, propName);
    } catch (...) {
        OnUpdate = std::move(handler);
        throw;
    }
    OnUpdate = std::move(handler);
    return result;
}

void TPropBase::Clone(TPropBase* aProp)
{
    if (!aProp)
        return;
    try {
        QStringList names;
        GetAllPropNames(&names);
        for (const QString& name : names) {
            const QString text = GetPropText(aProp, name);
            try {
                SetPropText(this, name, text);
            } catch (const EPropertyError& e) {
                qCWarning(lcCore) << "Clone of" << objectName() << "keeps its" << name << ":" << e.what();
            }
        }
        auto copyByPosition = [](TMetaList<QString>& mine, const TMetaList<QString>& theirs, auto add) {
            for (int i = 0; i < std::max(mine.Count(), theirs.Count()); ++i) {
                if (i < mine.Count() && i < theirs.Count()) {
                    mine.SetKey(i, theirs.Key(i));
                    mine.Value(i) = theirs.Value(i);
                } else if (i < theirs.Count()) {
                    add(theirs.Key(i), theirs.Value(i));
                }
            }
        };
        copyByPosition(fDescDisplayList, aProp->fDescDisplayList,
                       [this](const QString& k, const QString& v) { AddDescDisplayStr(k, v); });
        copyByPosition(fValueDisplayList, aProp->fValueDisplayList,
                       [this](const QString& k, const QString& v) { fValueDisplayList.Append(k, v); });
        CopyVisibilityLists(*aProp);
    } catch (const EPropertyError& e) {
        // The other object lacks one of our properties: the clone ends here.
        qCWarning(lcCore) << "Clone of" << objectName() << "ended early:" << e.what();
    }
}

void TPropBase::CopyVisibilityLists(const TPropBase& other)
{
    fPropNames = other.fPropNames;
    fDisableList = other.fDisableList;
    fHiddenList = other.fHiddenList;
    fEnumHiddenList = other.fEnumHiddenList;
    fPermanentDisables = other.fPermanentDisables;
    fSortList = other.fSortList;
}

bool TPropBase::CheckDuplicate(const QString&) { return false; }
bool TPropBase::IsDuplicate(const QString&, const QString&) { return false; }

QString HelpTopicFolder(const TNameList& commonTopics, const QString& helpFolder, const QString& name)
{
    return commonTopics.Contains(name) ? QStringLiteral("COMMON/") : helpFolder;
}

QString HelpTopicFile(const QString& folder, const QString& prefix, const QString& topic)
{
    QString diskFolder = folder;
    diskFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QStringLiteral("its:") + TPropBase::EmbeddedTopicsLocation()() + diskFolder + prefix + topic
           + QStringLiteral(".HTM");
}

QString TPropBase::HelpFileName(const QString& aPropName)
{
    QString topic = aPropName;
    topic.replace(QLatin1Char(' '), QLatin1Char('_'));
    return HelpTopicFile(HelpTopicFolder(fCommonTopics, fHelpFolder, aPropName), fHelpPrefix, topic);
}

QString TPropBase::ErrorStr(const QString& aPropName, TErrorType aErrorType)
{
    for (int i = 0; i < fErrors.Count(); ++i)
        if (fErrors.Value(i).type == aErrorType && SameName(fErrors.Key(i), aPropName))
            return fErrors.Value(i).text;
    return {};
}

// ---------------------------------------------------------------- declarations

void TPropBase::AddDescDisplayStr(const QString& aPropName, const QString& aDisplayStr)
{
    // Only the caption changes: the visible names stay property names, so they can still be
    // read and written.
    fDescDisplayList.Put(aPropName, aDisplayStr);
}

void TPropBase::AddValueDisplayStr(const QString& aPropName, const QString& aPropValue, const QString& aDisplayStr)
{
    fValueDisplayList.Put(aPropName + QLatin1Char('-') + aPropValue, aDisplayStr);
}

void TPropBase::AddBaseType(const QString& aPropName, TBaseType aBaseType) { fBaseTypes.Put(aPropName, aBaseType); }
void TPropBase::AddMaxLength(const QString& aPropName, int aLen) { fMaxLenList.Put(aPropName, aLen); }
void TPropBase::AddMinLength(const QString& aPropName, int aLen) { fMinLenList.Put(aPropName, aLen); }
void TPropBase::AddMinValue(const QString& aPropName, int aValue) { fMinValues.Put(aPropName, aValue); }
void TPropBase::AddMaxValue(const QString& aPropName, int aValue) { fMaxValues.Put(aPropName, aValue); }
void TPropBase::AddHint(const QString& aPropName, const QString& aHint) { fHints.Put(aPropName, aHint); }

void TPropBase::AddErrors(const QString& aPropName, TErrorType aErrorType, const QString& aErrorStr)
{
    for (int i = 0; i < fErrors.Count(); ++i) {
        if (fErrors.Key(i) == aPropName && fErrors.Value(i).type == aErrorType) {
            fErrors.Value(i).text = aErrorStr;
            return;
        }
    }
    fErrors.Append(aPropName, TErrorEntry{aErrorType, aErrorStr});
}

// ---------------------------------------------------------------- queries

TBaseType TPropBase::BaseType(const QString& aPropName) const
{
    const TBaseType* t = fBaseTypes.Find(aPropName);
    return t ? *t : TBaseType::btNormal;
}

int TPropBase::MaxLength(const QString& aPropName, int aDefaultLength) const
{
    const int* v = fMaxLenList.Find(aPropName);
    return v ? *v : aDefaultLength;
}

int TPropBase::MinLength(const QString& aPropName) const
{
    const int* v = fMinLenList.Find(aPropName);
    return v ? *v : NoMinLength;
}

int TPropBase::MinValue(const QString& aPropName) const
{
    const int* v = fMinValues.Find(aPropName);
    return v ? *v : 0;
}

int TPropBase::MaxValue(const QString& aPropName) const
{
    const int* v = fMaxValues.Find(aPropName);
    return v ? *v : 0;
}

QString TPropBase::Hint(const QString& aPropName) const
{
    const QString* v = fHints.Find(aPropName);
    return v ? *v : QString();
}

bool TPropBase::CheckMinMax(const QString& aPropName) const
{
    return fMinValues.Contains(aPropName) || fMaxValues.Contains(aPropName);
}

bool TPropBase::CheckLength(const QString& aPropName) const
{
    return fMaxLenList.Contains(aPropName) || fMinLenList.Contains(aPropName);
}

// ---------------------------------------------------------------- disabled

void TPropBase::Disable(const QString& aPropName) { fDisableList.AddOnce(aPropName); }
void TPropBase::Enable(const QString& aPropName) { fDisableList.Remove(aPropName); }

void TPropBase::DisableAll()
{
    for (const QString& name : QStringList(fPropNames))
        Disable(name);
}

void TPropBase::EnableAll()
{
    for (const QString& name : QStringList(fPropNames))
        Enable(name);
}

void TPropBase::PermanentDisable(const QString& aPropName) { fPermanentDisables.AddOnce(aPropName); }

bool TPropBase::IsDisable(const QString& aPropName) const
{
    return fPermanentDisables.Contains(aPropName) || fDisableList.Contains(aPropName);
}

bool TPropBase::IsPermanentDisable(const QString& aPropName) const
{
    return fPermanentDisables.Contains(aPropName);
}

// ---------------------------------------------------------------- visibility

void TPropBase::Hidden(const QString& aPropName)
{
    if (fHiddenList.Contains(aPropName))
        return;
    fHiddenList.Append(aPropName);
    if (!fConstructed)
        return;   // the visible names are built once the object is complete
    bool removed = false;
    for (int i = 0; i < fPropNames.size(); ++i) {
        if (SameName(fPropNames[i], aPropName)) {
            fPropNames.removeAt(i);
            removed = true;
            break;
        }
    }
    if (!removed)
        InitializePropNames();
    if (OnVisibleUpdate)
        OnVisibleUpdate(this);
}

void TPropBase::Show(const QString& aPropName, bool showIt)
{
    if (!showIt) {
        Hidden(aPropName);
        return;
    }
    if (!fHiddenList.Remove(aPropName) || !fConstructed)
        return;
    InitializePropNames();
    if (OnVisibleUpdate)
        OnVisibleUpdate(this);
}

void TPropBase::ShowEach(std::initializer_list<QString> names)
{
    // Whoever follows the visible names is told of each name shown, as one at a time.
    if (OnVisibleUpdate) {
        for (const QString& name : names)
            Show(name, true);
        return;
    }
    bool shown = false;
    for (const QString& name : names)
        shown = fHiddenList.Remove(name) || shown;
    if (shown)
        InitializePropNames();
}

void TPropBase::HideAll()
{
    for (const QString& name : QStringList(fPropNames))
        fHiddenList.Append(name);
    InitializePropNames();
}

void TPropBase::ShowAll() { fHiddenList.Clear(); }

bool TPropBase::IsHidden(const QString& aPropName) const { return fHiddenList.Contains(aPropName); }
int TPropBase::HiddenPropCount() const { return fHiddenList.Count(); }

QString TPropBase::HiddenPropName(int idx) const
{
    return idx >= 0 && idx < fHiddenList.Count() ? fHiddenList.Key(idx) : QString();
}

// ---------------------------------------------------------------- hidden enumeration values

QString TPropBase::HideEnum(const QString& aPropName, const QString& aEnum)
{
    const QString entry = aPropName + QLatin1Char('|') + aEnum;
    return fEnumHiddenList.Add(entry) ? entry : QString();
}

void TPropBase::ShowEnum(const QString& aPropName, const QString& aEnum)
{
    fEnumHiddenList.Remove(aPropName + QLatin1Char('|') + aEnum);
}

bool TPropBase::IsEnumHidden(const QString& aPropName, const QString& aEnum) const
{
    return fEnumHiddenList.Contains(aPropName + QLatin1Char('|') + aEnum);
}

void TPropBase::HideAllEnum(const QString& aPropName)
{
    TBasePropertyList& cache = TBasePropertyList::Instance();
    const QString key = ClassName() + QLatin1Char('-') + aPropName;
    if (const QStringList* entries = cache.GetPropertyList(key)) {
        for (const QString& entry : *entries)
            fEnumHiddenList.Add(entry);
        return;
    }
    QStringList collected;
    const TPropInfo* info = FindOwnProperty(aPropName);
    if (info && info->kind == TPropKind::Enumeration) {
        for (const QString& value : EnumNames(info->enumeration)) {
            HideEnum(aPropName, value);
            collected << aPropName + QLatin1Char('|') + value;
        }
    }
    cache.AddPropertyList(key, collected);
}

void TPropBase::ShowAllEnum(const QString& aPropName)
{
    const TPropInfo* info = FindOwnProperty(aPropName);
    if (!info || info->kind != TPropKind::Enumeration)
        return;
    for (const QString& value : EnumNames(info->enumeration))
        for (const char* shown : kShownByShowAllEnum)
            if (value == QLatin1String(shown))
                ShowEnum(aPropName, value);
}

// ---------------------------------------------------------------- sorting and order

void TPropBase::Sort(const QString& aPropName, bool sorted)
{
    if (sorted)
        fSortList.AddOnce(aPropName);
    else
        fSortList.Remove(aPropName);
}

bool TPropBase::IsSorted(const QString& aPropName) const { return fSortList.Contains(aPropName); }
void TPropBase::PropOrder(const QString& aPropName) { fPropOrder << aPropName; }

// ---------------------------------------------------------------- names

void TPropBase::InitializePropNames()
{
    // While the constructors run, the class is not complete yet: the names are built once, by
    // AfterConstruction, from the most derived class.
    if (!fConstructed)
        return;
    fPropNames.clear();
    if (!fPropOrder.isEmpty()) {
        for (const QString& name : fPropOrder)
            if (!fHiddenList.Contains(name))
                fPropNames << name;
        return;
    }
    if (fHiddenList.Count() == 0) {
        GetAllPropNames(&fPropNames);
        return;
    }
    // Objects of one class mostly hide the same names (their constructor's), and zones, events
    // and notifications are made by the thousand: the filtered list is kept per class and
    // hidden set.
    struct Variant {
        TNameList hidden;
        QStringList visible;
    };
    static QHash<const QMetaObject*, std::vector<Variant>> visibleByHiddenSet;
    std::vector<Variant>& variants = visibleByHiddenSet[metaObject()];
    auto sameHidden = [this](const TNameList& other) {
        if (other.Count() != fHiddenList.Count())
            return false;
        if (other.SharesWith(fHiddenList))
            return true;
        for (int i = 0; i < other.Count(); ++i)
            if (other.Key(i) != fHiddenList.Key(i))
                return false;
        return true;
    };
    for (const Variant& variant : variants) {
        if (sameHidden(variant.hidden)) {
            fPropNames = variant.visible;
            return;
        }
    }
    GetAllPropNames(&fPropNames);
    fPropNames.removeIf([this](const QString& name) { return fHiddenList.Contains(name); });
    variants.push_back(Variant{fHiddenList, fPropNames});
}

void TPropBase::GetAllPropNames(QStringList* aPropNames)
{
    if (!aPropNames)
        return;
    aPropNames->clear();
    // Fast path by class identity; the shared cache below stays the list of record.
    static QHash<const QMetaObject*, QStringList> byClass;
    auto known = byClass.constFind(metaObject());
    if (known != byClass.constEnd()) {
        *aPropNames = *known;
        return;
    }
    TBasePropertyList& cache = TBasePropertyList::Instance();
    const QString className = ClassName();
    if (const QStringList* cached = cache.GetPropertyList(className)) {
        *aPropNames = *cached;
        byClass.insert(metaObject(), *aPropNames);
        return;
    }
    for (const TPropInfo& info : PublishedProperties(metaObject())) {
        if (info.kind == TPropKind::Other)
            continue;
        if (info.name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0
            || info.name.compare(QLatin1String("Tag"), Qt::CaseInsensitive) == 0)
            continue;
        *aPropNames << info.name;
    }
    cache.AddPropertyList(className, *aPropNames);
    byClass.insert(metaObject(), *aPropNames);
}

void TPropBase::GetPropNamesList(QStringList& aPropNamesList) const { aPropNamesList = fPropNames; }
int TPropBase::PropCount() const { return static_cast<int>(fPropNames.size()); }

QString TPropBase::PropName(int idx) const
{
    return idx >= 0 && idx < fPropNames.size() ? fPropNames.at(idx) : QString();
}

// ---------------------------------------------------------------- display texts

QString TPropBase::DisplayDesc(const QString& aPropName)
{
    if (const QString* caption = fDescDisplayList.Find(aPropName))
        return *caption;
    // A caption derived from the name is a text of the string table like a declared one.
    const QString result = LocalizeText(Underscored(aPropName));
    if (result != aPropName)
        AddDescDisplayStr(aPropName, result);
    return result;
}

QString TPropBase::DisplayValue(const QString& aPropName, const QString& aPropValue)
{
    const QString* declared = fValueDisplayList.Find(aPropName + QLatin1Char('-') + aPropValue);
    QString text = declared ? *declared : aPropValue;
    if (CurrentChannel() == TChannel::ADX_Wyd && text == QLatin1String("MXQR"))
        text = QStringLiteral("W5W6");
    // A text derived from the value name is translated like a declared one; it is remembered,
    // so that Value maps it back.
    const QString result = declared ? Underscored(text) : LocalizeText(Underscored(text));
    if (result != text)
        AddValueDisplayStr(aPropName, text, result);
    return result;
}

QString TPropBase::Value(const QString& aPropName, const QString& aPropValue) const
{
    for (int i = 0; i < fValueDisplayList.Count(); ++i) {
        const QString& key = fValueDisplayList.Key(i);
        const int dash = key.indexOf(QLatin1Char('-'));
        if (dash < 0)
            continue;
        if (key.left(dash) == aPropName && fValueDisplayList.Value(i) == aPropValue)
            return key.mid(dash + 1);
    }
    return aPropValue;
}

} // namespace zel
