#pragma once
// Setting a check box from code without running what a click would run.

class QCheckBox;

namespace zel {

// Sets the check box's state with its signals held back, so that no handler of a click or a
// change runs.
void SetCheckedSilently(QCheckBox& checkBox, bool checked);

} // namespace zel
