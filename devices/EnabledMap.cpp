/*
 * Turns a mapped loop's devices into the cells and connectors of a wiring tree. The devices are
 * gathered into three work lists, the layout step fills the cells from them and returns wire
 * records, and one connector is made from each record. A single list owns the connectors; the
 * position index and the marked list hold plain pointers into it, so the three are rebuilt
 * together and pointers handed out earlier end with the next build.
 */
#include "devices/EnabledMap.h"

#include "core/CommonRoutines.h"
#include "devices/DevicesLog.h"
#include "devices/LoopDeviceWalk.h"
#include "devices/PropDevice.h"

namespace zel {

namespace {

// The column fills the upper 32 bits and the row the lower; going through quint32 keeps a negative
// row from spreading its sign into the column. Column 3, row 5 gives 3 x 2^32 + 5.
quint64 Position(int col, int row) { return (quint64(quint32(col)) << 32) | quint32(row); }

} // namespace

TEnabledMap::~TEnabledMap() = default;

void TEnabledMap::CollectDevices()
{
    fDevices.clear();
    fBalancedEOLs.clear();
    fMultiAddrDevices.clear();
    const TADXDeviceStorage* store = FActualPanel ? TADXDeviceStorage::Of(FActualPanel) : nullptr;
    if (!store)
        return;
    ForEachLoopDevice(FActualPanel, FLoopNumber, [&](int loop, TPropDevice* device) {
        const int shortAddress = device->Short_Address();
        if (shortAddress == 0)
            return;   // not mapped: no place on the tree
        TMapNode node;
        node.ShortAddr = shortAddress;
        node.NextShortAddr = device->Next_Address();
        node.Level = device->Level();
        node.IsDetector = device->IsDetector();
        node.IsModule = device->IsModule();
        fDevices.push_back(node);
        if (device->Eol_Anchor() == TNoYes::Yes && device->Balanced() == TNoYes::Yes)
            fBalancedEOLs.push_back(TShortAddress{shortAddress});
        int childAddress = 0;
        // The node is already in fDevices here, so an unusable text costs the device its
        // dual-address entry but neither its place on the tree nor the rest of the walk.
        try {
            childAddress = device->Child_Address();
        } catch (const EConvertError& e) {
            qCWarning(lcDevices) << "Loop map: loop" << loop << "device" << device->Device_Address()
                                 << "has no usable Child_Address:" << e.what();
        }
        if (childAddress != 0)
            if (TPropDevice* second = store->GetDeviceByAddr(loop, childAddress)) {
                TDualModule dual;
                dual.ShortAddr = shortAddress;
                dual.SubModule = second->Short_Address();
                fMultiAddrDevices.push_back(dual);
            }
    });
}

void TEnabledMap::CreateMapObjects()
{
    // The lists of plain pointers are emptied before the connectors they point to are destroyed.
    fLevel1MarkConnectors.clear();
    fConnectorAt.clear();
    fConnectors.clear();
    FMapObjs.Clear();
    CollectDevices();
    const TWiringResult wiring = LayOutWiring(fDevices, fBalancedEOLs, fMultiAddrDevices, FMapObjs);
    FMaxRow = wiring.MaxRow;
    FMaxCol = wiring.MaxCol;
    fConnectors.reserve(wiring.Wires.size());
    for (const TWire& wire : wiring.Wires) {
        std::unique_ptr<TConnector> connector(CreateProp<TConnector>(nullptr));
        connector->SetAddr(wire.Addr);
        connector->SetChild(wire.Child);
        connector->SetRow(wire.Row);
        connector->SetCol(wire.Col);
        connector->SetWireStyle(wire.WireStyle);
        fConnectorAt.insert(Position(wire.Col, wire.Row), connector.get());   // one wire cell a position
        fConnectors.push_back(std::move(connector));
    }
    // Level1 holds indices into Wires; they fit fConnectors because one connector was added per
    // wire, in the same order.
    for (int w : wiring.Level1)
        fLevel1MarkConnectors.push_back(fConnectors[size_t(w)].get());
}

bool TEnabledMap::FindConnector(int aCol, int aRow, TConnector*& aConnector) const
{
    aConnector = fConnectorAt.value(Position(aCol, aRow), nullptr);
    return aConnector != nullptr;
}

bool TEnabledMap::FindConnector(int aCol, int aRow, int& aWireStyle) const
{
    TConnector* connector = nullptr;
    if (!FindConnector(aCol, aRow, connector))
        return false;
    aWireStyle = connector->WireStyle();
    return true;
}

bool TEnabledMap::FindConnector(int aAddr, TConnector*& aConnector) const
{
    for (const auto& connector : fConnectors)
        if (connector->Addr() == aAddr) {
            aConnector = connector.get();
            return true;
        }
    // aConnector keeps the caller's value here, whereas the search by position sets it to null.
    return false;
}

int TEnabledMap::NumTTap() const
{
    int count = 0;
    for (const auto& connector : fConnectors) {
        const int code = connector->WireStyle();
        // The range test relies on the branching codes being consecutive.
        if (code >= wcMiddleChild && code <= wcFirstChildPassedByEOLPath)
            ++count;
    }
    return count;
}

} // namespace zel
