#pragma once
// TPropEditorCore: the rules of one in-place editor, without a widget. An editor edits one
// property, named by text, of one configuration object or of a list of them at once: it keeps
// every object's value from the moment of binding, writes its text into every object by
// property name, checks the text against the first object's metadata when the user leaves it
// (or stores it with Enter or Tab) and, on a failure, tells it in the row's own words (the
// object's error text, else its declared limits) and writes the kept values back.
//
// The base class is the plain string editor; each kind of editor is a descendant that changes
// the key rules and what leaving does. The widget over it only forwards keys, focus and the
// user's text, and shows what the core asks it to show (the On... view hooks).

#include "core/Enumerations.h"
#include "core/PropBase.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zel {

class IUserDialogs;
class TPropBase;
class TPropEditorCore;

using TEditorEvent = std::function<void(TPropEditorCore* sender)>;
using TEditorShowError = std::function<void(TPropEditorCore* sender, const QString& errStr)>;
using TPropList = QList<TPropBase*>;

// What the editor does with a typed character.
enum class TKeyAction {
    Accept,  // the (possibly changed) character goes into the text
    Swallow, // dropped silently
    Refuse   // dropped with a beep
};

// Characters as the keyboard delivers them with Ctrl held.
constexpr char16_t kCtrlC = 3;
constexpr char16_t kCtrlV = 22;
constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kEnter = 13;
constexpr char16_t kEsc = 27;

// Keys the editors react to (the widget maps its key codes to these).
enum class TEditorKey { Other, Up, Down, Tab, BackTab, Enter, Esc, Space };

// Properties whose name ends in "Password" or "Passcode" are drawn masked and edited with
// password echo; their stored form is unchanged.
bool IsMaskedProperty(const QString& propName);

// The message that tells the characters an editor's key rule refused; takesOnly says what the
// editor takes ("digits"), empty when it is not said.
QString RefusedTypedMessage(const QString& takesOnly, const QString& refused);

// The words for a text of the wrong length in that property: its own error text, else its
// declared lengths.
QString LengthRefusalWords(TPropBase& prop, const QString& propName);

class TPropEditorCore {
public:
    TPropEditorCore() = default;
    virtual ~TPropEditorCore() = default;
    TPropEditorCore(const TPropEditorCore&) = delete;
    TPropEditorCore& operator=(const TPropEditorCore&) = delete;

    // ---- Binding ----
    // Binds one object (hosts unbind with SetFirstProp(nullptr), never by passing none here).
    virtual void SetProp(TPropBase* prop, const QString& propName);
    // Binds the caller's own list: objects the caller appends later are written too. Nothing
    // happens for an empty list. The list must outlive the binding.
    virtual void AddProps(const TPropList* props, const QString& propName);
    // Sets the first object; none unbinds the editor and detaches its exit handling, so that
    // hiding the editor afterwards writes nothing.
    void SetFirstProp(TPropBase* prop);
    TPropBase* Prop() const { return fProp; }
    const TPropList& Props() const;
    const QString& PropName() const { return fPropName; }
    bool IsBound() const { return fProp != nullptr; }

    // ---- Text ----
    const QString& Text() const { return fText; }
    // Text shown by the editor itself (view hook raised).
    void SetText(const QString& text);
    // Text changed by the user in the widget: no view hook; OnChange is raised. A text the
    // editor shows itself raises no OnChange, so a host's change rule never runs inside itself.
    // Characters the files cannot store (RefuseUnstorable) are left out of the text taken, and
    // the editor shows what it took. A change forgets a key refused past the row's end: the value
    // is judged as it then stands.
    void UserTextChanged(const QString& text);
    // Maximum length of the text for the widget: 0 for unlimited.
    int MaxLength() const { return fMaxLength; }
    // Whether the widget edits the text: false for the memo editor.
    virtual bool ReadOnly() const { return false; }

