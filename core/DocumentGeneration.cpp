/*
 * Defines the program-wide counter that DocumentChanged raises and DocumentGeneration reads.
 */
#include "core/DocumentGeneration.h"

namespace zel::detail {

quint64 gDocumentGeneration = 1;

} // namespace zel::detail
