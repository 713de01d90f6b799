#pragma once
// The enumeration editor: a drop-down list of the display texts of an enumeration property's
// values (hidden values left out, sorted when the object asks for it). Picking an item writes
// the value into every bound object at once.

#include "editors/inspector/PropEditorCore.h"

#include <QMetaEnum>

namespace zel {

struct TEnumItem {
    QString text;
    int ordinal = 0;
};

class TEnumEditorCore : public TPropEditorCore {
public:
    using TOnTranslate = std::function<QString(const QString&)>;

    void SetProp(TPropBase* prop, const QString& propName) override;
    void AddProps(const TPropList* props, const QString& propName) override;

    // The list, and the item showing the first object's current value (-1 when none does).
    const QList<TEnumItem>& Items() const { return fItems; }
    int CurrentIndex() const { return fCurrent; }
    // Index selected at binding.
    int OldValueIdx = -1;
    // Fills the list and selects the first object's current value.
    void FillList();
    // The user picks an item: its value goes into every bound object.
    void Change(int index);
    // Keys, with the state of the list; true when the key is used up. Only while OnMoveUp is
    // set; otherwise the list handles its keys itself.
    bool KeyDown(TEditorKey key, bool listOpen);
    bool KeyDown(TEditorKey key) override { return KeyDown(key, false); }
    void KeyUp(TEditorKey) override {}
    void FocusIn() override {}
    bool TextIsValue() const override { return false; }

    TOnTranslate OnTranslate;
    // View hooks: open or close the list; show an item.
    std::function<void()> OnToggleList;
    std::function<void(int index)> OnShowIndex;

protected:
    void ExitHandling() override {}
    QString Shown(const QString& valueName);
    QMetaEnum Enumeration() const;

    QList<TEnumItem> fItems;
    int fCurrent = -1;
};

} // namespace zel
