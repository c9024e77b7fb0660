#pragma once
// The scene of the smart-docking drags: a frame at (0, 0, 800, 600) with `m_target` docked at
// the right, 200 wide, and `m_moving`, which docks only left and right, floating at
// (300, 100, 500, 400); and the screen points a drag goes through. A fixture derives from it
// beside its test base and destroys the scene in its TearDown.
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/docking/CSmartDockingGroupGuidesManager.h"
#include "platform/mfc/docking/CSmartDockingManager.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "tests/MessageQueue.h"

#include <gtest/gtest.h>

namespace qvtest {

class SmartDockingScene {
protected:
    // The frame and its two panes; `floatingFrame` is the moving pane's floating frame class
    // (null: the library's).
    void MakeScene(const CRuntimeClass* floatingFrame = nullptr)
    {
        m_frame = new CFrameWndEx;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        ASSERT_TRUE(
            m_target.Create(L"Target", m_frame, RECT{0, 0, 200, 300}, TRUE, 501, WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
        m_target.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_target.DockToFrameWindow(CBRS_ALIGN_RIGHT));
        if (floatingFrame != nullptr)
            m_moving.m_pMiniFrameRTC = floatingFrame;
        ASSERT_TRUE(
            m_moving.Create(L"Moving", m_frame, RECT{0, 0, 150, 300}, TRUE, 502, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        m_moving.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        ASSERT_TRUE(m_moving.DockToFrameWindow(CBRS_ALIGN_LEFT));
        ASSERT_TRUE(m_moving.FloatPane(CRect{300, 100, 500, 400}, DM_RECT));
        DrainQueue();
        m_smart = m_frame->GetDockingManager()->GetSmartDockingManager();
        ASSERT_NE(m_smart, nullptr);
    }
    void DestroyScene()
    {
        if (m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd()))
            m_frame->DestroyWindow();
        m_frame = nullptr;
        DrainQueue();
    }

    static CRect WindowRectOf(HWND window)
    {
        CRect rect;
        ::GetWindowRect(window, &rect);
        return rect;
    }
    // A point of the moving pane's floating caption.
    POINT MovingCaption() const
    {
        CRect rect;
        m_moving.GetParentMiniFrame()->GetWindowRect(&rect);
        return POINT{rect.left + 60, rect.top + 4 + m_moving.GetParentMiniFrame()->GetCaptionHeight() / 2};
    }
    CRect TargetRect() const
    {
        CRect rect;
        m_target.GetWindowRect(&rect);
        return rect;
    }
    // Where the central group's window lies once centred over the target.
    CRect CentralGroupOverTarget() const
    {
        const CRect size = WindowRectOf(m_smart->GetCentralGroup()->GetWindow().GetSafeHwnd());
        const CRect target = TargetRect();
        const CPoint at{(target.left + target.right - size.Width()) / 2,
                        (target.top + target.bottom - size.Height()) / 2};
        return CRect{at, size.Size()};
    }
    // The screen centre of a central guide once the group lies over the target.
    POINT CentralGuideCentre(int side) const
    {
        const CRect group = CentralGroupOverTarget();
        const CPoint centre = m_smart->GetCentralGroup()->GetGuide(side)->GetRect().CenterPoint();
        return POINT{group.left + centre.x, group.top + centre.y};
    }

    CFrameWndEx* m_frame = nullptr;
    CDockablePane m_target;
    CDockablePane m_moving;
    CSmartDockingManager* m_smart = nullptr;
};

}
