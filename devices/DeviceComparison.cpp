/*
 * Judges a found device against its configured one and turns the result into a colour.
 * DeviceCellColor settles the cases that need no counterpart, looks up the expected device, and
 * leaves a pair of one class to ComparedColor. That function walks the found device's properties
 * and asks CompareProperty about each, which in turn compares the texts made by ComparedText.
 * Nothing is stored between calls.
 */
#include "devices/DeviceComparison.h"

#include "core/ADXPropDecl.h"
#include "devices/PropDevice.h"
#include "devices/ShortAddressAllocation.h"

namespace zel {

const std::array<TLegendEntry, 7>& MapLegend()
{
    static const std::array<TLegendEntry, 7> legend{{
        {"Matched", clWhite},
        {"Error", clRed},
        {"Warning", clYellow},
        {"Reconciled", clReconciled},
        {"Unconfigured", clFuchsia},
        {"Comm Fault", clGray},
        {"Releasing", clReleasing},
    }};
    return legend;
}

QString ComparedText(TPropDevice* device, const QString& propName)
{
    // Both sides pass through the same display conversion, so two raw values that display alike
    // count as equal.
    const QString text = device->DisplayValue(propName, device->PropValue(propName));
    if (text != Tr("N/A"))
        return text;
    const TDeviceTypes type = device->Device_Type();
    const bool verification = propName == QLatin1String("Verification") || propName == QLatin1String("Alt_Verification");
    if (verification && type == TDeviceTypes::dtSmoke_Verified)
        return Tr("No");
    if (propName == QLatin1String("AltOperation")
        && (type == TDeviceTypes::dtHeat_Supv_Smoke_Latching || type == TDeviceTypes::dtHeat_Supv_Smoke_Non_Latching))
        return Tr("No");
    return text;
}

TRowDifference CompareProperty(TPropDevice* actual, TPropDevice* expected, const QString& propName,
                               bool serialIsError)
{
    const QString found = ComparedText(actual, propName);
    const QString wanted = ComparedText(expected, propName);
    if (found == wanted)
        return TRowDifference::Same;
    if (propName == QLatin1String("Device_Address") || propName == QLatin1String("Model")
        || propName == QLatin1String("Device_Type"))
        return TRowDifference::Error;
    if (propName == QLatin1String("Serial_Number"))
        return serialIsError ? TRowDifference::Error : TRowDifference::Same;
    // Works in one direction only: a Sounder found where a Relay is expected falls through to
    // Warning.
    if (propName == QLatin1String("Base") && found == Tr("Relay") && wanted == Tr("Sounder"))
        return TRowDifference::BaseRelaySounder;
    return TRowDifference::Warning;
}

bool ClassesDiffer(TPropDevice* a, TPropDevice* b)
{
    // A null on either side gives false, so true also guarantees that both devices exist.
    return a && b && a->IsDetector() != b->IsDetector();
}

TColor ComparedColor(TPropDevice* found, TPropDevice* expected, bool serialNumbersSupported)
{
    TColor color = clWhite;
    // Only the found device's property names are walked; a property that just the expected device
    // has is not compared.
    const int count = found->PropCount();
    for (int i = 0; i < count; ++i) {
        switch (CompareProperty(found, expected, found->PropName(i), serialNumbersSupported)) {
        case TRowDifference::Same: break;
        case TRowDifference::Error: color = clRed; break;
        case TRowDifference::Warning:
            // A warning must not hide an error seen earlier: Model (red) followed by Base (yellow)
            // stays red.
            if (color != clRed)
                color = clYellow;
            break;
        case TRowDifference::BaseRelaySounder:
            // A relay base found where a sounder base is configured is accepted as it stands;
            // properties examined later can still change the colour.
            color = clWhite;
            break;
        }
    }
    return color;
}

TColor DeviceCellColor(TPropDevice* found, TADXPanel* expectedPanel, int loop, TMatchMode matchMode,
                       bool serialNumbersSupported)
{
    // The order of these checks is the priority of the colours. A silent device is grey even if it
    // was reconciled, and a reconciled one is never looked up.
    if (!found)
        return clWhite;
    if (found->Communicating() == TNoYes::No)
        return clGray;
    if (found->Reconciled())
        return clReconciled;
    TPropDevice* expected = FindMatchingDevice(loop, found, expectedPanel, matchMode);
    if (!expected)
        return int(found->Model()) == ReleasingModel ? clReleasing : clFuchsia;
    // Comes before the property comparison, which is meant for two devices of one class.
    if (ClassesDiffer(found, expected))
        return clRed;
    return ComparedColor(found, expected, serialNumbersSupported);
}

} // namespace zel
