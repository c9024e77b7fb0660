#pragma once
// What the tests of presentation states share: stand-in modules of every kind class, which
// report their reading and applying through hooks and otherwise behave as the real modules do,
// and a receiver of the presentation-state codes 76 to 79 that records each delivery.
#include "app/notify/CNotificationTarget.h"
#include "objectmodel/COverlayPRObject.h"
#include "objectmodel/CPresentationStateOverlay.h"
#include "objectmodel/CPresentationStateRotation.h"
#include "objectmodel/CPresentationStateShutter.h"
#include "objectmodel/CPresentationStateWL.h"
#include "objectmodel/CShutter.h"
#include "objectmodel/Image.h"
#include "objectmodel/PresentationState_C.h"
#include "platform/base/SystemInfo.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace presentationtest {

using ImagePtr = PresentationState_C::ImagePtr;

// ------------------------------------------------------------------ stand-in modules

// The kind classes' own answers: no preset, no rotation, and the shutter or overlay object the
// test hands the module (none by default).
class WindowLevelStandIn : public CPresentationStateWL {
public:
    using CPresentationStateWL::CPresentationStateWL;
    std::uint32_t GetPresetCount(const ImagePtr&) override { return 0; }
    bool GetPreset(const ImagePtr&, std::uint32_t, ImageData::WindowLevelPreset&) override { return false; }
};

class RotationStandIn : public CPresentationStateRotation {
public:
    using CPresentationStateRotation::CPresentationStateRotation;
    std::uint32_t GetRotationAngle() const override { return 0; }
    bool IsFlipped() const override { return false; }
};

class ShutterStandIn : public CPresentationStateShutter {
public:
    using CPresentationStateShutter::CPresentationStateShutter;
    bool HasShutter() const override { return m_shutter != nullptr && !m_shutter->GetShapes().empty(); }
    odm::CShutter* GetShutter() const override { return m_shutter.get(); }
    void Hold(std::unique_ptr<odm::CShutter> shutter) { m_shutter = std::move(shutter); }

private:
    std::unique_ptr<odm::CShutter> m_shutter;
};

class OverlayStandIn : public CPresentationStateOverlay {
public:
    using CPresentationStateOverlay::CPresentationStateOverlay;
    odm::COverlayPRObject* GetOverlayObject() const override { return m_overlay.get(); }
    bool HasBitmapShutter() const override { return false; }
    void Hold(std::unique_ptr<odm::COverlayPRObject> overlay) { m_overlay = std::move(overlay); }

private:
    std::unique_ptr<odm::COverlayPRObject> m_overlay;
};

// What a stand-in module tells its test: `read` once it read itself, `called` on every apply,
// `applied` when it acts; and the notification kind it queues the image under when it acts
// (none when negative), as the real modules queue theirs.
struct ModuleHooks {
    std::function<void(const PresentationState_C&)> read;
    std::function<void(const PresentationState_C&, const ImagePtr&)> called;
    std::function<void(const PresentationState_C&, const ImagePtr&)> applied;
    std::int32_t queuedKind = -1;
};

// A module of `Base` (a stand-in above, or the base with a kind of its own). While the image or
// its object is not loaded it changes nothing and answers false; otherwise it queues, records
// the image and answers true.
template <class Base>
class StandInModule final : public Base {
public:
    template <class... Arguments>
    explicit StandInModule(ModuleHooks hooks, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...), m_hooks(std::move(hooks))
    {
    }

    bool Read() override
    {
        if (!Base::Read())
            return false;
        if (m_hooks.read)
            m_hooks.read(*this);
        return true;
    }
    bool ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache) override
    {
        if (m_hooks.called)
            m_hooks.called(*this, image);
        if (!this->IsReadyToApply(image))
            return false;
        if (cache != nullptr && m_hooks.queuedKind >= 0)
            cache->Add(m_hooks.queuedKind, image);
        if (m_hooks.applied)
            m_hooks.applied(*this, image);
        static_cast<void>(PresentationState_C::ApplyToImage(image, cache));
        return true;
    }

private:
    const ModuleHooks m_hooks;
};

// ------------------------------------------------------------------ the receiver

using ImageSet = std::set<const odm::Image*>;

// One delivery: the code, the images of the set the first argument points to and the UIDs read
// through them (both while the delivery ran), the second argument and the receiving thread.
struct ImageSetDelivery {
    std::uint32_t code = 0;
    ImageSet images;
    std::set<std::string> uids;
    UINT_PTR second = 0;
    DWORD thread = 0;
};

// Records the image sets of 76 to 79 as the image views read them; `during` runs inside every
// handler, on the receiver's thread.
class ImageSetRecorder final : public CNotificationTarget {
public:
    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&ImageSetRecorder::OnNotified<76>>(76U),
            NotificationEntry<&ImageSetRecorder::OnNotified<77>>(77U),
            NotificationEntry<&ImageSetRecorder::OnNotified<78>>(78U),
            NotificationEntry<&ImageSetRecorder::OnNotified<79>>(79U),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

    std::vector<ImageSetDelivery> Deliveries() const
    {
        std::lock_guard guard(m_lock);
        return m_deliveries;
    }
    // The deliveries since the last call.
    std::vector<ImageSetDelivery> Take()
    {
        std::lock_guard guard(m_lock);
        return std::exchange(m_deliveries, {});
    }

    std::function<void()> during;

private:
    template <std::uint32_t Code>
    INT_PTR OnNotified(UINT_PTR first, UINT_PTR second)
    {
        ImageSetDelivery delivery{Code, {}, {}, second, ::GetCurrentThreadId()};
        if (const auto* images = reinterpret_cast<const ImageSet*>(first)) {
            delivery.images = *images;
            for (const odm::Image* image : *images)
                delivery.uids.insert(image->GetInstanceKey().uid);
        }
        {
            std::lock_guard guard(m_lock);
            m_deliveries.push_back(std::move(delivery));
        }
        if (during)
            during();
        return 1;
    }

    mutable std::mutex m_lock;
    std::vector<ImageSetDelivery> m_deliveries;
};

// A delivery of `code` with exactly `images`.
inline ::testing::Matcher<const ImageSetDelivery&> Delivered(std::uint32_t code, const ImageSet& images)
{
    return ::testing::AllOf(::testing::Field("code", &ImageSetDelivery::code, code),
                            ::testing::Field("images", &ImageSetDelivery::images, images));
}

}
