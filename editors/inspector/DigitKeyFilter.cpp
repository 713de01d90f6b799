/*
 * Filters key presses before the watched widget sees them, judging a press by the first character
 * of its text; other events go on to the base class.
 */
#include "editors/inspector/DigitKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>

namespace zel {

bool IsDigitEntryChar(QChar ch)
{
    return (ch >= u'0' && ch <= u'9') || ch == u'\b' || ch == u'\r';
}

bool TDigitKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The empty-text test must come first, since front() below needs at least one character.
        const bool control = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return
            || key->key() == Qt::Key_Enter || key->text().isEmpty()
            || (key->modifiers() & Qt::ControlModifier);
        if (!control && !IsDigitEntryChar(key->text().front())) {
            if (fBeep)
                QApplication::beep();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zel
