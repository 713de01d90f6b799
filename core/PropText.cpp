#include "core/PropText.h"

#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/NameMap.h"

#include <QHash>
#include <QObject>
#include <memory>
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

const ClassTable& TableOf(const QMetaObject* meta)
{
    static QHash<const QMetaObject*, std::shared_ptr<ClassTable>> tables;
    auto it = tables.constFind(meta);
    if (it != tables.constEnd())
        return **it;
    auto table = std::make_shared<ClassTable>();
    const int first = QObject::staticMetaObject.propertyCount();
    for (int i = first; i < meta->propertyCount(); ++i) {
        TPropInfo info;
        info.property = meta->property(i);
        info.kind = KindOf(info.property);
        if (info.kind == TPropKind::Enumeration)
            info.enumeration = EnumOf(info.property);
        info.name = QString::fromLatin1(info.property.name());
        table->byName.emplace(info.name, static_cast<int>(table->props.size()));
        table->byLowerName.emplace(info.name.toLower(), static_cast<int>(table->props.size()));
        table->props.push_back(info);
    }
    tables.insert(meta, table);
    return *table;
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

} // namespace

const std::vector<TPropInfo>& PublishedProperties(const QMetaObject* meta)
{
    return TableOf(meta).props;
}

const TPropInfo* FindProperty(const QMetaObject* meta, const QString& name)
{
    // The getters and setters ask with the same name texts again and again: the last property
    // found for a class and a name text is kept by where the text lies, and taken when the name
    // is still the same.
    struct TRecent {
        const QMetaObject* meta = nullptr;
        const QChar* text = nullptr;
        const TPropInfo* info = nullptr;
    };
    static TRecent recent[1024];
    const quintptr key = (quintptr(meta) >> 4) * 0x9E3779B1u ^ (quintptr(name.constData()) >> 1);
    TRecent& slot = recent[(key ^ (key >> 10)) & 1023];
    if (slot.meta == meta && slot.text == name.constData() && slot.info->name == name)
        return slot.info;
    const TPropInfo* found = FindPropertyIn(TableOf(meta), name);
    if (found && found->name == name)
        slot = {meta, name.constData(), found};
    return found;
}

QString GetPropText(QObject* object, const QString& name)
{
    const TPropInfo& info = Require(object, name);
    const QVariant value = info.property.read(object);
    switch (info.kind) {
    case TPropKind::Enumeration: return EnumNameOf(info.enumeration, value.toInt());
    case TPropKind::Integer: return QString::number(value.toInt());
    case TPropKind::Int64: return QString::number(value.toLongLong());
    case TPropKind::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TPropKind::Text: return value.toString();
    case TPropKind::Other: break;
    }
    throw EPropertyError("Property " + name.toStdString() + " has no text form");
}

void SetPropText(QObject* object, const QString& name, const QString& text)
{
    const TPropInfo& info = Require(object, name);
    QVariant value;
    bool ok = true;
    switch (info.kind) {
    case TPropKind::Enumeration: {
        const auto v = EnumValueOf(info.enumeration, text);
        if (!v)
            throw EPropertyError(
                LocalizeText(QStringLiteral("Invalid value '%1' for property %2")).arg(text, info.name).toStdString());
        const int ordinal = *v;
        value = QVariant(info.property.metaType(), &ordinal);
        break;
    }
    case TPropKind::Integer: value = text.trimmed().toInt(&ok, 10); break;
    case TPropKind::Int64: value = text.trimmed().toLongLong(&ok, 10); break;
    case TPropKind::Boolean:
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            value = true;
        else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            value = false;
        else
            ok = false;
        break;
    case TPropKind::Text: value = text; break;
    case TPropKind::Other: ok = false; break;
    }
    if (!ok)
        throw EPropertyError(LocalizeText(QStringLiteral("'%1' is not a valid value for property %2"))
                                 .arg(text, info.name)
                                 .toStdString());
    info.property.write(object, value);
}

} // namespace zel
