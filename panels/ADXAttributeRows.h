#pragma once
// The name tables of the addressable panel's store handlers: each row maps one property name
// (matched without regard to case) to one attribute of one element type, with the conversion
// between the object's text and the stored text. Used by the handlers only.

#include "core/NameMap.h"
#include "core/StringCipher.h"
#include "panels/ADXBindingRoutines.h"
#include "schemas/XmlError.h"

#include <QString>
#include <map>
#include <span>
#include <utility>

namespace zel::adxrows {

enum class TConv {
    None,       // stored as it is
    Prefix,     // enumeration value name stored without its prefix
    Cipher,     // stored enciphered
    Octet,      // one octet of a dotted address
    Selection,  // eight selection bits: a list "1,3,8" in the object, its decimal byte stored
    Constant,   // reads a fixed text; writes are accepted and not stored
};

template <class E> struct TRow {
    const char* prop;
    QString (E::*get)() const = nullptr;
    void (E::*set)(const QString&) = nullptr;
    TConv conv = TConv::None;
    const char* arg = nullptr;   // the prefix, or the constant text
    int octet = 0;
};

// The row of the property (name compared without regard to case). Each table keeps the
// spellings asked for with their rows, so a name is searched for once.
template <class E> const TRow<E>* Find(std::span<const TRow<E>> rows, const QString& name)
{
    static std::map<std::pair<const TRow<E>*, std::size_t>, TNameMap<int>> indexes;
    TNameMap<int>& bySpelling = indexes[{rows.data(), rows.size()}];
    auto it = bySpelling.find(name);
    if (it == bySpelling.end()) {
        int found = -1;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (name.compare(QLatin1String(rows[i].prop), Qt::CaseInsensitive) == 0) {
                found = int(i);
                break;
            }
        it = bySpelling.emplace(name, found).first;
    }
    return it->second < 0 ? nullptr : &rows[std::size_t(it->second)];
}

// A stored selection byte; a text that is no number from 0 to 255 is a conversion error.
inline quint8 SelectionByte(const QString& stored)
{
    bool ok = false;
    const int value = stored.toInt(&ok);
    if (!ok || value < 0 || value > 255)
        throw EXmlConversionError("String", "Integer");
    return quint8(value);
}

template <class E> QString Read(const E& element, const TRow<E>& row)
{
    if (row.conv == TConv::Constant)
        return QString::fromLatin1(row.arg);
    const QString stored = (element.*row.get)();
    switch (row.conv) {
    case TConv::Prefix: return AddEnumPrefix(stored, row.arg);
    case TConv::Cipher: return DecryptText(stored);
    case TConv::Octet: return IPOctet(stored, row.octet);
    case TConv::Selection: return BitsToNumberList(SelectionByte(stored));
    default: return stored;
    }
}

// True when the row's stored text deciphers to the value; false when it does not or cannot be read.
template <class E> bool StoredSecretIs(const E& element, const TRow<E>& row, const QString& value)
{
    try {
        return DecryptText((element.*row.get)()) == value;
    } catch (const EXmlError&) {
        return false;
    }
}

template <class E> void Write(E& element, const TRow<E>& row, const QString& value)
{
    switch (row.conv) {
    case TConv::Constant: return;
    case TConv::Prefix: (element.*row.set)(StripEnumPrefix(value, row.arg)); return;
    case TConv::Cipher:
        // The same secret again keeps its stored form: enciphering it anew (under a fresh IV)
        // would change the document, and everything pulled from it, for nothing.
        if (!value.isEmpty() && StoredSecretIs(element, row, value))
            return;
        (element.*row.set)(EncryptText(value));
        return;
    case TConv::Octet: (element.*row.set)(ReplaceIPOctet((element.*row.get)(), row.octet, value)); return;
    case TConv::Selection: (element.*row.set)(QString::number(NumberListToBits(value))); return;
    case TConv::None: (element.*row.set)(value); return;
    }
}

// True when the name is mapped (and the value stored, unless the row is a constant).
template <class E> bool Set(E element, std::span<const TRow<E>> rows, const QString& name, const QString& value)
{
    const TRow<E>* row = Find(rows, name);
    if (!row)
        return false;
    Write(element, *row, value);
    return true;
}

// Empty text for a name that is not mapped.
template <class E> QString Get(const E& element, std::span<const TRow<E>> rows, const QString& name)
{
    const TRow<E>* row = Find(rows, name);
    return row ? Read(element, *row) : QString();
}

} // namespace zel::adxrows

// A row whose attribute is read and written through the element's accessors.
#define ZEL_ROW(E, Prop, Attr, ...) ::zel::adxrows::TRow<E>{Prop, &E::Get_##Attr, &E::Set_##Attr __VA_OPT__(,) __VA_ARGS__}
#define ZEL_CONST_ROW(E, Prop, Text)                                                               \
    ::zel::adxrows::TRow<E>{Prop, nullptr, nullptr, ::zel::adxrows::TConv::Constant, Text}
