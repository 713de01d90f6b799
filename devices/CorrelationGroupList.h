#pragma once
// The correlation groups of a mask written for a technician: the 1-based positions of every '1'
// in a text of '0'/'1' characters (group 1 first), joined by ",". After a comma that brings the
// current line to 75 characters or more the text goes on in a new line (CR LF). Empty when no
// group is set.

#include <QString>

namespace zel {

QString GetCorrelationGroupList(const QString& bits);

} // namespace zel
