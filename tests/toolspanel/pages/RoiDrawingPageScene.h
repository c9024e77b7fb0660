#pragma once
// The ROI drawing page's scene on a headless screen: the measurements' services registered as the
// program registers them, so that the main frame made afterwards holds the segmentation tool in
// its tools handler; the frame enables the commands a test names and keeps the commands it
// receives without a control; structures of the frames' fakes (which also answer the brush and
// the magic wand's options); the views' structure services giving the handler a brush tool while
// `hasBrush` holds; an image view window (a bitmap view of the frame) and a fake view of a chosen
// kind and mouse action; the page made from its template in the English pack, shown in a popup
// standing for its ROI page.
#include "app/core/MainFrameServices.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CMainFrame.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/fakes/FakeStructures.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "tests/toolspanel/pages/PageInHost.h"
#include "tests/toolspanel/pages/RegisteredSegmentationTool.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/StandInHandle.h"
#include "toolspanel/pages/CToolsRoiDrawingTab.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Structures.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment_Image.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace roidrawingtest {

using P = CToolsRoiDrawingTab;

// The main frame whose active view is the test's; it enables the commands in `enabled` whatever
// its own rules say, and keeps the commands in `kept` that reach it without a control instead of
// carrying them out.
class DrawingFrame : public CMainFrame {
public:
    IFrameView* GetActiveView() override { return activeView; }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        if (code == CN_UPDATE_COMMAND_UI && extra != nullptr && enabled.contains(id)) {
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
            return TRUE;
        }
        return CMainFrame::OnCmdMsg(id, code, extra, handlerInfo);
    }

    IFrameView* activeView = nullptr;
    std::set<UINT> enabled;
    std::set<UINT> kept;
    std::vector<UINT> received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && lParam == 0 && kept.contains(LOWORD(wParam))) {
            received.push_back(LOWORD(wParam));
            return 0;
        }
        return CMainFrame::WindowProc(message, wParam, lParam);
    }
};

// The brush tool the views find in any tools handler while `hasBrush` holds; an address that is
// never read through stands for it.
class BrushStructures : public views::StructureStandIn {
public:
    CMouseTool* GetRoiBrushTool(CToolsHandler&) override { return hasBrush ? Brush() : nullptr; }
    CMouseTool* Brush() { return viewstest::StandInHandle<CMouseTool>(&m_brush); }
    bool hasBrush = true;

private:
    // Aligned as any object, since the page passes the tool on by reference.
    alignas(std::max_align_t) unsigned char m_brush[16]{};
};

// An image view that works with the frame the test gives it (the views take the application's
// main window, which the tests' frames are not).
class FramedImageView : public CImageView {
public:
    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
};

class RoiDrawingScene : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        UseScreen({{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}});
        AfxSetResourceHandle(m_texts);
        frames::RegisterFrameServices();
        RegisterScreenSegmentServices();
        toolstest::ClearSettings();
        m_frame = LoadFrameFrom<DrawingFrame>(kMainFrameResourceId);
        ASSERT_NE(m_frame, nullptr);
        // Made after the frame, which their window takes as its own.
        m_pane.SetSegment(&m_segment);
        ASSERT_TRUE(m_imageView.CreateEx(0, nullptr, L"image view", WS_POPUP | WS_VISIBLE, 700, 600, 96, 96, nullptr,
                                         nullptr));
        m_imageView.SetPane(&m_pane);
        m_imageView.UseFrame(m_frame);
    }
    void TearDown() override
    {
        toolstest::DestroyPageInHost(m_page, m_host);
        if (m_frame != nullptr)
            m_frame->activeView = nullptr;
        if (m_imageView.GetSafeHwnd() != nullptr)
            m_imageView.DestroyWindow();
        m_imageView.SetPane(nullptr);
        m_pane.SetSegment(nullptr);
        framestest::MainFrameTest::TearDown();
        RegisterMainFrameMaker(nullptr);
        toolstest::ClearSettings();
    }

    ::testing::AssertionResult MakePage()
    {
        return toolstest::MakePageInHost(m_host, m_page, IDD_TOOLS_ROI_DRAWING_TAB, L"roi page", SIZE{300, 400});
    }

    // The fake view, of `kind` with the mouse action `action`, active.
    void ActivateFake(std::uint32_t kind, int action)
    {
        m_fakeView.kind = kind;
        m_fakeView.viewMode = action;
        m_frame->activeView = &m_fakeView;
    }
    void ActivateImageView() { m_frame->activeView = &m_imageView; }
    // A structure of a series of its own made current.
    void MakeCurrentStructure()
    {
        m_structures.current = m_structures.Add(odm::SeriesBase_C::Create(nullptr), L"Liver", 0x00FF00);
    }
    static void Notify(NotificationCode code) { NotificationManagerHolder::Get().Send(code); }

    CWnd& Control(int id) { return *m_page->GetDlgItem(id); }
    bool IsEnabled(int id) { return Control(id).IsWindowEnabled() != FALSE; }
    bool IsChecked(int id) { return Control(id).SendMessage(BM_GETCHECK) == BST_CHECKED; }
    std::wstring TextOf(int id)
    {
        std::wstring text;
        Control(id).GetWindowText(text);
        return text;
    }
    // One press on the spin's up (+1) or down (-1) arrow as the spin reports it: an up press
    // asks for a negative delta.
    void Spin(int direction)
    {
        NMUPDOWN press{};
        press.hdr.hwndFrom = Control(P::IDC_SPIN_BRUSH_SIZE).GetSafeHwnd();
        press.hdr.idFrom = P::IDC_SPIN_BRUSH_SIZE;
        press.hdr.code = UDN_DELTAPOS;
        press.iDelta = -direction;
        m_page->SendMessage(WM_NOTIFY, P::IDC_SPIN_BRUSH_SIZE, reinterpret_cast<LPARAM>(&press));
    }

    // Declared after the frame tests' own fakes, so that the program's measurement services take
    // their place, and before the frame is made.
    RegisteredMeasurementServices m_measurements;
    ImageDataTests::ScopedTestSettings m_settings;
    qvtest::TemporaryStore m_store;
    framefakes::FakeStructures m_structures;
    app::ServiceOverride<RoiServices> m_structuresInPlace = OverrideRoiServices(m_structures);
    BrushStructures m_brushes;
    app::ServiceOverride<views::StructureServices> m_brushesInPlace = views::OverrideStructureServices(m_brushes);
    DrawingFrame* m_frame = nullptr;
    CSegment_Image m_segment;
    CMultipleViewPane m_pane{0, 0};
    FramedImageView m_imageView;
    framestest::FakeView m_fakeView{"drawn on"};
    CWnd m_host;
    std::unique_ptr<P> m_page;
};

}
