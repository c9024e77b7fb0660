#pragma once
// One module of a presentation state as the images it applies to see it. The study's container
// of presentation states cuts every presentation-state object into modules, one per module kind,
// referenced image and item of the module's sequence; each image applies the modules that
// reference it when it is shown. The modules derive from the kind classes of this folder.
//
// Locks: the module's lock guards its applied images and whatever the module classes keep of
// their own. It is recursive: a module that holds it while it applies itself records the image
// through the base under it. IsAppliedTo and ApplyToImage run only under the lock of the image
// container that holds the module, so calls on one module never overlap.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/ImageAttributes.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace LocalStudies {
class IDataset;
class IDicomObject;
}

class DcmDataset;

class PresentationStatesContainer_C;

namespace odm {

class Image;

// Where a module queues the images it changed while it is applied; the notifications go out
// once per code when the operation that applied the modules ends.
class NotificationSendCache_I {
public:
    // `kind` 0 overlays and shutters, 1 overlays, 2 rotation and flip, 3 window/level.
    virtual void Add(std::int32_t kind, const utility::intrusive_ptr<Image>& image) = 0;
    virtual ~NotificationSendCache_I() = default;
};

}

class PresentationState_C : public counted_base<PresentationState_C> {
public:
    // Module kinds; a module carries its kind from its construction.
    static constexpr std::int32_t kKindWindowLevel = 1;
    static constexpr std::int32_t kKindDisplayedArea = 2;
    static constexpr std::int32_t kKindShutter = 3;
    static constexpr std::int32_t kKindRotation = 4;
    static constexpr std::int32_t kKindMaskSubtraction = 5;
    static constexpr std::int32_t kKindOverlay = 6;
    static constexpr std::int32_t kKindGraphicAnnotations = 7;

    using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;
    using ImagePtr = utility::intrusive_ptr<odm::Image>;

    // The collector of the images the modules changed (presentation/states/NotificationSendCache.h).
    class NotificationSendCache;

    // The images a module was applied to are told apart by UID and frame; the key kind takes no
    // part, so the two keys of one image are the same image.
    struct AppliedImageOrder {
        bool operator()(const odm::ImageInstanceKey& a, const odm::ImageInstanceKey& b) const
        {
            if (a.uid != b.uid)
                return a.uid < b.uid;
            return a.frame < b.frame;
        }
    };

    // A module that is read from nothing; the object model's own tests make these.
    explicit PresentationState_C(std::int32_t kind) noexcept : m_kind(kind) {}
    // A module of `object`: the image it references (by SOP Instance UID, under the series UID
    // of the item listing it), the state's SOP class, the 0-based frames it is restricted to
    // (empty: every frame) and the index of the item of its sequence (-1 for top-level modules).
    PresentationState_C(std::int32_t kind, ObjectPtr object, std::string referencedImageUid,
                        std::string referencedSeriesUid, std::string sopClassUid,
                        std::vector<std::int32_t> referencedFrames, std::int32_t itemIndex);
    PresentationState_C(const PresentationState_C&) = delete;
    PresentationState_C& operator=(const PresentationState_C&) = delete;
    ~PresentationState_C() override;

    std::int32_t GetKind() const noexcept { return m_kind; }

    // Reads the module from its object. The base answers false without an object or referenced
    // image, else ReadCreationDateTime; every module's own Read calls it first.
    [[nodiscard]] virtual bool Read();
    // True when an image keeps one module of this kind, a newer one replacing the older
    // (window/level, displayed area, rotation, mask subtraction).
    virtual bool IsExclusive() const
    {
        return m_kind == kKindWindowLevel || m_kind == kKindDisplayedArea || m_kind == kKindRotation ||
               m_kind == kKindMaskSubtraction;
    }
    // Whether the module was applied to the image (by its presentation-state key). Takes the
    // module's lock although its callers never overlap: it costs nothing beside the walk.
    virtual bool IsAppliedTo(const ImagePtr& image);
    // Applies the module to `image` and answers whether the image's display changed. The base
    // records the image and answers false; modules that change something override it, apply
    // themselves, and call the base to record the image. Called without the image lock held.
    [[nodiscard]] virtual bool ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache);

    // The object's Presentation Creation Date and Time (each -1 when absent or unreadable); false
    // only when the object's data set cannot be had.
    [[nodiscard]] bool ReadCreationDateTime();
    // Julian day number, -1 when unknown.
    std::int32_t GetCreationDate() const noexcept { return m_creationDate; }
    // 1/10000 s, -1 when unknown.
    std::int32_t GetCreationTime() const noexcept { return m_creationTime; }
    // The SOP Instance UID of the presentation-state object; empty without an object or when its
    // data set cannot be read.
    std::string GetObjectSOPInstanceUID() const;
    // Records the image among the applied ones unless an equal key is there.
    void RecordAppliedImage(const ImagePtr& image);

    const ObjectPtr& GetObject() const noexcept { return m_object; }
    const std::string& GetReferencedImageUID() const noexcept { return m_referencedImageUid; }
    const std::string& GetReferencedSeriesUID() const noexcept { return m_referencedSeriesUid; }
    const std::string& GetSOPClassUID() const noexcept { return m_sopClassUid; }
    const std::vector<std::int32_t>& GetReferencedFrames() const noexcept { return m_referencedFrames; }
    std::int32_t GetItemIndex() const noexcept { return m_itemIndex; }

protected:
    std::recursive_mutex& GetLock() const noexcept { return m_lock; }
    // The guard every module's ApplyToImage begins with: the image and the presentation-state
    // object are both loaded. A module that is not ready changes nothing and answers false, so
    // the image is tried again on a later pass.
    bool IsReadyToApply(const ImagePtr& image) const;
    // The object's data set, read from the store when it is not in memory; null without an
    // object or when it cannot be had. `held` keeps it while its items are used.
    DcmDataset* LoadObjectDataset(utility::intrusive_ptr<LocalStudies::IDataset>& held) const;

private:
    const ObjectPtr m_object;
    const std::string m_referencedImageUid;
    const std::string m_referencedSeriesUid;
    const std::string m_sopClassUid;
    const std::vector<std::int32_t> m_referencedFrames;
    std::set<odm::ImageInstanceKey, AppliedImageOrder> m_appliedImages; // under m_lock
    const std::int32_t m_kind;
    mutable std::recursive_mutex m_lock;
    const std::int32_t m_itemIndex = -1;
    std::int32_t m_creationDate = -1;
    std::int32_t m_creationTime = -1;
};
