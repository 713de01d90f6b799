/*
 * Works out how a loop device appears in the relation editors: as one whole device, or as
 * separately assignable elements with their own texts. The model number or device type decides
 * whether elements exist, the text functions build each element's label from the shortened model
 * name, and ElementOfText turns a label back into the element. Labels are built and parsed here
 * alone, so a changed suffix must be changed in both directions.
 */
#include "editors/relations/RelationElements.h"

#include "core/EnumNames.h"
#include "devices/PropDevice.h"

namespace zel {

namespace {

int ModelNumber(TPropDevice* device) { return int(device->Model()); }
int TypeNumber(TPropDevice* device) { return int(device->Device_Type()); }
bool IsSplitType(TPropDevice* device) { const int t = TypeNumber(device); return t >= 102 && t <= 104; }

} // namespace

QString StripModelFamilyPrefix(const QString& modelName)
{
    QString text = modelName;
    // Sarna_REL becomes REL. The Sarna_ prefix does not match inside Sarna2_, because the digit
    // comes before the underscore, so both need an entry.
    for (const QLatin1String prefix : {QLatin1String("Sarna_"), QLatin1String("Sarna2_"), QLatin1String("Qor_")}) {
        const int at = int(text.indexOf(prefix, 0, Qt::CaseInsensitive));
        if (at >= 0)
            text.remove(at, prefix.size());
    }
    return text;
}

QString ShortModelText(TPropDevice* device) { return StripModelFamilyPrefix(EnumToStr(device->Model())); }

bool HasElements(TPropDevice* device)
{
    const int m = ModelNumber(device);
    return m == 80 || m == 82 || m == 83 || m == 84 || IsSplitType(device);
}

QString PrimaryElementText(TPropDevice* device)
{
    const QString shortText = ShortModelText(device);
    switch (ModelNumber(device)) {
    case 82: return shortText + QStringLiteral("-SMK/HEAT ");
    case 83: return shortText + QStringLiteral("-SMOKE");
    case 80:
    case 84: return shortText + QStringLiteral("-HEAT");
    default: return IsSplitType(device) ? shortText + QStringLiteral("-HEAT") : QString();
    }
}

QString SecondaryElementText(TPropDevice* device)
{
    const QString shortText = ShortModelText(device);
    switch (ModelNumber(device)) {
    case 80: return shortText;
    case 82:
    case 83:
    case 84: return shortText + QStringLiteral("-CO");
    default: return IsSplitType(device) ? shortText + QStringLiteral("-SMOKE") : QString();
    }
}

QStringList ElementTexts(TPropDevice* device)
{
    if (!HasElements(device))
        return {};
    // Model 80 passes HasElements but offers a single row, which therefore belongs to the
    // secondary mask.
    if (ModelNumber(device) == 80)
        return {SecondaryElementText(device)};
    return {PrimaryElementText(device), SecondaryElementText(device)};
}

TDeviceElement ElementOfText(TPropDevice* device, const QString& elementText)
{
    if (!HasElements(device))
        return TDeviceElement::Whole;
    const int model = ModelNumber(device);
    const QString shortText = ShortModelText(device);
    // The suffix -SMOKE is ambiguous: on model 83 it is the primary element beside -CO, on types
    // 102 to 104 the secondary one beside -HEAT.
    if (elementText.contains(QLatin1String("-SMOKE")))
        return model == 83 && elementText == PrimaryElementText(device) ? TDeviceElement::Primary
                                                                        : TDeviceElement::Secondary;
    if (elementText == shortText + QStringLiteral("-CO") || (model == 80 && elementText == shortText))
        return TDeviceElement::Secondary;
    // Other texts, including -HEAT and -SMK/HEAT, fall through to primary.
    return TDeviceElement::Primary;
}

QString ModelDisplayText(TPropDevice* device)
{
    return device->DisplayValue(QStringLiteral("Model"), EnumToStr(device->Model()));
}

} // namespace zel
