#include "print/KeptHeap.h"

#include <QByteArray>
#include <cstdlib>   // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quillet {

#if defined(__GLIBC__)
namespace {

// Above the PDF writer's 16 MB buffers, so that each page reuses them.
constexpr int kMmapThreshold = 32 * 1024 * 1024;
constexpr int kTrimThreshold = 2 * kMmapThreshold + 4 * 1024 * 1024;

bool userSetThresholds()
{
    return qEnvironmentVariableIsSet("MALLOC_MMAP_THRESHOLD_")
           || qEnvironmentVariableIsSet("MALLOC_TRIM_THRESHOLD_")
           || qgetenv("GLIBC_TUNABLES").contains("threshold");
}

} // namespace

KeptHeap::KeptHeap()
{
    static const bool set = [] {
        if (userSetThresholds())
            return false;
        mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
        mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
        return true;
    }();
    (void)set;
}

KeptHeap::~KeptHeap()
{
    malloc_trim(0);
}
#else
KeptHeap::KeptHeap() = default;
KeptHeap::~KeptHeap() = default;
#endif

} // namespace quillet
