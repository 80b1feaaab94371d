#pragma once

namespace quillet {

// A print run keeps the memory it frees instead of handing it back to the system at every
// page: the PDF writer takes two 16 MB compression buffers a page, and while a second
// thread encodes bar codes each hand-back also interrupts that thread's processor. The
// first run fixes the C library's thresholds for the rest of the session (its own
// adaptive threshold would have climbed to those buffers' size at the first page anyway,
// and any setting ends that adaptation for good); settings the user gave the C library
// are left alone. At the end of each run the free memory goes back to the system.
class KeptHeap {
public:
    KeptHeap();
    ~KeptHeap();
    KeptHeap(const KeptHeap &) = delete;
    KeptHeap &operator=(const KeptHeap &) = delete;
};

} // namespace quillet
