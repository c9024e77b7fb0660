#pragma once
// The collector of the images presentation-state modules changed while they were applied: one
// set of images per notification code, sent once per code when the operation ends. The study's
// container keeps one that only collects (what single-image updates queue); a sending cache
// lives on the stack of one operation, takes over what the container collected meanwhile and
// sends everything when it is destroyed.
//
// No lock: a sending cache belongs to the thread of its operation, and the container's own cache
// is used only under the container's lock.
#include "objectmodel/Image.h"
#include "objectmodel/PresentationState_C.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class PresentationState_C::NotificationSendCache final : public odm::NotificationSendCache_I {
public:
    // Images by identity: one image object is queued once per code.
    using ImageSet = std::set<ImagePtr>;
    using PendingMap = std::map<std::int32_t, ImageSet>;

    // The notification codes the four kinds give (76 + kind).
    static constexpr std::int32_t kFirstCode = 76;
    static constexpr std::int32_t kLastKind = 3;

    // `owner` may be null (nothing to take over); a collect-only cache never sends.
    NotificationSendCache(PresentationStatesContainer_C* owner, bool collectOnly);
    NotificationSendCache(const NotificationSendCache&) = delete;
    NotificationSendCache& operator=(const NotificationSendCache&) = delete;
    // A sending cache takes over the owner's collected codes it does not hold itself (a code it
    // holds keeps its own images), then flushes. A collect-only cache drops what it holds.
    ~NotificationSendCache() override;

    // Queues the image under code 76 + kind; kinds outside 0 to 3 and null images are ignored.
    void Add(std::int32_t kind, const ImagePtr& image) override;
    // A sending cache sends every code in ascending order, each with the set of its images (see
    // HeldImageSet), through the application's notification manager; either kind of cache then
    // empties itself.
    void Flush();

    const PendingMap& GetPending() const noexcept { return m_pending; }
    // Hands the queued codes over, leaving the cache empty.
    PendingMap TakePending() noexcept;

    // What one notification carries: its first argument is the address of `images` (the set the
    // image views read); `held` keeps the images alive until every queued delivery has run.
    struct HeldImageSet {
        std::set<const odm::Image*> images;
        std::vector<ImagePtr> held;
    };

private:
    PresentationStatesContainer_C* const m_owner;
    PendingMap m_pending;
    const bool m_collectOnly;
};
