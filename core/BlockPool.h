#pragma once
// TBlockPool: memory for objects of one class that are made and freed by the thousand (the
// notifications of a large panel). Blocks come from slabs of many blocks, so that one object's
// neighbours are the ones made with it, and a freed block is kept for the next object made on
// the thread that freed it. Slabs are kept to the end of the program.
//
// Under AddressSanitizer every block is a heap allocation of its own, so that a use of a freed
// object is reported instead of landing in a block kept for reuse.

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZELCOR_BLOCK_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELCOR_BLOCK_POOL_BYPASS 1
#endif
#endif

namespace zel {

template <std::size_t Size, std::size_t PerSlab = 64>
class TBlockPool {
public:
    static void* Take()
    {
#ifdef ZELCOR_BLOCK_POOL_BYPASS
        return ::operator new(kBlock);
#else
        TFree*& head = Head();
        if (!head)
            head = NewSlab();
        TFree* block = head;
        head = block->next;
        return block;
#endif
    }

    static void Give(void* p) noexcept
    {
        if (!p)
            return;
#ifdef ZELCOR_BLOCK_POOL_BYPASS
        ::operator delete(p);
#else
        auto* block = static_cast<TFree*>(p);
        TFree*& head = Head();
        block->next = head;
        head = block;
#endif
    }

private:
    struct TFree {
        TFree* next;
    };
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kBlock = ((Size < sizeof(TFree) ? sizeof(TFree) : Size) + kAlign - 1) / kAlign * kAlign;

    static TFree*& Head()
    {
        thread_local TFree* head = nullptr;
        return head;
    }

    // A new slab, its blocks linked in order.
    static TFree* NewSlab()
    {
        char* slab = static_cast<char*>(::operator new(kBlock * PerSlab));
        {
            static std::mutex lock;
            static auto& slabs = *new std::vector<char*>;   // kept, so the blocks stay reachable
            const std::lock_guard guard(lock);
            slabs.push_back(slab);
        }
        TFree* first = nullptr;
        for (std::size_t i = PerSlab; i-- > 0;) {
            auto* block = reinterpret_cast<TFree*>(slab + i * kBlock);
            block->next = first;
            first = block;
        }
        return first;
    }
};

} // namespace zel
