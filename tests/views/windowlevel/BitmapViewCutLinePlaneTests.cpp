// The cut-line plane of image views: which plane of the active view a view holds as its cut
// line, for series written with DCMTK at test time from pydicom's CT_small (transversal and
// sagittal slices), with the registrations of the application state as the test lists them.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "tests/views/selection/SelectionScene.h"
#include "tests/views/windowlevel/WindowLevelScene.h"
#include "views/bitmap/BitmapViewPlanes.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using imageviewtest::ImagePtr;
using selectiontest::PairRegistrations;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

constexpr const char* kTransversal = "1\\0\\0\\0\\1\\0";
constexpr const char* kSagittal = "0\\1\\0\\0\\0\\-1";

// An image view of the scene that the test places in its frame.
class CutLineView : public imageviewtest::ImageViewUnderTest {
public:
    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
};

class BitmapViewCutLinePlane : public imageviewtest::ImageViewScene {
protected:
    BitmapViewCutLinePlane()
    {
        PairRegistrations::pairs.clear();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register([] { return std::make_unique<PairRegistrations>(); });
        Global_C::Instance();
    }
    ~BitmapViewCutLinePlane() override
    {
        for (auto& made : views)
            made->UseFrame(nullptr);
        views.clear();
        PairRegistrations::pairs.clear();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(nullptr);
    }

    // A series of CT_small copies, one per orientation given (each a slice 5 mm further along its
    // normal), under its own series UID; its images in order, empty when a step failed.
    std::vector<ImagePtr> ImportSeries(const std::string& seriesUid, const std::vector<const char*>& orientations)
    {
        std::size_t next = 0;
        return ImportCopies("CT_small.dcm", static_cast<int>(orientations.size()), [&](DcmDataset& data) {
            const std::size_t index = next++;
            data.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str());
            data.putAndInsertString(DCM_ImageOrientationPatient, orientations[index]);
            const std::string position = std::string(orientations[index]) == kSagittal
                                             ? std::to_string(5.0 * static_cast<double>(index)) + "\\0\\0"
                                             : "0\\0\\" + std::to_string(5.0 * static_cast<double>(index));
            data.putAndInsertString(DCM_ImagePositionPatient, position.c_str());
        });
    }

    // A view of its own pane of the host showing `image`, in the test's frame.
    CutLineView* ViewOf(const ImagePtr& image)
    {
        CMultipleViewPane* own = host.MakePane(0, 0, 128, 128);
        auto made = std::make_unique<CutLineView>();
        if (own == nullptr || !made->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 128, 128}, own,
                                            CImageView::kImageViewControlId))
            return nullptr;
        made->SetPane(own);
        made->ShowObject(At(image), 0, true, false);
        made->UseFrame(&activeFrame);
        views.push_back(std::move(made));
        return views.back().get();
    }

    static SeriesPtr SeriesOf(const ImagePtr& image)
    {
        return utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries());
    }
    static bool ShowsNoCutLine(const CBitmapView& view)
    {
        return view.GetHeldCutLineSeries() == nullptr &&
               view.GetCutLinePlane().IsEqual(zolib::Plane(1, 0, 0, 1e10), 0.0);
    }
    static bool HoldsPlaneOf(CBitmapView& view, CBitmapView& active)
    {
        const zolib::Plane held = view.GetCutLinePlane();
        const zolib::Plane plane = views::GetImagePlane(active);
        return held.A() == plane.A() && held.B() == plane.B() && held.C() == plane.C() && held.D() == plane.D();
    }

    windowleveltest::ActiveViewFrame activeFrame;
    std::vector<std::unique_ptr<CutLineView>> views;
};

TEST_F(BitmapViewCutLinePlane, TheImagePlaneIsTheShownImagesPlane)
{
    const std::vector<ImagePtr> images = ImportSeries("1.2.826.0.1.3680043.8.498.70.1", {kTransversal, kSagittal});
    ASSERT_EQ(images.size(), 2u);
    CutLineView* transversal = ViewOf(images[0]);
    CutLineView* sagittal = ViewOf(images[1]);
    ASSERT_TRUE(transversal != nullptr && sagittal != nullptr);
    // Slice 0 lies in z = 0 (normal along z), slice 1 in x = 5 (normal along x).
    const zolib::Plane first = views::GetImagePlane(*transversal);
    EXPECT_NEAR(std::abs(first.C()), 1.0, 1e-9);
    EXPECT_NEAR(first.D(), 0.0, 1e-9);
    const zolib::Plane second = views::GetImagePlane(*sagittal);
    EXPECT_NEAR(std::abs(second.A()), 1.0, 1e-9);
    EXPECT_NEAR(std::abs(second.D()), 5.0, 1e-9);
    // An empty view has no plane of its own.
    CutLineView* empty = ViewOf(nullptr);
    ASSERT_NE(empty, nullptr);
    const zolib::Plane none = views::GetImagePlane(*empty);
    EXPECT_EQ(none.A(), 1.0);
    EXPECT_EQ(none.D(), 0.0);
}

