/*
 * Turns the device history document into display data and writes changes back to it. Listing gives
 * rows that carry the element's position, which is the index the comment update expects, so a list
 * taken before elements were added or removed may point at the wrong one. The details of one
 * element come from two walks over its samples: forward to check the numbers and gather chart
 * points, then backward to build the rows. Changes are made in memory first and then saved.
 */
#include "diagnostics/DeviceHistoryView.h"

#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "diagnostics/DiagnosticsLog.h"

namespace zel {

namespace {

// A US-English number or nothing.
std::optional<double> Number(const QString& text)
{
    // Empty text also fails the conversion, so a missing value counts as no number rather than as
    // zero.
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QList<THistoryDeviceRow> ListHistoryDevices(const IXMLDeviceStatusHistoryType& history,
                                            const std::array<bool, 4>& loopsSelected)
{
    QList<THistoryDeviceRow> rows;
    if (history.IsNull())
        return rows;
    for (int i = 0, n = history.Count(); i < n; ++i) {
        const IXMLDeviceStatusType e = history.Items(i);
        bool ok = false;
        const int loop = e.Get_Loop().toInt(&ok);
        // Loops outside 1 to 4 are never written by this program and are not listed.
        if (!ok || loop < 1 || loop > 4 || !loopsSelected[std::size_t(loop - 1)])
            continue;
        rows << THistoryDeviceRow{LocalizeText(e.Get_Device()), e.Get_Model(), e.Get_Loop(), e.Get_Serial(),
                                  e.Get_M1(), e.Get_M2(), i};
    }
    return rows;
}

TDeviceHistoryDetails DeviceHistoryDetails(const IXMLDeviceStatusType& e)
{
    TDeviceHistoryDetails d;
    d.Device = e.Get_Device();
    d.Model = e.Get_Model();
    d.Loop = e.Get_Loop();
    d.Serial = e.Get_Serial();
    d.Sensitivity = LocalizeText(e.Get_S());
    d.M1 = e.Get_M1();
    d.M2 = e.Get_M2();
    d.ProductionDate = e.Get_PD();
    d.Comments = e.Get_Comments();
    d.IsSensor = e.Get_IsSensor().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    d.IsCO = IsCODeviceModel(d.Model);
    const int count = e.Count();
    // The descriptive fields are already filled here, so an element without samples still shows
    // its model and comments while Ok stays false.
    if (count == 0)
        return d;
    for (int i = 0; i < count; ++i) {
        const IXMLValueType v = e.Get_Value(i);
        const auto dt = Number(v.Get_DT()), dirty = Number(v.Get_D()), quality = Number(v.Get_Q()),
                   life = Number(v.Get_L());
        bool sbOk = false;
        v.Get_SB().toUInt(&sbOk);
        // One unreadable value rejects the whole element. Points gathered from earlier samples
        // remain in the result, so a caller has to test Ok before drawing them.
        if (!dt || !dirty || !quality || !life || !sbOk) {
            qCWarning(lcDiagnostics) << "device history sample" << i << "of" << d.Serial << "is no number";
            d.Rows.clear();
            return d;
        }
        d.DirtyPoints << QPointF(*dt, *dirty);
        d.QualityPoints << QPointF(*dt, *quality);
        if (d.IsCO)
            d.CoLifePoints << QPointF(*dt, *life);
    }
    // The first walk has proved every SB readable, so the conversion here needs no check.
    for (int i = count - 1; i >= 0; --i) {
        const IXMLValueType v = e.Get_Value(i);
        const quint32 bits = v.Get_SB().toUInt();
        THistorySampleRow row{{}, FloatTextToDateTimeText(v.Get_DT()), v.Get_TB()};
        if (bits == 0) {
            row.Bit = StateBitText(std::nullopt);
            d.Rows << row;
        }
        // A sample gives one row per set bit, all with the same time: SB 5 gives rows for bits 0
        // and 2.
        for (int bit = 0; bit < 32; ++bit)
            if (bits & (1u << bit)) {
                row.Bit = StateBitText(bit);
                d.Rows << row;
            }
    }
    const IXMLValueType newest = e.Get_Value(count - 1);
    d.Dirty = newest.Get_D();
    d.Quality = newest.Get_Q();
    d.LastUpdate = FloatTextToDateTimeText(newest.Get_DT());
    d.CODays = d.IsCO ? newest.Get_L() : QStringLiteral("N/A");
    d.Ok = true;
    return d;
}

void UpdateDeviceHistoryComment(IXMLDeviceStatusHistoryType& history, int index, const QString& comments,
                                const QString& historyFile)
{
    // An index out of range changes nothing and leaves the file unwritten.
    if (history.IsNull() || index < 0 || index >= history.Count())
        return;
    history.Items(index).Set_Comments(comments);
    history.OwnerDocument().Save(historyFile);
}

void ClearDeviceHistory(IXMLDeviceStatusHistoryType& history, const QString& historyFile)
{
    if (history.IsNull())
        return;
    history.Clear();
    history.OwnerDocument().Save(historyFile);
}

} // namespace zel
