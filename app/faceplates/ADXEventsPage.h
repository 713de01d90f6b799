#pragma once
// The addressable faceplate's Events page at work: the list of the panel's system events, what a
// click on it shows (the events in the inspector, the current event's notifications in the
// event notification window) and the multi-select dialog over the events.

class QListWidget;

namespace zel {

class TFormZelcor;
class TPropBase;

// The Events node: the list refilled, the grid locked for Operators and Visitors, the current
// event's notifications shown and the focus on the list; the current event is returned for the
// inspector (null when the list is empty).
TPropBase* ShowADXEventList(TFormZelcor& window);
// A click on the events list: its selection in the inspector and the current event's
// notifications in the event notification window; the focus stays on the list.
void lbADXEventsClick(TFormZelcor& window);
// "Multi-Select Event Notifications": the multi-select dialog over the panel's system events,
// opened on the event current in the list; the notification window is redrawn after "&Close".
void btnMultiSelectEventsClick(TFormZelcor& window);
// The objects behind the selected items of an events list into the inspector (the first shown,
// the others added; none selected: the current item's), read only for Operators and Visitors;
// the inspector is shown again.
void ShowListSelection(TFormZelcor& window, QListWidget* list);

} // namespace zel
