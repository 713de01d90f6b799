#include "editors/inspector/PastedText.h"

#include "core/Latin1Text.h"

namespace zel {

QString PastedValue(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto around = [](QChar ch) { return ch == QLatin1Char(' ') || ch == QLatin1Char('\t'); };
    const auto lineEnd = [](QChar ch) { return ch == QLatin1Char('\n') || ch == QLatin1Char('\r'); };
    while (end > begin && (lineEnd(text[end - 1]) || around(text[end - 1])))
        --end;
    while (begin < end && around(text[begin]))
        ++begin;
    return text.mid(begin, end - begin);
}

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
    const auto note = [](QString& into, const QString& character) {
        if (!into.contains(character))
            into += character;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text[i];
        // A character beyond the basic plane is one character, two halves in the text.
        if (unit.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            note(check.unstorable, text.mid(i, 2));
            ++i;
            continue;
        }
        if (unit.unicode() > 0xFF) {
            note(check.unstorable, QString(unit));
            continue;
        }
        if (IsInvisibleCharacter(unit.unicode())) {
            note(check.refused, QString(unit));
            continue;
        }
        QChar ch = unit;
        switch (rule ? rule(ch) : TKeyAction::Accept) {
        case TKeyAction::Accept: check.taken += ch; break;
        case TKeyAction::Refuse: note(check.refused, QString(unit)); break;
        case TKeyAction::Swallow: break;
        }
    }
    if (room >= 0 && check.taken.size() > room) {
        check.tooLong = true;
        check.taken.clear();
    }
    return check;
}

} // namespace zel
