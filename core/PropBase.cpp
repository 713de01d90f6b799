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
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <array>
#include <set>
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

namespace {

// The lists of an object that has declared nothing: shared by every new object.
const QSharedDataPointer<TPropBase::TMetaLists>& NoMetaLists()
{
    static const QSharedDataPointer<TPropBase::TMetaLists> none(new TPropBase::TMetaLists);
    return none;
}

// Indexes the longer lists before objects are made from them.
void PrepareIndexes(const TPropBase::TMetaLists& lists)
{
    lists.fCommonTopics.PrepareIndex();
    lists.fDescDisplayList.PrepareIndex();
    lists.fValueDisplayList.PrepareIndex();
    lists.fBaseTypes.PrepareIndex();
    lists.fDisableList.PrepareIndex();
    lists.fHiddenList.PrepareIndex();
    lists.fPermanentDisables.PrepareIndex();
    lists.fMaxLenList.PrepareIndex();
    lists.fMinLenList.PrepareIndex();
    lists.fMinValues.PrepareIndex();
    lists.fMaxValues.PrepareIndex();
    lists.fErrors.PrepareIndex();
    lists.fSortList.PrepareIndex();
    lists.fHints.PrepareIndex();
}

} // namespace

const QString* TPropBase::SharedHelpText(const QString& text)
{
    if (text.isEmpty())
        return nullptr;
    // The classes give their texts as literals, which stay where they are: the last few found
    // are tried first by where their text lies (and checked, should another text lie there now).
    struct TRecent {
        const QChar* data = nullptr;
        const QString* kept = nullptr;
    };
    thread_local std::array<TRecent, 4> recent;
    thread_local size_t next = 0;
    for (const TRecent& r : recent)
        if (r.data == text.constData() && *r.kept == text)
            return r.kept;
    // Kept to the end of the program, as the objects that refer to them may be.
    static auto& kept = *new std::set<QString>;
    static QMutex mutex;
    const QString* found = nullptr;
    {
        QMutexLocker lock(&mutex);
        found = &*kept.insert(text).first;
    }
    recent[next] = TRecent{text.constData(), found};
    next = (next + 1) % recent.size();
    return found;
}

const QString& TPropBase::HelpText(const QString* shared)
{
    static const QString empty;
    return shared ? *shared : empty;
}

TPropBase::TPropBase(QObject* owner) : QObject(owner), fMeta(NoMetaLists())
{
}

void TPropBase::DeclareClassMetadata(const QMetaObject& cls, const std::function<void()>& declare)
{
    struct Kept {
        TTranslationState translation;
        QSharedDataPointer<TMetaLists> before;
        QSharedDataPointer<TMetaLists> after;
    };
    // A few starting points per class at most (a class reached through bases that declare
    // per object simply declares every time).
    constexpr size_t kMaxKeptPerClass = 4;
    static QHash<const QMetaObject*, std::vector<Kept>> keptByClass;

    const TTranslationState translation = CurrentTranslationState();
    if (auto found = keptByClass.constFind(&cls); found != keptByClass.constEnd()) {
        for (const Kept& kept : *found) {
            if (kept.translation == translation && kept.before.constData() == fMeta.constData()) {
                fMeta = kept.after;
                return;
            }
        }
    }
    QSharedDataPointer<TMetaLists> before = fMeta;
    declare();
    std::vector<Kept>& kept = keptByClass[&cls];
    std::erase_if(kept, [&](const Kept& k) { return !(k.translation == translation); });
    if (kept.size() < kMaxKeptPerClass) {
        kept.push_back(Kept{translation, std::move(before), fMeta});
        PrepareIndexes(*kept.back().after.constData());
    }
}

struct TPropBase::TStoreRefusals {
    QString error;
    QMap<QString, QString> unstored;
    QStringList unreadable;
};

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
        if (fRefusals)
            fRefusals->unstored.remove(propName);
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

