#pragma once
// Value names of any registered enumeration, and the value of a name matched without
// regard to letter case (the stored form of every enumeration property).

#include <QMetaEnum>
#include <QString>
#include <QStringList>
#include <optional>

namespace zel {

// Ordinal of the value whose name equals text ignoring case; nothing for any other text.
std::optional<int> EnumValueOf(const QMetaEnum& meta, const QString& text);
// Name of the value with the given ordinal; empty text when there is none.
QString EnumNameOf(const QMetaEnum& meta, int value);
// Every value name in ordinal order.
QStringList EnumNames(const QMetaEnum& meta);

// The enumeration's meta data, found once (a look-up by name among its scope's enumerations).
template <typename E> QMetaEnum MetaEnumOf()
{
    static const QMetaEnum meta = QMetaEnum::fromType<E>();
    return meta;
}
template <typename E> QString EnumToStr(E value) { return EnumNameOf(MetaEnumOf<E>(), static_cast<int>(value)); }
template <typename E> std::optional<E> StrToEnum(const QString& text)
{
    if (auto v = EnumValueOf(MetaEnumOf<E>(), text))
        return static_cast<E>(*v);
    return std::nullopt;
}
template <typename E> int EnumCount() { return MetaEnumOf<E>().keyCount(); }

} // namespace zel
