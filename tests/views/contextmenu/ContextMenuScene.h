#pragma once
// The scene of the view context menu's tests: the image-view scene with a frame window of its
// own as the test thread's main window (the hidden ribbon bar of a menu is its child and its
// commands go there), the application's context-menu manager, and a pane whose segment and
// segment manager the slab tests choose.
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/ApplicationFrames.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/views/frames/FramesImportScene.h"
#include "tests/workspace/ThreadFrame.h"
#include "views/menus/CViewContextMenu.h"
#include "workspace/segments/CSegmentManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace contextmenutest {

// The thread's frame: records the commands that reach it.
class MenuFrame : public CFrameWndEx, public IFrameWindow {
public:
    void RunInFrameThread(const std::function<void()>& work) override { work(); }
    HWND GetSafeHwnd() override { return m_hWnd; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CFrameWndEx::OnCommand(wParam, lParam);
    }
    std::vector<UINT> commands;
};

// A segment whose slab limits, prepared thickness and preferred mode the test sets; the slab it
// is given is kept as the segment keeps it (within the limits) and recorded.
class SlabSegment final : public CSegment_Image {
public:
    struct SetCall {
        std::int32_t mode;
        double thickness;
    };
    double GetMinSlabThickness() const override { return minimum; }
    double GetMaxSlabThickness() const override { return maximum; }
    double GetSeriesSlabThickness() const override { return prepared; }
    void SetSeriesSlabThickness(double thickness) override { prepared = thickness; }
    std::int32_t GetDefaultSlabMode() const override { return preferred; }
    void SetDefaultSlabMode(std::int32_t mode) override { preferred = mode; }
    void SetSlab(std::int32_t mode, double thickness, bool) override
    {
        calls.push_back({mode, thickness});
        m_slabMode = mode;
        m_slabThickness = mode != 0 ? std::min(std::max(thickness, minimum), maximum) : -1.0;
    }
    void SetSlabMode(std::int32_t mode) override { m_slabMode = mode; }
    // The slab thickness is the segment's only while it shows a series.
    void ShowSeries(SeriesPtr series) { m_selection.series = std::move(series); }
    void SwitchOn(std::int32_t mode, double thickness)
    {
        m_slabMode = mode;
        m_slabThickness = thickness;
    }

    double minimum = 0.8;
    double maximum = 40;
    double prepared = 3;
    std::int32_t preferred = 0;
    std::vector<SetCall> calls;
};

// A pane without window whose segment manager is the test's.
class SlabPane final : public CMultipleViewPane {
public:
    SlabPane() : CMultipleViewPane(0, 0) {}
    CSegmentManager* GetSegmentManager() const override { return manager; }
    CSegmentManager* manager = nullptr;
};

class ContextMenuScene : public framestest::FramesImportScene {
protected:
    void SetUp() override
    {
        menuFrame = new MenuFrame;
        ASSERT_TRUE(menuFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 500}));
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(menuFrame);
        ASSERT_TRUE(MakeView());
    }
    void TearDown() override
    {
        if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
            active->CloseMenu(TRUE);
        if (CViewContextMenu* current = CViewContextMenu::GetCurrent()) {
            if (current->GetSafeHwnd() != nullptr)
                current->DestroyWindow();
            else
                delete current;
        }
        qvtest::PumpWithPopups();
        view->SetPane(pane);
        if (::IsWindow(menuFrame->m_hWnd))
            menuFrame->DestroyWindow();
        m_threadFrame.reset();
    }

    // A menu of the view built as Open builds it, its toolbar made; null when it failed.
    CViewContextMenu* BuildMenu(unsigned menuId = 236)
    {
        auto* menu = new CViewContextMenu(view.get(), menuId);
        if (!menu->BuildToolBar()) {
            delete menu;
            return nullptr;
        }
        return menu;
    }

    // The view in the slab pane, its segment showing `series`.
    void UseSlabPane(const CSegment::SeriesPtr& series)
    {
        slabSegment.ShowSeries(series);
        slabPane.SetSegment(&slabSegment);
        slabPane.manager = &segmentManager;
        view->SetPane(&slabPane);
    }

    // A popup menu of two items standing in for the view's menu resource.
    void MakePopup()
    {
        popup.CreatePopupMenu();
        popup.AppendMenu(MF_STRING, ID_SHOW_TEXT, L"&Text");
        popup.AppendMenu(MF_STRING, ID_SHOW_RULER, L"&Ruler");
    }

    MenuFrame* menuFrame = nullptr; // Deletes itself with its window.
    CContextMenuManager manager;
    CSegmentManager segmentManager;
    SlabSegment slabSegment;
    SlabPane slabPane;
    CMenu popup;

private:
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
};

}
