#include "app/notify/NotificationManagerHolder.h"
#include "tests/HeadlessScreen.h"
#include "views/bitmap/CBitmapView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A bitmap view that leaves its window to the classes it derives from.
class PlainBitmapView : public CBitmapView {
public:
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }
};

TEST(BitmapViewWindowEnd, ABitmapViewDeletedWithItsWindowLeavesTheNotificationManager)
{
    const auto screen = qvtest::UseHeadlessScreen();
    auto view = std::make_unique<PlainBitmapView>();
    ASSERT_TRUE(view->CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr));
    const HWND window = view->m_hWnd;
    view.reset();
    EXPECT_FALSE(::IsWindow(window));
    // No code of the view's maps still names it (a sanitized run would report the freed view).
    for (const std::uint32_t code : {CBaseView::kNotifyLoadPriority, CBaseView::kNotifyRepaint,
                                     CBaseView::kNotifySegment, CBaseView::kNotifyRedraw})
        NotificationManagerHolder::Get().Send(code);
    qvtest::UseStandardHeadlessDisplay();
}

}
