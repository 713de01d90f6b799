// One configuration block reader on any bytes at any database version. The block is chosen when
// the target is built (FUZZ_BLOCK): 0 panel, 1 dialer, 2 off-premise defaults, 3 IP receiver,
// 4 user key; for the last two the first byte also picks the index.

#include "FuzzPanel.h"
#include "panels/ADXPanelBlocks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zel::fuzz::ReadAtVersion(data, size, [](zel::fuzz::FuzzPanel& p, QByteArrayView bytes, uint8_t first) {
        zel::TADXPanelBlocks blocks(p.panel);
        const int index = first / 7 % 9;
        switch (FUZZ_BLOCK) {
        case 0: blocks.LoadPanelConfig(bytes); break;
        case 1: blocks.LoadDACTConfig(bytes); break;
        case 2: blocks.LoadOPConfig(bytes); break;
        case 3: blocks.LoadOHConfig(bytes, index); break;
        default: blocks.LoadUserKeyConfig(index, bytes); break;
        }
    });
}
