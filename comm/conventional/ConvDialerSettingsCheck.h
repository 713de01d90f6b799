#pragma once
// Whether the panel's dialer settings block (destination 1) can be read. A field whose code has
// a rule for the values it does not know (the dialer mode of a TORDACT module, the daylight
// saving fields) is read by that rule; a field without one refuses the whole block before any
// value is set: the ring type of a TORDACT module, the dialer mode and the marketplace of a
// VOXDACT or Vox dialer, and a test time that is no time of day.

#include "comm/conventional/ConvDialerImage.h"

#include <QByteArrayView>
#include <QStringList>

namespace zel {

class TPropBase;

// True when every such field of the block (at least the block's size, checked by the caller)
// has a value; otherwise false with one line per field that has none, naming the dialer
// object (dialer), the property and the code.
bool CheckDialerSettings(TConvDialerKind kind, QByteArrayView data, const TPropBase* dialer, const TPropBase* panel,
                         QStringList& lines);

// The line of a code that has no value for its property and refuses the block.
QString ConvRefusedCodeLine(const QString& label, const char* propName, int code);

} // namespace zel
