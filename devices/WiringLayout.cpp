/*
 * Turns the loop's device records into cells on a grid and the wire cells between them.
 * LayOutWiring runs the steps in a fixed order: panel cell, device cells linked to their upstream
 * cells, dual-module marks, depth-first placement that also creates the wires, and last the wire
 * codes of balanced end-of-line paths. Placement needs the links and marks, and the path step
 * needs the columns and wires placement leaves behind. The steps share the caller's cells, the
 * growing result and an index of wires by upstream address.
 */
#include "devices/WiringLayout.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace zel {

namespace {

// The panel reports a device's mapping level in one byte.
constexpr int MaxMappingLevel = 255;
constexpr int PanelAddress = 0;

QString Key(int shortAddress) { return QString::number(shortAddress); }

// Good for one layout: the column, the visited set and the wire index are never reset. It keeps
// references, so the cells and the result must outlive it.
class TLayoutRun {
public:
    TLayoutRun(TMapCells& cells, TWiringResult& result) : fCells(cells), fResult(result) {}

    // The panel's own cell.
    void AddPanelCell()
    {
        auto panel = std::make_unique<TMapObj>();
        panel->fAddr = PanelAddress;
        // No cell has the key -1, so an upward walk that gets here ends at the lookup.
        panel->fParent = -1;
        fCells.Add(Key(PanelAddress), std::move(panel));
    }

    void AddNodes(const std::vector<TMapNode>& nodes)
    {
        for (const TMapNode& node : nodes) {
            if (node.ShortAddr == PanelAddress)
                continue;   // no short address: off the tree
            // A placeholder made for an earlier node is filled in here, so nodes may come in any
            // order. With a duplicate address the later node's values win.
            TMapObj* cell = CellOrNew(node.ShortAddr);
            cell->fParent = node.NextShortAddr;
            cell->fAddr = node.ShortAddr;
            cell->fLevel = std::clamp(node.Level, 0, MaxMappingLevel);
            cell->SetIsDetector(node.IsDetector);
            cell->SetIsModule(node.IsModule);
            if (node.NextShortAddr == node.ShortAddr)
                continue;   // its own upstream device: off the tree
            // A node directly on the panel has next address 0 and finds the cell that AddPanelCell
            // made before.
            TMapObj* parent = fCells.Find(Key(node.NextShortAddr));
            if (!parent) {
                parent = CellOrNew(node.NextShortAddr);   // a placeholder until a node fills it in
                parent->fAddr = node.NextShortAddr;
                parent->fParent = -1;
            }
            parent->AddAChild(node.ShortAddr);
        }
    }

    // Marks only existing cells, so it runs after AddNodes, and before LayOut, which reads the
    // marks. For a module 12 with second address 13, cell 12 gets 0 and cell 13 gets 12.
    void MarkDualModules(const std::vector<TDualModule>& modules)
    {
        for (const TDualModule& module : modules) {
            if (module.ShortAddr != PanelAddress)
                if (TMapObj* first = fCells.Find(Key(module.ShortAddr)))
                    first->fSubModule = 0;
            if (module.SubModule != PanelAddress)
                if (TMapObj* second = fCells.Find(Key(module.SubModule)))
                    second->fSubModule = module.ShortAddr;
        }
    }

