/*
 * Declares three QFrame widgets that each own their core by value and pass binding calls on to it.
 * The line edits are created in the constructors on the editors inside that core, and are deleted
 * in the destructors while the core still exists. Hosts bind with SetProp or AddProps and reach
 * the rules through Core().
 */
#pragma once
// The composite editors: the coder frame (TPropFrameCoder), the IP frame (TPropFrameIP) and the
// IP account frame (TPropFrameIPAccounts). Thin widgets over their cores.

#include "editors/frames/CoderFrameCore.h"
#include "editors/frames/IPAccountFrameCore.h"
#include "editors/frames/IPFrameCore.h"

#include <QFrame>
#include <array>

class QLabel;
class QToolButton;

namespace zel {

class TPropLineEdit;

class TPropFrameCoder : public QFrame {
    Q_OBJECT
public:
    explicit TPropFrameCoder(QWidget* parent = nullptr);
    ~TPropFrameCoder() override;
    TCoderFrameCore& Core() { return fCore; }
    void SetProp(TPropBase* prop) { fCore.SetProp(prop); }
    // Goes straight to the core; unlike the IP frame, no length limit is copied to the line edits
    // afterwards.
    void AddProps(const TPropList* props, const QString& name = {}) { fCore.AddProps(props, name); }
    // The position runs from 1 to 4 and is not checked.
    TPropLineEdit* Box(int position) const { return fBoxes[size_t(position - 1)]; }

private:
    TCoderFrameCore fCore;
    std::array<TPropLineEdit*, 4> fBoxes{};
};

class TPropFrameIP : public QFrame {
    Q_OBJECT
public:
    explicit TPropFrameIP(QWidget* parent = nullptr);
    ~TPropFrameIP() override;
    TIPFrameCore& Core() { return fCore; }
    void SetProp(TPropBase* prop);
    void AddProps(const TPropList* props, const QString& name = {});
    TPropLineEdit* Box(int position) const { return fBoxes[size_t(position - 1)]; }

private:
    // Copies the length limits of the newly bound parts to the line edits; needed after every
    // binding made through this class.
    void Bound();
    TIPFrameCore fCore;
    std::array<TPropLineEdit*, 4> fBoxes{};
    int fTyping = 1; // the box a paste's next character goes to
};

class TPropFrameIPAccounts : public QFrame {
    Q_OBJECT
public:
    explicit TPropFrameIPAccounts(QWidget* parent = nullptr);
    ~TPropFrameIPAccounts() override;
    TIPAccountFrameCore& Core() { return fCore; }
    void SetProp(TPropBase* prop);
    void AddProps(const TPropList* props, const QString& name = {});
    TPropLineEdit* Editor() const { return fEditor; }
    // n runs from 1 to 8, the account number on the button, and is not checked.
    QToolButton* SpeedButton(int n) const { return fButtons[size_t(n - 1)]; }

private:
    // Sets the eight buttons from the core's state, never the other way round.
    void ShowButtons();
    TIPAccountFrameCore fCore;
    TPropLineEdit* fEditor = nullptr;
    QToolButton* fValidate = nullptr;
    std::array<QToolButton*, 8> fButtons{};
};

} // namespace zel
