#include "core/Latin1Text.h"

#include "core/ADXPropDecl.h"

#include <QStringList>

namespace zel {

QString CharactersBeyondLatin1(const QString& text)
{
    QString found;
    // By code point, so a character beyond the basic plane is named whole, not as two halves.
    for (const char32_t code : text.toUcs4()) {
        if (code <= 0xFF)
            continue;
        const QString character = QString::fromUcs4(&code, 1);
        if (!found.contains(character))
            found += character;
    }
    return found;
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
    for (const char32_t code : characters.toUcs4()) {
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
    return parts.join(QStringLiteral(", "));
}

QString RefusedCharactersMessage(const QString& refused)
{
    return Tr("The project's files cannot hold these characters; they were not taken: %1").arg(ShownCharacters(refused, false));
}

} // namespace zel
