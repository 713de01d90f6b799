#include "core/PropText.h"

#include "core/CommonRoutines.h"
#include "core/EnumNameTable.h"
#include "core/NameMap.h"

#include <QHash>
#include <QObject>
#include <memory>
#include <utility>
#include <vector>

namespace zel {

namespace {

struct ClassTable {
    std::vector<TPropInfo> props;
    TNameMap<int> byName;
    TNameMap<int> byLowerName;
};

TPropKind KindOf(const QMetaProperty& p)
{
    const QMetaType type = p.metaType();
    if (type.flags() & QMetaType::IsEnumeration)
        return TPropKind::Enumeration;
    switch (type.id()) {
    case QMetaType::Int: return TPropKind::Integer;
    case QMetaType::LongLong: return TPropKind::Int64;
    case QMetaType::Bool: return TPropKind::Boolean;
    case QMetaType::QString: return TPropKind::Text;
    default: return TPropKind::Other;
    }
}

QMetaEnum EnumOf(const QMetaProperty& p)
{
    if (p.isEnumType() && p.enumerator().isValid())
        return p.enumerator();
    const QMetaObject* scope = p.metaType().metaObject();
    if (!scope)
        return {};
    QByteArray name = p.metaType().name();
    const int colon = name.lastIndexOf(':');
    if (colon >= 0)
        name = name.mid(colon + 1);
    const int index = scope->indexOfEnumerator(name.constData());
    return index >= 0 ? scope->enumerator(index) : QMetaEnum();
}

// The value's size and sign of an enumeration property, and its names.
void DescribeEnumeration(TPropInfo& info)
{
    info.enumeration = EnumOf(info.property);
    info.names = TEnumNames::Of(info.enumeration);
    const QMetaType type = info.property.metaType();
    info.valueSize = int(type.sizeOf());
    info.unsignedValue = (type.flags() & QMetaType::IsUnsignedEnumeration) != 0;
}

const ClassTable& TableOf(const QMetaObject* meta)
{
    // Kept to the end of the program, for any reader late in its shutdown.
    static auto& tables = *new QHash<const QMetaObject*, std::shared_ptr<ClassTable>>;
    static const QMetaObject* lastMeta = nullptr;
    static const ClassTable* last = nullptr;
    if (meta == lastMeta)
        return *last;
    auto it = tables.constFind(meta);
    if (it == tables.constEnd()) {
        auto table = std::make_shared<ClassTable>();
        const int first = QObject::staticMetaObject.propertyCount();
        for (int i = first; i < meta->propertyCount(); ++i) {
            TPropInfo info;
            info.property = meta->property(i);
            info.kind = KindOf(info.property);
            if (info.kind == TPropKind::Enumeration)
                DescribeEnumeration(info);
            info.name = QString::fromLatin1(info.property.name());
            info.index = info.property.relativePropertyIndex();
            info.writable = info.property.isWritable();
            table->byName.emplace(info.name, static_cast<int>(table->props.size()));
            table->byLowerName.emplace(info.name.toLower(), static_cast<int>(table->props.size()));
            table->props.push_back(info);
        }
        it = tables.insert(meta, table);
    }
    lastMeta = meta;
    last = it->get();
    return *last;
}

const TPropInfo* FindPropertyIn(const ClassTable& table, const QString& name)
{
    auto exact = table.byName.find(name);   // the usual spelling first
    if (exact != table.byName.end())
        return &table.props[static_cast<size_t>(exact->second)];
    auto it = table.byLowerName.find(name.toLower());
    return it == table.byLowerName.end() ? nullptr : &table.props[static_cast<size_t>(it->second)];
}

const TPropInfo& Require(QObject* object, const QString& name)
{
    if (!object)
        throw EPropertyError("No object to access property " + name.toStdString());
    const TPropInfo* info = FindProperty(object->metaObject(), name);
    if (!info)
        throw EPropertyError("Unknown property: " + name.toStdString());
    return *info;
}

// The getter or setter called through the static meta call of the class that declares the
// property, with value pointing at a value of the property's own type: no variant is built
// around it. The classes here answer in that value alone (none overrides its meta call or
// answers in a variant), so the further arguments stay empty.
void CallAccessor(QObject* object, const TPropInfo& info, QMetaObject::Call call, void* value)
{
    void* argv[] = {value, nullptr, nullptr, nullptr};
    if (const auto metacall = info.property.enclosingMetaObject()->d.static_metacall)
        metacall(object, call, info.index, argv);
    else
        QMetaObject::metacall(object, call, info.property.propertyIndex(), argv);
}

template <class T> T ReadValue(QObject* object, const TPropInfo& info)
{
    T value{};
    CallAccessor(object, info, QMetaObject::ReadProperty, &value);
    return value;
}

// The value of an enumeration property as an ordinal, read and written in the width and sign of
// its type.
template <class T> int ReadAs(QObject* object, const TPropInfo& info)
{
    return int(ReadValue<T>(object, info));
}

int ReadOrdinal(QObject* object, const TPropInfo& info)
{
    switch (info.valueSize) {
    case 1: return info.unsignedValue ? ReadAs<quint8>(object, info) : ReadAs<qint8>(object, info);
    case 2: return info.unsignedValue ? ReadAs<quint16>(object, info) : ReadAs<qint16>(object, info);
    case 8: return ReadAs<qint64>(object, info);
    default: return ReadAs<int>(object, info);
    }
}

template <class T> void WriteAs(QObject* object, const TPropInfo& info, T value)
{
    CallAccessor(object, info, QMetaObject::WriteProperty, &value);
}

void WriteOrdinal(QObject* object, const TPropInfo& info, int ordinal)
{
    switch (info.valueSize) {
    case 1: return WriteAs(object, info, quint8(ordinal));
    case 2: return WriteAs(object, info, quint16(ordinal));
    case 8: return WriteAs(object, info, info.unsignedValue ? qint64(uint(ordinal)) : qint64(ordinal));
    default: return WriteAs(object, info, ordinal);
    }
}

// The decimal text of an integer. Most stored integers are small (addresses, counts, codes):
// their texts are made once and shared.
QString NumberText(qlonglong value)
{
    constexpr int kShared = 1024;
    static const std::vector<QString> shared = [] {
        std::vector<QString> texts;
        texts.reserve(kShared);
        for (int n = 0; n < kShared; ++n)
            texts.push_back(QString::number(n));
        return texts;
    }();
    return value >= 0 && value < kShared ? shared[std::size_t(value)] : QString::number(value);
}

[[noreturn]] void RefuseText(const TPropInfo& info, const QString& text)
{
    throw EPropertyError(LocalizeText(QStringLiteral("'%1' is not a valid value for property %2"))
                             .arg(text, info.name)
                             .toStdString());
}

// The value converted from text given to the setter; a text that did not convert is refused.
// A property without a setter takes a valid text without effect.
template <class T> void WriteConverted(QObject* object, const TPropInfo& info, const QString& text, T value, bool ok)
{
    if (!ok)
        RefuseText(info, text);
    if (info.writable)
        WriteAs(object, info, std::move(value));
}

} // namespace

const std::vector<TPropInfo>& PublishedProperties(const QMetaObject* meta)
{
    return TableOf(meta).props;
}

const TPropInfo* FindProperty(const QMetaObject* meta, const QString& name)
{
    // The getters and setters ask with the same name texts again and again: the property found
    // for a class and a name text is kept by where the text lies, with the name it had, and taken
    // when a name at that place is still the same.
    struct TRecent {
        const QMetaObject* meta = nullptr;
        const QChar* text = nullptr;
        QString name;   // its own copy: the text asked with may change or be freed
        const TPropInfo* info = nullptr;
    };
    // Two places for each key, the last found first: the names of one class and another that
    // fall on one place do not push each other out on every read.
    constexpr int kSetBits = 11;   // room for the names of every class of a large panel
    static TRecent* const recent = new TRecent[2 << kSetBits];   // kept to the end, as the tables
    const quint64 key = quint64(quintptr(meta)) * 0x9E3779B97F4A7C15ull ^ quint64(quintptr(name.constData()));
    TRecent* const set = recent + 2 * ((key * 0xD6E8FEB86659FD93ull) >> (64 - kSetBits));
    const auto holds = [&](const TRecent& slot) {
        // A name sharing the kept copy's text is that text; another one at that place is compared.
        return slot.meta == meta && slot.text == name.constData()
            && (slot.name.constData() == name.constData() ? slot.name.size() == name.size() : slot.name == name);
    };
    if (holds(set[0]))
        return set[0].info;
    if (holds(set[1])) {
        std::swap(set[0], set[1]);
        return set[0].info;
    }
    const TPropInfo* found = FindPropertyIn(TableOf(meta), name);
    if (found) {
        set[1] = std::move(set[0]);
        TRecent& slot = set[0];
        slot.meta = meta;
        slot.text = name.constData();
        slot.name = found->name == name ? found->name : QString(name.constData(), name.size());
        slot.info = found;
    }
    return found;
}

QString GetPropText(QObject* object, const QString& name)
{
    const TPropInfo& info = Require(object, name);
    switch (info.kind) {
    case TPropKind::Enumeration: {
        const int ordinal = ReadOrdinal(object, info);
        return info.names ? info.names->NameOf(ordinal) : QString();
    }
    case TPropKind::Integer: return NumberText(ReadValue<int>(object, info));
    case TPropKind::Int64: return NumberText(ReadValue<qlonglong>(object, info));
    case TPropKind::Boolean: return ReadValue<bool>(object, info) ? QStringLiteral("True") : QStringLiteral("False");
    case TPropKind::Text: return ReadValue<QString>(object, info);
    case TPropKind::Other: info.property.read(object); break;
    }
    throw EPropertyError("Property " + name.toStdString() + " has no text form");
}

void SetPropText(QObject* object, const QString& name, const QString& text)
{
    SetPropText(object, Require(object, name), text);
}

void SetPropText(QObject* object, const TPropInfo& info, const QString& text)
{
    bool ok = true;
    switch (info.kind) {
    case TPropKind::Enumeration: {
        const auto v = info.names ? info.names->ValueOf(text) : std::nullopt;
        if (!v)
            throw EPropertyError(
                LocalizeText(QStringLiteral("Invalid value '%1' for property %2")).arg(text, info.name).toStdString());
        if (info.writable)
            WriteOrdinal(object, info, *v);
        return;
    }
    case TPropKind::Integer: {
        const int value = QStringView(text).trimmed().toInt(&ok, 10);
        return WriteConverted(object, info, text, value, ok);
    }
    case TPropKind::Int64: {
        const qlonglong value = QStringView(text).trimmed().toLongLong(&ok, 10);
        return WriteConverted(object, info, text, value, ok);
    }
    case TPropKind::Boolean: {
        const bool value = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        ok = value || text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
        return WriteConverted(object, info, text, value, ok);
    }
    case TPropKind::Text:   // a copy: the setter may change what text refers to
        return WriteConverted(object, info, text, text, ok);
    case TPropKind::Other: break;
    }
    RefuseText(info, text);
}

} // namespace zel