bool TPropBase::ApplyPulled(const QString& propName, const QString& text, const TPropInfo* info)
{
    // A refresh from storage runs the setter (and its rules) but pushes and notifies nothing.
    const bool wasGetting = fGetting;
    fGetting = true;
    bool applied = true;
    try {
        if (info)
            SetPropText(this, *info, text);
        else
            SetPropText(this, propName, text);
    } catch (...) {
        StoreRefused(propName, CurrentExceptionText(), false);
        applied = false;
    }
    fGetting = wasGetting;
    return applied;
}

void TPropBase::TakePulledText(const TPropKey& key, const QString& text, const TPropInfo* info)
{
    if (fSetting)
        return;
    if (!text.isEmpty() && !ApplyPulled(key.Name(), text, info))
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
    return word < size_t(fPulled.size()) && (fPulled[qsizetype(word)] >> (id % 64) & 1u);
}

void TPropBase::NotePulled(int id)
{
    const quint64 now = DocumentGeneration();
    if (fPulledAt != now) {
        std::fill(fPulled.begin(), fPulled.end(), 0);
        fPulledAt = now;
    }
    const size_t word = size_t(id) / 64;
    while (size_t(fPulled.size()) <= word)
        fPulled.append(0);
    fPulled[qsizetype(word)] |= quint64(1) << (id % 64);
}

void TPropBase::ForgetPulled(int id)
{
    if (id < 0)
        return;
    const size_t word = size_t(id) / 64;
    if (word < size_t(fPulled.size()))
        fPulled[qsizetype(word)] &= ~(quint64(1) << (id % 64));
}

QString TPropBase::StoreError() const
{
    return fRefusals ? fRefusals->error : QString();
}

const QMap<QString, QString>& TPropBase::UnstoredValues() const
{
    static const QMap<QString, QString> none;
    return fRefusals ? fRefusals->unstored : none;
}

void TPropBase::StoreRefused(const QString& propName, const QString& reason, bool writing)
{
    if (!fRefusals)
        fRefusals = std::make_unique<TStoreRefusals>();
    TStoreRefusals& refusals = *fRefusals;
    if (writing) {
        refusals.error = LocalizeText(QStringLiteral("The value of %1 could not be stored: %2")).arg(propName, reason);
        refusals.unstored.insert(propName, refusals.error);
    } else {
        // A read is repeated on every access: it is reported once until the store is reloaded.
        if (refusals.unreadable.contains(propName))
            return;
        refusals.unreadable << propName;
        refusals.error = LocalizeText(QStringLiteral("The value of %1 could not be read: %2")).arg(propName, reason);
    }
    const QString error = refusals.error;   // the owner told may clear the refusals
    qCWarning(lcCore).noquote() << objectName() << error;
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* owner = dynamic_cast<IPropStoreOwner*>(o)) {
            owner->PropStoreRefused(this, propName, error, writing);
            break;
        }
}

void TPropBase::ClearStoreRefusals()
{
    fPulled.clear();
    fRefusals.reset();
}

bool TPropBase::NotifyUpdate(const QString& propName)
{
    if (fGetting)
        return true;
    if (!OnUpdate)
        return true;
    // Detached while it runs: a change it makes here does not call it again.
    TSeldomHandler<TOnUpdateProperty> handler = std::move(OnUpdate);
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
        copyByPosition(EditMeta().fDescDisplayList, aProp->Meta().fDescDisplayList,
                       [this](const QString& k, const QString& v) { AddDescDisplayStr(k, v); });
        copyByPosition(EditMeta().fValueDisplayList, aProp->Meta().fValueDisplayList,
                       [this](const QString& k, const QString& v) { EditMeta().fValueDisplayList.Append(k, v); });
        CopyVisibilityLists(*aProp);
    } catch (const EPropertyError& e) {
        // The other object lacks one of our properties: the clone ends here.
        qCWarning(lcCore) << "Clone of" << objectName() << "ended early:" << e.what();
    }
}

