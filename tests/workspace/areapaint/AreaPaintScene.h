#pragma once
// A top-level host window at the screen's origin with one pane in it, the recording views of the
// pane's cells, and the headless screen to read the pane's pixels from; views that carry the
// frame marks, a section view and a view that paints one colour through the pane's overlay.
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CWnd.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/HeadlessScreen.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISectionView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace areapainttest {

using workspacetest::CellViewJournal;
using workspacetest::WindowCellView;

// A recording view whose cell frame shows the marks it is given.
class MarkedView : public WindowCellView {
public:
    explicit MarkedView(CellViewJournal& journal) : WindowCellView(journal, 0xB) {}

    bool HasQuantitativeAnalysisMark() const override { return qa; }
    bool HasSectionMark() const override { return section; }
    bool Has3DCropMark() const override { return crop; }

    bool qa = false;
    bool section = false;
    bool crop = false;
};

// A section view of a standard orientation, marked as a section view.
class StandardSectionView : public MarkedView, public ISectionView {
public:
    explicit StandardSectionView(CellViewJournal& journal) : MarkedView(journal) { section = true; }

    zolib::Plane GetSectionPlane() const override { return {}; }
    std::int32_t GetSectionOrientation() const override { return 1; }
    void GetLinePoints(zolib::Point3&, zolib::Point3&) const override {}
    COrthogonaler* GetOrthogonalGroup() const override { return nullptr; }
    void ResetOrientation() override {}
};

// A view that fills its client area with one colour and hands each paint to its pane's overlay,
// as the image views do.
class PaintingView : public MarkedView {
public:
    QV_DECLARE_MESSAGE_MAP()

    explicit PaintingView(CellViewJournal& journal) : MarkedView(journal) {}

    COLORREF colour = RGB(0, 0, 0);

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        RECT client{};
        GetClientRect(&client);
        dc.FillSolidRect(&client, colour);
        if (auto* owner = dynamic_cast<CMultipleViewPane*>(pane))
            owner->PaintViewThroughOverlay(this, &dc, dc.m_ps.rcPaint);
    }
    BOOL OnEraseBkgnd(HDC) { return TRUE; }
};

inline const MessageMap* PaintingView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &PaintingView::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &PaintingView::OnEraseBkgnd>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

// A colour setting of the "Settings" section written for one test and removed after.
class ColourSettingScope {
public:
    ColourSettingScope(const wchar_t* name, COLORREF value) : m_name(name)
    {
        Profile::WriteInt(L"Settings", m_name, static_cast<int>(value));
        Settings::ResetCache();
    }
    ~ColourSettingScope()
    {
        Profile::DeleteValue(L"Settings", m_name);
        Settings::ResetCache();
    }
    ColourSettingScope(const ColourSettingScope&) = delete;
    ColourSettingScope& operator=(const ColourSettingScope&) = delete;

private:
    const wchar_t* m_name;
};

// The host at (0, 0), 800 x 600, and a pane of the size asked for at its origin, whose client
// coordinates are the host's.
class PaneScene {
public:
    PaneScene(int width, int height)
    {
        screen = qvtest::UseHeadlessScreen();
        services = std::make_shared<workspacetest::CellViewServices>(journal);
        workspacetest::UseWorkspaceNeighbours(services);
        host.CreateEx(0, AfxRegisterWndClass(0), L"Panes", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        pane = std::make_unique<CMultipleViewPane>(0, 0);
        created = pane->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, &host, 1) != FALSE;
    }
    ~PaneScene()
    {
        if (host.GetSafeHwnd() != nullptr)
            host.DestroyWindow();
        pane.reset();
        workspacetest::UseWorkspaceNeighbours(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }
    PaneScene(const PaneScene&) = delete;
    PaneScene& operator=(const PaneScene&) = delete;

    // A view of the class in the cell instead of the one there; null when it cannot be made.
    template <class View>
    View* PutView(std::int32_t cell)
    {
        View* view = WindowCellView::MakeViewIn(new View(journal), *pane, journal);
        if (view == nullptr || !pane->ReplaceView(cell, view, true, false))
            return nullptr;
        return view;
    }
    // The pane's frame as DrawPaneFrame paints it on a white surface of the pane's size.
    std::unique_ptr<gditest::MemorySurface> PaintFrame()
    {
        RECT client{};
        pane->GetClientRect(&client);
        auto surface = std::make_unique<gditest::MemorySurface>(client.right, client.bottom);
        CDC dc;
        dc.Attach(surface->Dc());
        pane->DrawPaneFrame(&dc);
        dc.Detach();
        return surface;
    }
    // The pane and its views painted now.
    void Repaint() { pane->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); }
    COLORREF ScreenAt(int x, int y) const
    {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(screen->ReadWindowPixel(host.GetSafeHwnd(), POINT{x, y}, colour)) << x << ", " << y;
        return colour;
    }
    void SavePicture(const char* name) const
    {
        std::string error;
        EXPECT_TRUE(screen->SaveWindowScreenshot(host.GetSafeHwnd(), qvtest::BesideThisProgram(name), error)) << error;
    }

    std::shared_ptr<platform::DisplayHeadless> screen;
    CellViewJournal journal;
    std::shared_ptr<workspacetest::CellViewServices> services;
    CWnd host;
    std::unique_ptr<CMultipleViewPane> pane;
    bool created = false;
};

}
