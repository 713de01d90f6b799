#pragma once
// The coder frame: four integer boxes on Coder1 to Coder4 of an output coding pattern, shown as
// "1-2-3-4". A zero may only be followed by zeros: 3-2-0-0 and 0-0-0-0 are codes, 3-0-2-0 is not.
// The code is stored whole when the frame is left (TPartsFrameCore): every number in its range
// and the zero rule kept, or nothing.

#include "editors/frames/PartsFrameCore.h"

namespace zel {

class TCoderFrameCore : public TPartsFrameCore {
public:
    // Binds the four boxes to one object; none unbinds them.
    void SetProp(TPropBase* prop);
    // Binds the four boxes to every object of the list; the name is ignored.
    void AddProps(const TPropList* props, const QString& name = {});

    // "1-2-3-4" from the boxes.
    QString CodeText() const;

    // The code check: empty boxes become "0"; a non-zero after a zero fails (message when asked)
    // and sets InvalidIndex to the position of that zero.
    bool Check(bool showMessage);
    // Keys in box position: Tab and Enter move to the next box, Shift+Tab to the one before; Tab
    // in box 4 raises OnMoveRight and Shift+Tab in box 1 OnMoveLeft when the host sets them (the
    // keyboard leaves the frame once the code is stored; a refused one keeps it), else they go
    // round to box 1 and box 4; Esc takes the code back; Up and Down raise the move events. True
    // when used up.
    bool KeyDown(int position, TEditorKey key);

    // Position of the zero that made the last check fail; -1 when the last check passed.
    int InvalidIndex = -1;

    TEditorEvent OnMoveUp;
    TEditorEvent OnMoveDown;
    TEditorEvent OnMoveLeft;
    TEditorEvent OnMoveRight;

protected:
    // Empty boxes count as 0.
    void PrepareParts() override;
    // The zero rule: a number after a zero is refused, the keyboard put on that zero.
    QString WholeValueRefusal(int& fault, TDialogKind& kind) override;

private:
    // The position of the first zero followed by a number other than zero; 0 when the code keeps
    // the rule.
    int ZeroFollowedByNumber() const;
};

} // namespace zel
