#pragma once
// The configuration object a project tree node stands for, taken from the main window's open
// objects: the project, region and site objects and the parts of the open panel. Null where the
// node has no object of its own (lists, windows) or the number is out of range.

#include "app/mainwindow/NodeDispatchTable.h"

namespace zel {

class TMainWindowModel;
class TPropBase;

// index: the 1-based number of a zone, NAC, account, dialer or annunciator; for the region and
// site objects the node's region and site numbers (region, site) point them at their element.
TPropBase* PanelNodeObject(TMainWindowModel& model, TNodeObject object, int index, int region = 0, int site = 0);

} // namespace zel
