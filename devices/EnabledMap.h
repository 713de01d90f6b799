#pragma once
// TEnabledMap: the loop map of a mapped loop, the wiring tree the panel found (layout rules in
// devices/WiringLayout.h). Cells are keyed by the decimal text of their short address.
//
// The loop's devices are collected from the mapping panel in its device order: a node for each
// (Short_Address, Next_Address, Level, detector or module), a balanced end-of-line entry for each
// whose Eol_Anchor and Balanced are both Yes, and a dual-address entry for each whose
// Child_Address names a device of the loop (the second address's short address). A device with
// short address 0 contributes nothing; a Child_Address that is no number is taken as 0 (with a
// warning). Without a mapping panel the map holds the panel's cell alone.

#include "devices/Connector.h"
#include "devices/LoopMap.h"
#include "devices/WiringLayout.h"

#include <QHash>
#include <memory>
#include <vector>

namespace zel {

class TEnabledMap : public TMap {
public:
    TEnabledMap() = default;
    ~TEnabledMap() override;

    void CreateMapObjects() override;

    // The first wire cell in creation order at that position; false when none.
    bool FindConnector(int aCol, int aRow, TConnector*& aConnector) const;
    bool FindConnector(int aCol, int aRow, int& aWireStyle) const;
    // The first wire cell in creation order whose Addr is aAddr; false when none.
    bool FindConnector(int aAddr, TConnector*& aConnector) const;
    // The wire cells that branch (codes 2 to 7).
    int NumTTap() const;

    const std::vector<std::unique_ptr<TConnector>>& Connectors() const { return fConnectors; }
    // The panel's own wire cells that lie on a balanced end-of-line path (owned by Connectors).
    const std::vector<TConnector*>& Level1MarkConnectors() const { return fLevel1MarkConnectors; }
    // The work lists of the last build.
    const std::vector<TMapNode>& Devices() const { return fDevices; }
    const std::vector<TShortAddress>& BalancedEOLs() const { return fBalancedEOLs; }
    const std::vector<TDualModule>& MultiAddrDevices() const { return fMultiAddrDevices; }

private:
    void CollectDevices();

    std::vector<TMapNode> fDevices;
    std::vector<TShortAddress> fBalancedEOLs;
    std::vector<TDualModule> fMultiAddrDevices;
    std::vector<std::unique_ptr<TConnector>> fConnectors;
    std::vector<TConnector*> fLevel1MarkConnectors;
    QHash<quint64, TConnector*> fConnectorAt;
};

} // namespace zel
