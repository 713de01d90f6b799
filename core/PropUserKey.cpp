/*
 * Combines the user key's device and group correlation masks into one hexadecimal mask.
 */
#include "core/PropUserKey.h"

#include "core/CommonRoutines.h"

namespace zel {

QString TPropUserKey::Correlation(TLogicOperation operation, int bitLength)
{
    return CombineHexMasks(Correlation_Devices(), Correlation_Groups(), operation, bitLength);
}

} // namespace zel
