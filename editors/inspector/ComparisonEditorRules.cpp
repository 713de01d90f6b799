/*
 * Decides by property kind which editor and which button command the comparison offers.
 */
#include "editors/inspector/ComparisonEditorRules.h"

namespace zel {

TInspectorEditor ComparisonEditorFor(const TPropBase* expected, const QString& name)
{
    // The order matters: a null device is caught before it is used, and IsDisable is asked only
    // about a name the device has.
    if (!expected || name.isEmpty() || !expected->PropNames().contains(name) || expected->IsDisable(name))
        return TInspectorEditor::None;
    const TInspectorEditor kind = TInspectorRows::EditorOfProperty(expected, name);
    switch (kind) {
    case TInspectorEditor::String:
    case TInspectorEditor::Integer:
    case TInspectorEditor::Enumeration:
    case TInspectorEditor::Memo:
    case TInspectorEditor::Phone:
    case TInspectorEditor::Hex:
    case TInspectorEditor::Date:
    case TInspectorEditor::Time:
    case TInspectorEditor::CID:
    case TInspectorEditor::Center:
    case TInspectorEditor::DaylightSaving:
        return kind;
    // Kinds must be listed above to be editable, so a newly added kind stays read-only here until
    // someone adds it.
    default:
        return TInspectorEditor::None;
    }
}

bool IsZoneMaskProperty(const TPropBase* expected, const QString& name)
{
    return expected && expected->BaseType(name) == TBaseType::btZone;
}

TInvokeCommand InvokeCommandOf(TInspectorEditor kind)
{
    switch (kind) {
    case TInspectorEditor::Memo: return TInvokeCommand::MemoDialog;
    case TInspectorEditor::Center: return TInvokeCommand::CentreText;
    case TInspectorEditor::DaylightSaving: return TInvokeCommand::DaylightSavingDialog;
    // Only three kinds carry a command, and ComparisonEditorFor lets all three through.
    default: return TInvokeCommand::None;
    }
}

} // namespace zel
