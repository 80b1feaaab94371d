#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quillet {

// A few threads that each paint one band of a large repaint while the calling thread
// paints the first. The threads live as long as the card, so what each keeps between
// repaints (laid-out texts, encoded bar codes, its font engines' glyphs) is there for the
// next zoom step.
class BandPainters {
public:
    // Bands in all: the caller's and one for each thread started (at least one band).
    explicit BandPainters(int bands);
    ~BandPainters();
    BandPainters(const BandPainters &) = delete;
    BandPainters &operator=(const BandPainters &) = delete;

    int bands() const { return int(m_threads.size()) + 1; }
    // Calls paint(band) for every band, band 0 on the calling thread, and returns when
    // all are done.
    void run(const std::function<void(int)> &paint);

private:
    void work(int band);

    std::vector<std::thread> m_threads;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)> *m_paint = nullptr;
    unsigned m_round = 0;
    int m_busy = 0;
    bool m_stop = false;
};

} // namespace quillet
