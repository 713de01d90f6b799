/*
 * Carries the module properties over a separate event pair and disables them all once the base has
 * finished its own construction step.
 */
#include "core/PropRemoteModule.h"

namespace zel {

void TPropRemoteModule::AfterConstruction()
{
    TPropBase::AfterConstruction();
    DisableAll();
}

void TPropRemoteModule::PushProperty(const QString& propName)
{
    if (OnSetRemoteModule)
        OnSetRemoteModule(this, propName, GetPropText(this, propName));
}

bool TPropRemoteModule::PullProperty(const QString& propName, QString& value)
{
    // Without a handler, value is left untouched.
    if (!OnGetRemoteModule)
        return false;
    value = OnGetRemoteModule(this, propName);
    return true;
}

} // namespace zel
