#pragma once
// The elements of loop devices in the zone and correlation editors. Some detectors are offered
// as two separately assignable elements, each a row of its own with its element text:
//
//   device type 102, 103 or 104   short model text + "-HEAT"      / + "-SMOKE"
//   device model 84 (HEAT_CO)     short model text + "-HEAT"      / + "-CO"
//   device model 82 (PHOTO_HEAT_CO) short model text + "-SMK/HEAT " / + "-CO"
//   device model 83 (PHOTO_CO)    short model text + "-SMOKE"     / + "-CO"
//   device model 80 (CO only)     one row, the bare short model text (its CO element)
//
// The primary element lives in the primary mask of the relation kind (Zone, Correlation_IN1),
// the secondary element in the secondary mask (SecZone, Correlation_IN2); a device without
// elements lives in the primary mask.

#include <QString>
#include <QStringList>

namespace zel {

class TPropDevice;

enum class TDeviceElement { Whole, Primary, Secondary };

// The model name without the first occurrence of each family prefix "Sarna_", "Sarna2_" and
// "Qor_", in that order, ignoring case.
QString StripModelFamilyPrefix(const QString& modelName);
// The device's model name without its family prefix.
QString ShortModelText(TPropDevice* device);

// Detector models 80, 82, 83, 84 or device types 102 to 104.
bool HasElements(TPropDevice* device);
// The element texts offered for the device: two for a two-element detector, one for model 80,
// none for any other device.
QStringList ElementTexts(TPropDevice* device);
QString PrimaryElementText(TPropDevice* device);
// The CO / smoke element; model 80 shows the bare short model text.
QString SecondaryElementText(TPropDevice* device);
// Which element a row with that text stands for (Whole for a device without elements).
TDeviceElement ElementOfText(TPropDevice* device, const QString& elementText);

// The model's display text (the Model property shown as the inspector shows it).
QString ModelDisplayText(TPropDevice* device);

} // namespace zel
