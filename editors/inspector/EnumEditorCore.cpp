/*
 * Turns an enumeration property into a list of shown texts paired with ordinals, and a picked
 * index back into a stored value. Binding fills the list, then keeps the selected index and text
 * as the old ones. A pick runs the other way, from index to ordinal to value name, and ends by
 * filling the list again, so the selection follows what the property then holds.
 */
#include "editors/inspector/EnumEditorCore.h"

#include "core/EnumNames.h"
#include "core/PropBase.h"
#include "core/PropText.h"
#include "editors/EditorsLog.h"

#include <algorithm>

namespace zel {

QMetaEnum TEnumEditorCore::Enumeration() const
{
    if (!fProp)
        return {};
    const TPropInfo* info = FindProperty(fProp->metaObject(), fPropName);
    return info && info->kind == TPropKind::Enumeration ? info->enumeration : QMetaEnum();
}

QString TEnumEditorCore::Shown(const QString& valueName)
{
    const QString display = fProp->DisplayValue(fPropName, valueName);
    return OnTranslate ? OnTranslate(display) : display;
}

void TEnumEditorCore::FillList()
{
    fItems.clear();
    fCurrent = -1;
    const QMetaEnum meta = Enumeration();
    if (!fProp || !meta.isValid())
        return;
    // Keys come in declaration order, which need not be numeric: values declared as 2, 0, 1 are
    // listed as 0, 1, 2.
    QList<int> ordinals;
    for (int i = 0; i < meta.keyCount(); ++i)
        ordinals << meta.value(i);
    std::sort(ordinals.begin(), ordinals.end());
    for (int ordinal : ordinals) {
        const QString name = EnumNameOf(meta, ordinal);
        if (!fProp->IsEnumHidden(fPropName, name))
            fItems << TEnumItem{Shown(name), ordinal};
    }
    // A stable sort keeps items with equal texts in ordinal order.
    if (fProp->IsSorted(fPropName))
        std::stable_sort(fItems.begin(), fItems.end(),
                         [](const TEnumItem& a, const TEnumItem& b) { return a.text < b.text; });
    // The match is by shown text, so the first of several equal texts is selected; with no match
    // the index stays -1.
    const QString current = Shown(CurrentValue());
    for (int i = 0; i < fItems.size(); ++i)
        if (fItems[i].text == current) {
            fCurrent = i;
            break;
        }
}

void TEnumEditorCore::SetProp(TPropBase* prop, const QString& propName)
{
    TPropEditorCore::SetProp(prop, propName);
    FillList();
    OldValueIdx = fCurrent;
    SetText(fCurrent >= 0 ? fItems[fCurrent].text : QString());
    OldValue = fText;
}

void TEnumEditorCore::AddProps(const TPropList* props, const QString& propName)
{
    TPropEditorCore::AddProps(props, propName);
    if (!props || props->isEmpty())
        return;
    FillList();
    OldValueIdx = fCurrent;
    SetText(fCurrent >= 0 ? fItems[fCurrent].text : QString());
    OldValue = fText;
}

void TEnumEditorCore::Change(int index)
{
    if (!fProp || index < 0 || index >= fItems.size())
        return;
    const QString valueName = EnumNameOf(Enumeration(), fItems[index].ordinal);
    // While WriteValue runs, fText holds the property's value; the display text is put back after
    // the list is refilled.
    fText = fProp->Value(fPropName, valueName);
    fHoldsKeptValues = false;   // the user's choice
    WriteValue();
    FillList();
    fText = fCurrent >= 0 ? fItems[fCurrent].text : QString();
    if (OnShowIndex)
        OnShowIndex(fCurrent);
}

bool TEnumEditorCore::KeyDown(TEditorKey key, bool listOpen)
{
    if (!OnMoveUp)
        return false;
    switch (key) {
    case TEditorKey::Enter:
        if (listOpen && fProp && fProp->OnUpdate)
            fProp->OnUpdate(fProp, fProp->CurPropName);
        return listOpen;
    case TEditorKey::Space:
        if (OnToggleList)
            OnToggleList();
        return true;
    case TEditorKey::Up:
    case TEditorKey::Down: {
        if (!listOpen)
            return CommonKeys(key);
        // At index 0, Up gives -1: the key is used up and nothing is written. With no selection
        // (-1), Down gives 0, the first item.
        const int next = fCurrent + (key == TEditorKey::Up ? -1 : 1);
        if (next < 0 || next >= fItems.size() || !fProp)
            return true;
        // Written at once, announced by the Enter that closes the list.
        TPropBase* prop = fProp;
        // The earlier setting is put back instead of plain true, so updates that were already off
        // stay off.
        const bool enabled = prop->EnableUpdate();
        prop->SetEnableUpdate(false);
        Change(next);
        prop->SetEnableUpdate(enabled);
        return true;
    }
    case TEditorKey::Tab:
    case TEditorKey::BackTab: return CommonKeys(key);
    default: return false;
    }
}

} // namespace zel