    // Depth first from the panel's cell, with an explicit stack (mapping data may chain every
    // device of a loop).
    void LayOut()
    {
        fResult.MaxRow = 0;
        fResult.MaxCol = 0;
        Place(PanelAddress);
        // Two leaves of level 1 under the panel: code 5 at row 2, column 1, with the leaf below
        // it; then code 8 at column 3, with its leaf; the next turn fills column 2 and drops the
        // frame.
        while (!fStack.empty()) {
            TFrame& frame = fStack.back();
            if (frame.pending) {
                // The child just laid out: fill the wire row between it and the child before it.
                TMapObj* child = fCells.Find(Key(frame.pendingChild));
                if (frame.previousChild && child)
                    AddFillers(frame.cell->fAddr, frame.previousChild->fRow - 1, frame.previousChild->fCol, child->fCol);
                frame.previousChild = child;
                frame.pending = false;
            }
            if (frame.next == frame.children.size()) {
                if (frame.children.size() == 1) {
                    // When 13 is the second address of module 12 and its only child, the wire from
                    // 12 gets code 9. A single child has no fillers, so the front entry is its
                    // wire; there is no entry if that position was already taken.
                    const TMapObj* only = fCells.Find(Key(frame.children.front()));
                    if (only && only->fSubModule == frame.cell->fAddr)
                        if (const auto wires = fByAddr.constFind(frame.cell->fAddr); wires != fByAddr.constEnd())
                            fResult.Wires[size_t(wires->front())].WireStyle = wcMultiLink;
                }
                fStack.pop_back();
                continue;
            }
            const size_t index = frame.next++;
            const int child = frame.children[index];
            if (fVisited.contains(child))
                continue;   // laid out meanwhile below an earlier child
            const size_t count = frame.children.size();
            const int code = count == 1 ? wcOnlyChild
                           : index == 0 ? wcFirstChild
                           : index == count - 1 ? wcLastChild
                                                : wcMiddleChild;
            // The wire comes before Place because the child takes the current column, and placing
            // a leaf moves fColumn on.
            AddWire(fColumn, frame.cell->fRow + 1, frame.cell->fAddr, child, code);
            frame.pending = true;
            frame.pendingChild = child;
            Place(child);   // may push a frame: `frame` is not used after this
        }
    }

    void MarkBalancedPaths(const std::vector<TShortAddress>& balancedEOLs)
    {
        for (const TShortAddress& eol : balancedEOLs) {
            // Ends the climb when the next addresses form a cycle.
            QSet<int> walked;
            TMapObj* cell = fCells.Find(Key(eol.ShortAddr));
            while (cell && !walked.contains(cell->fAddr)) {
                walked.insert(cell->fAddr);
                const int parent = cell->fParent;
                for (int w : fByAddr.value(parent)) {
                    TWire& wire = fResult.Wires[size_t(w)];
                    // A cell stands above its first child, so the path runs left from here and
                    // wires further right are not on it. For a device with children in columns 1,
                    // 3 and 5 and a path from column 3, code 5 becomes 7, code 2 becomes 3, and
                    // column 5 keeps 8.
                    if (wire.Col > cell->fCol)
                        continue;
                    // Only codes 2 and 5 are changed below, so the first path to change a cell
                    // decides its code.
                    const bool taken = wire.Child == cell->fAddr;
                    if (parent == PanelAddress && taken) {
                        // Listed once even when several balanced devices share the branch; its
                        // code waits until all paths are known.
                        if (std::find(fResult.Level1.begin(), fResult.Level1.end(), w) == fResult.Level1.end())
                            fResult.Level1.push_back(w);
                    } else if (wire.WireStyle == wcMiddleChild) {
                        wire.WireStyle = taken ? wcMiddleChildOnEOLPath : wcMiddleChildPassedByEOLPath;
                    } else if (wire.WireStyle == wcFirstChild) {
                        wire.WireStyle = taken ? wcFirstChildOnEOLPath : wcFirstChildPassedByEOLPath;
                    }
                }
                if (parent == PanelAddress)
                    break;
                cell = fCells.Find(Key(parent));
            }
        }
        // On the panel's own wire only the rightmost path keeps its T.
        int rightmost = 0;
        for (int w : fResult.Level1)
            rightmost = std::max(rightmost, fResult.Wires[size_t(w)].Col);
        // With listed wires in columns 3 and 5, both middle children, the path from column 5
        // turned column 3 from 2 to 4. Now column 5 goes from 2 to 3 and column 3 back to 2. Codes
        // other than 2, 3 and 4 stay.
        for (int w : fResult.Level1) {
            TWire& wire = fResult.Wires[size_t(w)];
            const int code = wire.WireStyle;
            if (wire.Col == rightmost && (code == wcMiddleChild || code == wcMiddleChildPassedByEOLPath))
                wire.WireStyle = wcMiddleChildOnEOLPath;
            else if (wire.Col != rightmost && (code == wcMiddleChildOnEOLPath || code == wcMiddleChildPassedByEOLPath))
                wire.WireStyle = wcMiddleChild;
        }
    }

private:
    struct TFrame {
        TMapObj* cell = nullptr;
        std::vector<int> children;          // those to lay out, in order
        size_t next = 0;
        bool pending = false;               // pendingChild was handed to Place
        int pendingChild = 0;
        TMapObj* previousChild = nullptr;
    };

