/*
 * Measures a phone text by its dial characters alone and reports a finding when they exceed the
 * dialer's places.
 */
#include "core/DialerPhone.h"

#include "core/ADXPropDecl.h"
#include "core/PropBase.h"

#include <algorithm>

namespace zel {

bool IsDialCharacter(QChar c)
{
    // Compares with the ASCII digits, so digits of other scripts do not count.
    return (c >= u'0' && c <= u'9') || c == u'*' || c == u'#' || c == u',';
}

int DialCharacterCount(const QString& phone)
{
    return int(std::count_if(phone.begin(), phone.end(), IsDialCharacter));
}

QString DialerPhoneFault(TPropBase& object, const QString& row, const QString& value, const QString& label)
{
    // The count decides, not the text length: "(555) 123-4567" has 14 characters but counts as 10.
    const int count = DialCharacterCount(value);
    if (count <= DialerPhoneCharacters)
        return QString();
    return Tr("%1: the row \"%2\" holds %3 dial characters, more than the %4 the panel's dialer holds")
        .arg(label, object.DisplayDesc(row))
        .arg(count)
        .arg(DialerPhoneCharacters);
}

void DeclareDialerPhone(TPropBase& object, const QString& row)
{
    // The row takes dial characters only, so its length is what the dialer counts.
    object.AddMaxLength(row, DialerPhoneCharacters);
}

} // namespace zel