bool TPropBase::ShareDisplayAndVisibilityLists(const TPropBase& other)
{
    const TMetaLists& mine = Meta();
    const TMetaLists& theirs = other.Meta();
    // Every other list must be the same already: then the other's lists as a whole are what
    // taking its display and visibility lists one by one would leave.
    const bool restSame = &mine == &theirs
        || (mine.fCommonTopics.SharesWith(theirs.fCommonTopics) && mine.fBaseTypes.SharesWith(theirs.fBaseTypes)
            && mine.fMaxLenList.SharesWith(theirs.fMaxLenList) && mine.fMinLenList.SharesWith(theirs.fMinLenList)
            && mine.fMinValues.SharesWith(theirs.fMinValues) && mine.fMaxValues.SharesWith(theirs.fMaxValues)
            && SameStorage(mine.fPropOrder, theirs.fPropOrder) && mine.fErrors.SharesWith(theirs.fErrors)
            && mine.fHints.SharesWith(theirs.fHints));
    if (!restSame)
        return false;
    fPropNames = other.fPropNames;
    fMeta = other.fMeta;
    return true;
}

void TPropBase::CopyVisibilityLists(const TPropBase& other)
{
    fPropNames = other.fPropNames;
    EditMeta().fDisableList = other.Meta().fDisableList;
    EditMeta().fHiddenList = other.Meta().fHiddenList;
    EditMeta().fEnumHiddenList = other.Meta().fEnumHiddenList;
    EditMeta().fPermanentDisables = other.Meta().fPermanentDisables;
    EditMeta().fSortList = other.Meta().fSortList;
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
    return HelpTopicFile(HelpTopicFolder(Meta().fCommonTopics, HelpFolder(), aPropName), HelpPrefix(), topic);
}

QString TPropBase::ErrorStr(const QString& aPropName, TErrorType aErrorType)
{
    for (int i = 0; i < Meta().fErrors.Count(); ++i)
        if (Meta().fErrors.Value(i).type == aErrorType && SameName(Meta().fErrors.Key(i), aPropName))
            return Meta().fErrors.Value(i).text;
    return {};
}

// ---------------------------------------------------------------- declarations

void TPropBase::AddDescDisplayStr(const QString& aPropName, const QString& aDisplayStr)
{
    // Only the caption changes: the visible names stay property names, so they can still be
    // read and written.
    EditMeta().fDescDisplayList.Put(aPropName, aDisplayStr);
}

void TPropBase::AddValueDisplayStr(const QString& aPropName, const QString& aPropValue, const QString& aDisplayStr)
{
    EditMeta().fValueDisplayList.Put(aPropName + QLatin1Char('-') + aPropValue, aDisplayStr);
}

void TPropBase::AddBaseType(const QString& aPropName, TBaseType aBaseType) { EditMeta().fBaseTypes.Put(aPropName, aBaseType); }
void TPropBase::AddMaxLength(const QString& aPropName, int aLen) { EditMeta().fMaxLenList.Put(aPropName, aLen); }
void TPropBase::AddMinLength(const QString& aPropName, int aLen) { EditMeta().fMinLenList.Put(aPropName, aLen); }
void TPropBase::AddMinValue(const QString& aPropName, int aValue) { EditMeta().fMinValues.Put(aPropName, aValue); }
void TPropBase::AddMaxValue(const QString& aPropName, int aValue) { EditMeta().fMaxValues.Put(aPropName, aValue); }
void TPropBase::AddHint(const QString& aPropName, const QString& aHint) { EditMeta().fHints.Put(aPropName, aHint); }

void TPropBase::AddErrors(const QString& aPropName, TErrorType aErrorType, const QString& aErrorStr)
{
    for (int i = 0; i < Meta().fErrors.Count(); ++i) {
        if (Meta().fErrors.Key(i) == aPropName && Meta().fErrors.Value(i).type == aErrorType) {
            EditMeta().fErrors.Value(i).text = aErrorStr;
            return;
        }
    }
    EditMeta().fErrors.Append(aPropName, TErrorEntry{aErrorType, aErrorStr});
}

// ---------------------------------------------------------------- queries

TBaseType TPropBase::BaseType(const QString& aPropName) const
{
    const TBaseType* t = Meta().fBaseTypes.Find(aPropName);
    return t ? *t : TBaseType::btNormal;
}