TEST_F(BitmapViewCutLinePlane, CorrelatedModeCutsTheSameSeriesOnlyAtAnAngle)
{
    // One series of two transversal slices and a sagittal one; another, transversal only.
    const std::vector<ImagePtr> mixed =
        ImportSeries("1.2.826.0.1.3680043.8.498.70.2", {kTransversal, kTransversal, kSagittal});
    const std::vector<ImagePtr> other = ImportSeries("1.2.826.0.1.3680043.8.498.70.3", {kTransversal});
    ASSERT_EQ(mixed.size(), 3u);
    ASSERT_EQ(other.size(), 1u);
    struct Case {
        const char* name;
        ImagePtr active;
        ImagePtr shown;
        bool registered; // a stored correlation from the active view's series to the view's
        bool cuts;
    };
    const Case cases[] = {
        {"same series, parallel slices", mixed[0], mixed[1], false, false},
        {"same series, slices at an angle", mixed[2], mixed[1], false, true},
        {"other series, not registered", other[0], mixed[2], false, false},
        {"other series, registered", other[0], mixed[2], true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PairRegistrations::pairs.clear();
        if (c.registered)
            PairRegistrations::Register(SeriesOf(c.active), SeriesOf(c.shown));
        CutLineView* active = ViewOf(c.active);
        CutLineView* view = ViewOf(c.shown);
        ASSERT_TRUE(active != nullptr && view != nullptr);
        view->SetAutoCutLines(true);
        activeFrame.active = active;
        EXPECT_EQ(view->UpdateCutLinePlane(), 0);
        if (c.cuts) {
            EXPECT_EQ(view->GetHeldCutLineSeries(), SeriesOf(c.active));
            EXPECT_TRUE(HoldsPlaneOf(*view, *active));
        } else {
            EXPECT_TRUE(ShowsNoCutLine(*view));
        }
    }
}

TEST_F(BitmapViewCutLinePlane, TheHeldSeriesGoesWhenTheViewItselfBecomesActive)
{
    const std::vector<ImagePtr> stack = ImportSeries("1.2.826.0.1.3680043.8.498.70.4", {kSagittal, kTransversal});
    ASSERT_EQ(stack.size(), 2u);
    CutLineView* source = ViewOf(stack[0]);
    CutLineView* view = ViewOf(stack[1]);
    ASSERT_TRUE(source != nullptr && view != nullptr);
    view->AddCutLineSource(SeriesOf(stack[0]));
    activeFrame.active = source;
    ASSERT_EQ(view->UpdateCutLinePlane(), 0);
    ASSERT_EQ(view->GetHeldCutLineSeries(), SeriesOf(stack[0]));
    ASSERT_TRUE(HoldsPlaneOf(*view, *source));
    ASSERT_FALSE(ShowsNoCutLine(*view));

    // Through the notification of a new active view: the load priority first, then the plane.
    activeFrame.active = view;
    EXPECT_EQ(view->OnActiveViewNotification(0, 0), 0);
    EXPECT_TRUE(ShowsNoCutLine(*view));
    // With nothing held nothing changes.
    EXPECT_EQ(view->UpdateCutLinePlane(), 0);
    EXPECT_TRUE(ShowsNoCutLine(*view));
}

TEST_F(BitmapViewCutLinePlane, TheHeldPlaneFollowsTheActiveViewToAnotherSlice)
{
    // The source series: two sagittal slices, x = 0 and x = 5.
    const std::vector<ImagePtr> slices = ImportSeries("1.2.826.0.1.3680043.8.498.70.9", {kSagittal, kSagittal});
    const std::vector<ImagePtr> shown = ImportSeries("1.2.826.0.1.3680043.8.498.70.10", {kTransversal});
    ASSERT_TRUE(slices.size() == 2 && shown.size() == 1);
    CutLineView* source = ViewOf(slices[0]);
    CutLineView* view = ViewOf(shown[0]);
    ASSERT_TRUE(source != nullptr && view != nullptr);
    view->AddCutLineSource(SeriesOf(slices[0]));
    activeFrame.active = source;
    ASSERT_EQ(view->UpdateCutLinePlane(), 0);
    ASSERT_TRUE(HoldsPlaneOf(*view, *source));
    const zolib::Plane first = view->GetCutLinePlane();

    // The same series held, its view now on the other slice: the held plane is that slice's.
    source->ShowObject(At(slices[1]), 0, true, false);
    ASSERT_NEAR(std::abs(views::GetImagePlane(*source).D()), 5.0, 1e-9);
    EXPECT_EQ(view->UpdateCutLinePlane(), 0);
    EXPECT_EQ(view->GetHeldCutLineSeries(), SeriesOf(slices[0]));
    EXPECT_TRUE(HoldsPlaneOf(*view, *source));
    EXPECT_FALSE(view->GetCutLinePlane().IsEqual(first, 0.0));
}

TEST_F(BitmapViewCutLinePlane, WithoutFrameActiveViewOrSourcesNothingChanges)
{
    const std::vector<ImagePtr> stack = ImportSeries("1.2.826.0.1.3680043.8.498.70.5", {kSagittal, kTransversal});
    ASSERT_EQ(stack.size(), 2u);
    CutLineView* source = ViewOf(stack[0]);
    CutLineView* view = ViewOf(stack[1]);
    ASSERT_TRUE(source != nullptr && view != nullptr);
    activeFrame.active = source;
    // No sources and no correlated mode.
    EXPECT_EQ(view->UpdateCutLinePlane(), 1);
    EXPECT_TRUE(ShowsNoCutLine(*view));
    view->AddCutLineSource(SeriesOf(stack[0]));
    ASSERT_EQ(view->UpdateCutLinePlane(), 0);
    const zolib::Plane held = view->GetCutLinePlane();
    // Neither a missing active view nor a missing frame touches the held plane.
    activeFrame.active = nullptr;
    EXPECT_EQ(view->UpdateCutLinePlane(), 1);
    view->UseFrame(nullptr);
    EXPECT_EQ(view->UpdateCutLinePlane(), 1);
    EXPECT_TRUE(view->GetCutLinePlane().IsEqual(held, 0.0));
    EXPECT_EQ(view->GetHeldCutLineSeries(), SeriesOf(stack[0]));
    view->UseFrame(&activeFrame);

    // An active view without a series drops it.
    CutLineView* empty = ViewOf(nullptr);
    ASSERT_NE(empty, nullptr);
    activeFrame.active = empty;
    EXPECT_EQ(view->UpdateCutLinePlane(), 0);
    EXPECT_TRUE(ShowsNoCutLine(*view));
}

TEST_F(BitmapViewCutLinePlane, ADeletedCorrelationTakesItsSeriesOutOfTheSources)
{
    const std::vector<ImagePtr> base = ImportSeries("1.2.826.0.1.3680043.8.498.70.6", {kTransversal});
    const std::vector<ImagePtr> kept = ImportSeries("1.2.826.0.1.3680043.8.498.70.7", {kSagittal});
    const std::vector<ImagePtr> dropped = ImportSeries("1.2.826.0.1.3680043.8.498.70.8", {kSagittal});
    ASSERT_TRUE(base.size() == 1 && kept.size() == 1 && dropped.size() == 1);
    PairRegistrations::Register(SeriesOf(kept[0]), SeriesOf(base[0]));
    PairRegistrations::Register(SeriesOf(dropped[0]), SeriesOf(base[0]));
    CutLineView* source = ViewOf(dropped[0]);
    CutLineView* view = ViewOf(base[0]);
    ASSERT_TRUE(source != nullptr && view != nullptr);
    view->AddCutLineSource(SeriesOf(dropped[0]));
    view->AddCutLineSource(SeriesOf(kept[0]));
    activeFrame.active = source;
    ASSERT_EQ(view->UpdateCutLinePlane(), 0);
    ASSERT_EQ(view->GetHeldCutLineSeries(), SeriesOf(dropped[0]));

    // The registration of `dropped` is deleted, and the registrations say so.
    PairRegistrations::pairs.erase(PairRegistrations::pairs.begin() + 1);
    NotificationManagerHolder::Get().Send(NotificationCode::CorrelationsChanged);
    ASSERT_EQ(view->GetCutLineSourceCount(), 1u);
    EXPECT_EQ(view->GetCutLineSource(0), SeriesOf(kept[0]));
    // Once another view was active, the series' view gives no cut line any more; the kept
    // series still does.
    CutLineView* keptView = ViewOf(kept[0]);
    ASSERT_NE(keptView, nullptr);
    activeFrame.active = keptView;
    ASSERT_EQ(view->UpdateCutLinePlane(), 0);
    EXPECT_EQ(view->GetHeldCutLineSeries(), SeriesOf(kept[0]));
    activeFrame.active = source;
    ASSERT_EQ(view->UpdateCutLinePlane(), 0);
    EXPECT_TRUE(ShowsNoCutLine(*view));
}

}
