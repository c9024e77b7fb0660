#pragma once
// A working area with its window for one test: a top-level popup on the test thread (so it has
// no parent frame), registered for notifications as its window is made, with panes of tag 0 (no
// segment) made through the area itself; the window's creation makes the first of them. The
// window goes first, then the object. The pane class stays incomplete here: include its header
// where a test calls the panes.
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace workspacetest {

template <class Area = CWorkingAreaWnd>
class WorkingAreaWindow {
public:
    explicit WorkingAreaWindow(const RECT& rect = RECT{0, 0, 400, 300})
    {
        created = m_area->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, rect, nullptr, 0) != FALSE;
        m_ownLeaf = m_area->GetRootNodeId();
    }
    ~WorkingAreaWindow()
    {
        if (m_area->GetSafeHwnd() != nullptr)
            m_area->DestroyWindow();
    }
    WorkingAreaWindow(const WorkingAreaWindow&) = delete;
    WorkingAreaWindow& operator=(const WorkingAreaWindow&) = delete;

    Area& operator*() { return *m_area; }
    Area* operator->() { return m_area.get(); }
    Area* get() { return m_area.get(); }

    // A new pane and its id; the pane is null (and the id -1) when it could not be made.
    struct MadePane {
        std::int32_t id = -1;
        CMultipleViewPane* pane = nullptr;
    };
    // The first call hands out the pane the area made for itself with its window (id 1), taken
    // out of the tree, so that the test lays out the tree alone, as it does for every later pane.
    MadePane AddPane()
    {
        MadePane made;
        if (!m_ownPaneTaken) {
            m_ownPaneTaken = true;
            CMultipleViewPane* own = m_area->FindPane(1);
            if (own != nullptr && m_area->HasNode(m_ownLeaf) && m_area->GetNode(m_ownLeaf).paneId == 1) {
                // Only the area's own leaf goes: a tree the test laid out already stays.
                const bool wasRoot = m_area->GetRootNodeId() == m_ownLeaf;
                m_area->RemoveSubtree(m_ownLeaf, false);
                if (wasRoot)
                    m_area->SetRootNodeId(-1);
                made.id = 1;
                made.pane = own;
                return made;
            }
        }
        made.id = m_area->CreatePane(made.pane);
        return made;
    }

    bool created = false;

private:
    bool m_ownPaneTaken = false;
    std::int32_t m_ownLeaf = -1;
    std::unique_ptr<Area> m_area = std::make_unique<Area>(0, 0);
};

}
