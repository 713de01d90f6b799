#pragma once
// The window layout file: the relation editors keep their window state, position and size,
// combo box choices, column widths, splitter pane sizes and active pages in "FORMS.INI" in the
// program folder, one section per window class. A save erases the window's section and writes
// it anew; a load applies what it finds and leaves the rest as designed.
//
// The section is the window's class name without its namespace ("TFormZone"), or the text of
// the window's "layoutSection" property when it has one. The walk below the window takes, in
// the order of the children: combo boxes ("<name>.ItemIndex"), page controls
// ("<name>.ActivePage"), string grids that let the user size columns and lists in report
// style, that is tree views with their header shown ("<name>.ColWidths"), and the panes of a
// splitter ("<name>.Top", ".Left", ".Width", ".Height"); every child's own children follow it.
// Controls without a name are walked through but keep nothing.

#include "editors/relations/LayoutKeys.h"

class QWidget;

namespace zel {

QString LayoutSection(const QWidget& form);

void SaveFormLayout(QWidget& form, unsigned parts = lpAllParts);
void LoadFormLayout(QWidget& form, unsigned parts = lpAllParts);

} // namespace zel
