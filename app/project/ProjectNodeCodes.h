#pragma once
// Node codes of the project tree. Every node of the tree carries a numeric code; the code of a
// panel node tells its family and zone count, its sub-nodes' codes are built from it, and the
// faceplate tabs carry the same codes, so a code alone says which part of a panel is meant.
// Widget-free: the tree builds its nodes from these descriptions.

#include "core/Enumerations.h"

#include <QString>
#include <vector>

namespace zel {

// Image indexes of the container nodes; a sub-node of a panel has none (-1).
constexpr int kProjectImage = 0;
constexpr int kRegionImage = 1;
constexpr int kSiteImage = 2;
constexpr int kNoImage = -1;

constexpr int kProjectCode = 0;
constexpr int kRegionCode = 1;
constexpr int kSiteCode = 2;
constexpr int kAddressableCode = 9;

// A node below a panel node: its code, its (English) text, the number shown right after the
// translated text (0: none) and its own sub-nodes.
struct TNodeSpec {
    int Code = 0;
    QString Text;
    int Number = 0;
    std::vector<TNodeSpec> Children;
};

bool IsAddressableType(TPanelType type);
// 3 to 8 for the conventional models, 9 for the addressable ones.
int PanelNodeCode(TPanelType type);
int PanelImageIndex(TPanelType type);
// Initiating zones (3, 5 or 10) and NACs (2 or 4) of a conventional model.
int ZoneCount(TPanelType type);
int NacCount(TPanelType type);
// The same counts by panel node code (3 to 8).
int ZoneCountOfCode(int panelCode);
int NacCountOfCode(int panelCode);
// The sub-nodes under a panel node of that model, in tree order. Texts are not yet translated.
std::vector<TNodeSpec> PanelSubNodes(TPanelType type);
// The text a node shows: the translated text followed by its number.
QString NodeText(const TNodeSpec& spec);

} // namespace zel
