#pragma once
// TPropBase: the base of every configuration object. Its published properties (Q_PROPERTY) are
// the object's configuration fields; a property's name is the key of its metadata, the name
// that travels to and from storage and, with underscores shown as blanks, its default caption.
//
// Storage is bound by the owner through two events: OnSetProperty receives every changed value
// as text, OnGetProperty supplies the stored text whenever a property is read. Every getter
// pulls (BeforeGetProperty) and every setter pushes and notifies (AfterSetProperty).
//
// Declaring properties in a descendant (inside the class, after Q_OBJECT):
//     ZPROP(QString, Panel_Name)          // field fPanel_Name, getter and setter generated
//     ZPROP_S(zel::TNoYes, Daylight)      // setter `void SetDaylight(const zel::TNoYes&)` is
//                                         // written by the class: store the field, apply the
//                                         // rule, then call AfterSetProperty("Daylight")
//     ZPROP_G(...) / ZPROP_GS(...)        // getter written by the class (and the setter)
//     ZPROP_STORED_AS(int, Foo, QStringLiteral("FOO"))  // the store knows it as "FOO"
// Every macro leaves the access at `public:`. Fields are value-initialised; constructors set
// the defaults and declare the metadata. Create objects through CreateProp<T>(owner, ...), which
// finishes construction once the most derived class is complete (visible names, defaults).

#include "core/Enumerations.h"
#include "core/MetaList.h"
#include "core/PropKey.h"
#include "core/PropText.h"
#include "core/SeldomHandler.h"

