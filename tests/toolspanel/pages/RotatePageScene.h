#pragma once
// The 3D rotate page's scene on a headless screen: the page's frame (a main frame whose active
// view the test chooses), views of the frames' tests (a 3D view whose data is loaded, an image
// view and a section view that may be linked with it), the frames' fake 3D-view services holding
// the 3D view's camera and recording the page's turns, and the page made from its template in
// the English pack, shown in a popup that stands for its ThreeD page.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/frames/fakes/FakeThreeDViews.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/toolspanel/pages/CineTabScene.h"
#include "toolspanel/pages/CTools3DRotateTab.h"
#include "ui/controls/CButtonEx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rotatetest {

using P = CTools3DRotateTab;

// The views are the scene's own fake views.
class RotatePageScene : public cinetest::PageScene<CTools3DRotateTab, framestest::FakeView> {
protected:
    void SetUp() override
    {
        cinetest::PageScene<CTools3DRotateTab, framestest::FakeView>::SetUp();
        m_threeD.rendering = true;
        m_threeD.loadStatus = 1;
        m_section.kind = 19;
    }
    ::testing::AssertionResult MakePage()
    {
        return MakePageIn(IDD_TOOLS_3D_ROTATE_TAB, L"rotate page", SIZE{300, 240});
    }

    // The view becomes the frame's active view, which the page hears (notification 3).
    void Activate(IFrameView* view)
    {
        m_frame->activeView = view;
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    }

    CButtonEx& Button(int id) { return static_cast<CButtonEx&>(Control(id)); }
    // Rotate button `index` pressed, its repeat timer sent `ticks` times, then released.
    void Hold(int index, int ticks = 0)
    {
        CWnd& button = Control(P::IDC_3D_ROTATE_0 + index);
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>(MAKELONG(4, 4)));
        for (int tick = 0; tick < ticks; ++tick)
            button.SendMessage(WM_TIMER, kButtonRepeatTimer, 0);
        button.SendMessage(WM_LBUTTONUP, 0, static_cast<LPARAM>(MAKELONG(4, 4)));
    }
    std::wstring TooltipOf(int id)
    {
        std::wstring text;
        if (CToolTipCtrl* tip = Button(id).GetToolTip())
            tip->GetText(text, &Button(id));
        return text;
    }
    framefakes::FakeCamera& Camera() { return m_views.Of(m_threeD).camera; }

    framefakes::FakeThreeDViews m_views;
    app::ServiceOverride<ThreeDViewServices> m_viewsInPlace = OverrideThreeDViewServices(m_views);
    framestest::FakeView m_threeD{"3D"};
    framestest::FakeView m_image{"image"};
    framestest::FakeView m_section{"section"};
};
}
