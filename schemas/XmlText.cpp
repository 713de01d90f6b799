#include "schemas/XmlText.h"

#include <cstdint>
#include <cstring>

namespace zel::xmltext {

namespace {

// The length of the run of bytes below 0x80 at the start of s, looked at a word at a time.
std::size_t AsciiRun(const unsigned char* s, std::size_t n)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s + i, 8);
        if (word & kHighBits)
            break;
    }
    while (i < n && s[i] < 0x80)
        ++i;
    return i;
}

bool IsAscii(const char* s, std::size_t n)
{
    return AsciiRun(reinterpret_cast<const unsigned char*>(s), n) == n;
}

} // namespace

QString TreeToNarrow(const char* utf8)
{
    const std::size_t n = std::strlen(utf8);
    if (IsAscii(utf8, n))
        return QString::fromLatin1(utf8, qsizetype(n));
    QString text = QString::fromUtf8(utf8, qsizetype(n));
    for (QChar& c : text)
        if (c.unicode() > 0xFF)
            c = QLatin1Char('?');
    return text;
}

QString TreeToWide(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QByteArray NarrowToTree(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.append(char(u));
        } else if (u <= 0xFF) {
            out.append(char(0xC0 | (u >> 6)));
            out.append(char(0x80 | (u & 0x3F)));
        } else {
            out.append('?');
        }
    }
    return out;
}

QByteArray WideToTree(const QString& text)
{
    return text.toUtf8();
}

QByteArray Utf8ToSingleByte(const char* data, std::size_t size, char32_t maxCode)
{
    // One output byte per input byte at most, except for the character references.
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    char* o = out.data();
    qsizetype used = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    std::size_t i = 0;
    while (i < size) {
        // Plain ASCII, nearly all of a file, is copied a run at a time.
        const std::size_t run = AsciiRun(s + i, size - i);
        if (run > 0) {
            std::memcpy(o + used, s + i, run);
            used += qsizetype(run);
            i += run;
            if (i == size)
                break;
        }
        const unsigned char b = s[i];
        int extra = 0;
        char32_t code = 0;
        if ((b & 0xE0) == 0xC0) { extra = 1; code = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { extra = 2; code = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { extra = 3; code = b & 0x07; }
        bool valid = extra > 0;
        for (int k = 1; valid && k <= extra; ++k) {
            if (i + k >= size || (s[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (s[i + k] & 0x3F);
        }
        if (!valid) {
            // Not UTF-8 (the tree passes a malformed byte of a UTF-8 file through as it was).
            o[used++] = char(b);
            ++i;
            continue;
        }
        if (code <= maxCode) {
            o[used++] = char(code);
        } else {
            const QByteArray ref = "&#" + QByteArray::number(quint32(code)) + ';';
            out.resize(out.size() + ref.size());   // a reference is longer than its UTF-8 form
            o = out.data();
            std::memcpy(o + used, ref.constData(), size_t(ref.size()));
            used += ref.size();
        }
        i += std::size_t(extra) + 1;
    }
    out.truncate(used);
    return out;
}

namespace {

bool IsXmlCharacter(char32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
           || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The length of the numeric character reference at text[at] ("&#20;", "&#x1F;") and its
// character; 0 when none stands there.
qsizetype ReferenceAt(const QByteArray& text, qsizetype at, char32_t* code)
{
    qsizetype i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex)
        ++i;
    const qsizetype digits = i;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            digit = (c | 0x20) - 'a' + 10;
        else
            break;
        value = qMin<quint64>(value * (hex ? 16 : 10) + quint64(digit), 0x110000);   // past every character
    }
    if (i == digits || i >= text.size() || text[i] != ';')
        return 0;
    *code = char32_t(value);
    return i + 1 - at;
}

// The position of the next "&#" at or after from; -1 when there is none. A run of text without
// "&" (nearly all of a file) is passed over a machine word at a time.
qsizetype NextReference(const QByteArray& text, qsizetype from)
{
    const char* data = text.constData();
    const qsizetype size = text.size();
    while (from < size) {
        const void* amp = std::memchr(data + from, '&', size_t(size - from));
        if (!amp)
            return -1;
        const qsizetype at = static_cast<const char*>(amp) - data;
        if (at + 1 < size && data[at + 1] == '#')
            return at;
        from = at + 1;
    }
    return -1;
}

} // namespace

QByteArray WithoutForbiddenReferences(const QByteArray& text)
{
    qsizetype at = NextReference(text, 0);
    if (at < 0)
        return text;
    QByteArray out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (; at >= 0; at = NextReference(text, at + 1)) {
        char32_t code = 0;
        const qsizetype length = ReferenceAt(text, at, &code);
        if (length == 0 || IsXmlCharacter(code))
            continue;
        out.append(text.constData() + copied, at - copied);
        out.append(' ');
        copied = at + length;
    }
    out.append(text.constData() + copied, text.size() - copied);
    return out;
}

} // namespace zel::xmltext
