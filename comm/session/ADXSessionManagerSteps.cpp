// The steps the configuration write, the configuration read and the mapping walk share: the
// block of one write request, the valid device list of a loop, the internal point ranges and
// the walk over them, the internal points document and one reported device.
#include "comm/session/ADXSessionManager.h"

#include "comm/adx/ADXBaseCommunication.h"
#include "comm/CommLog.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/PropADXPanel.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/ActualDeviceRecord.h"
#include "devices/ConfiguredDevice.h"
#include "devices/DefaultDevices.h"
#include "devices/DeviceRecord.h"
#include "devices/InternalPointRecords.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanel.h"
#include "panels/ADXPanelBlocks.h"
#include "schemas/InternalPointsDocument.h"

#include <QBuffer>
#include <exception>

namespace zel {

namespace {

// Together with the database version, this decides whether SetInternalPointCategories provides for
// 13 categories.
bool IsLargestModel(TPanelType model)
{
    return model == TPanelType::QorC || model == TPanelType::KvrC || model == TPanelType::WydC;
}

} // namespace

// Builds the block for one destination and sets the loop byte and device number that go with it;
// both stay 0 where the destination does not use them. Besides its arguments it reads the write's
// position from members, so these must be set first. DeviceID is the zero-based number when a
// device is written, but the one-based address when it is deleted. The expected panel must exist,
// which SendConfigBlock checks.
QByteArray TADXSessionManager::BuildConfigBlock(quint8 toDest, int LoopNum, int DeviceID, quint8& loopByte,
                                                quint16& deviceNumber, TPropDevice* device)
{
    loopByte = 0;
    deviceNumber = 0;
    TADXPanel& panel = *fExpectedPanel;
    TADXPanelBlocks blocks(panel);
    switch (toDest) {
    case cdPanel:
        return blocks.SavePanelConfig();
    case cdDialer:
        return blocks.SaveDACTConfig();
    case cdOutputNotifier:
        return blocks.SaveOPConfig();
    case cdIPReceiver:
        // For this destination LoopNum carries the number of the IP account, not a loop.
        loopByte = quint8(LoopNum);
        return blocks.SaveOHConfig(LoopNum);
    case cdUserKey:
        return blocks.SaveUserKeyConfig(FUserKeyIndex);
    case cdDevice:
        // Loop 0 stands for the internal points. Their category, address and offset within the
        // category come from the members that RequestNextRange and NextInternalPoint maintain.
        if (LoopNum == 0) {
            deviceNumber = quint16(FAddress);
            return TInternalPointRecords(panel).SaveLoop0Device(FCategoryID, FAddress, FDeviceIndex, DeviceID == 0);
        }
        loopByte = quint8(LoopNum);
        // The record's layout follows the panel's version, whatever record was built before.
        TConfiguredDevice::Instance().SetPanelDatabaseVersion(PanelVersion(&panel));
        if (FRemovingDevice) {
            // A deletion passes the address, which is one higher than the number sent: address 5
            // is deleted as device number 4.
            deviceNumber = quint16(DeviceID - 1);
            // The record takes the size of the panel's version, whatever record was built last.
            TConfiguredDevice::Instance().SetPanelDatabaseVersion(PanelVersion(fActualPanel));
            return BuildDeletedDeviceRecord(FLoopIndex, DeviceID);
        }
        deviceNumber = quint16(DeviceID);
        // The caller usually passes the device it has already found. The store is searched by
        // position only when none was given.
        if (TADXDeviceStorage* store = device ? nullptr : TADXDeviceStorage::Of(&panel))
            device = store->GetDevice(FLoopIndex, FDeviceIndex);
        if (device)
            return SaveExpectedToStream(device);
        qCWarning(lcComm) << "No device at position" << FDeviceIndex << "of loop" << FLoopIndex << "to write";
        return {};
    default:
        return {};
    }
}

// Building comes before sending, so an exception from a block that cannot be built leaves this
// function with nothing sent. The caller has to catch it: InstallStep does so for the steps,
// OnStart_Configuration_Download for the first block.
void TADXSessionManager::SendConfigBlock(quint8 toDest, int LoopNum, int DeviceID, TPropDevice* device)
{
    if (!fExpectedPanel || !fCurrentLink)
        return;
    quint8 loopByte = 0;
    quint16 deviceNumber = 0;
    const QByteArray block = BuildConfigBlock(toDest, LoopNum, DeviceID, loopByte, deviceNumber, device);
    fCurrentLink->ConfigurationDownload(toDest, block, loopByte, deviceNumber);
}

// Takes the fixed-size reply apart according to the actual panel's version and replaces all three
// lists, so nothing of the previous loop remains. SendNextDeletion later goes through the
// configured list to find devices the project no longer has.
void TADXSessionManager::ReadValidDeviceList(QIODevice& aStream)
{
    ShowInfo(FormatTr("Loop %d Valid Device List Received", {FLoopIndex}));
    FDeviceIndex = 0;
    TValidDeviceLists lists = ConfigReplies::ReadValidDeviceList(aStream.read(ValidDeviceListSize), PanelVersion(fActualPanel));
    FConfiguredDeviceList = std::move(lists.Configured);
    FActualDeviceList = std::move(lists.Actual);
    FActualOrConfiguredDeviceList = std::move(lists.ActualOrConfigured);
}

void TADXSessionManager::SetInternalPointCategories()
{
    try {
        TPropADXPanel* props = fActualPanel ? fActualPanel->PropPanel() : nullptr;
        // Thrown into this function's own catch, so that a missing panel and a failed property
        // read end the same way, with no categories at all.
        if (!props)
            throw std::runtime_error("no actual panel");
        const int version = PanelVersion(fActualPanel);
        // Version 18 of a largest model gives 13 categories and version 17 of the same model gives
        // 11. Other models have 11 from version 14 on, and version 13 or lower gives 10.
        if (IsLargestModel(props->Model()) && version > 17)
            FNumberOfCategories = 13;
        else
            FNumberOfCategories = version > 13 ? 11 : 10;
        // Fills the list with default records, which drops ranges read from another panel and lets
        // StoreInternalPointRange index it by category.
        FInternalPointRange.assign(size_t(FNumberOfCategories), TInternalPointRangeRecord());
    } catch (const std::exception& e) {
        qCWarning(lcComm) << "Internal point categories not set:" << e.what();
        FNumberOfCategories = 0;
        FInternalPointRange.clear();
    }
}

// Stores the reply for the category in FCategoryID, so it has to run before RequestNextRange moves
// that counter on. A category outside the list is ignored, which covers the case where no
// categories could be set.
void TADXSessionManager::StoreInternalPointRange(QIODevice& aStream)
{
    ShowInfo(FormatTr("Internal Point Range %d received", {FCategoryID}));
    if (FCategoryID < 0 || FCategoryID >= int(FInternalPointRange.size()))
        return;
    TInternalPointRangeRecord& range = FInternalPointRange[size_t(FCategoryID)];
    const QByteArray reply = aStream.read(ConfigReplies::RangeReplySize);
    if (const auto read = ConfigReplies::ReadInternalPointRange(reply, FCategoryID, PanelVersion(fActualPanel))) {
        range = *read;
        return;
    }
    // A short reply tells nothing of the category: it counts as absent.
    qCWarning(lcComm) << "Internal point range" << FCategoryID << "reply of" << reply.size() << "bytes";
    range = TInternalPointRangeRecord();
}

namespace {

// The first present category from c on; categories.size() when none is.
size_t PresentFrom(const std::vector<TInternalPointRangeRecord>& categories, size_t c)
{
    while (c < categories.size() && !categories[c].Present())
        ++c;
    return c;
}

} // namespace

// Returns true while range requests continue, and the caller then has to wait for the reply.
// Returns false once the ranges are complete; the members then point to the first internal point.
// If no category is present, FCategoryID equals the size of the list, which is how the caller
// recognises that there is nothing to walk.
bool TADXSessionManager::RequestNextRange()
{
    // Raised before the test, because the caller requests category 0 itself. With 11 categories
    // this function requests 1 to 10 and finishes when the counter reaches 11.
    ++FCategoryID;
    if (FCategoryID < FNumberOfCategories) {
        ShowInfo(FormatTr("Retrieving Internal Point Range %d", {FCategoryID}));
        if (fCurrentLink)
            fCurrentLink->InternalPointRange(quint8(FCategoryID));
        return true;
    }
    RebuildInternalPoints();
    FLoopIndex = 0;
    FDeviceIndex = 0;
    const size_t first = PresentFrom(FInternalPointRange, 0);
    FCategoryID = int(first);
    FAddress = first < FInternalPointRange.size() ? FInternalPointRange[first].First : 0;
    return false;
}

// Moves to the next internal point, passing over absent categories, and returns false after the
// last one. With a range of 10 to 12, address 12 becomes 13, which is past the end, so the next
// present category starts at its own first address with FDeviceIndex back at 0.
bool TADXSessionManager::NextInternalPoint()
{
    ++FDeviceIndex;
    ++FAddress;
    const size_t count = FInternalPointRange.size();
    if (FCategoryID >= 0 && size_t(FCategoryID) < count && FAddress <= FInternalPointRange[size_t(FCategoryID)].Last)
        return true;
    const size_t next = PresentFrom(FInternalPointRange, size_t(FCategoryID + 1));
    FCategoryID = int(next);
    FDeviceIndex = 0;
    if (next >= count)
        return false;
    FAddress = FInternalPointRange[next].First;
    return true;
}

// Writes the document anew from the ranges just read. A failure is logged and shown but not passed
// on, so the exchange with the panel continues.
void TADXSessionManager::RebuildInternalPoints()
{
    try {
        IXMLInternalPoints points = OpenInternalPointsFile();
        points.Clear();
        for (size_t c = 0; c < FInternalPointRange.size(); ++c) {
            const TInternalPointRangeRecord& range = FInternalPointRange[c];
            if (!range.Present() || range.Last < range.First)
                continue;
            int k = 1;
            for (int a = range.First; a <= range.Last; ++a, ++k) {
                auto point = points.Add();
                // The id combines the one-based category with a one-based count: the third point
                // of the category at index 2 gets 3003. Ids stay distinct as long as a category
                // has no more than 1000 points.
                point.Set_CU_ID(int(c + 1) * 1000 + k);
                // The document numbers addresses from one: address 40 is stored as 41.
                point.Set_PANEL_ID(a + 1);
            }
        }
        points.OwnerDocument().Save();
    } catch (const std::exception& e) {
        qCWarning(lcComm) << "Internal points not rebuilt:" << e.what();
        ShowInfo(Tr("Internal points file could not be written."));
    }
}

void TADXSessionManager::LoadActualDeviceRecord(QIODevice& aStream, TADXPanel* aPanel)
{
    // The reply is read even when no panel is given, so that the address can still be shown.
    const TActualDeviceReply reply = ConfigReplies::ReadActualDevice(aStream.read(ActualDeviceReplySize));
    const int address = reply.Address;
    const TDeviceModel model = reply.Model;
    ShowInfo(FormatTr("Device Address %d received", {address}));
    if (!aPanel)
        return;
    try {
        TADXDeviceStorage* store = TADXDeviceStorage::Of(aPanel);
        TPropDevice* device = store ? store->AddDevice(FLoopIndex, address, model, true, reply.ModelAddress) : nullptr;
        if (!device) {
            qCWarning(lcComm) << "No device of model" << int(model) << "for loop" << FLoopIndex << "address" << address;
            return;
        }
        // The record from the panel goes in first, and the catalogue's properties are applied to
        // the device afterwards.
        LoadActualFromRecord(device, reply.Record);
        if (TDefaultDevices* catalog = TDefaultDevices::Instance())
            catalog->SetProperties(device, false);
        // The byte pool follows the fixed part of the reply. For a shorter reply the position is
        // limited to the end of the stream, so the pool is read from there.
        aStream.seek(qMin(aStream.size(), qint64(ActualDeviceReplySize)));
        device->SetByte_Pool(TPropDevice::ReadBytePoolFromStream(&aStream));
        // Marks a device found by the mapping walk as not yet reconciled. Devices loaded by the
        // other processes keep the state they have.
        if (FDevice_List_Process_Type == TDevice_List_Process_Type::dtMapping)
            device->SetReconciled(false);
    } catch (const std::exception& e) {
        qCWarning(lcComm) << "Actual device of loop" << FLoopIndex << "address" << address << "not loaded:" << e.what();
        ShowInfo(Tr("Exception during actual device transform."));
    }
}

} // namespace zel
