/*
 * Keeps decoded images in a locked map with a running pixel total. insert does not check the
 * budget, so callers ask makeRoom first.
 */
#include "components/DecodedImages.h"

namespace quillet {

namespace {

qint64 pixelsOf(const QImage &image)
{
    return qint64(image.width()) * image.height();
}

} // namespace

DecodedImages &DecodedImages::shared()
{
    static DecodedImages images;
    return images;
}

QImage DecodedImages::find(const QString &key) const
{
    const std::lock_guard guard(m_lock);
    const auto found = m_images.find(key);
    // The returned copy shares its pixels with the map's entry, which is then not detached, so
    // makeRoom keeps it.
    return found == m_images.end() ? QImage() : found->second;
}

bool DecodedImages::makeRoom(qint64 pixels)
{
    const std::lock_guard guard(m_lock);
    // With 60 million pixels held and 10 million asked for, unused images go in key order until at
    // most 54 million remain.
    if (m_pixels + pixels <= kPixelBudget)
        return true;
    // Only this list holds a detached image: no object shows it any more.
    for (auto it = m_images.begin(); it != m_images.end() && m_pixels + pixels > kPixelBudget;) {
        if (it->second.isDetached()) {
            m_pixels -= pixelsOf(it->second);
            it = m_images.erase(it);
        } else {
            ++it;
        }
    }
    return m_pixels + pixels <= kPixelBudget;
}

void DecodedImages::insert(const QString &key, const QImage &image)
{
    const std::lock_guard guard(m_lock);
    const auto found = m_images.find(key);
    // A replaced image leaves the total first, so its key is not counted twice.
    if (found != m_images.end())
        m_pixels -= pixelsOf(found->second);
    m_images[key] = image;
    m_pixels += pixelsOf(image);
}

qint64 DecodedImages::pixelsHeld() const
{
    const std::lock_guard guard(m_lock);
    return m_pixels;
}

void DecodedImages::clear()
{
    const std::lock_guard guard(m_lock);
    m_images.clear();
    m_pixels = 0;
}

} // namespace quillet
