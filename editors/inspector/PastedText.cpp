/*
 * Prepares pasted text for an editor and words the refusal. PastedValue and PastedSecret strip
 * what copying tends to add around a value, and CheckText sorts the characters into those taken,
 * those refused and those that cannot be stored. PastedValueRefusal turns the refused ones into a
 * message.
 */
#include "editors/inspector/PastedText.h"

#include "core/ADXPropDecl.h"
#include "core/Latin1Text.h"

#include <vector>

namespace zel {

QString PastedValue(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto around = [](QChar ch) { return ch == QLatin1Char(' ') || ch == QLatin1Char('\t'); };
    const auto lineEnd = [](QChar ch) { return ch == QLatin1Char('\n') || ch == QLatin1Char('\r'); };
    // Line ends and blanks go from the end in any mix, but only blanks and tabs from the front:
    // "\tAB 12 \r\n" gives "AB 12". The inner blank stays.
    while (end > begin && (lineEnd(text[end - 1]) || around(text[end - 1])))
        --end;
    while (begin < end && around(text[begin]))
        ++begin;
    return text.mid(begin, end - begin);
}

// Blanks are kept, as they may belong to the secret; only line ends at the end go.
QString PastedSecret(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == QLatin1Char('\n') || text[end - 1] == QLatin1Char('\r')))
        --end;
    return text.left(end);
}

TTextCheck CheckText(const QString& text, const TCharacterRule& rule, int room)
{
    TTextCheck check;
    check.taken.reserve(text.size());
    // Each character refused is noted once, looked up by its code at once: a text of many different
    // characters costs no more than one of a few.
    std::vector<bool> noted;
    const auto note = [&noted](QString& into, char32_t code) {
        // The table has one entry for each Unicode code point and is made at the first character
        // noted, so a text without any costs nothing.
        if (noted.empty())
            noted.resize(0x110000);
        if (noted[code])
            return;
        noted[code] = true;
        into += QString::fromUcs4(&code, 1);
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text[i];
        // A character beyond the basic plane is one character, two halves in the text.
        if (unit.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            note(check.unstorable, QChar::surrogateToUcs4(unit, text[i + 1]));
            // Steps over the second half, which would otherwise be noted as a character of its
            // own.
            ++i;
            continue;
        }
        if (unit.unicode() > 0xFF) {
            note(check.unstorable, unit.unicode());
            continue;
        }
        if (IsInvisibleCharacter(unit.unicode())) {
            note(check.refused, unit.unicode());
            continue;
        }
        // The rule works on a copy, so a refusal notes the character as pasted. Without a rule
        // everything that got this far is taken; a swallowed character is dropped without a note.
        QChar ch = unit;
        switch (rule ? rule(ch) : TKeyAction::Accept) {
        case TKeyAction::Accept: check.taken += ch; break;
        case TKeyAction::Refuse: note(check.refused, unit.unicode()); break;
        case TKeyAction::Swallow: break;
        }
    }
    // Room is measured on what was taken, and a negative room means no limit. Too long a text is
    // emptied, not cut: "123456" with room 5 leaves nothing.
    if (room >= 0 && check.taken.size() > room) {
        check.tooLong = true;
        check.taken.clear();
    }
    return check;
}

QString PastedValueRefusal(const QString& takesOnly, const QString& refused)
{
    const QString names = ShownCharacters(refused, true);
    if (takesOnly.isEmpty())
        return Tr("The value pasted was not taken; these characters cannot be typed here: %1").arg(names);
    return Tr("The value pasted was not taken; only %1 can be typed here, not: %2").arg(takesOnly, names);
}

} // namespace zel
