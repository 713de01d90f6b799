/*
 * Keeps a number as text and parses it anew on each call, in 64 bits so that a value too big for
 * int is still clamped.
 */
#include "editors/widgets/NumericEntry.h"

namespace zel {

TNumericEntry::TOkResult TNumericEntry::Ok()
{
    bool ok = false;
    const qlonglong value = Text.trimmed().toLongLong(&ok);
    if (!ok)
        return TOkResult::Unreadable;
    if (value > Maximum) {
        Text = QString::number(Maximum);
        return TOkResult::Clamped;
    }
    if (value < Minimum) {
        Text = QString::number(Minimum);
        return TOkResult::Clamped;
    }
    return TOkResult::Accepted;
}

void TNumericEntry::Step(int delta)
{
    bool ok = false;
    const qlonglong value = Text.trimmed().toLongLong(&ok);
    // An unreadable field starts again at Minimum; stepping up from 127 with Maximum 127 stays at
    // 127.
    const qlonglong next = ok ? value + delta : Minimum;
    Text = QString::number(std::clamp<qlonglong>(next, Minimum, Maximum));
}

int TNumericEntry::MaxLength() const
{
    return std::max<int>(3, static_cast<int>(QString::number(Maximum).size()));
}

} // namespace zel