int TPropBase::MaxLength(const QString& aPropName, int aDefaultLength) const
{
    const int* v = Meta().fMaxLenList.Find(aPropName);
    return v ? *v : aDefaultLength;
}

int TPropBase::MinLength(const QString& aPropName) const
{
    const int* v = Meta().fMinLenList.Find(aPropName);
    return v ? *v : NoMinLength;
}

int TPropBase::MinValue(const QString& aPropName) const
{
    const int* v = Meta().fMinValues.Find(aPropName);
    return v ? *v : 0;
}

int TPropBase::MaxValue(const QString& aPropName) const
{
    const int* v = Meta().fMaxValues.Find(aPropName);
    return v ? *v : 0;
}

QString TPropBase::Hint(const QString& aPropName) const
{
    const QString* v = Meta().fHints.Find(aPropName);
    return v ? *v : QString();
}

bool TPropBase::CheckMinMax(const QString& aPropName) const
{
    return Meta().fMinValues.Contains(aPropName) || Meta().fMaxValues.Contains(aPropName);
}

bool TPropBase::CheckLength(const QString& aPropName) const
{
    return Meta().fMaxLenList.Contains(aPropName) || Meta().fMinLenList.Contains(aPropName);
}

// ---------------------------------------------------------------- disabled

void TPropBase::Disable(const QString& aPropName) { EditMeta().fDisableList.AddOnce(aPropName); }
void TPropBase::Enable(const QString& aPropName) { EditMeta().fDisableList.Remove(aPropName); }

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

void TPropBase::PermanentDisable(const QString& aPropName) { EditMeta().fPermanentDisables.AddOnce(aPropName); }

bool TPropBase::IsDisable(const QString& aPropName) const
{
    return Meta().fPermanentDisables.Contains(aPropName) || Meta().fDisableList.Contains(aPropName);
}

bool TPropBase::IsPermanentDisable(const QString& aPropName) const
{
    return Meta().fPermanentDisables.Contains(aPropName);
}

// ---------------------------------------------------------------- visibility

void TPropBase::Hidden(const QString& aPropName)
{
    if (Meta().fHiddenList.Contains(aPropName))
        return;
    EditMeta().fHiddenList.Append(aPropName);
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
    // A name already shown leaves the lists as they are (still shared, when they are).
    if (!Meta().fHiddenList.Contains(aPropName))
        return;
    EditMeta().fHiddenList.Remove(aPropName);
    if (!fConstructed)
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
    // Objects made alike show the same names from the same hidden list (the devices of a panel
    // being opened): the lists the last sixteen were left with are shared by the next one that
    // starts from the very same hidden list (its storage; the entry keeps the lists alive, and
    // shared lists are never changed in place). One that started from the very same lists as a
    // whole takes them as a whole; any other takes the hidden list.
    struct TShown {
        QSharedDataPointer<TMetaLists> from, to;
        std::vector<QString> names;
        bool shown = false;
    };
    static thread_local std::array<TShown, 16> recent;
    static thread_local size_t replaced = 0;
    const TNameList& hidden = Meta().fHiddenList;
    for (const TShown& r : recent)
        if (r.from && r.from->fHiddenList.SharesWith(hidden)
            && std::equal(names.begin(), names.end(), r.names.begin(), r.names.end())) {
            if (!r.shown)
                return;
            if (r.from.constData() == fMeta.constData())
                fMeta = r.to;
            else
                EditMeta().fHiddenList = r.to->fHiddenList;
            if (fConstructed)
                InitializePropNames();
            return;
        }
    const QSharedDataPointer<TMetaLists> from = fMeta;
    bool shown = false;
    for (const QString& name : names)
        if (Meta().fHiddenList.Contains(name)) {
            EditMeta().fHiddenList.Remove(name);
            shown = true;
        }
    TShown& r = recent[replaced++ % recent.size()];
    r = TShown{from, fMeta, std::vector<QString>(names), shown};
    if (shown && fConstructed)
        InitializePropNames();
}

void TPropBase::HideAll()
{
    for (const QString& name : QStringList(fPropNames))
        EditMeta().fHiddenList.Append(name);
    InitializePropNames();
}

