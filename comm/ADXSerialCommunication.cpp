/*
 * Clears old receiver state and initializes before the port can deliver bytes.
 */
#include "comm/ADXSerialCommunication.h"

namespace zel {

void TADXSerialCommunication::Connect()
{
    TADXBaseCommunication::Connect();
    Initialize();
    OpenPort();
}

} // namespace zel
