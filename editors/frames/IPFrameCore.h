#pragma once
// The IP frame: four integer boxes on the four octet properties of an IPv4 address, gateway or
// subnet mask. Each box keeps the integer editor's typing rules (digits, the length from the
// object's metadata); the address is stored whole: every octet in its range and the host's check
// of the whole value passed, or nothing (TPartsFrameCore).

#include "editors/frames/PartsFrameCore.h"

namespace zel {

// A subnet mask: every octet one of 255, 254, 252, 248, 240, 224, 192, 128, 0, and after the
// first octet that is not 255 only zeros. Octet texts as the boxes hold them.
bool IsValidSubnetMask(const QStringList& octets);

class TIPFrameCore : public TPartsFrameCore {
public:
    using TOnValidate = std::function<bool(TIPFrameCore* sender)>;

    // Names of the four octet properties, set before binding.
    std::array<QString, 4> PropNames;
    // Octet names from a row's property name: the name without its last character and 1 to 4.
    void SetOctetNames(const QString& rowPropName);

    // Binds the boxes to one object (maximum lengths from its metadata); none unbinds them.
    void SetProp(TPropBase* prop);
    // Binds the boxes to every object of the list (maximum lengths from the first).
    void AddProps(const TPropList* props, const QString& name = {});

    QStringList Octets() const;
    // "192.168.0.1" from the boxes.
    QString AddressText() const { return Octets().join(QLatin1Char('.')); }

    // Keys in a box: Tab moves to the next box, Shift+Tab to the one before; Tab in box 4 raises
    // OnMoveRight and Shift+Tab in box 1 OnMoveLeft when the host sets them (the keyboard leaves
    // the frame once the address is stored; a refused one keeps it), else they go round to box 1
    // and box 4; Enter stores the address, Esc takes it back; Up and Down raise the move events.
    // True when used up.
    bool KeyDown(int position, TEditorKey key);
    // A character typed into box position, `full` when the box holds its most digits with none
    // selected: "." moves to the next box (the last box drops it); a digit typed into a full box
    // goes on into the next one. Returns the box the character goes to, 0 when it is used up.
    int CharTyped(int position, QChar ch, bool full);
    // A whole address pasted into any box ("192.168.0.1"): it fills the four boxes, each number
    // without its leading zeros, to be checked as typed ones are when the address is stored. A
    // text that holds a "." but is no whole address ("192.168.0") is refused whole, told when the
    // frame is left. False for any other text, which goes in as typed.
    bool PasteAddress(const QString& text);

    TOnValidate OnValidate;
    TEditorEvent OnMoveUp;
    TEditorEvent OnMoveDown;
    TEditorEvent OnMoveLeft;
    TEditorEvent OnMoveRight;

protected:
    // The host's check of the whole value ("Invalid Subnet Mask").
    QString WholeValueRefusal(int& fault, TDialogKind& kind) override;
};

} // namespace zel
