/*
 * Trims pasted text, words the refusal of characters and finds the Paste entry in a menu. The
 * refusal message is built in layers: each distinct character is judged visible or not, turned
 * into a quoted sign or a code, joined into a list and put into one of four translated sentences.
 * The functions share no state; the menu search relies on Qt's own key bindings and translation.
 */
#include "editors/widgets/PastedText.h"

#include "core/ADXPropDecl.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QStringList>

namespace zel {

QString PastedValue(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto around = [](QChar ch) { return ch == u' ' || ch == u'\t'; };
    const auto lineEnd = [](QChar ch) { return ch == u'\n' || ch == u'\r'; };
    // Blanks and line ends are dropped here in any mix, so "12" followed by a blank and a line end
    // becomes "12"; a line end before the text stays, since the next loop skips only blanks and
    // tabs.
    while (end > begin && (lineEnd(text[end - 1]) || around(text[end - 1])))
        --end;
    while (begin < end && around(text[begin]))
        ++begin;
    return text.mid(begin, end - begin);
}

bool ShowsAsItself(char32_t code)
{
    if (code == U' ')
        return true;
    // Blanks other than the plain one (a no-break space) look like it: named by their code too.
    const QChar::Category category = QChar::category(code);
    if (category == QChar::Separator_Space || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
        return false;
    return QChar::isPrint(code);
}

QString CharacterName(char32_t code)
{
    if (ShowsAsItself(code))
        return QLatin1Char('"') + QString::fromUcs4(&code, 1) + QLatin1Char('"');
    // At least four digits, padded with zeros: 27 gives U+001B, while a code above FFFF keeps its
    // five or six.
    return QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
}

QString CharacterNames(const QString& characters)
{
    QList<char32_t> seen;
    QStringList names;
    // Whole code points are walked, so a character stored as a surrogate pair is named once and
    // not as two halves.
    for (const char32_t code : characters.toUcs4()) {
        if (seen.contains(code))
            continue;
        seen << code;
        names << CharacterName(code);
    }
    return names.join(QStringLiteral(", "));
}

QString RefusedCharactersWords(const QString& takesOnly, const QString& refused, bool wholeValue)
{
    const QString names = CharacterNames(refused);
    if (wholeValue) {
        if (takesOnly.isEmpty())
            return Tr("The value pasted was not taken; these characters cannot be typed here: %1").arg(names);
        // Both texts go in with one arg call, so a %2 inside takesOnly is not taken for a
        // placeholder.
        return Tr("The value pasted was not taken; only %1 can be typed here, not: %2").arg(takesOnly, names);
    }
    if (takesOnly.isEmpty())
        return Tr("These characters cannot be typed here; they were not taken: %1").arg(names);
    return Tr("Only %1 can be typed here; these characters were not taken: %2").arg(takesOnly, names);
}

namespace {

// An action's text without its mnemonic marks and the key shown after a tab.
QString PlainText(const QString& text)
{
    QString plain = text.section(QLatin1Char('\t'), 0, 0);
    plain.remove(QLatin1Char('&'));
    return plain.trimmed();
}

} // namespace

QAction* FindPasteAction(const QMenu& menu)
{
    // The keys that paste, as a menu shows them after its text.
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(QKeySequence::Paste);
    QStringList pasteKeys;
    for (const QKeySequence& keys : bindings)
        pasteKeys << keys.toString(QKeySequence::NativeText);
    // The line edit's own words for it, as its menu is translated.
    const QString pasteText = PlainText(QCoreApplication::translate("QLineEdit", "&Paste"));
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || action->menu())
            continue;
        const QString shownKey = action->text().section(QLatin1Char('\t'), 1);
        // An action without a shortcut or a shown key skips that test and can still match by
        // object name or text.
        if (action->objectName() == QLatin1String("edit-paste") || (!action->shortcut().isEmpty() && bindings.contains(action->shortcut()))
            || (!shownKey.isEmpty() && pasteKeys.contains(shownKey)) || PlainText(action->text()) == pasteText)
            return action;
    }
    return nullptr;
}

} // namespace zel
