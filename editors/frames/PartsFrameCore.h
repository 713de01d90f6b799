#pragma once
// TPartsFrameCore: the rules that a frame of four boxes holding one value in parts (the octets of
// an IP address, the numbers of a coder) shares. The value is stored whole or not at all: the
// boxes write nothing as keys go; when the frame is left (or stores on a key) every part is
// checked against its row's range and length, then the whole value against the frame's own rule,
// and only a value every check takes is written. A digit past a full box (typed or pasted) refuses
// the value too. A refusal is told once, with the characters the boxes refused, and every box
// shows its stored part again.

#include "core/UserDialogs.h"
#include "editors/inspector/TextEditorCores.h"

#include <array>
#include <memory>

namespace zel {

class TPartsFrameCore {
public:
    TPartsFrameCore();
    virtual ~TPartsFrameCore() = default;
    TPartsFrameCore(const TPartsFrameCore&) = delete;
    TPartsFrameCore& operator=(const TPartsFrameCore&) = delete;

    // Box 1 to 4.
    TIntegerEditorCore& Box(int position) { return *fBoxes[size_t(position - 1)]; }

    // Stores the value typed (see the file comment); nothing typed: nothing is checked or
    // written. A refusal puts the keyboard on the box at fault. False when refused.
    bool Store();
    // The keyboard leaves box position for another box of the frame: nothing is stored yet.
    void LeaveBox(int) {}
    // The focus leaves the frame: the value typed is stored.
    bool LeaveFrame() { return Store(); }
    // Esc: the boxes show the stored value again; nothing is told.
    void TakeBack();

    // Where the frame's messages and those of its boxes (the characters a box refused) are shown.
    void SetDialogs(IUserDialogs* dialogs);
    IUserDialogs* Dialogs() const { return fDialogs; }
    // View hook: give box position the focus.
    std::function<void(int position)> OnFocusBox;

protected:
    // The frame's own rule over the whole value, once every part is in its range: the words of a
    // refusal (with the position of the box at fault and the kind of box), empty when it passes.
    virtual QString WholeValueRefusal(int& fault, TDialogKind& kind) = 0;
    // Before the parts are checked (the coder fills empty boxes with "0").
    virtual void PrepareParts() {}
    void FocusBox(int position);

    std::array<std::unique_ptr<TIntegerEditorCore>, 4> fBoxes;

private:
    // Writes every box typed; an object that refuses a part (its box tells why) gets back the
    // whole value it held. The position of the box refused, 0 when all were written.
    int WriteParts();

    IUserDialogs* fDialogs = nullptr;
    bool fStoring = false; // a store runs: the box it opens takes the keyboard from the frame
};

} // namespace zel
