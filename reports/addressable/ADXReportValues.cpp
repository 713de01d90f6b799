/*
 * Turns stored model names, group masks and timer values into the texts the addressable reports
 * print. One group of functions works on strings and rows alone, stripping product prefixes and
 * adding the suffix of the sensor concerned. The other asks the panel's live device for its
 * display text, through one lookup that answers null for whatever cannot be found. Missing fields
 * and devices thus end in empty or stored text, so callers need no checks of their own.
 */
#include "reports/addressable/ADXReportValues.h"

#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/ProgramValues.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/PropDevice.h"
#include "reports/addressable/GroupMask.h"

namespace zel {
namespace {

// Removes one occurrence wherever it stands in the text, not just at the start.
QString RemoveFirst(QString text, const QString& part)
{
    const qsizetype at = text.indexOf(part, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.remove(at, part.size());
    return text;
}

TPropDevice* PanelDevice(const TADXPanel* panel, const QString& loop, const QString& address)
{
    if (!panel)
        return nullptr;
    const TADXDeviceStorage* storage = TADXDeviceStorage::Of(panel);
    bool loopOk = false;
    bool addressOk = false;
    // toInt gives 0 for text that is not a number; without the two flags such text would be looked
    // up as loop or address 0.
    const int l = loop.trimmed().toInt(&loopOk);
    const int a = address.trimmed().toInt(&addressOk);
    if (!storage || !loopOk || !addressOk)
        return nullptr;
    return storage->GetDeviceByAddr(l, a);
}

bool IsHeatSupervisedSmoke(const QString& deviceType)
{
    return deviceType == QLatin1String("Heat_Supv_Smoke_Latching") ||
           deviceType == QLatin1String("Heat_Supv_Smoke_Non_Latching");
}

} // namespace

const TXmlRowSet& NestedRows(const TXmlRow& row, const char* field)
{
    // Static because a reference is returned: the empty set has to outlive the call.
    static const TXmlRowSet none;
    const int index = row.Fields().IndexOf(QString::fromLatin1(field));
    return index >= 0 ? row.Nested(index) : none;
}

QString Text(const TXmlRow& row, const char* field)
{
    const QString name = QString::fromLatin1(field);
    return row.Fields().IndexOf(name) >= 0 ? row.Text(name) : QString();
}

QString ShortModelText(const QString& model, bool wydNames)
{
    QString text = model;
    // The underscore keeps the prefixes apart: "Sarna_" does not match in "Sarna2_MXA", which is
    // left whole for the last step to reduce to "MXA".
    for (const QString& prefix : {QStringLiteral("Sarna_"), QStringLiteral("Qor_"), QStringLiteral("Sarna2_")})
        text = RemoveFirst(text, prefix);
    if (wydNames && CurrentChannel() == TChannel::ADX_Wyd && text == QLatin1String("DUAX"))
        text = QStringLiteral("K7K8");
    return text;
}

QString CorrelationMemberModel(const QString& model, int input)
{
    QString m = model;
    for (const QString& prefix : {QStringLiteral("Sarna_"), QStringLiteral("Sarna2_"), QStringLiteral("Qor_")})
        m = RemoveFirst(m, prefix);
    static const QStringList heads = {QStringLiteral("MXA"), QStringLiteral("MXB"), QStringLiteral("MXC"),
                                      QStringLiteral("MXD"), QStringLiteral("MXE"), QStringLiteral("MXF")};
    // The stripped name serves only to recognise a head; other models are returned with their
    // prefix.
    if (input == 0 || !heads.contains(m))
        return model;
    // Before translation, "Sarna_MXD" gives "MXD-SMK/HEAT " for input 1 and "MXD-CO" for input 2.
    // "Sarna_MXA" gives plain "MXA" and then "MXA-SMOKE".
    if (input == 1) {
        if (m == QLatin1String("MXC"))
            return m + QStringLiteral("-HEAT");
        if (m == QLatin1String("MXD"))
            return m + LocalizeText(QStringLiteral("-SMK/HEAT "));
        if (m == QLatin1String("MXF"))
            return m + LocalizeText(QStringLiteral("-SMOKE"));
        return m;
    }
    if (m == QLatin1String("MXA") || m == QLatin1String("MXB"))
        return m + LocalizeText(QStringLiteral("-SMOKE"));
    return m + QStringLiteral("-CO");
}

QString ZoneMemberModelText(const QString& model, const QString& deviceType, bool secondary)
{
    if (!model.contains(QLatin1String("Sarna")))   // "Sarna2" contains "Sarna"
        return model;
    const qsizetype underscore = model.indexOf(QLatin1Char('_'));
    // The cut is at the first underscore, so "Sarna2_MXB" leaves "MXB". Without an underscore the
    // name is empty, matches no head, and the model is returned unchanged.
    const QString m = underscore >= 0 ? model.mid(underscore + 1) : QString();
    const bool mxc = m == LocalizeText(QStringLiteral("MXC"));
    const bool mxd = m == LocalizeText(QStringLiteral("MXD"));
    const bool mxf = m == LocalizeText(QStringLiteral("MXF"));
    const bool mxb = m == QLatin1String("MXB");
    QString suffix;
    if (!secondary) {
        // Must come before the plain "MXF" case: a heat supervised "MXF" prints "-HEAT" and any
        // other one "-SMOKE". An "MXB" of another device type falls through every branch and keeps
        // an empty suffix.
        if ((mxb || mxf) && IsHeatSupervisedSmoke(deviceType))
            suffix = QStringLiteral("-HEAT");
        else if (mxf)
            suffix = LocalizeText(QStringLiteral("-SMOKE"));
        else if (mxd)
            suffix = LocalizeText(QStringLiteral("-SMK/HEAT "));
        else if (mxc)
            suffix = QStringLiteral("-HEAT");
        else if (!mxb)
            return model;
    } else {
        // The device type plays no part for the secondary zone.
        if (mxb)
            suffix = LocalizeText(QStringLiteral("-SMOKE"));
        else if (mxc || mxd || mxf)
            suffix = QStringLiteral("-CO");
        else
            return model;
    }
    return m + suffix;
}

QString ResetOptionText(const TXmlRowSet& systemEvents, int group)
{
    // The first event with this ID decides and later ones are not read. A group found in both
    // masks counts as "Activate", because the first mask is tested first.
    for (const TXmlRow& event : systemEvents.Rows()) {
        if (event.Text(QStringLiteral("ID")).trimmed() != QLatin1String("3003"))
            continue;
        if (TGroupMask(event.Text(QStringLiteral("CorrelationIN1"))).Has(group))
            return QStringLiteral("Activate");
        if (TGroupMask(event.Text(QStringLiteral("CorrelationIN2"))).Has(group))
            return QStringLiteral("Restore");
        return QStringLiteral("None");
    }
    return QStringLiteral("None");
}

QString MinutesText(const QString& value)
{
    QString text = value.trimmed();
    // The new-panel template writes "off" in lower case: it is the same setting.
    if (text.compare(QLatin1String("Off"), Qt::CaseInsensitive) != 0)
        text += QStringLiteral(" minutes");
    // Translated after the unit was appended, so the dictionary is asked for the whole phrase,
    // such as "5 minutes".
    return LocalizeText(text);
}

QString PanelDeviceTypeText(const TADXPanel* panel, const QString& loop, const QString& address)
{
    TPropDevice* device = PanelDevice(panel, loop, address);
    return device ? device->DisplayValue(QStringLiteral("Device_Type"), EnumToStr(device->Device_Type())) : QString();
}

QString PanelDeviceDisplayValue(const TADXPanel* panel, const QString& loop, const QString& address,
                                const QString& property, const QString& prefix, const QString& value)
{
    TPropDevice* device = PanelDevice(panel, loop, address);
    // The prefix is used only to ask the device; without a device the stored value is printed
    // bare.
    return device ? device->DisplayValue(property, prefix + value) : value;
}

} // namespace zel
