#pragma once
// One cell of the thumbnail palette: what it shows (a ThumbObject) and the load status last
// computed for it. Items are small values that blocks and grids exchange in vectors; a copy
// carries the cached status. As a drag item it answers every getter from its reference.
#include "app/state/Global_C.h"
#include "studies/Study_C.h"
#include "thumbnails/model/ThumbObject.h"

#include <cstdint>
#include <memory>
#include <optional>

class CThumbItemInfo : public DragThumbItem {
public:
    // The load status and what it was computed against: a status bound to a series carries the
    // series' image-change counter at the time as its stamp (a counter that may still be 0); any
    // other status depends on no series.
    struct CachedStatus {
        std::int32_t status = 0;
        std::int64_t stamp = 0;
        bool seriesBound = false;
    };

    // The empty item.
    CThumbItemInfo();
    CThumbItemInfo(const CThumbItemInfo& other);
    CThumbItemInfo& operator=(const CThumbItemInfo& other);
    CThumbItemInfo(CThumbItemInfo&& other) noexcept;
    CThumbItemInfo& operator=(CThumbItemInfo&& other) noexcept;
    explicit CThumbItemInfo(utility::intrusive_ptr<odm::Image> image);
    explicit CThumbItemInfo(utility::intrusive_ptr<IWaveform> waveform);
    // The key-object item of one image; a null image stands for the selection itself.
    CThumbItemInfo(utility::intrusive_ptr<kos::ObjectSelection> selection, utility::intrusive_ptr<odm::Image> image);
    // Any reference (the block fills MPR objects, missing objects and virtual images directly).
    explicit CThumbItemInfo(ThumbObject object);
    // An entry of a study's object list: image, report, waveform or other object by its kind,
    // null when the entry holds another type; any other kind gives the empty item.
    explicit CThumbItemInfo(const Study_C::SignatureObject& entry);
    // The key-object item of one slice of the selection: empty for an empty slice, the image's
    // item for an image, the virtual image's item for a virtual image (which counts one more in
    // `virtualImages`).
    CThumbItemInfo(utility::intrusive_ptr<kos::ObjectSelection> selection, const odm::VirtualSlice& slice,
                   std::int32_t& virtualImages);
    // A virtual image that was replaced hands its source object's last release to the store's
    // background thread.
    ~CThumbItemInfo() override;

    const ThumbObject& GetObject() const noexcept { return m_object; }
    const std::optional<CachedStatus>& GetCachedStatus() const noexcept { return m_cachedStatus; }

    // The description, with the load status of GetLoadStatus.
    ThumbObjectInfo GetObjectInfo();
    // What the thumbnail is loaded from, with the load status of GetLoadStatus.
    ThumbLoadTarget GetLoadTarget();
    // 0 loaded, 1 not loaded, 3 failed (never 2); fills or refreshes the cached status.
    std::int32_t GetLoadStatus();
    // The item now shows the image that replaced what it showed: a key-object pair stays a pair
    // with the image, anything else becomes the image's item. The cached status is cleared.
    void SetImage(utility::intrusive_ptr<odm::Image> image);

    // Equal references; the cached status does not count.
    friend bool operator==(const CThumbItemInfo& left, const CThumbItemInfo& right)
    {
        return left.m_object == right.m_object;
    }

    // --- As the item being dragged.
    std::unique_ptr<DragThumbItem> Clone() const override;
    std::int32_t GetType() const override;
    // A new MPR object holding the measurement; null for any other item.
    utility::intrusive_ptr<::ThumbMPRObject> GetMPR() const override;
    utility::intrusive_ptr<odm::Image> GetImage() const override;
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeries() const override;
    utility::intrusive_ptr<odm::VirtualImage_C> GetVirtualImage() const override;
    utility::intrusive_ptr<IWaveform> GetWaveform() const override;
    utility::intrusive_ptr<kos::ObjectSelection> GetKeyObjectSelection() const override;
    odm::VirtualSlice ToVirtualSlice() const override;

private:
    // Caches the status with its stamp and answers the status.
    std::int32_t Cache(std::int32_t status, std::int64_t stamp, bool seriesBound = false);
    // The presentation states of the image's study that apply to it: 1 at the first state still
    // loading, else 3 when one failed, else `status`.
    std::int32_t StatusWithPresentationStates(const utility::intrusive_ptr<odm::Image>& image, std::int32_t status);

    ThumbObject m_object;
    std::optional<CachedStatus> m_cachedStatus;
};
