#pragma once
// The slab-cell scene over a series stored with slope 2 and intercept -100: the same 20 slices of
// 8 x 8 pixels (every stored value of slice k 100 k + 10, shown as 200 k - 80), filed, loaded and
// shown in the four cells of a real image segment with a maximum slab of 10 mm.
#include "tests/measurements/boxvalues/BoxSlabScene.h"

namespace ellipsetest {

class RescaledSlabScene : public boxvaluestest::BoxSlabScene {
protected:
    static constexpr double kSlope = 2.0;
    static constexpr double kIntercept = -100.0;

    // The shown value of a stored one.
    static double Shown(double stored) { return kSlope * stored + kIntercept; }

    // The slab scene's steps, over slices that carry the rescale.
    void SetUp() override
    {
        images = ImportStack(kSlices, [](int k) {
            framestest::PhantomSpec spec;
            spec.frames = 1;
            spec.value = [k](int, int, int) { return static_cast<std::uint16_t>(100 * k + 10); };
            spec.rescaleSlope = "2";
            spec.rescaleIntercept = "-100";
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
};

}
