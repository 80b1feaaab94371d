#pragma once

namespace quillet {

// While a print run lasts, memory it frees stays with the process instead of going back
// to the system: a page's buffers would otherwise be returned and taken again at every
// page of a thousand-page run, and while a second thread encodes bar codes each return
// also interrupts that thread's processor. Everything kept goes back when the run ends.
class KeptHeap {
public:
    KeptHeap();
    ~KeptHeap();
    KeptHeap(const KeptHeap &) = delete;
    KeptHeap &operator=(const KeptHeap &) = delete;
};

} // namespace quillet
