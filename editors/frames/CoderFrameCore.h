#pragma once
// The coder frame: four integer boxes on Coder1 to Coder4 of an output coding pattern, shown as
// "1-2-3-4". A zero may only be followed by zeros: 3-2-0-0 and 0-0-0-0 are codes, 3-0-2-0 is not.

#include "editors/inspector/TextEditorCores.h"

#include <array>
#include <memory>

namespace zel {

class TCoderFrameCore {
public:
    TCoderFrameCore();

    // Binds the four boxes to one object (with the frame's leaving check); none unbinds them.
    void SetProp(TPropBase* prop);
    // Binds the four boxes to every object of the list; the name is ignored. Only the change
    // rule is attached: leaving a box runs the box's own rule.
    void AddProps(const TPropList* props, const QString& name = {});

    // Box 1 to 4.
    TIntegerEditorCore& Box(int position) { return *fBoxes[size_t(position - 1)]; }
    // "1-2-3-4" from the boxes.
    QString CodeText() const;

    // The code check: empty boxes become "0"; a non-zero after a zero fails (message when asked)
    // and restores the box of that non-zero. Passes at once while a failure is pending.
    bool Check(bool showMessage);
    // The user leaves box position (the widget calls it for every box).
    void LeaveBox(int position);
    // The user changed the text of box position.
    void ProcessOnChange();
    // Keys in box position: Tab and Enter move to the next box, Shift+Tab to the one before; Tab
    // in box 4 raises OnMoveRight and Shift+Tab in box 1 OnMoveLeft when the host sets them (the
    // keyboard leaves the frame), else they go round to box 1 and box 4; Up and Down raise the
    // move events. True when used up.
    bool KeyDown(int position, TEditorKey key);

    // Position of the zero that made the last check fail; -1 when no failure is pending.
    int InvalidIndex = -1;

    TEditorEvent OnMoveUp;
    TEditorEvent OnMoveDown;
    TEditorEvent OnMoveLeft;
    TEditorEvent OnMoveRight;
    // Where the frame's messages and those of its boxes (the characters a box refused) are shown.
    void SetDialogs(IUserDialogs* dialogs);
    IUserDialogs* Dialogs() const { return fDialogs; }
    // View hook: give box position the focus.
    std::function<void(int position)> OnFocusBox;

private:
    void ProcessOnExit();
    void FocusBox(int position);
    void Restore(int position);

    std::array<std::unique_ptr<TIntegerEditorCore>, 4> fBoxes;
    IUserDialogs* fDialogs = nullptr;
    bool fFrameExit = false;
    bool fChangeAttached = false;
};

} // namespace zel
