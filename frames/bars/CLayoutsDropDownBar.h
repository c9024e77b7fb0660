#pragma once
// The bar inside the layout and hanging-protocol pickers' popup. It holds no items of its own
// but a stack of groups, each a header button over a scrollable thumbnail grid with its scroll
// bar, laid out to fit the screen area the picker's button lies on: every expanded group shows
// at least one row, the first groups at most half, three quarters... of the room, the last
// group what is left.
#include "ui/controls/CScrollBarEx.h"
#include "ui/menus/CQuenryPopupMenuBar.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace frames {
class GridExpandButton;
class LayoutsGrid;
}
namespace Layouts {
struct LAYOUTINFO;
}

class CLayoutsDropDownBar : public CQuenryPopupMenuBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Called with a group's new expanded state after the user toggled it.
    using ToggleCallback = std::function<void(bool expanded)>;

    // One group of the bar: its title, its state when the bar was made, its header, its grid
    // (which owns the group's items) and the grid's scroll bar. Owned by the bar.
    class Group {
    public:
        Group(CLayoutsDropDownBar& owner, std::wstring title, bool expanded, ToggleCallback onToggle);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

        CLayoutsDropDownBar& GetOwner() const { return m_owner; }
        const std::wstring& GetTitle() const { return m_title; }
        bool IsInitiallyExpanded() const { return m_initiallyExpanded; }
        frames::GridExpandButton& GetHeader() const { return *m_header; }
        frames::LayoutsGrid& GetGrid() const { return *m_grid; }
        CScrollBarEx& GetScrollBar() { return m_scrollBar; }
        const ToggleCallback& GetToggleCallback() const { return m_onToggle; }
        // Whether the working areas made both windows of the group.
        bool HasWindows() const { return m_header != nullptr && m_grid != nullptr; }
        // The rows the last layout pass let the grid show.
        int GetVisibleRows() const { return m_visibleRows; }

    private:
        friend class CLayoutsDropDownBar;

        CLayoutsDropDownBar& m_owner;
        std::wstring m_title;
        bool m_initiallyExpanded = true;
        ToggleCallback m_onToggle;
        std::unique_ptr<frames::GridExpandButton> m_header;
        std::unique_ptr<frames::LayoutsGrid> m_grid;
        CScrollBarEx m_scrollBar;
        int m_visibleRows = 0;
    };

    // The control identifier of every group window.
    static constexpr UINT kGroupWindowId = 111;

    CLayoutsDropDownBar();
    ~CLayoutsDropDownBar() override;

    // A new group at the end; a click on its header toggles it and then calls `onToggle` (when
    // given) with the new state. The index of the group; -1 when its windows cannot be made.
    int AddGroup(const std::wstring& title, bool expanded, ToggleCallback onToggle);
    // Appends an item to group `groupIndex` (an index of no group is ignored). Choosing it closes
    // the popup chain around the bar and then runs `action`.
    void AddItem(int groupIndex, const std::wstring& label, std::shared_ptr<Layouts::LAYOUTINFO> preview,
                 std::function<void()> action);
    // Flips the group's expanded state, shows or hides its grid, tells its callback and lays the
    // bar and its popup out again.
    void ToggleGroup(Group& group);

    const std::vector<std::unique_ptr<Group>>& GetGroups() const { return m_groups; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // --- Slots of the class library ------------------------------------------------------------------

    void DoPaint(CDC* dc) override;
    CSize CalcSize(BOOL vertical) override;
    // The layout pass (see the header comment).
    void AdjustLocations() override;

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnVScroll(UINT code, UINT position, HWND scrollBar);
    // The popup holds the pointer and hands its messages to this bar: they go on to the group
    // window under the pointer.
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);

private:
    // Creates the group's windows as the bar's children, in their initial state.
    void CreateGroupWindows(Group& group);
    void DestroyGroupWindows(Group& group);
    // Hands the message on to the visible, enabled child under `point`; false when none is.
    bool ForwardToChild(UINT message, WPARAM wParam, CPoint point);
    // The screen rectangle the bar is laid out for: the screen area of the picker's button.
    CRect FindScreenArea() const;

    int m_nWidth = -1;
    int m_nHeight = 1;
    std::vector<std::unique_ptr<Group>> m_groups;
};