void TPropBase::ShowAll() { EditMeta().fHiddenList.Clear(); }

bool TPropBase::IsHidden(const QString& aPropName) const { return Meta().fHiddenList.Contains(aPropName); }
int TPropBase::HiddenPropCount() const { return Meta().fHiddenList.Count(); }

QString TPropBase::HiddenPropName(int idx) const
{
    return idx >= 0 && idx < Meta().fHiddenList.Count() ? Meta().fHiddenList.Key(idx) : QString();
}

// ---------------------------------------------------------------- hidden enumeration values

QString TPropBase::HideEnum(const QString& aPropName, const QString& aEnum)
{
    const QString entry = aPropName + QLatin1Char('|') + aEnum;
    if (Meta().fEnumHiddenList.Contains(entry))
        return QString();   // hidden already: the lists stay as they are
    return EditMeta().fEnumHiddenList.Add(entry) ? entry : QString();
}

void TPropBase::ShowEnum(const QString& aPropName, const QString& aEnum)
{
    EditMeta().fEnumHiddenList.Remove(aPropName + QLatin1Char('|') + aEnum);
}

bool TPropBase::IsEnumHidden(const QString& aPropName, const QString& aEnum) const
{
    return Meta().fEnumHiddenList.Contains(aPropName + QLatin1Char('|') + aEnum);
}

void TPropBase::HideAllEnum(const QString& aPropName)
{
    TBasePropertyList& cache = TBasePropertyList::Instance();
    const QString key = ClassName() + QLatin1Char('-') + aPropName;
    if (const QStringList* entries = cache.GetPropertyList(key)) {
        for (const QString& entry : *entries)
            EditMeta().fEnumHiddenList.Add(entry);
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
        EditMeta().fSortList.AddOnce(aPropName);
    else
        EditMeta().fSortList.Remove(aPropName);
}

bool TPropBase::IsSorted(const QString& aPropName) const { return Meta().fSortList.Contains(aPropName); }
void TPropBase::PropOrder(const QString& aPropName) { EditMeta().fPropOrder << aPropName; }

// ---------------------------------------------------------------- names

void TPropBase::InitializePropNames()
{
    // While the constructors run, the class is not complete yet: the names are built once, by
    // AfterConstruction, from the most derived class.
    if (!fConstructed)
        return;
    fPropNames.clear();
    if (!Meta().fPropOrder.isEmpty()) {
        for (const QString& name : Meta().fPropOrder)
            if (!Meta().fHiddenList.Contains(name))
                fPropNames << name;
        return;
    }
    if (Meta().fHiddenList.Count() == 0) {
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
        if (other.Count() != Meta().fHiddenList.Count())
            return false;
        if (other.SharesWith(Meta().fHiddenList))
            return true;
        for (int i = 0; i < other.Count(); ++i)
            if (other.Key(i) != Meta().fHiddenList.Key(i))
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
    fPropNames.removeIf([this](const QString& name) { return Meta().fHiddenList.Contains(name); });
    variants.push_back(Variant{Meta().fHiddenList, fPropNames});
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
    if (const QString* caption = Meta().fDescDisplayList.Find(aPropName))
        return *caption;
    // A caption derived from the name is a text of the string table like a declared one.
    const QString result = LocalizeText(Underscored(aPropName));
    if (result != aPropName)
        AddDescDisplayStr(aPropName, result);
    return result;
}

QString TPropBase::DisplayValue(const QString& aPropName, const QString& aPropValue)
{
    const QString* declared = Meta().fValueDisplayList.Find(aPropName + QLatin1Char('-') + aPropValue);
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
    for (int i = 0; i < Meta().fValueDisplayList.Count(); ++i) {
        const QString& key = Meta().fValueDisplayList.Key(i);
        const int dash = key.indexOf(QLatin1Char('-'));
        if (dash < 0)
            continue;
        if (key.left(dash) == aPropName && Meta().fValueDisplayList.Value(i) == aPropValue)
            return key.mid(dash + 1);
    }
    return aPropValue;
}

} // namespace zel
