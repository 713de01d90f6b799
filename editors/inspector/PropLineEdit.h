#pragma once
// TPropLineEdit: the widget of every single-line in-place editor. It owns the editor's rules
// (a TPropEditorCore of the right kind), forwards keys, focus and typed text to them and shows
// what they ask for. One instance of each kind is made by a host and placed over a cell.

#include "editors/inspector/PropEditorCore.h"

#include <QLineEdit>
#include <functional>
#include <memory>

class QKeyEvent;

namespace zel {

// The editor's key for a key event.
TEditorKey EditorKeyOf(const QKeyEvent* event);

class TPropLineEdit : public QLineEdit {
    Q_OBJECT
public:
    TPropLineEdit(std::unique_ptr<TPropEditorCore> core, QWidget* parent);
    // A box of a frame: the frame owns the rules.
    TPropLineEdit(TPropEditorCore& core, QWidget* parent);
    ~TPropLineEdit() override;

    TPropEditorCore& Core() const { return *fCore; }
    // Binding: the core's binding, then the widget follows (length, echo, read-only).
    void SetProp(TPropBase* prop, const QString& propName);
    void AddProps(const TPropList* props, const QString& propName);
    // Unbinds: hiding the editor afterwards writes nothing.
    void Unbind() { fCore->SetFirstProp(nullptr); }

    // Set by a frame: sees every key first (true uses it up); leaving the box runs OnLeave
    // instead of the box's own rule.
    std::function<bool(TEditorKey key)> OnFrameKey;
    std::function<void()> OnLeave;
    // Set by a frame: sees every character typed or pasted before the box's own rules, and says
    // which box takes it: this one, another (the character goes on there) or none (used up).
    std::function<TPropLineEdit*(QChar ch)> OnFrameChar;
    // Set by a frame: sees a paste first (true when it took the text as a whole).
    std::function<bool(const QString& text)> OnFramePaste;

    // A paste (Ctrl+V, Shift+Insert, the edit menu, the middle button): the line end and the
    // blanks and tabs around the value dropped, the rest goes in as TakeText says.
    void Paste(const QString& text);
    // A text that reaches the editor at once (a paste, an input method's commit): checked once by
    // the rules typing goes through and inserted once; a character the row refuses costs only
    // itself, a text longer than the room left goes in not at all (and the row then stores
    // nothing), and what was refused is told, in one message, when the editor is left.
    void TakeText(const QString& text);
    // One character of a paste (a frame hands each to the box the keyboard is in).
    void TakePasted(const QString& character) { TakeCharacter(character, nullptr); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Follows a binding.
    virtual void Bound();
    // The maximum length and echo of the property bound, the text about to show never cut.
    void ApplyLimits(const QString& shown);
    // The text as the user left it (the phone editor keeps its mask's blanks).
    virtual QString UserText() const { return text(); }

    // One character typed (the key's event, which the control inserts as it comes) or pasted
    // (none): the frame, then the row's key rule and its length.
    void TakeCharacter(const QString& typed, QKeyEvent* event);

    // Whether a focus change comes from the editor's own menu, shown over it.
    bool OwnMenuOpen(const QFocusEvent* event) const;

    std::unique_ptr<TPropEditorCore> fOwnedCore;
    TPropEditorCore* fCore;
    bool fShowing = false;
    bool fFocusByClick = false; // the focus came with a mouse press not yet handled
    bool fMenuOpen = false;     // the editor's own menu is shown
};

// The kinds (see TextEditorCores.h and MemoEditorCore.h for their rules).
class TPropStringEditor : public TPropLineEdit {
    Q_OBJECT
public:
    explicit TPropStringEditor(QWidget* parent = nullptr);
};

class TPropNameEditor : public TPropLineEdit {
    Q_OBJECT
public:
    explicit TPropNameEditor(QWidget* parent = nullptr);
    class TNameEditorCore& NameCore() const;
};

class TPropIntegerEditor : public TPropLineEdit {
    Q_OBJECT
public:
    explicit TPropIntegerEditor(QWidget* parent = nullptr);
    class TIntegerEditorCore& IntegerCore() const;
};

class TPropHexEditor : public TPropLineEdit {
    Q_OBJECT
public:
    explicit TPropHexEditor(QWidget* parent = nullptr);
    class THexEditorCore& HexCore() const;
};

class TPropModemPhoneEditor : public TPropLineEdit {
    Q_OBJECT
public:
    explicit TPropModemPhoneEditor(QWidget* parent = nullptr);
};

class TPropSerialNumberEditor : public TPropLineEdit {
    Q_OBJECT
public:
    explicit TPropSerialNumberEditor(QWidget* parent = nullptr);
};

class TPropCIDEditor : public TPropLineEdit {
    Q_OBJECT
public:
    explicit TPropCIDEditor(QWidget* parent = nullptr);
};

// Shows "(Memo)"; a double click opens the memo dialog.
class TPropMemoEditor : public TPropLineEdit {
    Q_OBJECT
public:
    explicit TPropMemoEditor(QWidget* parent = nullptr);
    class TMemoEditorCore& MemoCore() const;
    // The memo dialog over the bound objects; true when OK stored the text.
    bool Execute();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A phone number in the mask "(999)999-9999".
class TPropPhoneEditor : public TPropLineEdit {
    Q_OBJECT
public:
    explicit TPropPhoneEditor(QWidget* parent = nullptr);

protected:
    QString UserText() const override { return displayText(); }
};

} // namespace zel