    // ---- Writes, checks, restore ----
    // Writes the text into every bound object; an object that refuses gets its kept value back.
    virtual void WriteValue();
    // Writes each kept value back (an object that refuses is skipped) and shows the first one.
    // The editor then counts as unchanged: until the user types again it writes nothing, so
    // that no object gets another object's value shown in the editor.
    void RestoreOldValues();
    bool HoldsKeptValues() const { return fHoldsKeptValues; }
    // Reports a failed check of that kind and restores (see the class comment).
    void ReportError(TErrorType kind);
    // The row's own words for a failed check of that kind: the object's error text for it, else
    // what its declared limits ask (a number's range, a text's length).
    QString ErrorWords(TErrorType kind) const;
    // Length against the declared limits; beeps on a failure and reports Len when asked.
    virtual bool CheckLength(bool report);
    // Minimum and maximum value of the text read as a number (0 when it is none).
    bool CheckMinMax(bool report);
    // The words for what the row's declared range and length refuse in the text, empty when they
    // take it: a check that tells nothing and changes nothing (an empty text is refused).
    QString RangeAndLengthRefusal() const;
    // Uniqueness of the text among the object's siblings when the object asks for it.
    bool CheckDuplicate(bool report);

    // ---- Keys and focus (forwarded by the widget) ----
    // A typed character; may change it (upper case, a blank turned into "_").
    virtual TKeyAction KeyPress(QChar& ch);
    // A character typed into the editor, as the widget passes it on: the kind's key rule
    // (KeyPress) decides; a character it refuses costs a beep and is noted, to be told with
    // the others when the editor is left.
    TKeyAction TypeCharacter(QChar& ch);
    // A character refused: a beep, and it is told with the others when the editor is left.
    void RefuseCharacter(QChar ch);
    // What the kind takes, in words, for the message that tells refused characters ("digits");
    // empty for a kind that refuses none.
    virtual QString TakesOnly() const { return {}; }
    // A key going down, as every widget hands it over: Tab and Shift+Tab leave every kind of
    // editor for the next or the previous cell when the host moves on them (OnMoveRight,
    // OnMoveLeft), whatever the kind's own keys; every other key goes to KeyDown. True when the
    // key is used up here.
    bool KeyPressed(TEditorKey key);
    // A key going down, by the kind's own rules; true when the key is used up here.
    virtual bool KeyDown(TEditorKey key);
    virtual void KeyUp(TEditorKey key);
    // A text taken at once (a paste by any way, an input method's commit) is in the editor: a
    // kind that stores on a key's release stores it now, as no key follows it.
    virtual void TextTaken() {}
    virtual void FocusIn();
    // The user leaves the editor: tells the characters refused meanwhile (typed or pasted); after
    // a key past the row's length it stores none of what was typed (every object gets its kept
    // value back), else it runs the exit handling when it is attached, an object bound and a value
    // typed that the objects do not hold yet (a value merely passed through is not checked again). A value an object refuses
    // is told in the row's words and the kept values are written back. What one leave tells goes
    // in one message. A leave that starts while one runs (the box a rename refusal or a failed
    // check opens takes the keyboard from the editor) is that same leave and does nothing more,
    // so that what it tells is told once.
    void Leave();
    // Enter, Tab and Shift+Tab store what was typed as leaving does; a value taken then is the
    // value the editor shows and goes back to on Esc. False when the value was refused.
    bool Store();
    // A character the key rule takes that the row's length leaves no room for: a beep, and the
    // row's length is told with the refused characters.
    void RefuseOverLength();
    // Whether a character found no room since the last telling.
    bool OverLengthPending() const { return fOverLength; }
    // A text that reaches the editor at once (a paste, an input method's commit), checked once by
    // the kind's key rule: the characters it refuses and those the files cannot hold are noted, to
    // be told when the editor is left, with one beep; a text the room left (negative: no limit)
    // cannot hold goes in not at all, and the row's length is told. The characters to insert.
    QString TakeText(const QString& text, int room);
    // Words told with the refused characters when the editor is left (a paste refused whole).
    void NoteRefusal(const QString& words);
    void SetAllowOnExitProcessing(bool allow) { fExitAttached = allow; }
    bool AllowOnExitProcessing() const { return fExitAttached; }

    // Values from the moment of binding.
    QString OldValue;
    QStringList OldValues;
    // Whether the last check reported its error.
    bool fShowErr = false;

