#pragma once
// The data objects of the project tree's panel nodes: each panel node carries one TPanelItem
// with the zero-based positions of its region, site and panel entry in the project document.
// Region and site nodes carry none. TRegionItem and TSiteItem are the bases that hold the
// region's and the site's position.

namespace zel {

class TRegionItem {
public:
    explicit TRegionItem(int aRegionNum) : fRegionNum(aRegionNum) {}
    virtual ~TRegionItem() = default;
    int fRegionNum;
};

class TSiteItem : public TRegionItem {
public:
    TSiteItem(int aRegionNum, int aSiteNum) : TRegionItem(aRegionNum), fSiteNum(aSiteNum) {}
    int fSiteNum;
};

class TPanelItem : public TSiteItem {
public:
    TPanelItem(int aRegionNum, int aSiteNum, int aPanelNum) : TSiteItem(aRegionNum, aSiteNum), fPanelNum(aPanelNum) {}
    int fPanelNum;
};

} // namespace zel
