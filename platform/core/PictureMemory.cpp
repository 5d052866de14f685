#include "platform/core/PictureMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace platform {

namespace {

constexpr qint64 kLargePage = 2 * 1024 * 1024;
// The allocator takes no block above 32 MB from its heap.
constexpr qint64 kMostReserved = 30 * 1024 * 1024;

// The heap's part before its first large page, taken once and kept: cut
// into the first pictures, it would give them small pages. Only its first
// page is ever touched.
void* g_beforeLargePages = nullptr;

} // namespace

void ReservePictureMemory(qint64 bytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (bytes <= 0)
        return;
    // One large page more: the heap's top rarely starts on one.
    const qint64 reserved = std::min(kMostReserved, (bytes / kLargePage + 2) * kLargePage);
    // As the allocator itself does once a picture's block has been freed,
    // but from the first picture on; the heap's top stays until twice that
    // is free there, so the reserve below is not given back at once.
    mallopt(M_MMAP_THRESHOLD, int(reserved + kLargePage));
    mallopt(M_TRIM_THRESHOLD, int(2 * (reserved + kLargePage)));
    void* block = std::malloc(size_t(reserved));
    if (!block)
        return;
    std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block);
    // Back to the heap's top, which the next blocks are cut from.
    std::free(block);
    const auto page = std::uintptr_t(kLargePage);
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t end = (begin + std::uintptr_t(reserved)) & ~(page - 1);
    // A block of n bytes takes n + 8 rounded up to 16, its header included:
    // the next one then starts on the large page.
    if (!g_beforeLargePages && first - begin > 16) {
        g_beforeLargePages = std::malloc(size_t(first - begin - 8));
        if (g_beforeLargePages)
            begin = first;
    }
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(bytes);
#endif
}

} // namespace platform
