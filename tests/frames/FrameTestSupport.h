#pragma once
// The fixture of the generic frame's tests: a headless screen, the test program's own frame
// resources, a thread object whose main window the test frame becomes, and the neighbour fakes.
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/access/Accessible.h"
#include "platform/access/Variant.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/resources/ResourceModule.h"
#include "settings/Profile.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/frames/FrameFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace framestest {

// The window's rectangle in screen coordinates.
inline CRect WindowRectOf(const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return rect;
}

// The screen rectangle an accessible object reports for itself; empty when it is no object.
inline CRect AccessibleLocationOf(IDispatch* object)
{
    IAccessible* accessible = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&accessible))) ||
        accessible == nullptr)
        return {};
    LONG left = 0, top = 0, width = 0, height = 0;
    const HRESULT located =
        accessible->accLocation(&left, &top, &width, &height, platform::VariantOfLong(CHILDID_SELF));
    accessible->Release();
    return SUCCEEDED(located) ? CRect{left, top, left + width, top + height} : CRect{};
}

// The window's rectangle in the coordinates of the frame's window (its screenshot's pixels).
inline CRect RectInFrame(HWND window, HWND frame)
{
    CRect rect;
    ::GetWindowRect(window, &rect);
    RECT frameRect{};
    ::GetWindowRect(frame, &frameRect);
    rect.OffsetRect(-frameRect.left, -frameRect.top);
    return rect;
}

// The application as the settings see it, with a build kind the test chooses.
class TestApplication final : public Profile::IApplication {
public:
    std::wstring GetProfileName() const override { return L"Quenry Vada\\Frame Tests"; }
    bool IsPreReleaseBuild() const override { return preRelease; }
    bool preRelease = false;
};

// Registered before anything asks the profile (the profile keeps the first registration).
TestApplication& TheTestApplication();

// A frame of the main kind that counts the paints and non-client recalculations it gets.
class TestFrame : public CGenericFrameWnd {
public:
    explicit TestFrame(int kind = frames::kMainFrameKind) : CGenericFrameWnd(1, 0), m_kind(kind) {}
    int GetFrameKind() const override { return m_kind; }

    int CreateFrameContent(CREATESTRUCTW* create) override
    {
        m_creating = true;
        const int result = CGenericFrameWnd::CreateFrameContent(create);
        m_creating = false;
        return result;
    }

    int paints = 0;
    int nonClientCalculationsDuringCreation = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT || message == WM_NCPAINT)
            ++paints;
        if (message == WM_NCCALCSIZE && m_creating)
            ++nonClientCalculationsDuringCreation;
        return CGenericFrameWnd::WindowProc(message, wParam, lParam);
    }

private:
    const int m_kind;
    bool m_creating = false;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Profile::GetApp(), &TheTestApplication());
        TheTestApplication().preRelease = false;
        UseScreen({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}});
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
        m_texts = AfxGetResourceHandle();
        AfxSetResourceHandle(GetModuleHandleW(nullptr));
    }
    void TearDown() override
    {
        for (CWnd* frame : m_frames) {
            if (::IsWindow(frame->GetSafeHwnd()) != FALSE)
                frame->DestroyWindow();
        }
        m_application.m_pMainWnd = nullptr;
        qvtest::DrainQueue();
        AfxSetResourceHandle(m_texts);
    }

    void UseScreen(std::vector<platform::MonitorDescription> monitors)
    {
        m_host = platform::UseHeadlessDisplay(std::move(monitors));
        ASSERT_TRUE(m_host);
        platform::ResetInputState();
    }

    // A frame of class `Frame`, made of `arguments`, made the thread's main window and loaded
    // from `resourceId`, at 640 x 480; null when the load failed (the window then took the
    // object with it).
    template <class Frame, class... Arguments>
    Frame* LoadFrameFrom(UINT resourceId, Arguments&&... arguments)
    {
        auto* frame = new Frame(std::forward<Arguments>(arguments)...);
        m_application.m_pMainWnd = frame;
        if (!frame->LoadFrame(resourceId, WS_OVERLAPPEDWINDOW | WS_VISIBLE)) {
            m_application.m_pMainWnd = nullptr;
            return nullptr;
        }
        m_frames.push_back(frame);
        frame->MoveWindow(0, 0, 640, 480);
        qvtest::DrainQueue();
        return frame;
    }

    TestFrame* LoadTestFrame(UINT resourceId = 128, int kind = frames::kMainFrameKind)
    {
        return LoadFrameFrom<TestFrame>(resourceId, kind);
    }

    FrameFakes m_fakes;
    CWinApp m_application{L"Frame Tests"};
    std::shared_ptr<platform::DisplayHeadless> m_host;
    std::vector<CWnd*> m_frames;
    HINSTANCE m_texts = nullptr;
};

}
