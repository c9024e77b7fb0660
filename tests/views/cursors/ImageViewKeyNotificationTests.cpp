// An image view hears the keyboard hook's notifications of a key held alone through its
// notification map: a lone Escape ends the measurement drawn in it once until Escape is released,
// and Ctrl asks the cursor of the analysis freehand again.
#include "app/notify/NotificationManagerHolder.h"
#include "platform/window/InputFunctions.h"
#include "tests/views/cursors/CursorScene.h"
#include "views/image/CImageView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cursortest;

class KeyImageView : public CImageView {
public:
    ~KeyImageView() override
    {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETCURSOR)
            ++cursorQueries;
        return CImageView::WindowProc(message, wParam, lParam);
    }
    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
    int cursorQueries = 0;
};

TEST(ImageViewKeyNotifications, EscapeEndsTheDrawnMeasurementOnceAndCtrlAsksTheCursor)
{
    CursorScene scene;
    KeyImageView view;
    ASSERT_TRUE(view.Create(nullptr, L"View", WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 110}, &scene.host, 2));
    view.UseFrame(scene.frame.get());
    scene.SetAction(21);
    scene.measurements->activeOwner = &view;
    CNotificationManager& notifications = NotificationManagerHolder::Get();

    notifications.Send(NotificationCode::EscapeKeyDown);
    scene.measurements->activeOwner = &view; // a new measurement while Escape is held
    notifications.Send(NotificationCode::EscapeKeyDown);
    EXPECT_EQ(scene.journal.calls, std::vector<std::string>{"end measurement of the view"});
    notifications.Send(NotificationCode::EscapeKeyUp);
    notifications.Send(NotificationCode::EscapeKeyDown);
    EXPECT_EQ(scene.journal.calls.size(), 2u);
    EXPECT_EQ(scene.measurements->activeOwner, nullptr);

    scene.SetAction(106);
    ASSERT_TRUE(::SetCursorPos(50, 50));
    view.cursorQueries = 0;
    notifications.Send(NotificationCode::ControlKeyDown);
    notifications.Send(NotificationCode::ControlKeyUp);
    notifications.Send(NotificationCode::ShiftKeyDown);
    EXPECT_EQ(view.cursorQueries, 3);
    view.DestroyWindow();
}

}
