#pragma once
// Print-time values shared by the addressable configuration and releasing reports: model texts
// of loop devices, the members of correlation groups and the reset option of a group.

#include "schemas/XmlRowSet.h"

#include <QString>

namespace zel {

class TADXPanel;

// The nested rows of a field of the row; an empty row set when the row has no such field.
const TXmlRowSet& NestedRows(const TXmlRow& row, const char* field);
// The text of a field of the row; empty when the row has no such field.
QString Text(const TXmlRow& row, const char* field);

// The model without its first "Sarna_", "Qor_" and "Sarna2_" (in that order, letter case
// ignored); on the ADX_Wyd channel a remaining "DUAX" prints as "K7K8" when wydNames is set.
QString ShortModelText(const QString& model, bool wydNames = false);

// The model a multi-sensor head ("MXA" to "MXF") is listed under among the inputs of a
// correlation group, entered through its first (input 1) or second (input 2) input; every other
// model, and any head as an output (input 0), keeps its full model text.
QString CorrelationMemberModel(const QString& model, int input);

// The model of a detector listed under its primary or secondary zone: the heads "MXB", "MXC",
// "MXD" and "MXF" of the Sarna lines get the suffix of the sensor that serves that zone.
QString ZoneMemberModelText(const QString& model, const QString& deviceType, bool secondary);

// "Activate" when the group is in the first input mask of system event 3003, "Restore" when
// in its second, otherwise "None" (also when the panel has no such event). Untranslated.
QString ResetOptionText(const TXmlRowSet& systemEvents, int group);

// A timer value as printed: trimmed, " minutes" appended unless it is "Off", translated.
QString MinutesText(const QString& value);

// The display text of the Device_Type of the panel's device at that loop and address; empty
// when the panel has no such device (or no device store) or a text is not a number.
QString PanelDeviceTypeText(const TADXPanel* panel, const QString& loop, const QString& address);

// The caption of a device property value as the panel's device shows it (the value text is the
// prefix followed by the stored value); the stored value when the device does not exist.
QString PanelDeviceDisplayValue(const TADXPanel* panel, const QString& loop, const QString& address,
                                const QString& property, const QString& prefix, const QString& value);

} // namespace zel
