#pragma once
// An embedded working area for the window tests: a kind of its own over a stand-in owner whose
// host is a plain top-level window on the test thread (no frame, no main working area). The
// area's window goes first, then the host.
#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <memory>
#include <string>
#include <vector>

namespace embeddedwindowtest {

class WindowTestArea : public CEmbeddedWorkingAreaWnd {
public:
    std::wstring GetTitle() override { return title; }
    int GetKind() const override { return kKindOrthogonalMPR; }
    const std::vector<const Layouts::LAYOUTINFO*>& GetLayouts() override { return m_layouts; }
    UINT GetContextMenuId() override { return 0; }

    // The caption's protected parts, for the tests.
    using CEmbeddedWorkingAreaWnd::AddCaptionButton;

    std::wstring title = L"Window test area";

private:
    std::vector<const Layouts::LAYOUTINFO*> m_layouts;
};

// An owner whose host window is a top-level popup at `rect`.
class WindowTestOwner final : public CEmbeddedWorkingAreaGenericOwner {
public:
    explicit WindowTestOwner(const RECT& rect = RECT{0, 0, 400, 300})
    {
        hostCreated = m_host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                      nullptr, 0) != FALSE;
    }
    ~WindowTestOwner() override
    {
        if (m_host.GetSafeHwnd() != nullptr)
            m_host.DestroyWindow();
    }
    WindowTestOwner(const WindowTestOwner&) = delete;
    WindowTestOwner& operator=(const WindowTestOwner&) = delete;

    CWnd* GetHostWindow() override { return &m_host; }
    CFrameWnd* GetFrame() override { return nullptr; }
    void OnEmbeddedWorkingAreaClosed() override { ++closedCalls; }
    IFrameWorkingArea* GetMainWorkingArea() override { return nullptr; }

    CWnd& Host() { return m_host; }

    bool hostCreated = false;
    int closedCalls = 0;

private:
    CWnd m_host;
};

// An area made under its own owner's host; the area goes before the owner.
template <class Area = WindowTestArea>
struct WindowTestScene {
    explicit WindowTestScene(const RECT& hostRect = RECT{0, 0, 400, 300}) : owner(hostRect)
    {
        created = owner.hostCreated && area->CreateInOwner(&owner);
    }
    ~WindowTestScene()
    {
        if (area->GetSafeHwnd() != nullptr)
            area->DestroyWindow();
        area.reset();
        owner.SetEmbeddedWorkingArea(nullptr);
    }
    WindowTestScene(const WindowTestScene&) = delete;
    WindowTestScene& operator=(const WindowTestScene&) = delete;

    WindowTestOwner owner;
    std::unique_ptr<Area> area = std::make_unique<Area>();
    bool created = false;
};

}
