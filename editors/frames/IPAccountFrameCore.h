#pragma once
// The IP account frame: the list of IP reporting accounts (1 to 8) an event goes to, edited as
// text ("1,3,5", or "None") and with eight toggle buttons; both always show the same list.

#include "editors/inspector/PropEditorCore.h"

#include <array>

namespace zel {

// The list the text names: the digits 1 to 8 it contains, ascending, joined by ","; "None"
// (translated) when it names none.
QString NormalisedAccountList(const QString& text);

// The text of the list takes the account numbers 1 to 8 and ","; any other character is refused
// with a beep and told when the text is left.
class TAccountListEditorCore : public TPropEditorCore {
public:
    TKeyAction KeyPress(QChar& ch) override;
    QString TakesOnly() const override;
};

class TIPAccountFrameCore {
public:
    TIPAccountFrameCore();

    void SetProp(TPropBase* prop);
    void AddProps(const TPropList* props, const QString& name = {});

    TPropEditorCore& Editor() { return fEditor; }
    const QString& Text() const { return fEditor.Text(); }
    // Whether toggle button n (1 to 8) is down.
    bool ButtonDown(int n) const { return fDown[size_t(n - 1)]; }
    // The list text right after binding.
    QString oldIPAddress;

    // Sets the buttons from the text and rebuilds the text from the buttons; with write, the
    // list goes into the bound objects (a change by the user, typed or clicked).
    void Normalise(bool write = true);
    // The user typed: the text is normalised at once.
    void ProcessOnChange() { Normalise(); }
    // Toggle button n is clicked and is now down or up.
    void SpeedButtonClick(int n, bool down);
    // The button right of the text.
    void ValidateClick();
    // Enter and Esc in the text; true when used up.
    bool KeyDown(TEditorKey key);

    // Raised when the user finishes (Enter, Esc, the button); nothing happens while unset.
    std::function<void()> fCustomOnExit;
    // View hook: the buttons changed.
    std::function<void()> OnButtonsChanged;

private:
    void Finish();

    TAccountListEditorCore fEditor;
    std::array<bool, 8> fDown{};
    bool fNormalising = false;
};

} // namespace zel