    TMapObj* CellOrNew(int shortAddress)
    {
        if (TMapObj* cell = fCells.Find(Key(shortAddress)))
            return cell;
        return fCells.Add(Key(shortAddress), std::make_unique<TMapObj>());
    }

    void Raise(int row, int col)
    {
        fResult.MaxRow = std::max(fResult.MaxRow, row);
        fResult.MaxCol = std::max(fResult.MaxCol, col);
    }

    // Puts the cell at the running column in its level's row; a leaf moves the column on, a cell
    // with children gets a frame. Every cell is placed once.
    void Place(int shortAddress)
    {
        TMapObj* cell = fCells.Find(Key(shortAddress));
        if (!cell || fVisited.contains(shortAddress))
            return;
        fVisited.insert(shortAddress);
        cell->fRow = 2 * cell->fLevel + 1;
        cell->fCol = fColumn;
        Raise(cell->fRow, cell->fCol);
        TFrame frame;
        frame.cell = cell;
        // Filtered before the wire codes are chosen, so an address listed twice still counts as an
        // only child. The cell itself is already visited and cannot become its own child.
        for (int i = 0, n = cell->ChildCount(); i < n; ++i) {
            const int child = cell->GetChildAddr(i);
            if (!fVisited.contains(child) && fCells.Find(Key(child))
                && std::find(frame.children.begin(), frame.children.end(), child) == frame.children.end())
                frame.children.push_back(child);
        }
        // Steps of 2 keep device cells in odd columns, with room for a filler between neighbours.
        if (frame.children.empty())
            fColumn += 2;
        else
            fStack.push_back(std::move(frame));
    }

    void AddWire(int col, int row, int addr, int child, int code)
    {
        // Column in the high half, row in the low: column 3, row 2 gives 0x300000002. Casting to
        // quint32 first keeps a negative row from spreading its sign into the column.
        const quint64 at = (quint64(quint32(col)) << 32) | quint32(row);
        if (fAt.contains(at))
            return;   // a wire cell is never replaced
        const int index = int(fResult.Wires.size());
        fAt.insert(at);
        fResult.Wires.push_back(TWire{addr, child, row, col, code});
        // Positions rather than pointers, because Wires may move its elements as it grows.
        fByAddr[addr].push_back(index);
        Raise(row, col);
    }

    void AddFillers(int addr, int row, int fromCol, int toCol)
    {
        // A previous child of level 0 stands in row 1 and would put the fillers in row 0, off the
        // grid.
        if (row < 1)
            return;
        for (int col = std::min(fromCol, toCol) + 1, end = std::max(fromCol, toCol); col < end; ++col)
            AddWire(col, row, addr, 0, wcFiller);
    }

    TMapCells& fCells;
    TWiringResult& fResult;
    int fColumn = 1;
    QSet<int> fVisited;
    std::vector<TFrame> fStack;
    QSet<quint64> fAt;                       // positions holding a wire cell
    QHash<int, std::vector<int>> fByAddr;    // wire cells by upstream address, in creation order
};

} // namespace

TWiringResult LayOutWiring(const std::vector<TMapNode>& nodes, const std::vector<TShortAddress>& balancedEOLs,
                           const std::vector<TDualModule>& dualModules, TMapCells& cells)
{
    TWiringResult result;
    TLayoutRun run(cells, result);
    run.AddPanelCell();
    run.AddNodes(nodes);
    run.MarkDualModules(dualModules);
    run.LayOut();
    run.MarkBalancedPaths(balancedEOLs);
    return result;
}

} // namespace zel
