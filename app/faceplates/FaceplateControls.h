#pragma once
// The faceplate control that stands for one configuration object of the open panel (its zone or
// NAC panel, its account, dialer, printer, annunciator or connection picture): the inspector
// marks it red while the object is shown. Areas, labels, pages and the panel's front stand for
// no single object.

#include "app/mainwindow/NodeDispatchTable.h"

class QTabWidget;
class QWidget;

namespace zel {

class TFaceplateParts;

// The control of the tree's object kind and number on the page control of the open panel
// (addressable: pcADX); null when none stands for it.
QWidget* FaceplateControlOf(TFaceplateParts& parts, QTabWidget* pageControl, bool addressable, TNodeObject object,
                            int index);

} // namespace zel
