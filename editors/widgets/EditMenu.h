#pragma once
// The edit menu of a field and the ways a text reaches a field at once. The menu is the program's
// own, so that its Paste is the field's paste on every Qt, whatever Qt names or wires in its own.

#include <QString>
#include <functional>

class QInputMethodEvent;
class QLineEdit;
class QMenu;

namespace zel {

// The field's edit menu (a right click): Undo, Redo, Cut, Copy, Paste, Delete and Select All, each
// showing its key and enabled when it applies. Paste runs `paste`, what Ctrl+V does in the field;
// Cut and Paste are offered only when canEdit (and the field is not read-only). The caller owns it.
QMenu* CreateEditMenu(QLineEdit* edit, const std::function<void()>& paste, bool canEdit = true);

// What reaches a field at once: a paste (Ctrl+V, Shift+Insert, the edit menu, the middle button)
// or an input method's commit.
enum class TTextArrival { Paste, InputMethod };
using TArrivalHandler = std::function<void(const QString& text, TTextArrival how)>;

// Sends every text that reaches a plain line edit at once, besides a typed key, to the handler,
// which decides what goes in (see CheckText, PastedValue and QLineEdit::insert); the field's own
// paste never runs, and drops are refused. Lives as long as the field.
void RouteArrivingText(QLineEdit* edit, TArrivalHandler handler);

// Puts an input method's commit into the field where the line edit itself would put it: the
// selection and the text the commit replaces before or after the cursor give way to it. take puts
// the commit in over the selection (insert) or refuses it; when it takes nothing, the field is
// left as it was, the text it would have replaced too.
void CommitReplacing(QLineEdit* edit, const QInputMethodEvent& event, const std::function<void(const QString& commit)>& take);

// A beep for a refused key; while a TOneBeep lives, the beeps asked for are given once when it
// ends (a paste refused at many characters beeps once).
void RefusalBeep();
// How many refusal beeps were given since the program started.
int RefusalBeepsGiven();
class TOneBeep {
public:
    TOneBeep();
    ~TOneBeep();
    TOneBeep(const TOneBeep&) = delete;
    TOneBeep& operator=(const TOneBeep&) = delete;
};

} // namespace zel
