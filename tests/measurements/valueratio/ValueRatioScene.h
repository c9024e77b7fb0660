#pragma once
// The scene of the value-ratio tests: pydicom's CT_small and MR_small (and copies of them) shown
// in image views of their own panes with their pixels loaded, region measurements on them as the
// user draws them, and a window factory that records what the value ratio asks of it.
#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ValueRatioWindowFactory.h"
#include "measurements/objects/CMeasurementRectangle.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "platform/mfc/core/CWnd.h"
#include "studies/ViewLoadQueue.h"
#include "tests/MessageQueue.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/views/bridge/BridgeScene.h"
#include "workspace/segments/ISegmentImageView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace valueratiotest {

using bridgetest::ImagePtr;
// The kind of region measurement the tests draw.
using RegionKind = CMeasurementRectangle;
using RegionPtr = utility::intrusive_ptr<RegionKind>;
using Region = CMeasurementValueRatio::Region;

// The windows it makes are plain window objects without a system window; it records every
// request, every window closed and every refresh, from whichever thread.
class RecordingWindowFactory : public measurements::ValueRatioWindowFactory {
public:
    struct Closed {
        CWnd* window = nullptr;
        std::thread::id thread;
    };

    CWnd* Open(const Request& request) override
    {
        const std::lock_guard guard(m_lock);
        opened.push_back(request);
        windows.push_back(std::make_unique<CWnd>());
        return windows.back().get();
    }
    void Close(CWnd* window) override
    {
        const std::lock_guard guard(m_lock);
        closed.push_back(Closed{window, std::this_thread::get_id()});
    }
    void UpdateValue(CWnd* window) override
    {
        const std::lock_guard guard(m_lock);
        updated.push_back(window);
    }

    std::vector<Request> opened;
    std::vector<std::unique_ptr<CWnd>> windows;
    std::vector<Closed> closed;
    std::vector<CWnd*> updated;

private:
    std::mutex m_lock;
};

class ValueRatioScene : public bridgetest::BridgeScene {
protected:
    // A region drawn on the view with corners at the image points (fractions of the image), its
    // statistics computed there.
    static RegionPtr MakeRegion(CImageView* view, zolib::Point2 a, zolib::Point2 b)
    {
        RegionPtr region(new RegionKind(nullptr));
        const auto client = [&](zolib::Point2 point) {
            const zolib::Point2 shown = view->NormalizedToView(point, 0);
            return POINT{static_cast<LONG>(std::lround(shown.x)), static_cast<LONG>(std::lround(shown.y))};
        };
        ellipsetest::PlaceCorners(*region, view, client(a), client(b));
        EXPECT_TRUE(region->UpdateValues(view, true, 0));
        return region;
    }

    // The region's values as its measurement announces new ones for the view: `values` replace
    // the keys they name.
    static void Announce(const RegionPtr& region, CBaseView* view, const std::vector<std::pair<int, double>>& values)
    {
        MeasurementValueMap& map = region->GetGroup(0)->GetValues();
        for (const auto& [key, value] : values) {
            // Set as they come: the map's setter would drop the "no value" key, and the tests
            // also hand values no computation makes.
            map[key].value = value;
        }
        region->MeasurementPixelValuesChanged.Emit(utility::intrusive_ptr<CMeasurement>(region), view);
    }

    // Regions A and B picked as the mouse picks them, the cursor at `cursor` for B.
    static void Pick(CMeasurementValueRatio& ratio, const Region& a, const Region& b, POINT cursor = {300, 200})
    {
        ratio.Restart();
        ratio.AddRegion(a);
        ::SetCursorPos(cursor.x, cursor.y);
        ratio.AddRegion(b);
    }

public:
    RecordingWindowFactory windows;
    app::ServiceOverride<measurements::ValueRatioWindowFactory> windowOverride =
        measurements::OverrideValueRatioWindowFactory(windows);
};

// CT_small in two cells side by side, a region on each: A on the first, B on the second.
class TwoRegionsScene : public ValueRatioScene {
public:
    void SetUp() override
    {
        ct = ImportFile("CT_small.dcm");
        ASSERT_TRUE(ct);
        first = Show(ct, 0);
        second = Show(ct, kCellSize);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        a = MakeRegion(first, {0.2, 0.2}, {0.5, 0.6});
        b = MakeRegion(second, {0.4, 0.3}, {0.8, 0.7});
    }

    ImagePtr ct;
    CImageView* first = nullptr;
    CImageView* second = nullptr;
    RegionPtr a;
    RegionPtr b;
};
}