    // Host events.
    TEditorShowError OnShowError;
    // True when the text holds characters that the panel and project files cannot store (beyond
    // ISO-8859-1): the user hears a beep, and the characters are noted to be told when the editor
    // is left, so that the keys typed after them still reach the editor.
    bool RefuseUnstorable(const QString& text);
    // Tells the characters refused since the last telling, each once, through OnShowError or else
    // in a box of Dialogs, in one message (with the rest of a leave's message while one runs);
    // nothing when none was refused.
    void TellRefused();
    // What TellRefused would tell, taken and no longer pending; empty when nothing was refused.
    QString TakeRefusedWords();
    // Esc: what was typed is taken back with no word about it: the characters refused meanwhile
    // are forgotten and every object gets its kept value back.
    void TakeBack();
    const QString& RefusedCharacters() const { return fRefused; }
    TEditorEvent OnError;
    TEditorEvent OnChange;
    TEditorEvent OnMoveUp;
    TEditorEvent OnMoveDown;
    TEditorEvent OnMoveLeft;
    TEditorEvent OnMoveRight;
    // Where message boxes go (the port clash); none shows nothing.
    IUserDialogs* Dialogs = nullptr;

    // View hooks, set by the widget.
    std::function<void(const QString&)> OnShowText;
    std::function<void()> OnSelectAll;
    std::function<void()> OnCaretToEnd;
    std::function<void()> OnTakeFocus;
    std::function<void()> OnBeep;

protected:
    // What leaving does for this kind (the string editor writes).
    virtual void ExitHandling();
    // The kind of range failure of the text read as a number (0 when it is none); none when the
    // row declares no range or the number is inside it.
    std::optional<TErrorType> RangeFailure() const;
    // Common keys: Tab, Shift+Tab, Up and Down raise their move events when they are set.
    bool CommonKeys(TEditorKey key);
    // Esc: the text from binding time is shown and written, caret to the end.
    void RevertAndWrite();
    void Beep();
    // Writes one text into one object by property name; false when the object refuses (its
    // reason in refusal when asked).
    bool WriteTo(TPropBase* prop, const QString& text, QString* refusal = nullptr) const;
    // Whether the objects hold their kept values and the editor shows the first: nothing to store.
    bool HoldsWhatItShows() const;
    // The kind's text is the value as the objects hold it (not a display text or a picture of it).
    virtual bool TextIsValue() const { return true; }
    // Value of the first object, read now.
    QString CurrentValue() const;
    void TakeKeptValues();
    // Kept values taken, the first shown and remembered, exit handling attached.
    void Bind();

    QPointer<TPropBase> fProp;
    const TPropList* fProps = &fOwnList;
    TPropList fOwnList;
    QString fPropName;
    QString fText;
    int fMaxLength = 0;
    bool fExitAttached = false;
    bool fHoldsKeptValues = false;   // restored after a failed check, not typed in since
    QString fRefused;                // characters the files cannot hold, not told yet
    QString fRefusedTyped;           // characters the key rule refused, not told yet
    bool fLeaving = false;           // a leave is running
    bool fOverLength = false;        // a character taken found no room, not told yet
    QStringList fRefusals;           // words of a refusal noted, not told yet
    int fQuiet = 0;                  // a text taken at once: its refusals beep once
    bool fBeepOwed = false;          // a beep asked for while quiet
    bool fRefusedInLeave = false;    // the running leave told characters refused while typing
    bool fWriteRefused = false;      // an object refused the last text written
    QString fWriteRefusal;           // its reason
    bool fReported = false;          // the running leave told a refused value
    bool fGathering = false;         // what is told now is said with the rest of the leave
    QStringList fTelling;            // what the running leave tells, in one message

private:
    // Says a message through OnShowError, else in a box of Dialogs; while a leave runs it is
    // kept to be said with the rest of the leave's message.
    void Tell(const QString& message);
    void Say(const QString& message);
    void Report(const QString& message);
    bool Finish(bool keep);
    // What the objects hold now becomes the value the editor shows and goes back to.
    void KeepStored();
    // A value an object refused that no check told: told in the row's words.
    void TellRefusedWrite();
    // The words of a value an object refused, of a number's declared range and of a text's
    // declared length.
    QString RefusalWords() const;
    QString RangeWords() const;
    QString LengthWords() const;
};

} // namespace zel
