/*
 * Describes the rows of a receiver-settings object and passes its values to and from a store
 * through two callbacks. A push sends the property's current text with IPDialerIndex and the
 * object itself; a pull asks the getter for text in the same way. The index starts at 0, so
 * whoever creates the object must set it, along with the callbacks, before values can reach the
 * right account.
 */
#include "core/PropADXIPDialer.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropADXIPDialer::TPropADXIPDialer(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("IPDialer"));
    DeclareClassMetadata(staticMetaObject, [this] {
        AddDescDisplayStr(QStringLiteral("Receiver_Type"), Tr("Receiver Type"));
        AddDescDisplayStr(QStringLiteral("Receiver_Number"), Tr("Receiver Number"));
        AddMaxLength(QStringLiteral("Receiver_Number"), 4);
        AddDescDisplayStr(QStringLiteral("Line_Number"), Tr("Line Number"));
        AddMaxLength(QStringLiteral("Line_Number"), 4);
        AddDescDisplayStr(QStringLiteral("Hello_Time"), Tr("Hello Time"));
        AddMaxLength(QStringLiteral("Hello_Time"), 3);
        DeclareRange(this, QStringLiteral("Hello_Time"), 10, 255, "Hello time must be between %d and %d");
        AddDescDisplayStr(QStringLiteral("Time_Out"), Tr("Time Out"));
        AddMaxLength(QStringLiteral("Time_Out"), 3);
        // 300 has three digits and so fits the length limit; only this range excludes it.
        DeclareRange(this, QStringLiteral("Time_Out"), 31, 255, "Time out value must be between %d and %d");
        Hidden(QStringLiteral("Byte_Pool"));
    });
}

void TPropADXIPDialer::PushProperty(const QString& propName)
{
    if (OnSetIPDialer)
        OnSetIPDialer(IPDialerIndex, this, propName, GetPropText(this, propName));
}

bool TPropADXIPDialer::PullProperty(const QString& propName, QString& value)
{
    // With no getter, value is left untouched.
    if (!OnGetIPDialer)
        return false;
    value = OnGetIPDialer(IPDialerIndex, this, propName);
    return true;
}

} // namespace zel
