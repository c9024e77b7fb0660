#pragma once
// The facts of a dockable pane of the class library, read from the pane itself.
#include "app/automation/AccessiblePaneFacts.h"

#include <functional>

class CDockablePane;

class DockablePaneFacts final : public IAccessiblePaneFacts {
public:
    // `libraryChildren` counts the class library's children of a pane dialog; none for others.
    explicit DockablePaneFacts(const CDockablePane& pane, std::function<LONG()> libraryChildren = {})
        : m_pane(pane), m_libraryChildren(std::move(libraryChildren))
    {
    }

    bool IsPaneWindowVisible() const override;
    bool IsPaneVisible() const override;
    bool IsPaneFloating() const override;
    DWORD GetPaneAlignment() const override;
    // The class library's panes do not hide automatically: never in auto-hide mode.
    bool IsAutoHideMode() const override { return false; }
    bool IsAutoHideHiding() const override { return false; }
    bool IsAutoHideSliding() const override { return false; }
    RECT GetPaneWindowRect() const override;
    int GetPaneCaptionHeight() const override;
    std::optional<PaneMiniFrameFacts> GetPaneMiniFrame() const override;
    bool CanPaneClose() const override;
    const std::vector<std::unique_ptr<CMFCCaptionButton>>& GetPaneCaptionButtons() const override;
    SIZE GetCaptionButtonSize() const override;
    LONG GetLibraryChildCount() const override { return m_libraryChildren ? m_libraryChildren() : 0; }

private:
    const CDockablePane& m_pane;
    std::function<LONG()> m_libraryChildren;
};
