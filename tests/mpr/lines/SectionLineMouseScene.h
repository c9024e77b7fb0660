#pragma once
// The section-line scene with the mouse: the three section views of the CT fixture as the A, C
// and B views of an MPR layout, joined in an orthogonal group (its keep-orthogonal mode off until
// a test turns it on), the image view of the axial images selected in the pane, and the pointer
// moved, pressed and released through the headless host's input, the way a user's mouse reaches
// the views.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/sections/CSection.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputRecord.h"
#include "tests/MessageQueue.h"
#include "tests/mpr/lines/SectionLineScene.h"
#include "views/base/ViewMouseHooks.h"
#include "workspace/embedded/COrthogonaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

namespace mprtest {

class SectionLineMouseScene : public SectionLineScene {
protected:
    void SetUp() override
    {
        SectionLineScene::SetUp();
        if (HasFatalFailure())
            return;
        axial->SetSectionKind(mpr::kSectionKindA);
        coronal->SetSectionKind(mpr::kSectionKindC);
        sagittal->SetSectionKind(mpr::kSectionKindB);
        CreateOrthogonaler(axial, coronal, sagittal, false);
        ASSERT_NE(axial->GetOrthogonalGroup(), nullptr);
        ASSERT_TRUE(pane->SelectView(kImageCell));
        // The thread's routing hands the host's mouse messages to the view under the pointer.
        ASSERT_TRUE(SUCCEEDED(InstallViewMouseHooks(true)));
        m_hooked = true;
        platform::ResetInputState();
        qvtest::DrainQueue();
        // The pointer enters the image view at its corner first: the move that enters a view
        // makes it the current view, and only the moves after that reach its tools.
        MoveTo(*imageView, {1, 1});
        MoveTo(*imageView, {2, 2});
    }
    void TearDown() override
    {
        if (m_hooked)
            (void)InstallViewMouseHooks(false);
        platform::ResetInputState();
        SectionLineScene::TearDown();
    }

    // The line of a section view's section, as the tracker keeps it.
    static mpr::SectionLine& LineOf(CSectionView* owner)
    {
        mpr::SectionLine* line = Tracker()->FindLine(&owner->GetSectionObject());
        EXPECT_NE(line, nullptr);
        return *line;
    }
    // The line's ends in the view's client pixels at an offset along its normal.
    static mpr::SectionLineSegment PixelSegment(CSectionView* owner, CBaseView& view, double offset = 0.0)
    {
        const std::optional<mpr::SectionLineSegment> segment = LineOf(owner).GetSegment(view, true, offset, false);
        EXPECT_TRUE(segment.has_value()) << "the line has no segment in the view";
        return segment.value_or(mpr::SectionLineSegment{});
    }
    // The pixel at a fraction of the way from the first end to the second.
    static POINT Along(const mpr::SectionLineSegment& segment, double fraction)
    {
        const zolib::Point2 point = segment.first + (segment.second - segment.first) * fraction;
        return {static_cast<LONG>(std::lround(point.x)), static_cast<LONG>(std::lround(point.y))};
    }
    static POINT Shifted(POINT point, LONG dx, LONG dy) { return {point.x + dx, point.y + dy}; }
    // A client pixel of a view in its image coordinates, and the patient point under it.
    static zolib::Point2 ImageAt(CBitmapView& view, POINT pixel)
    {
        return view.NormalizedToImage(view.ViewToImage(zolib::Point2(pixel)));
    }
    static zolib::Point3 PatientAt(CBitmapView& view, POINT pixel) { return ToPatient(view, ImageAt(view, pixel)); }

    // The pointer as the host reports it, at a client point of the view; the messages it queues
    // are handled before the call returns.
    static void Mouse(CBaseView& view, platform::InputKind kind, POINT client,
                      platform::MouseButton button = platform::MouseButton::None)
    {
        POINT screen = client;
        ::ClientToScreen(view.GetSafeHwnd(), &screen);
        platform::InputRecord record;
        record.kind = kind;
        record.point = screen;
        record.button = button;
        record.time = 100;
        platform::DeliverInput(record);
        qvtest::DrainQueue();
    }
    static void MoveTo(CBaseView& view, POINT client) { Mouse(view, platform::InputKind::MouseMove, client); }
    static void Press(CBaseView& view, POINT client)
    {
        Mouse(view, platform::InputKind::ButtonDown, client, platform::MouseButton::Left);
    }
    static void Release(CBaseView& view, POINT client)
    {
        Mouse(view, platform::InputKind::ButtonUp, client, platform::MouseButton::Left);
    }
    // Over the point, pressed there, moved to the end in even steps and released there.
    static void Drag(CBaseView& view, POINT from, POINT to, int steps = 4)
    {
        MoveTo(view, Shifted(from, -1, 0));
        MoveTo(view, from);
        Press(view, from);
        for (int step = 1; step <= steps; ++step)
            MoveTo(view, {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
        Release(view, to);
    }

    // A cursor of the interface resources by identifier.
    static HCURSOR Loaded(std::uint16_t id) { return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)); }

    static int ActionOf(CBaseView& view) { return view.GetActionCode(0, POINT{0, 0}); }
    // The slab of the section view's own segment, and the line registered again with it.
    void SetSlab(CSectionView* view, std::int32_t mode, double thickness)
    {
        CSegment* own = view->GetSegment();
        ASSERT_NE(own, nullptr);
        own->SetSlab(mode, thickness, false);
        Tracker()->SetSectionView(view, false);
    }
    static double SlabThicknessOf(CSectionView* view)
    {
        std::int32_t mode = 0;
        double thickness = -1.0;
        view->GetSlabSettings(mode, thickness);
        return thickness;
    }
    // The plane's depth along its normal, as the section counts it.
    static double DepthOf(CSectionView* view) { return -view->GetSectionObject().GetPlane().D(); }

private:
    bool m_hooked = false;
};

}
