// Which context menu a right click on an image view opens, and whether an analysis region may be
// drawn on what it shows.
#include "tests/views/frames/FramesViewScene.h"

#include "frames/neighbours/MeasurementManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using framestest::FramesTestView;

// The measurement manager's active measurement belongs to one view. The manager and the
// measurement are later folders' types: addresses that are never read through stand for them.
class ActiveMeasurementServices final : public MeasurementManagerStandIn {
public:
    CMeasurementManager* GetMeasurementManager() override
    {
        return hasManager ? reinterpret_cast<CMeasurementManager*>(&m_manager) : nullptr;
    }
    std::shared_ptr<CMeasurement> GetActiveMeasurementOf(CMeasurementManager&, IFrameView& view) override
    {
        // The views are compared by address alone, so a null owner matches no view and the view
        // asked about is never read through.
        if (&view != owner)
            return nullptr;
        // The deleter does nothing because m_measurement is a member of this object, not a heap
        // allocation; the pointer handed out must not outlive these services.
        return {reinterpret_cast<CMeasurement*>(&m_measurement), [](CMeasurement*) {}};
    }

    bool hasManager = true;
    CBaseView* owner = nullptr;

private:
    int m_manager = 0;
    int m_measurement = 0;
};

TEST(ImageViewCommands, TheMeasurementMenuOnlyForTheViewsMeasurementWhileMeasuring)
{
    struct Case {
        const char* name;
        bool manager;
        bool ownsMeasurement;
        int actionCode;
        UINT menu;
    };
    // Menu 628 needs a manager, a measurement owned by the view itself, and action code 0 or 20.
    // One missing condition gives 236: codes 12 and 21 fall back to it although the measurement is
    // the view's own.
    const Case cases[] = {
        {"no manager", false, true, 0, 236},
        {"measurement of another view", true, false, 0, 236},
        {"own measurement, no tool", true, true, 0, 628},
        {"own measurement, distance tool", true, true, 20, 628},
        {"own measurement, other tool", true, true, 12, 236},
        {"own measurement, distance drag", true, true, 21, 236},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramesTestView view;
        FramesTestView other;
        auto services = std::make_unique<ActiveMeasurementServices>();
        services->hasManager = c.manager;
        // With the other view as owner the manager still has an active measurement, but a lookup
        // for the view under test comes back null.
        services->owner = c.ownsMeasurement ? static_cast<CBaseView*>(&view) : &other;
        SetMeasurementManagerServices(std::move(services));
        view.actionCode = c.actionCode;
        EXPECT_EQ(view.GetContextCommand(), c.menu);
        // The services hold the address of one of this pass's views, so they are taken out before
        // those views are destroyed. The check above is an EXPECT, so a mismatch still reaches
        // this line.
        SetMeasurementManagerServices(nullptr);
    }
}

TEST(ImageViewCommands, AnAnalysisRegionMayBeDrawnOnAPlainImage)
{
    framestest::ShownScene scene;
    ASSERT_TRUE(scene.created);
    // Nothing shown: nothing to refuse.
    EXPECT_TRUE(scene.view.CheckQuantitativeAnalysisAllowed());
    const std::string path = framestest::WritePhantom(scene.store, "four.dcm", framestest::PhantomSpec{});
    ASSERT_TRUE(scene.Show(path));
    EXPECT_TRUE(scene.view.CheckQuantitativeAnalysisAllowed());
}

TEST(ImageViewCommands, TheKindNameFollowsTheShownModality)
{
    struct Case {
        const char* modality;
        const wchar_t* kind;
    };
    const Case cases[] = {{"OT", L"Image view"}, {"MG", L"Mammography view"}, {"CT", L"Image view"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modality);
        framestest::ShownScene scene;
        ASSERT_TRUE(scene.created);
        // The general name holds before an image is shown, so in the MG row the different name can
        // come only from what is shown next.
        EXPECT_EQ(scene.view.GetViewKindName(), L"Image view");
        const std::string path = framestest::WritePhantom(scene.store, "one.dcm", framestest::PhantomSpec{});
        // The phantom is written from the same default spec in each row; the modality passed here
        // is the one thing that differs.
        ASSERT_TRUE(scene.Show(path, c.modality));
        EXPECT_EQ(scene.view.GetViewKindName(), c.kind);
    }
}

}
