#pragma once
// The scene of the slab-cell tests: a series of 20 slices written with DCMTK at test time (8 x 8
// pixels of 1 mm, slice k at 1 mm k, every stored value of slice k 100 k + 10), filed and loaded,
// shown in a real image segment of a pane of four cells (2 x 2) that shows a maximum slab of 10 mm
// on each slice; the series' thinnest slab is its slice spacing, 1 mm. Each cell's view shows
// the slab around its own slice, whose maximum tells the cells apart.
#include "objectmodel/SeriesBase_C.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "settings/CachedGetters.h"
#include "studies/ViewLoadQueue.h"
#include "tests/MessageQueue.h"
#include "tests/measurements/boxvalues/CountingBox.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/views/bridge/BridgeScene.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace boxvaluestest {

class BoxSlabScene : public bridgetest::BridgeScene {
protected:
    static constexpr int kSlices = 20;
    static constexpr double kSlab = 10.0;

    BoxSlabScene()
        : m_onEachSlice(Settings::GetSlabsSlabOnEachSlice()), m_fixedFont(Settings::GetIsMeasurementFixedFontEnabled())
    {
        const Gdiplus::GdiplusStartupInput input;
        EXPECT_EQ(Gdiplus::GdiplusStartup(&m_gdiplus, &input, nullptr), Gdiplus::Ok);
        Settings::SetSlabsSlabOnEachSlice(true);
        // Labels placed by the image's scale: a fixed screen distance attaches by the outline.
        Settings::SetIsMeasurementFixedFontEnabled(false);
    }
    ~BoxSlabScene() override
    {
        // The pane's views go while the frame's segment manager and the services are still there.
        views = {};
        host.reset();
        frame.reset();
        Settings::SetSlabsSlabOnEachSlice(m_onEachSlice);
        Settings::SetIsMeasurementFixedFontEnabled(m_fixedFont);
        Gdiplus::GdiplusShutdown(m_gdiplus);
    }

    void SetUp() override
    {
        images = ImportStack(kSlices, [](int k) {
            framestest::PhantomSpec spec;
            spec.frames = 1;
            spec.value = [k](int, int, int) { return static_cast<std::uint16_t>(100 * k + 10); };
            spec.windowCentre = "1000";
            spec.windowWidth = "2000";
            return spec;
        });
        ASSERT_EQ(images.size(), std::size_t(kSlices));
        pane = MakePane();
        ASSERT_NE(pane, nullptr);
        CSegmentManager* manager = AsSegmentManager(frame->GetSegmentManager());
        ASSERT_NE(manager, nullptr);
        segment = manager->CreateSegmentForPane(CSegmentManager::kImageSegment, pane);
        ASSERT_NE(segment, nullptr);
        ASSERT_TRUE(pane->SetGrid(2, 2));
        series = utility::downcast<odm::SeriesBase_C>(images.front()->GetSeries());
        ASSERT_TRUE(series);
        segment->SetImageSelection(ImageSelection(series), true, images.front(), {0, 0}, nullptr, false, 0, -1.0,
                                   false);
        segment->SetSlab(1, kSlab, false);
        for (std::int32_t cell = 0; cell < 4; ++cell) {
            views[std::size_t(cell)] = ImageViewOfCell(*pane, cell);
            ASSERT_NE(views[std::size_t(cell)], nullptr) << cell;
            // Switched on over views that already show their slices, the slab reaches a view
            // only when it shows its cell anew.
            views[std::size_t(cell)]->ForgetShownObject();
        }
        segment->UpdateAllViews(true, true);
        ASSERT_TRUE(qvtest::PumpUntil([this] {
            for (CImageView* view : views)
                if (view->GetOnDemandLoader().GetStatus(true) != OnDemandLoad::Queue::detail::Status::Loaded)
                    return false;
            return true;
        }));
    }

    // The stored value every pixel of cell k's slab of 10 mm reaches at most: that of slice k + 4
    // (the cells show slices 0 to 3, each in the middle of its slab).
    static double SlabMaximumOfCell(int cell) { return 100.0 * (cell + 4) + 10; }
    static double SliceValue(int slice) { return 100.0 * slice + 10; }

    const viewstest::SegmentServicesScope segmentServices;
    std::vector<bridgetest::ImagePtr> images;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    CMultipleViewPane* pane = nullptr;
    CSegment* segment = nullptr;
    std::array<CImageView*, 4> views{};

private:
    bool m_onEachSlice;
    bool m_fixedFont;
    ULONG_PTR m_gdiplus = 0;
};

}
