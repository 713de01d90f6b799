#pragma once
// Which family and model class a panel type opens as: the project lists a panel by its type,
// its file names the model it holds, and some types open as the class of another.

#include "core/Enumerations.h"

#include <QString>
#include <memory>

namespace zel {

class TPanelBase;

enum class TPanelFamily { Plain, Dialer, Addressable };

// The family a panel type opens as; QorD to QorF and TornelA to TornelC open as dialer panels.
TPanelFamily PanelFamilyOf(TPanelType type);
// The model a panel type opens as: QorD and TornelA open as VoxA, QorE and TornelB as VoxB,
// QorF and TornelC as VoxC; every other type as itself.
TPanelType OpenedPanelType(TPanelType type);
// True when the model a file names opens as the model the project lists for it (by their names);
// a name of no known model is no model the project lists.
bool SameOpenedModel(const QString& held, const QString& listed);
// A new, unopened panel object of the model class of the type (after OpenedPanelType).
std::unique_ptr<TPanelBase> NewPanelObject(TPanelType type);

} // namespace zel
