/*
 * Gives the session manager's reply steps a null-proof panel name, a guarded way to run completion
 * events, and range texts.
 */
#include "comm/session/SessionEvents.h"

#include "comm/CommLog.h"
#include "core/ADXPropDecl.h"
#include "core/PropADXPanel.h"
#include "panels/ADXPanel.h"

#include <exception>

namespace zel {

QString PanelNameOf(const TADXPanel* panel)
{
    return panel && panel->PropPanel() ? panel->PropPanel()->Panel_Name() : QString();
}

void FireSessionEvent(const TExecuteEvent& event, const char* what)
{
    if (!event)
        return;
    // The copy keeps the callable alive if running it replaces or clears the caller's event.
    const TExecuteEvent copy = event;
    try {
        copy();
    } catch (const std::exception& e) {
        qCWarning(lcComm) << what << "raised:" << e.what();
    }
}

QString NumberRangeText(const char* what, int first, int count)
{
    // The end is inclusive: first 5 with count 3 gives "5-7".
    return Tr(what) + QString::number(first) + QStringLiteral("-") + QString::number(first + count - 1);
}

} // namespace zel
