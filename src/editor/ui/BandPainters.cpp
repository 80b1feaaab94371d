/*
 * Runs one callback on several threads at once. run() publishes it with a new round number, paints
 * band 0 itself and waits until the workers have counted m_busy down to zero.
 */
#include "editor/ui/BandPainters.h"

#include <algorithm>

namespace quillet {

BandPainters::BandPainters(int bands)
{
    for (int band = 1; band < std::max(1, bands); ++band)
        m_threads.emplace_back([this, band] { work(band); });
}

BandPainters::~BandPainters()
{
    {
        // Set under the lock, so that a worker about to wait cannot miss the wake-up.
        const std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

void BandPainters::run(const std::function<void(int)> &paint)
{
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_paint = &paint;
        m_busy = int(m_threads.size());
        ++m_round;
    }
    m_wake.notify_all();
    paint(0);
    std::unique_lock<std::mutex> hold(m_lock);
    // The workers hold a pointer to the caller's function, so run() must not return earlier.
    m_done.wait(hold, [this] { return m_busy == 0; });
    m_paint = nullptr;
}

void BandPainters::work(int band)
{
    unsigned seen = 0;
    for (;;) {
        const std::function<void(int)> *paint = nullptr;
        {
            std::unique_lock<std::mutex> hold(m_lock);
            m_wake.wait(hold, [&] { return m_stop || m_round != seen; });
            if (m_stop)
                return;
            // Remembering the round keeps a worker from painting it twice.
            seen = m_round;
            paint = m_paint;
        }
        (*paint)(band);
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            --m_busy;
        }
        m_done.notify_one();
    }
}

} // namespace quillet
