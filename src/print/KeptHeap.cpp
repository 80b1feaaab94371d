#include "print/KeptHeap.h"

#include <cstdlib>   // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quillet {

#if defined(__GLIBC__)
namespace {
// Above the PDF writer's 16 MB compression buffers, so that each page reuses them.
constexpr int kRunMmapThreshold = 32 * 1024 * 1024;
constexpr int kRunTrimThreshold = 2 * kRunMmapThreshold + 4 * 1024 * 1024;
// The C library's own starting values.
constexpr int kDefaultMmapThreshold = 128 * 1024;
constexpr int kDefaultTrimThreshold = 128 * 1024;
} // namespace

KeptHeap::KeptHeap()
{
    mallopt(M_MMAP_THRESHOLD, kRunMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kRunTrimThreshold);
}

KeptHeap::~KeptHeap()
{
    mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
    malloc_trim(0);
}
#else
KeptHeap::KeptHeap() = default;
KeptHeap::~KeptHeap() = default;
#endif

} // namespace quillet