#include <QMap>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#define ZPROP_DECLARE_(Type, Name)                                                               \
    Q_PROPERTY(Type Name READ Name WRITE Set##Name)                                               \
protected:                                                                                        \
    Type f##Name{};                                                                               \
public:

#define ZPROP_GETTER_(Type, Name) ZPROP_GETTER_SPEC_(Type, Name, )
#define ZPROP_GETTER_SPEC_(Type, Name, Specifier)                                                \
    Type Name() Specifier                                                                         \
    {                                                                                             \
        static const ::zel::TPropKey key(QStringLiteral(#Name));                                  \
        BeforeGetProperty(key);                                                                   \
        return f##Name;                                                                           \
    }

#define ZPROP_SETTER_(Type, Name)                                                                \
    void Set##Name(const Type& value)                                                             \
    {                                                                                             \
        static const ::zel::TPropKey key(QStringLiteral(#Name));                                  \
        f##Name = value;                                                                          \
        AfterSetProperty(key);                                                                    \
    }

// Plain property: generated getter and setter.
#define ZPROP(Type, Name) ZPROP_DECLARE_(Type, Name) ZPROP_GETTER_(Type, Name) ZPROP_SETTER_(Type, Name)
// Plain property whose getter implements an interface's.
#define ZPROP_OVERRIDE(Type, Name)                                                               \
    ZPROP_DECLARE_(Type, Name) ZPROP_GETTER_SPEC_(Type, Name, override) ZPROP_SETTER_(Type, Name)
// Setter written by the class.
#define ZPROP_S(Type, Name) ZPROP_DECLARE_(Type, Name) ZPROP_GETTER_(Type, Name) void Set##Name(const Type& value);
// Getter written by the class.
#define ZPROP_G(Type, Name) ZPROP_DECLARE_(Type, Name) Type Name(); ZPROP_SETTER_(Type, Name)
// Getter and setter written by the class.
#define ZPROP_GS(Type, Name) ZPROP_DECLARE_(Type, Name) Type Name(); void Set##Name(const Type& value);
// Property whose name travels to and from the store in another spelling (capitals, or another
// letter case): StoreName is a QString expression, evaluated once.
#define ZPROP_STORED_AS(Type, Name, StoreName)                                                   \
    ZPROP_DECLARE_(Type, Name)                                                                    \
    Type Name()                                                                                   \
    {                                                                                             \
        static const ::zel::TPropKey storeKey(StoreName);                                         \
        BeforeGetProperty(storeKey);                                                              \
        return f##Name;                                                                           \
    }                                                                                             \
    void Set##Name(const Type& value)                                                             \
    {                                                                                             \
        static const ::zel::TPropKey storeKey(StoreName);                                         \
        f##Name = value;                                                                          \
        AfterSetProperty(storeKey);                                                               \
    }

namespace zel {

class TPropBase;

// Value binding events.
using TSetProperty = std::function<bool(TPropBase* sender, const QString& propName, const QString& value)>;
using TGetProperty = std::function<QString(TPropBase* sender, const QString& propName)>;
using TOnUpdateProperty = std::function<bool(TPropBase* sender, const QString& propName)>;
using TNotifyEvent = std::function<void(TPropBase* sender)>;
using TOnDuplicate = std::function<void(TPropBase* sender, int area, int curIndex, const QString& value, bool& duplicate)>;
using TOnGetFieldName = std::function<void(TPropBase* sender, QString& fieldName)>;

struct TErrorEntry {
    TErrorType type = TErrorType::Len;
    QString text;
};

class TPropBase : public QObject {
    Q_OBJECT
public:
    // The metadata lists of an object (see Meta()).
    struct TMetaLists : public QSharedData {
        TNameList fCommonTopics;
        TMetaList<QString> fDescDisplayList;
        TMetaList<QString> fValueDisplayList;
        TMetaList<TBaseType> fBaseTypes;
        TNameList fDisableList;
        TNameList fHiddenList;
        TSortedNameList fEnumHiddenList;
        TNameList fPermanentDisables;
        TMetaList<int> fMaxLenList;
        TMetaList<int> fMinLenList;
        TMetaList<int> fMinValues;
        TMetaList<int> fMaxValues;
        QStringList fPropOrder;
        TMetaList<TErrorEntry> fErrors;
        TNameList fSortList;
        TMetaList<QString> fHints;
    };

    explicit TPropBase(QObject* owner = nullptr);
    ~TPropBase() override;

    // Second construction step, run by CreateProp once the most derived class is complete.
    // Descendants that override it call the base first.
    virtual void AfterConstruction();

    // ---- Storage protocol (virtual operations in their fixed order) ----
    virtual void PushProperty(const QString& propName);
    virtual bool PullProperty(const QString& propName, QString& value);
    bool AfterSetProperty(const QString& propName);
    bool AfterSetProperty(const TPropKey& key);
    void BeforeGetProperty(const QString& propName);
    void BeforeGetProperty(const TPropKey& key);
    virtual bool NotifyUpdate(const QString& propName);
    virtual void Clone(TPropBase* aProp);
    virtual bool CheckDuplicate(const QString& aPropName);
    virtual bool IsDuplicate(const QString& aPropName, const QString& value);
    virtual QString HelpFileName(const QString& aPropName);
    virtual QString ErrorStr(const QString& aPropName, TErrorType aErrorType);

    // ---- Metadata: declarations ----
    void AddDescDisplayStr(const QString& aPropName, const QString& aDisplayStr);
    void AddValueDisplayStr(const QString& aPropName, const QString& aPropValue, const QString& aDisplayStr);
    void AddBaseType(const QString& aPropName, TBaseType aBaseType);
    void AddMaxLength(const QString& aPropName, int aLen);
    void AddMinLength(const QString& aPropName, int aLen);
    void AddMinValue(const QString& aPropName, int aValue);
    void AddMaxValue(const QString& aPropName, int aValue);
    void AddHint(const QString& aPropName, const QString& aHint);
    void AddErrors(const QString& aPropName, TErrorType aErrorType, const QString& aErrorStr);

    // ---- Metadata: queries ----
    TBaseType BaseType(const QString& aPropName) const;
    int MaxLength(const QString& aPropName, int aDefaultLength) const;
    int MinLength(const QString& aPropName) const;
    int MinValue(const QString& aPropName) const;
    int MaxValue(const QString& aPropName) const;
    QString Hint(const QString& aPropName) const;
    bool CheckMinMax(const QString& aPropName) const;
    bool CheckLength(const QString& aPropName) const;

    // ---- Disabled properties ----
    void Disable(const QString& aPropName);
    void Enable(const QString& aPropName);
    void DisableAll();
    void EnableAll();
    void PermanentDisable(const QString& aPropName);
    bool IsDisable(const QString& aPropName) const;
    bool IsPermanentDisable(const QString& aPropName) const;

    // ---- Visible and hidden properties ----
    void Hidden(const QString& aPropName);
    void Show(const QString& aPropName, bool showIt);
    // Show(name, true) for each name, the visible names made again once for all of them.
    void ShowEach(std::initializer_list<QString> names);
    void HideAll();
    void ShowAll();
    bool IsHidden(const QString& aPropName) const;
    int HiddenPropCount() const;
    QString HiddenPropName(int idx) const;

    // ---- Hidden enumeration values ----
    QString HideEnum(const QString& aPropName, const QString& aEnum);
    void ShowEnum(const QString& aPropName, const QString& aEnum);
    bool IsEnumHidden(const QString& aPropName, const QString& aEnum) const;
    void HideAllEnum(const QString& aPropName);
    void ShowAllEnum(const QString& aPropName);

    // ---- Sorting and order ----
    void Sort(const QString& aPropName, bool sorted);
    bool IsSorted(const QString& aPropName) const;
    void PropOrder(const QString& aPropName);

    // ---- Names ----
    void InitializePropNames();
    void GetAllPropNames(QStringList* aPropNames);
    void GetPropNamesList(QStringList& aPropNamesList) const;
    int PropCount() const;
    QString PropName(int idx) const;

    // ---- Display texts ----
    QString DisplayDesc(const QString& aPropName);
    QString DisplayValue(const QString& aPropName, const QString& aPropValue);
    QString Value(const QString& aPropName, const QString& aPropValue) const;

    bool ShowHint() const { return fShowHint; }
    void SetShowHint(bool aShowIt) { fShowHint = aShowIt; }

    // ---- Read-only lists ----
    const QStringList& PropNames() const { return fPropNames; }
    const TMetaList<QString>& DescDisplayList() const { return fMeta->fDescDisplayList; }
    const TMetaList<QString>& ValueDisplayList() const { return fMeta->fValueDisplayList; }
    const TNameList& DisableList() const { return fMeta->fDisableList; }
    const TNameList& HiddenList() const { return fMeta->fHiddenList; }
    const TSortedNameList& EnumHiddenList() const { return fMeta->fEnumHiddenList; }
    const TNameList& PermanentDisables() const { return fMeta->fPermanentDisables; }
    const TNameList& SortList() const { return fMeta->fSortList; }

    // ---- Values the store refused ----
    // A value the store refuses (a list item its file lacks, a conversion that fails) raises
    // nothing to the caller: the object keeps the error text (the property and the reason), a
    // warning is logged, and the nearest owner that is an IPropStoreOwner is told.
    QString StoreError() const;
    // Properties whose last written value the store refused (the value is on the object, not in
    // the file), each with its error text. A later write that the store takes removes it.
    const QMap<QString, QString>& UnstoredValues() const;
    // Forgets every refusal (the store was reloaded).
    void ClearStoreRefusals();

    // ---- Pulls skipped while no document changed ----
    // For an object whose values come only from configuration documents (set by whoever binds
    // it): a property pulled, or taken through TakePulledText, is not pulled again until a
    // document changes or the object's own setter runs for it.
    void SetPullsFromDocuments(bool fromDocuments);
    bool PullsFromDocuments() const { return fPullsFromDocuments; }
    // Takes the stored text of a property as a read would pull it (the setter runs, nothing is
    // pushed or notified; an empty text changes nothing), so that the next read need not pull.
    // A binder that reads all of an object's stored values in one pass gives them here.
    // info, when given, is the property as FindProperty finds it for this object's class.
    void TakePulledText(const TPropKey& key, const QString& text, const TPropInfo* info = nullptr);

    bool EnableUpdate() const { return fEnableUpdate; }
    void SetEnableUpdate(bool enable) { fEnableUpdate = enable; }
    const QString& HelpFolder() const { return HelpText(fHelpFolder); }
    void SetHelpFolder(const QString& folder) { fHelpFolder = SharedHelpText(folder); }
    const QString& HelpPrefix() const { return HelpText(fHelpPrefix); }
    void SetHelpPrefix(const QString& prefix) { fHelpPrefix = SharedHelpText(prefix); }

    // Events.
    TSetProperty OnSetProperty;
    TGetProperty OnGetProperty;
    TSeldomHandler<TOnUpdateProperty> OnUpdate;
    TSeldomHandler<TNotifyEvent> OnVisibleUpdate;
    // Kept for the editors; nothing raises them.
    TSeldomHandler<TOnDuplicate> OnDuplicate;
    TSeldomHandler<TNotifyEvent> OnCorrelationZone;
    TSeldomHandler<TOnGetFieldName> OnGetFieldName;

    // The property most recently passed to AfterSetProperty.
    QString CurPropName;
    bool ShowIt = true;

    // Where the help topics of every configuration object live (set by the file-name service).
    static std::function<QString()>& EmbeddedTopicsLocation();

protected:
    bool Setting() const { return fSetting; }
    bool Getting() const { return fGetting; }
    QString ClassName() const { return QString::fromLatin1(metaObject()->className()); }
    const TPropInfo* FindOwnProperty(const QString& aPropName) const;

    // The metadata declarations of one constructor of class cls, for constructors whose
    // declarations depend on nothing but the translation of their texts (no constructor
    // argument, no program-wide setting): the first object runs declare and the lists it
    // leaves are kept; a later object of the class that starts from the same lists adopts the
    // kept ones instead (shared until either object changes them). declare only declares
    // metadata (Add..., Hidden, Disable, PropOrder...): field defaults are set outside it.
    void DeclareClassMetadata(const QMetaObject& cls, const std::function<void()>& declare);
    // Takes the other object's names, disabled, hidden, hidden-value, permanently disabled and
    // sorted lists (the second half of Clone).
    void CopyVisibilityLists(const TPropBase& other);
    // CopyVisibilityLists and the two display lists taken from the other object at once, by
    // sharing its lists, when every other list of this object is already the other's; false
    // (nothing taken) when one is not.
    bool ShareDisplayAndVisibilityLists(const TPropBase& other);

    QStringList fPropNames;
    // The metadata lists, shared between the objects of a class that declare the same (see
    // DeclareClassMetadata) until one of them changes its own: Meta() reads them, EditMeta()
    // gives this object's own copy to change.
    const TMetaLists& Meta() const { return *fMeta; }
    TMetaLists& EditMeta() { return *fMeta; }
    bool fShowHint = true;
    bool fEnableUpdate = true;
    bool fSetting = false;
    bool fGetting = false;
    bool fConstructed = false;
    // The help folder and prefix: a few texts, each given to every object of a class, so each
    // object refers to the one copy kept of its text (null: empty).
    const QString* fHelpFolder = nullptr;
    const QString* fHelpPrefix = nullptr;
    static const QString* SharedHelpText(const QString& text);
    static const QString& HelpText(const QString* shared);

    // For a class that takes stored values into its own fields, as TakePulledText would through
    // the setter: whether a take may be done now, and the note that a property was taken.
    bool MayTake() const { return !fSetting; }
    void NoteTaken(const TPropKey& key)
    {
        if (fPullsFromDocuments)
            NotePulled(key.Id());
    }
    // The bits of the pulled properties, for descendants that pull other values the same way.
    bool Pulled(int id) const;
    void NotePulled(int id);
    void ForgetPulled(int id);

private:
    QSharedDataPointer<TMetaLists> fMeta;
    struct TMetaState;
    bool StoreSet(const QString& propName, int id);
    // Pulls the property's stored text and applies it; false when nothing was pulled or the
    // text was refused (an empty text is pulled and changes nothing).
    bool PullAndApply(const QString& propName);
    bool ApplyPulled(const QString& propName, const QString& text, const TPropInfo* info = nullptr);

    bool fPullsFromDocuments = false;
    quint64 fPulledAt = 0;             // the document generation the bits below hold for
    // One bit per property key pulled since; the keys of most classes fit in place.
    QVarLengthArray<quint64, 4> fPulled;
    // What the store refused, made on the first refusal: most objects never see one.
    struct TStoreRefusals;
    std::unique_ptr<TStoreRefusals> fRefusals;
    void StoreRefused(const QString& propName, const QString& reason, bool writing);
};

// Creates a configuration object and completes it once its most derived class is complete.
template <typename T, typename... Args>
T* CreateProp(QObject* owner, Args&&... args)
{
    T* object = new T(owner, std::forward<Args>(args)...);
    object->AfterConstruction();
    return object;
}

constexpr int NoMinLength = -2147483647;

// The help topic file of a property: "its:", the embedded-topics location, the topic folder
// (declared as "ADX\\" in the help, a "/" folder on disk), the class's prefix and the topic.
QString HelpTopicFile(const QString& folder, const QString& prefix, const QString& topic);
// "COMMON" for the names listed as common topics, else the class's own folder.
QString HelpTopicFolder(const TNameList& commonTopics, const QString& helpFolder, const QString& name);

} // namespace zel
