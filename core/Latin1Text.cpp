#include "core/Latin1Text.h"

#include "core/ADXPropDecl.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace zel {

namespace {

// The most characters a message names; the others are counted.
constexpr qsizetype kNamedCharacters = 8;

// Appends the characters of text that pass `wanted` and are not marked in `seen` yet, each once,
// marking them; `seen` is indexed by code point.
template <typename Wanted>
void AddDistinct(QString& into, std::vector<bool>& seen, const QString& text, Wanted wanted)
{
    // By code point, so a character beyond the basic plane is one character, not two halves.
    for (const char32_t code : text.toUcs4()) {
        if (!wanted(code))
            continue;
        if (seen.empty())
            seen.resize(0x110000);
        if (code >= seen.size() || seen[code])
            continue;
        seen[code] = true;
        into += QString::fromUcs4(&code, 1);
    }
}

} // namespace

QString CharactersBeyondLatin1(const QString& text)
{
    QString found;
    std::vector<bool> seen;
    AddDistinct(found, seen, text, [](char32_t code) { return code > 0xFF; });
    return found;
}

void AddNewCharacters(QString& into, const QString& characters)
{
    if (characters.isEmpty())
        return;
    std::vector<bool> seen(0x110000);
    for (const char32_t code : into.toUcs4())
        if (code < seen.size())
            seen[code] = true;
    AddDistinct(into, seen, characters, [](char32_t) { return true; });
}

QString StorablePart(const QString& text)
{
    QList<char32_t> kept;
    for (const char32_t code : text.toUcs4())
        if (code <= 0xFF)
            kept << code;
    return QString::fromUcs4(kept.constData(), kept.size());
}

bool IsInvisibleCharacter(char32_t code)
{
    if (code == U' ')
        return false;
    return !QChar::isPrint(code) || QChar::isSpace(code);
}

QString ShownCharacters(const QString& characters, bool quoted)
{
    // Visible characters side by side stay together unless each is quoted; each invisible one is
    // a part of its own.
    QStringList parts;
    bool joinNext = false;
    const QList<uint> codes = characters.toUcs4();
    const qsizetype named = std::min(codes.size(), kNamedCharacters);
    for (const char32_t code : codes.first(named)) {
        if (IsInvisibleCharacter(code)) {
            parts << QStringLiteral("U+") + QString::number(uint(code), 16).toUpper().rightJustified(4, QLatin1Char('0'));
            joinNext = false;
            continue;
        }
        const QString character = QString::fromUcs4(&code, 1);
        if (quoted)
            parts << QLatin1Char('"') + character + QLatin1Char('"');
        else if (joinNext)
            parts.last() += character;
        else
            parts << character;
        joinNext = !quoted;
    }
    const QString shown = parts.join(QStringLiteral(", "));
    if (named == codes.size())
        return shown;
    return Tr("%1 and %2 more").arg(shown, QString::number(codes.size() - named));
}

QString RefusedCharactersMessage(const QString& refused)
{
    return Tr("The project's files cannot hold these characters; they were not taken: %1").arg(ShownCharacters(refused, false));
}

} // namespace zel
