/*
 * Sets up the labels, base types and length limits shared by the storage items, and lets them
 * blank a text field without storing the blank.
 */
#include "panels/PropStorageItem.h"
#include "panels/PanelsLog.h"

#include "core/ADXPropDecl.h"
namespace zel {

TPropStorageItem::TPropStorageItem(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("COMMON\\"));
    AddDescDisplayStr(QStringLiteral("State"), Tr("State/Province"));
    AddDescDisplayStr(QStringLiteral("E_Mail_Address"), Tr("E-Mail Address"));
    AddBaseType(QStringLiteral("Start_Date"), TBaseType::btDate);
    AddBaseType(QStringLiteral("Comment"), TBaseType::btMemo);
    Disable(QStringLiteral("Start_Date"));
    for (const char* name : {"ItemName", "Contact_Name", "Address_Line_1", "Address_Line_2", "City", "State",
                             "Phone", "Fax"})
        AddMaxLength(QString::fromLatin1(name), 32);
    AddMaxLength(QStringLiteral("Postal_Code"), 10);
    AddMaxLength(QStringLiteral("E_Mail_Address"), 50);
}

void TPropStorageItem::ClearTextField(const QString& propName)
{
    const TPropInfo* info = FindOwnProperty(propName);
    if (!info || info->kind != TPropKind::Text)
        return;
    // The earlier flag is put back instead of plain false, so a read already in progress when the
    // clear runs keeps its own state.
    const bool wasGetting = fGetting;
    fGetting = true;
    // A std::exception ends here as a log entry, so the flag is put back after a failed clear too.
    try {
        SetPropText(this, propName, QString());
    } catch (const std::exception& e) {
        qCWarning(lcPanels) << "Cannot clear" << propName << ":" << e.what();
    }
    fGetting = wasGetting;
}

} // namespace zel
