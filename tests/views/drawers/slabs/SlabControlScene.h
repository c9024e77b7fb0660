#pragma once
// The scene of the slab control tests: 20 copies of pydicom's CT_small written as one axial
// series 1 mm apart (so the segment's slab runs from one slice, 1.0 mm, to the stack's extent
// from the first slice to the last, 19.0 mm), shown in the image view of
// a pane through the pane's own image segment; the view's corner texts hold the slab control in
// their top-left cell. Clicks on a view that is not selected reach it (the first click does not
// only select), and the corner texts are white with a black drop shadow.
#include "tests/views/drawers/CornerTextContainerScene.h"
#include "tests/views/drawers/CrossReferenceScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/views/drawers/ViewPointer.h"

#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CRect.h"
#include "settings/GeneralSwitchSettings.h"
#include "views/drawers/CInformationContainerDrawer.h"
#include "views/drawers/CSlabsDrawer.h"
#include "views/image/CImageView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace slabcontroltest {

// The view's cine played for a scope: it stops however the scope ends, so that a failing test
// leaves none running.
class CinePlaying {
public:
    explicit CinePlaying(CImageView& view) : m_view(view)
    {
        m_view.SetCineSpeed(100);
        m_view.PlayCineForward(false);
    }
    ~CinePlaying()
    {
        if (m_view.IsCinePlaying())
            m_view.StopCine(false);
    }
    CinePlaying(const CinePlaying&) = delete;
    CinePlaying& operator=(const CinePlaying&) = delete;

private:
    CImageView& m_view;
};

class SlabControlScene : public crossreferencetest::CrossReferenceScene {
protected:
    static constexpr double kMinimum = 1.0;
    static constexpr double kMaximum = 19.0;

    static crossreferencetest::SlicePlacement OneMillimetreApart(int k)
    {
        return {{-158.135803, -179.035797, -75.0 + 1.0 * k}, {1, 0, 0}, {0, 1, 0}};
    }

    const drawertest::FirstClickScope firstClick{false};

    void SetUp() override
    {
        screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        ASSERT_TRUE(ShowInPane(a, WriteSeries(20, 201, &OneMillimetreApart), 0, 5));
        control = SlabControlOf(*a.view);
        ASSERT_NE(control, nullptr);
        Paint(*a.view);
    }

    // The slab control among the view's corner texts; null when there is none.
    static views::CSlabsDrawer* SlabControlOf(CBaseView& view)
    {
        return drawertest::ChildOf<views::CSlabsDrawer>(view);
    }

    static void Paint(CBaseView& view) { drawertest::PaintNow(view); }

    // The centre of a button rectangle (relative to the control) in view client coordinates.
    POINT CentreOf(const RECT& relative) const
    {
        const RECT& origin = control->GetDrawerRect();
        return POINT{origin.left + (relative.left + relative.right) / 2,
                     origin.top + (relative.top + relative.bottom) / 2};
    }

    // The headless cursor at a client point of the view.
    void PutCursor(POINT client) const { drawertest::PutCursor(*a.view, client); }
    POINT CursorInView() const
    {
        POINT cursor{0, 0};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(a.view->GetSafeHwnd(), &cursor);
        return cursor;
    }

    // A mouse message at a client point, the cursor put there first.
    void Press(POINT point) { drawertest::Press(*a.view, point); }
    void Release(POINT point) { drawertest::Release(*a.view, point); }
    void Move(POINT point, UINT flags = 0) { drawertest::Move(*a.view, point, flags); }
    // One tick of the held button's repeat timer, as the thread's timer hands it on.
    void Tick()
    {
        a.view->SetCurrentView();
        CBaseView::DrawerRepeatTimerProc(nullptr, WM_TIMER, control->GetRepeatTimer(), 0);
    }
    void Click(POINT point) { drawertest::Click(*a.view, point); }

    // The slab the segment shows, to the tenth of a millimetre.
    double Thickness() const { return a.segment->GetSlabThickness(); }
    std::int32_t Mode() const { return a.segment->GetSlabMode(); }

    // The pixel the screen shows at a client point of the view (COLORREF); CLR_INVALID when
    // it cannot be read.
    COLORREF PixelAt(POINT client) const
    {
        POINT point = client;
        ::MapWindowPoints(a.view->GetSafeHwnd(), host->window.m_hWnd, &point, 1);
        COLORREF shown = CLR_INVALID;
        if (screen == nullptr || !screen->ReadWindowPixel(host->window.m_hWnd, point, shown))
            return CLR_INVALID;
        return shown;
    }

    // The view's picture as a PNG where QV_SCREENSHOT_DIR points; nothing without it.
    void SaveWhenAsked(const char* name) const
    {
        const char* folder = std::getenv("QV_SCREENSHOT_DIR");
        if (folder == nullptr || screen == nullptr)
            return;
        std::string error;
        EXPECT_TRUE(screen->SaveWindowScreenshot(host->window.m_hWnd, std::filesystem::path(folder) / name, error))
            << error;
    }

    drawertest::TextSettingsScope textSettings;
    std::shared_ptr<platform::DisplayHeadless> screen;
    views::CSlabsDrawer* control = nullptr;
};

}
