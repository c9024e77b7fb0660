#pragma once
// What the store's tests share: a measurement kind whose answers the test sets (what it is shown
// on, the series it refers to, its link state), which records what the store asked of it and
// counts its destructions; the receiver of the store's notifications; and the opaque objects that
// stand for images and sections, which the store only compares.
#include "measurements/objects/CMeasurement.h"
#include "platform/base/SystemInfo.h"
#include "tests/measurements/manager/ManagerNotifications.h"

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace storetest {

// An image or a section as the store sees one: an address it compares, never follows.
template <class Object>
class Token {
public:
    const Object* get() const { return reinterpret_cast<const Object*>(&m_storage); }

private:
    alignas(16) unsigned char m_storage[16] = {};
};

class StoreTestMeasurement final : public CMeasurement {
public:
    StoreTestMeasurement(utility::intrusive_ptr<Study_C> owner, std::int32_t type = 1)
        : CMeasurement(std::move(owner), type)
    {
        SetLinkState(kMeasurementLinked);
    }
    StoreTestMeasurement(const StoreTestMeasurement&) = default;
    ~StoreTestMeasurement() override
    {
        destroyed.fetch_add(1);
        destroyedOnThread.store(GetCurrentThreadId());
    }

    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override { copy = new StoreTestMeasurement(*this); }

    // Shown on its image (on its frame, or on any frame when asked with -1) and on its section,
    // with every point visible; refers to its series.
    std::int32_t GetVisiblePointsOnImage(const odm::Image* asked, std::int32_t frame, std::int32_t flags) override
    {
        lastImageFlags = flags;
        return asked != nullptr && asked == image && (frame == -1 || frame == this->frame) ? 3 : -1;
    }
    std::int32_t GetVisiblePointsOnSection(const ISection* asked, double, std::int32_t flags) override
    {
        lastSectionFlags = flags;
        return asked != nullptr && asked == section ? 3 : -1;
    }
    bool IsOnSeries(const odm::SeriesBase_C* asked) override { return asked != nullptr && asked == series; }
    // On any view, when it is shown anywhere.
    std::int32_t GetVisiblePoints(CBaseView*, std::int32_t) override
    {
        return image != nullptr || section != nullptr ? 3 : -1;
    }

    void OnLinkedViewUpdate(CBaseView* view, std::intptr_t) override
    {
        ++linkedUpdates;
        lastLinkedView = view;
    }
    bool UpdateValues(CBaseView*, bool force, std::int32_t) override
    {
        if (force)
            ++recomputes;
        return true;
    }
    void OnViewUpdated(CBaseView*, std::int32_t) override {}
    bool ComputeLabelPosition(const RECT&, std::int32_t, std::int32_t, CBaseView*, zolib::Point2&,
                              std::int32_t) override
    {
        return false;
    }
    bool PlaceLabel(const RECT&, CBaseView*, zolib::Point2&) override { return false; }
    std::int32_t HitTestPoint(POINT, CBaseView*, std::int32_t) override { return -1; }
    bool GetLabelPoint(std::int32_t&, std::int32_t&) override { return false; }

    const odm::Image* image = nullptr;
    std::int32_t frame = 0;
    const ISection* section = nullptr;
    const odm::SeriesBase_C* series = nullptr;

    std::int32_t lastImageFlags = -1;
    std::int32_t lastSectionFlags = -1;
    int linkedUpdates = 0;
    CBaseView* lastLinkedView = nullptr;
    int recomputes = 0;

    static inline std::atomic<int> destroyed{0};
    // The thread that destroyed the last one.
    static inline std::atomic<DWORD> destroyedOnThread{0};
};

using MeasurementPtr = utility::intrusive_ptr<StoreTestMeasurement>;

// The store's changes: 69 and 112.
class MeasurementNotifications final : public managertest::ManagerNotifications {
public:
    MeasurementNotifications() : ManagerNotifications({69, 112}) {}
};
}
