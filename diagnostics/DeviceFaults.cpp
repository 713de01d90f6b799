/*
 * Builds the device fault table for the selected loops of a panel and, when a history document is
 * given, appends a sample per device to it. BuildDeviceFaults fills a row for a device, repeats it
 * for each set state bit through StateBitText, and finds the device's history element in an index
 * built once. RecordDeviceHistory creates or refreshes that element and adds the sample; the
 * document is saved after the last loop. The tip text is made later from a finished row and reads
 * the device again.
 */
#include "diagnostics/DeviceFaults.h"

#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/PropADXPanel.h"
#include "devices/DefaultDevices.h"
#include "devices/PropDetector.h"
#include "diagnostics/DiagnosticsLog.h"
#include "panels/ADXPanel.h"

#include <QHash>


namespace zel {

namespace {

// Written to the history document, so these texts are not translated.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

QString TrueFalse(bool value) { return value ? kTrue : kFalse; }

QString LocalDateTime(double dayCount) { return FloatTextToDateTimeText(FloatToUSText(dayCount)); }

// Reads a counter that may raise when its stored text is no number.
template <class Read> QString CounterText(Read read, const char* name)
{
    // A failed read costs only this cell; the row and the rest of the table are still built.
    try {
        return QString::number(read());
    } catch (const std::exception& e) {
        qCWarning(lcDiagnostics) << "device counter" << name << "unreadable:" << e.what();
        return QStringLiteral("N/A");
    }
}

} // namespace

// Without a bit the text is that of a device with no faults. TypeName stays untranslated because
// StatusTypeFromName turns it into the image here, and into the counts and the tip's first line
// elsewhere; Status is the translated form for display.
TStateBitText StateBitText(std::optional<int> bit)
{
    TStateBitText text;
    if (!bit) {
        text.TypeName = QStringLiteral("Normal");
        text.Status = Tr("Normal");
        text.Condition = Tr("No Faults");
    } else {
        const TLookupDataSet* lookup = DeviceStateBitsLookup();
        // A missing lookup and a missing row end alike: the bit is typed Normal and its condition
        // says that the description was not found.
        const TXmlRow* row = lookup ? lookup->FindKey(*bit) : nullptr;
        if (row) {
            text.TypeName = row->Text(QStringLiteral("Type"));
            text.Status = LocalizeText(text.TypeName);
            text.Condition = LocalizeText(row->Text(QStringLiteral("Description")));
        } else {
            text.TypeName = QStringLiteral("Normal");
            text.Status = Tr("Normal");
            text.Condition = Tr("Trouble description not found");
        }
    }
    text.Image = StatusTypeImage(StatusTypeFromName(text.TypeName), 5);
    return text;
}

QString DeviceModelText(TPropDevice& device)
{
    return device.DisplayValue(QStringLiteral("Model"), device.PropValue(QStringLiteral("Model")));
}

bool IsCODevice(TDeviceModel model)
{
    return model == TDeviceModel::Sarna2_CO || model == TDeviceModel::Sarna2_PHOTO_CO ||
           model == TDeviceModel::Sarna2_HEAT_CO || model == TDeviceModel::Sarna2_PHOTO_HEAT_CO;
}

// Decides from the text alone: first against the catalog's texts, then against the stored model
// names. The second test also runs when a catalog exists but has no match.
bool IsCODeviceModel(const QString& modelText)
{
    if (modelText.isEmpty())
        return false;
    // The catalog of the run names the models as the inspector shows them.
    if (const TDefaultDevices* catalog = TDefaultDevices::Instance())
        for (const TCatalogEntry& entry : catalog->GetAllDetectors())
            if (entry.device && entry.text == modelText && IsCODevice(entry.device->Model()))
                return true;
    // Without a catalog the model's stored name is all there is.
    for (TDeviceModel m : {TDeviceModel::Sarna2_CO, TDeviceModel::Sarna2_PHOTO_CO, TDeviceModel::Sarna2_HEAT_CO,
                           TDeviceModel::Sarna2_PHOTO_HEAT_CO})
        if (modelText == EnumToStr(m))
            return true;
    return false;
}

// The order must match DeviceFaultColumns, because DeviceFaultInfoTip pairs titles and cells by
// index. A new column goes into both lists at the same place.
QStringList TDeviceFaultRow::Cells() const
{
    return {Bit.Status, Bit.Condition, Model, Address, Serial, Message1, Message2, Loop, Quality, RetriesCurrent,
            Retries24, Dirty, CODays, ProductionDate};
}

QStringList DeviceFaultColumns()
{
    return {Tr("Status"),  Tr("Condition"),        Tr("Model"),             Tr("Device"),          Tr("S/N"),
            Tr("Message 1"), Tr("Message 2"),      Tr("Loop"),              Tr("Quality"),         Tr("Retries(Current)"),
            Tr("Retries(24 Hours)"), Tr("% Dirty"), Tr("CO Running Days"), Tr("Production Date")};
}

// Ten zeros count as no serial number. Otherwise all devices reporting them would share one
// history element; they are told apart by loop and address instead.
bool HasNoSerialNumber(const QString& serial)
{
    const QString s = serial.trimmed();
    return s.isEmpty() || s == QStringLiteral("0000000000");
}

// Returns the first match in document order, or an empty element. A device with a serial number is
// matched by that alone, so its history follows it to another loop or address. One without matches
// only elements that also lack a serial number and have the same loop and address.
IXMLDeviceStatusType FindDeviceHistory(const IXMLDeviceStatusHistoryType& history, TPropDevice& device, int loop)
{
    const QString serial = device.Serial_Number();
    const bool bySlot = HasNoSerialNumber(serial);
    const QString loopText = QString::number(loop);
    const QString addressText = QString::number(device.Device_Address());
    for (int i = 0, n = history.Count(); i < n; ++i) {
        IXMLDeviceStatusType element = history.Items(i);
        if (bySlot ? (HasNoSerialNumber(element.Get_Serial()) && element.Get_Loop() == loopText &&
                      element.Get_Device() == addressText)
                   : element.Get_Serial() == serial)
            return element;
    }
    return {};
}

namespace {

// The separator keeps loop 1, address 12 ("1/12") apart from loop 11, address 2 ("11/2").
QString SlotKey(const QString& loop, const QString& address) { return loop + QLatin1Char('/') + address; }

// The elements of the history by serial number, and those without one by loop and address (the
// first of each in document order), so that a rebuild finds each device without a search.
class TDeviceHistoryIndex {
public:
    // Has to find the same element as FindDeviceHistory: same test for a missing serial number,
    // same first-in-document rule. A change to the matching belongs in both.
    explicit TDeviceHistoryIndex(const IXMLDeviceStatusHistoryType& history)
    {
        for (int i = 0, n = history.Count(); i < n; ++i)
            Add(history.Items(i));
    }
    void Add(const IXMLDeviceStatusType& element)
    {
        const QString serial = element.Get_Serial();
        // The first element of a key is the one found.
        QHash<QString, IXMLDeviceStatusType>& map = HasNoSerialNumber(serial) ? fBySlot : fBySerial;
        // Which map was chosen already tells whether the serial number is usable, so it is not
        // tested again.
        const QString key = &map == &fBySlot ? SlotKey(element.Get_Loop(), element.Get_Device()) : serial;
        if (!map.contains(key))
            map.insert(key, element);
    }
    IXMLDeviceStatusType Find(TPropDevice& device, int loop) const
    {
        const QString serial = device.Serial_Number();
        // For an unknown key, value() gives a default element, which the caller recognizes with
        // IsNull.
        if (HasNoSerialNumber(serial))
            return fBySlot.value(SlotKey(QString::number(loop), QString::number(device.Device_Address())));
        return fBySerial.value(serial);
    }

private:
    QHash<QString, IXMLDeviceStatusType> fBySerial;
    QHash<QString, IXMLDeviceStatusType> fBySlot;
};

} // namespace

// Searches the whole history for this one device. The rebuild uses the overload below with the
// element from its index.
IXMLDeviceStatusType RecordDeviceHistory(IXMLDeviceStatusHistoryType& history, TPropDevice& device, int loop,
                                         const QString& dateTimeText)
{
    return RecordDeviceHistory(history, FindDeviceHistory(history, device, loop), device, loop, dateTimeText);
}

// A null element means the device has no history yet, and one is added. The element is returned so
// that the caller can put a new one into its index.
IXMLDeviceStatusType RecordDeviceHistory(IXMLDeviceStatusHistoryType& history, IXMLDeviceStatusType element,
                                         TPropDevice& device, int loop, const QString& dateTimeText)
{
    const bool detector = device.IsDetector();
    const QString sensitivity =
        detector ? device.DisplayValue(QStringLiteral("Sensitivity"), device.PropValue(QStringLiteral("Sensitivity")))
                 : QString();
    if (element.IsNull()) {
        element = history.Add();
        element.Set_Model(DeviceModelText(device));
        element.Set_Serial(device.Serial_Number());
        // Devices other than detectors have no sensitivity and get "_" once, on creation; the
        // update below leaves it alone.
        element.Set_S(detector ? sensitivity : QStringLiteral("_"));
        element.Set_M1(device.Message_Line_1());
        element.Set_Loop(QString::number(loop));
        element.Set_Device(QString::number(device.Device_Address()));
        element.Set_IsSensor(TrueFalse(detector));
        element.Set_IsModule(TrueFalse(device.IsModule()));
        element.Set_PD(LocalDateTime(device.Production_Date()));
        // Set only on creation, so a comment entered later survives the next samples.
        element.Set_Comments(Tr("Add comments here"));
        element.Set_M2(device.Message_Line_2());
    } else {
        if (detector)
            element.Set_S(sensitivity);
        element.Set_Model(DeviceModelText(device));
        element.Set_M1(device.Message_Line_1());
        element.Set_M2(device.Message_Line_2());
        element.Set_PD(LocalDateTime(device.Production_Date()));
        // Loop and address are refreshed too, since a device matched by its serial number may have
        // moved.
        element.Set_Loop(QString::number(loop));
        element.Set_Device(QString::number(device.Device_Address()));
        element.Set_IsSensor(TrueFalse(detector));
        element.Set_IsModule(TrueFalse(device.IsModule()));
    }
    // On failure the sample is removed as the last one, so nothing else may be added to the
    // element before the write is done. The error goes no further and the element stays, so a
    // rebuild carries on with the next device.
    IXMLValueType sample = element.Add();
    try {
        WriteDeviceStatusSample(sample, device, dateTimeText);
    } catch (const std::exception& e) {
        // No half sample: the empty one goes again.
        element.Delete(element.Count() - 1);
        qCWarning(lcDiagnostics) << "no history sample for device" << loop << device.Device_Address() << e.what();
    }
    return element;
}

TDeviceFaults BuildDeviceFaults(TPanelBase* panelBase, const std::array<bool, 4>& loopsSelected,
                                IXMLDeviceStatusHistoryType history, const QString& dateTimeText,
                                const QString& historyFile, const std::function<void(int, int)>& progress)
{
    TDeviceFaults result;
    auto* panel = dynamic_cast<TADXPanel*>(panelBase);
    // For a panel of another kind the result is returned as constructed and the history is not
    // touched.
    if (!panel)
        return result;
    result.Rebuilt = true;
    result.LastUpdate = panel->GetNumDevices(1) > 0 && panel->PropPanel()
                            ? FloatTextToDateTimeText(panel->PropPanel()->Last_Modified())
                            : QStringLiteral("N/A");
    // Stays unset for a null history, which turns recording off for the whole run.
    std::optional<TDeviceHistoryIndex> index;
    if (!history.IsNull())
        index.emplace(history);
    // The limit keeps loop - 1 within the four entries of loopsSelected.
    const int loops = std::min(panel->GetNumOfLoop(), 4);
    for (int loop = 1; loop <= loops; ++loop) {
        if (!loopsSelected[std::size_t(loop - 1)])
            continue;
        const int count = panel->GetNumDevices(loop);
        int done = 0;
        if (progress)
            progress(done, count);
        for (TPropBase* base : panel->DeviceList(loop)) {
            auto* device = dynamic_cast<TPropDevice*>(base);
            // Counted before the test below, so entries that are skipped move the progress on as
            // well.
            if (progress)
                progress(++done, count);
            if (!device)
                continue;
            TDeviceFaultRow row;
            row.Device = device;
            row.Model = DeviceModelText(*device);
            row.Address = QString::number(device->Device_Address());
            row.Serial = device->Serial_Number();
            row.Message1 = device->Message_Line_1();
            row.Message2 = device->Message_Line_2();
            row.Loop = QString::number(loop);
            try {
                // At least three digits, with leading zeros: 7 is shown as "007".
                row.Quality = QString::asprintf("%.3d", DeviceQuality(device->Response_Current()));
            } catch (const std::exception& e) {
                qCWarning(lcDiagnostics) << "device response current unreadable:" << e.what();
                row.Quality = QStringLiteral("N/A");
            }
            row.RetriesCurrent = CounterText([device] { return device->Hourly_Retries(); }, "Hourly_Retries");
            row.Retries24 = CounterText([device] { return device->Daily_Retries(); }, "Daily_Retries");
            row.Dirty = QString::number(device->Dirty());
            // The lifetime is read only for CO models; others show "N/A".
            row.CODays = IsCODevice(device->Model()) ? QString::number(device->CoLifeTime()) : QStringLiteral("N/A");
            row.ProductionDate = LocalDateTime(device->Production_Date());
            const quint32 bits = device->State_Bits();
            // Adds a copy of the row for one bit, changing only its Bit. A device with two fault
            // bits gives two rows and raises Faults by 2, so Faults and Warnings count rows, while
            // Total counts devices.
            auto add = [&](std::optional<int> bit) {
                row.Bit = StateBitText(bit);
                const TStatusType type = StatusTypeFromName(row.Bit.TypeName);
                if (type == TStatusType::Fault)
                    ++result.Faults;
                else if (type == TStatusType::Trouble)
                    ++result.Warnings;
                result.Rows << row;
            };
            if (bits == 0)
                add(std::nullopt);
            // For bits 0x12, bits 1 and 4 are set and give two rows in that order. The unsigned 1u
            // lets bit 31 be tested as well.
            for (int bit = 0; bit < 32; ++bit)
                if (bits & (1u << bit))
                    add(bit);
            if (index) {
                const IXMLDeviceStatusType found = index->Find(*device, loop);
                const IXMLDeviceStatusType recorded =
                    RecordDeviceHistory(history, found, *device, loop, dateTimeText);
                // The index does not see elements added to the document. Without this, a later
                // device with the same key would get a second element instead of sharing this one.
                if (found.IsNull())
                    index->Add(recorded);
            }
        }
        // Loops that are not selected were skipped above and do not count.
        result.Total += count;
    }
    // Without a file name the samples stay in the document in memory. A failed save is logged and
    // raised again, so the caller gets no result although the document already holds the new
    // samples.
    if (!history.IsNull() && !historyFile.isEmpty()) {
        try {
            history.OwnerDocument().Save(historyFile);
        } catch (const std::exception& e) {
            qCWarning(lcDiagnostics) << "device history not saved:" << historyFile << e.what();
            throw;
        }
    }
    return result;
}

// The list is never empty: no bits give one row saying so, and a bit unknown to the lookup still
// gets a row.
QList<TTroubleBitRow> InternalTroubleRows(quint32 bits, bool isSensor)
{
    QList<TTroubleBitRow> rows;
    if (bits == 0) {
        rows << TTroubleBitRow{Tr("No Internal device troubles found"), QStringLiteral("-"), 5};
        return rows;
    }
    // Sensors and modules have separate tables, so a bit number has a meaning only together with
    // isSensor.
    const TLookupDataSet* lookup = isSensor ? SensorTroubleBitsLookup() : ModuleTroubleBitsLookup();
    for (int bit = 0; bit < 32; ++bit) {
        if (!(bits & (1u << bit)))
            continue;
        const TXmlRow* row = lookup ? lookup->FindKey(bit) : nullptr;
        if (row)
            rows << TTroubleBitRow{LocalizeText(row->Text(QStringLiteral("Name"))),
                                   LocalizeText(row->Text(QStringLiteral("Description"))), 4};
        else
            rows << TTroubleBitRow{Tr("Lookup not found"), QString(), 4};
    }
    return rows;
}

QString DeviceFaultInfoTip(const TDeviceFaultRow& row)
{
    // The device is read below for its internal trouble bits, so the pointer must still be valid
    // when the tip is shown. The other values are the texts stored when the row was built.
    if (!row.Device)
        return {};
    QStringList lines;
    switch (StatusTypeFromName(row.Bit.TypeName)) {
    case TStatusType::Normal: lines << Tr("This device is operating properly"); break;
    case TStatusType::Trouble: lines << Tr("This device has a trouble, double click for more details"); break;
    case TStatusType::Fault: lines << Tr("This device has a fault, double click for more details"); break;
    case TStatusType::Active: lines << Tr("This device is operating properly and is active"); break;
    default: lines << QString(); break;
    }
    lines << QString();
    const QStringList columns = DeviceFaultColumns();
    const QStringList cells = row.Cells();
    for (int i = 0; i < columns.size(); ++i)
        lines << columns[i] + QStringLiteral(": ") + cells.value(i);
    lines << QString();
    const quint32 bits = row.Device->Internal_Trouble_Bits();
    // Tested here because InternalTroubleRows would return its placeholder row for 0, which would
    // then be listed as a detected trouble.
    if (bits != 0) {
        lines << Tr("Internal device troubles detected:");
        for (const TTroubleBitRow& t : InternalTroubleRows(bits, row.Device->IsDetector()))
            lines << t.Name;
        lines << QString();
    } else {
        lines << Tr("No Internal device troubles found");
    }
    lines << Tr("Double Click for more detail");
    return lines.join(QLatin1Char('\r'));
}

} // namespace zel
