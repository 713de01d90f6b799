#include "core/Latin1Text.h"

#include "core/ADXPropDecl.h"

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

QString RefusedCharactersMessage(const QString& refused)
{
    return Tr("The project's files cannot hold these characters; they were not taken: %1").arg(refused);
}

} // namespace zel
