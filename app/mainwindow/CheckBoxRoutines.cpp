/*
 * Sets a check box under a scoped signal block that ends on return.
 */
#include "app/mainwindow/CheckBoxRoutines.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace zel {

void SetCheckedSilently(QCheckBox& checkBox, bool checked)
{
    const QSignalBlocker blocker(checkBox);
    checkBox.setChecked(checked);
}

} // namespace zel
