#pragma once
// The value forms of the window layout file, free of widgets: the file's name and place, key
// names and the column-width lists ("80,268," for two columns of 80 and 268).

#include <QList>
#include <QString>

namespace zel {

// "FORMS.INI" in the program folder.
QString FormsIniPath();

// Layout parts: which controls a save or load includes (the relation editors pass all).
enum TLayoutPart : unsigned {
    lpComboBoxes = 1,
    lpListViews = 2,
    lpStringGrids = 4,
    lpSplitterPanes = 8,
    lpPageControls = 16,
    lpAllParts = 31,
};

// Window states as stored.
enum class TStoredWindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// Each width followed by a comma.
QString FormatColumnWidths(const QList<int>& widths);
// The widths a stored text sets, for the first columns of a control with columnCount columns:
// entries are read up to the first empty entry, the end of the text (an entry needs its
// comma), the last column or the first entry that is not a whole number.
QList<int> ParseColumnWidths(const QString& text, int columnCount);

// The key of a control's value: control name + "." + what.
inline QString ControlKey(const QString& controlName, const char* what)
{
    return controlName + u'.' + QLatin1String(what);
}

} // namespace zel
