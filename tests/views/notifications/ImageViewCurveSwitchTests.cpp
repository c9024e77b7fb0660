// The curve switch of the display options: an ECG curve of a CT_small copy (group 5000) that the
// view draws is gone from the next paint once the switch turns it off, and back when it turns
// it on, in the draw context and on the headless screen.
#include "tests/views/CornerTextsHidden.h"
#include "tests/views/RulersHidden.h"
#include "tests/views/overlays/OverlaysScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace notificationtest {
namespace {

using overlaystest::EcgCurve;
using overlaystest::OverlaysScene;
using overlaystest::OverlayView;
using overlaystest::PutEcgCurve;

// The colour the overlays' services give the curves.
constexpr COLORREF kEcgTraceColour = RGB(0, 255, 128);

// The overlays' view, drawing the curves only while the view's own switch shows them.
class SwitchedCurvesView final : public OverlayView {
public:
    // The overlays' view answers a fixed switch; this one skips it for the image view's own.
    bool GetCurvesVisible() override { return CImageView::GetCurvesVisible(); } // NOLINT(bugprone-parent-virtual-call)
};

class ImageViewCurveSwitch : public OverlaysScene {
protected:
    // The option notification through the view's map, then the next paint.
    void SwitchCurves(UINT_PTR state)
    {
        for (const NotificationMap* map = &overlayView->GetNotificationMap(); map != nullptr; map = map->base)
            for (const NotificationMapEntry* entry = map->entries; entry->handler != nullptr; ++entry)
                if (entry->code == 46) {
                    entry->handler(*overlayView, CImageView::kCurveOptionCommand, state);
                    ::UpdateWindow(overlayView->m_hWnd);
                    return;
                }
        ADD_FAILURE() << "no entry for 46";
    }

    // Pixels of the trace's flat stretch along the zero line (band row 480 in a 512-pixel view).
    int CurvePixelsOnZeroLine() const
    {
        int count = 0;
        for (int x = 40; x < 120; ++x)
            count += PixelAt(x, 480) == kEcgTraceColour ? 1 : 0;
        return count;
    }
};

TEST_F(ImageViewCurveSwitch, SwitchingCurvesOffHidesTheEcgTraceAtTheNextPaint)
{
    // The window/level text of the bottom-left corner lies over the trace's zero line.
    const viewstest::CornerTextsHidden hidden;
    const viewstest::RulersHidden noRulers;
    const std::vector<Sint16> values = {0, 0, -1, 3, 0};
    const std::vector<imageviewtest::ImagePtr> images =
        ImportCopies("CT_small.dcm", 1, [&](DcmDataset& data) { PutEcgCurve(data, values); });
    ASSERT_EQ(images.size(), 1U);
    services->curves = {EcgCurve({0, 0, -1, 3, 0}, 5)};
    overlayView = std::make_unique<SwitchedCurvesView>();
    ASSERT_TRUE(overlayView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                    CImageView::kImageViewControlId));
    overlayView->SetPane(pane);
    overlayView->SetBackgroundMode(3);
    overlayView->ShowObject(At(images.front()), 0, false, false);

    SwitchCurves(1);
    ASSERT_TRUE(Context().isMember("curves"));
    EXPECT_EQ(Context()["curves"].size(), 1U);
    EXPECT_GT(CurvePixelsOnZeroLine(), 40);

    SwitchCurves(0);
    EXPECT_FALSE(overlayView->GetCurvesVisible());
    EXPECT_FALSE(Context().isMember("curves"));
    EXPECT_EQ(CurvePixelsOnZeroLine(), 0);

    SwitchCurves(1);
    EXPECT_EQ(Context()["curves"].size(), 1U);
    EXPECT_GT(CurvePixelsOnZeroLine(), 40);
}

}
}
