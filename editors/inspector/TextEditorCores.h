#pragma once
// The kinds of single-line text editor: each is the string editor (TPropEditorCore) with its
// own typing rules and its own rule for leaving the editor.

#include "editors/inspector/PropEditorCore.h"

namespace zel {

// Names (btName): a blank becomes "_"; punctuation that a name may not hold is refused as a
// character the files cannot hold is, and told in the same words when the editor is left. With a
// rename rule (OnExitName) the name typed is written only once the rule has taken it, on Enter
// or on leaving the editor, so that nothing shows a name that is not taken; without one the
// name is written as it is typed. A name typed with a refused character is not taken: the name
// stays as it was, never the name without that character.
class TNameEditorCore : public TPropEditorCore {
public:
    // (old name, new name; the handler may change the new name): true accepts the rename.
    using TOnExitName = std::function<bool(QString& oldName, QString& newName)>;
    TKeyAction KeyPress(QChar& ch) override;
    bool KeyDown(TEditorKey key) override;
    void KeyUp(TEditorKey key) override;
    TOnExitName OnExitName;

protected:
    void ExitHandling() override;
};

// Integers: digits only; leaving checks range, length and (when the host supplies it) the TCP
// port against the panel's other ports.
class TIntegerEditorCore : public TPropEditorCore {
public:
    // 0: no clash; 1: the panel's own port; 2: another IP account's port.
    using TIsDuplicatePort = std::function<int(TPropEditorCore* sender)>;
    TKeyAction KeyPress(QChar& ch) override;
    QString TakesOnly() const override;
    bool KeyDown(TEditorKey key) override;
    void KeyUp(TEditorKey key) override;
    TIsDuplicatePort fIsDupPort;

protected:
    void ExitHandling() override;
};

// Hexadecimal texts (btHex) and zone masks (btZone, which also take "Z"); letters upper case.
class THexEditorCore : public TPropEditorCore {
public:
    // Binding sets the zone mode from the property's base type: a btZone property takes "Z" as
    // a digit, wherever the editor is placed.
    void SetProp(TPropBase* prop, const QString& propName) override;
    void AddProps(const TPropList* props, const QString& propName) override;
    TKeyAction KeyPress(QChar& ch) override;
    QString TakesOnly() const override;
    bool KeyDown(TEditorKey key) override;
    bool ZoneType = false;

protected:
    void ExitHandling() override;
};

// Numbers a modem dials: digits, "#", "*" and "," (pause).
class TModemPhoneEditorCore : public TPropEditorCore {
public:
    TKeyAction KeyPress(QChar& ch) override;
    QString TakesOnly() const override;
};

// Device serial numbers: ten digits whose last is the check digit of the first nine.
class TSerialNumberEditorCore : public TPropEditorCore {
public:
    TKeyAction KeyPress(QChar& ch) override;
    QString TakesOnly() const override;
    bool KeyDown(TEditorKey key) override;

protected:
    void ExitHandling() override;
};

// Contact-ID codes (and access codes): digits, checked for length, range and uniqueness; an entry
// that fails is not written while typing and is reported when the editor is left; Esc takes back
// what was typed with no word.
class TCIDEditorCore : public TPropEditorCore {
public:
    TKeyAction KeyPress(QChar& ch) override;
    QString TakesOnly() const override;
    bool KeyDown(TEditorKey key) override;
    void KeyUp(TEditorKey key) override;
    void FocusIn() override {}
    bool CheckLength(bool report) override;

protected:
    void ExitHandling() override;
    bool AllChecks(bool report);
};

} // namespace zel
