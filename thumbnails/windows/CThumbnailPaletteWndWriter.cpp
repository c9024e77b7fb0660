// The stored-thumbnail writer: a thread of the palette that makes the stored thumbnails of
// images whose objects were loaded on demand and still lack them.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "objectmodel/Slice_C.h"

#include <chrono>
#include <utility>

void CThumbnailPaletteWnd::QueueThumbnailWrite(const ImagePtr& image)
{
    if (m_writerStop || image == nullptr)
        return;
    {
        std::lock_guard guard(m_writerMutex);
        // Looked at again under the mutex: a writer started after the stop would never be joined.
        if (m_writerStop)
            return;
        if (!m_writerIndex.contains(image))
            m_writerIndex.emplace(image, m_writerQueue.insert(m_writerQueue.end(), image));
        if (!m_writerThread.joinable())
            m_writerThread = std::thread([this] { ThumbnailWriterLoop(); });
    }
    m_writerWake.notify_one();
}

void CThumbnailPaletteWnd::CancelThumbnailWrite(const ImagePtr& image)
{
    std::lock_guard guard(m_writerMutex);
    if (const auto queued = m_writerIndex.find(image); queued != m_writerIndex.end()) {
        m_writerQueue.erase(queued->second);
        m_writerIndex.erase(queued);
    }
}

void CThumbnailPaletteWnd::ThumbnailWriterLoop()
{
    while (!m_writerStop) {
        ImagePtr image;
        {
            std::unique_lock lock(m_writerMutex);
            if (m_writerQueue.empty()) {
                m_writerWake.wait_for(lock, std::chrono::seconds(1),
                                      [this] { return m_writerStop || !m_writerQueue.empty(); });
                continue;
            }
            image = std::move(m_writerQueue.front());
            m_writerQueue.pop_front();
            m_writerIndex.erase(image);
        }
        // The representative frame is the subtraction's chosen frame while the image shows
        // subtracted; the slice adds the image's first frame within its object.
        if (auto* slice = dynamic_cast<Slice_C*>(image.get()))
            slice->EnsureThumbnails(image->GetRepresentativeFrame());
        {
            std::lock_guard guard(m_writerMutex);
            ++m_imagesWritten;
        }
        // Whoever waits for the writer's work meets it here, on a wake of its own: a wake of the
        // writer's that reached a waiter instead would leave the writer asleep.
        m_writtenWake.notify_all();
    }
}

void CThumbnailPaletteWnd::StopThumbnailWriter()
{
    std::thread writer;
    {
        std::lock_guard guard(m_writerMutex);
        m_writerStop = true;
        writer = std::move(m_writerThread);
    }
    m_writerWake.notify_all();
    if (!writer.joinable())
        return;
    // The writer cannot join itself; it ends as soon as it looks at the stop flag again.
    if (writer.get_id() == std::this_thread::get_id())
        writer.detach();
    else
        writer.join();
}
