#pragma once
// A known but not yet read object of a series: thumbnails show it as a placeholder and count it
// with the images. When the object is read, the image made from it (or, for an object that is no
// image, the object itself) becomes its replacement; holders keep the placeholder and read the
// replacement, while the series no longer finds it.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace odm {

class Image;
class SeriesBase_C;

class VirtualImage_C : public counted_base<VirtualImage_C> {
public:
    // `seriesReference` is the store's handle on the series record the object belongs to (may be
    // null); the placeholder only keeps it alive.
    VirtualImage_C(std::string sopClassUid, std::string sopInstanceUid, std::int32_t instanceNumber,
                   utility::intrusive_ptr<SeriesBase_C> series, std::shared_ptr<const void> seriesReference,
                   utility::intrusive_ptr<LocalStudies::IDicomObject> object);
    VirtualImage_C(const VirtualImage_C&) = delete;
    VirtualImage_C& operator=(const VirtualImage_C&) = delete;
    ~VirtualImage_C() override;

    const std::string& GetSopClassUid() const noexcept { return m_sopClassUid; }
    const std::string& GetSopInstanceUid() const noexcept { return m_sopInstanceUid; }
    // -1 when the store records none.
    std::int32_t GetInstanceNumber() const noexcept { return m_instanceNumber; }
    const utility::intrusive_ptr<SeriesBase_C>& GetSeries() const noexcept { return m_series; }
    const utility::intrusive_ptr<LocalStudies::IDicomObject>& GetObject() const noexcept { return m_object; }

    // True while nothing replaced the placeholder.
    bool IsPending() const;
    utility::intrusive_ptr<Image> GetReplacementImage() const;
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetReplacementObject() const;
    // Each replaces whatever replacement was set before (the previous one is released).
    void SetReplacementImage(utility::intrusive_ptr<Image> image);
    void SetReplacementObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object);

private:
    const std::string m_sopClassUid;
    const std::string m_sopInstanceUid;
    const std::int32_t m_instanceNumber;
    mutable std::mutex m_lock; // guards the replacement
    utility::intrusive_ptr<Image> m_replacementImage;
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_replacementObject;
    std::shared_ptr<const void> m_seriesReference;
    utility::intrusive_ptr<SeriesBase_C> m_series;
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
};

// A snapshot of a series' pending virtual images, in SOP Instance UID order. Never changed after
// it is built, so it may be walked after the series lock is released.
class VirtualImageList : public counted_base<VirtualImageList> {
public:
    explicit VirtualImageList(std::vector<utility::intrusive_ptr<VirtualImage_C>> items) : m_items(std::move(items)) {}

    const std::vector<utility::intrusive_ptr<VirtualImage_C>>& GetItems() const noexcept { return m_items; }
    std::size_t size() const noexcept { return m_items.size(); }
    bool empty() const noexcept { return m_items.empty(); }

private:
    const std::vector<utility::intrusive_ptr<VirtualImage_C>> m_items;
};

}
