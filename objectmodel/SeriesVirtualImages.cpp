// The series' placeholders of objects not yet read: the set keyed by SOP Instance UID, the
// snapshot of the pending ones that thumbnails count, and the delegate that answers for a series
// whose placeholders another series of the same UID holds.
#include "objectmodel/SeriesBase_C.h"

#include <mutex>
#include <utility>
#include <vector>

namespace odm {

utility::intrusive_ptr<VirtualImageList> SeriesBase_C::GetVirtualImagesUnlocked()
{
    if (!m_virtualImageList) {
        std::vector<utility::intrusive_ptr<VirtualImage_C>> pending;
        pending.reserve(m_virtualImages.size());
        // The set is ordered by UID bytes, so the snapshot is too. A placeholder whose object
        // already is an image of the series is no longer shown as one.
        for (const auto& [uid, virtualImage] : m_virtualImages) {
            if (virtualImage && virtualImage->IsPending() && m_imagesByKey.find(uid) == m_imagesByKey.end())
                pending.push_back(virtualImage);
        }
        m_virtualImageList = utility::intrusive_ptr<VirtualImageList>(new VirtualImageList(std::move(pending)));
    }
    return m_virtualImageList;
}

utility::intrusive_ptr<VirtualImageList> SeriesBase_C::GetVirtualImages(bool follow)
{
    utility::intrusive_ptr<SeriesBase_C> delegate;
    {
        std::lock_guard lock(GetLock());
        if (!follow || !m_delegate)
            return GetVirtualImagesUnlocked();
        delegate = m_delegate;
    }
    // Asked after this series' lock is released: two series locks are never held together here.
    return delegate->GetVirtualImages(true);
}

bool SeriesBase_C::HasVirtualImages()
{
    utility::intrusive_ptr<SeriesBase_C> delegate;
    {
        std::lock_guard lock(GetLock());
        if (!m_delegate) {
            const auto list = GetVirtualImagesUnlocked();
            return list && !list->empty();
        }
        delegate = m_delegate;
    }
    return delegate->HasVirtualImages();
}

utility::intrusive_ptr<VirtualImage_C> SeriesBase_C::GetFirstVirtualImage()
{
    utility::intrusive_ptr<SeriesBase_C> delegate;
    {
        std::lock_guard lock(GetLock());
        if (!m_delegate)
            return m_virtualImages.empty() ? nullptr : m_virtualImages.begin()->second;
        delegate = m_delegate;
    }
    return delegate->GetFirstVirtualImage();
}

utility::intrusive_ptr<VirtualImage_C> SeriesBase_C::FindVirtualImage(const std::string& sopInstanceUid)
{
    utility::intrusive_ptr<SeriesBase_C> delegate;
    {
        std::lock_guard lock(GetLock());
        if (!m_delegate) {
            const auto found = m_virtualImages.find(sopInstanceUid);
            return found != m_virtualImages.end() ? found->second : nullptr;
        }
        delegate = m_delegate;
    }
    return delegate->FindVirtualImage(sopInstanceUid);
}

std::int64_t SeriesBase_C::GetVirtualImagesAddedCount()
{
    utility::intrusive_ptr<SeriesBase_C> delegate;
    {
        std::lock_guard lock(GetLock());
        if (!m_delegate)
            return m_virtualImagesAdded;
        delegate = m_delegate;
    }
    return delegate->GetVirtualImagesAddedCount();
}

}
