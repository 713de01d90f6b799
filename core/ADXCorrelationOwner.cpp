/*
 * Cross-casts a QObject owner at run time; a null owner yields nullptr.
 */
#include "core/ADXCorrelationOwner.h"

#include <QObject>

namespace zel {

IADXCorrelationOwner* CorrelationOwnerOf(QObject* owner)
{
    return dynamic_cast<IADXCorrelationOwner*>(owner);
}

} // namespace zel
