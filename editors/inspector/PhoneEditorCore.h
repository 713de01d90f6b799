#pragma once
// The phone editor: a masked entry "(999)999-9999" whose three area-code digits may stay
// blank; the brackets and the dash are stored with the number, "_" marks an empty position.

#include "editors/inspector/PropEditorCore.h"

namespace zel {

class TPhoneEditorCore : public TPropEditorCore {
public:
    // The input mask as the widget takes it.
    static QString InputMask();

    void SetProp(TPropBase* prop, const QString& propName) override;
    void AddProps(const TPropList* props, const QString& propName) override;
    // Digits, and the brackets, the dash and a blank that the mask places or skips.
    TKeyAction KeyPress(QChar& ch) override;
    QString TakesOnly() const override;
    bool KeyDown(TEditorKey key) override;
    void KeyUp(TEditorKey key) override;
    void TextTaken() override { StoreShown(); }
    void FocusIn() override {}

protected:
    void ExitHandling() override {}
    void Bound();
    // The number shown into every bound object; an object that refuses it gets its kept number
    // back, and the editor shows the kept number again.
    void StoreShown();
};

} // namespace zel
