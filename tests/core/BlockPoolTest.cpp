// The pool of blocks of one size: distinct, aligned blocks, across slabs, and a freed block
// taken again by the next object.

#include "core/BlockPool.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace zel;

TEST(BlockPool, BlocksAreDistinctAlignedAndReused)
{
    using Pool = TBlockPool<40, 8>;
    std::vector<char*> blocks;
    for (int i = 0; i < 20; ++i) {   // several slabs
        auto* block = static_cast<char*>(Pool::Take());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << i;
        std::memset(block, i, 40);
        blocks.push_back(block);
    }
    // No block overlaps another: each still holds what was written in it.
    std::set<char*> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), blocks.size());
    for (int i = 0; i < 20; ++i)
        for (int k = 0; k < 40; ++k)
            ASSERT_EQ(blocks[size_t(i)][k], char(i)) << i << " byte " << k;

    Pool::Give(blocks[5]);
    Pool::Give(nullptr);   // as delete of a null pointer: nothing
#ifndef ZELCOR_BLOCK_POOL_BYPASS   // under AddressSanitizer each block is a heap block of its own
    EXPECT_EQ(Pool::Take(), blocks[5]);
#else
    blocks[5] = static_cast<char*>(Pool::Take());
#endif
    for (char* block : blocks)
        Pool::Give(block);
}
