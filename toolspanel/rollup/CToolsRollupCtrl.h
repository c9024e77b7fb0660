#pragma once
// A page of the tools panel: a stack of collapsible group boxes, one per docked sub-dialog, top
// to bottom, one pixel apart, scrolled as one block by the wheel or by dragging a sub-dialog's
// empty spots when it is taller than the page. Every change of a group's expanded state is
// stored at once.
#include "app/automation/CAccessibleWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/controls/DialogFunctions.h"

#include <memory>
#include <string>
#include <vector>

class CMenu;
class CToolsGroupBox;
class CToolsRollUpSubDialog;
class ToolsPanelHost;

class CToolsRollupCtrl : public CAccessibleWnd<CWnd>, public CNotificationTarget {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The page menu's commands: expand all, collapse all, then one per listed group.
    static constexpr UINT kExpandAllCommand = 38801;
    static constexpr UINT kCollapseAllCommand = 38802;
    static constexpr UINT kFirstGroupCommand = 38803;

    struct RollupEntry {
        std::wstring m_caption;
        std::unique_ptr<CToolsGroupBox> m_groupBox;
        CToolsRollUpSubDialog* m_subDialog = nullptr; // the panel's page record owns it
        DLGPROC m_savedDialogProc = nullptr;
        bool m_expanded = true;
        // The sub-dialog's window while hooked: the page lets go of it by the handle, which
        // stays safe to ask after the sub-dialog object went.
        HWND m_hookedWindow = nullptr;
    };

    // `pageName` gives the accessible name "ToolsTab." + the name.
    CToolsRollupCtrl(int page, const std::wstring& pageName);
    ~CToolsRollupCtrl() override;

    // The panel that holds the page; may be null (no tab to hide or select).
    void SetHost(ToolsPanelHost* host) { m_host = host; }
    ToolsPanelHost* GetHost() const { return m_host; }
    int GetPage() const { return m_page; }
    const std::wstring& GetWindowClassName() const { return m_windowClass; }

    // -1: placed by the identifier's low four bits. Answers the index used; -1 for none.
    int InsertSubDialog(const std::wstring& caption, CToolsRollUpSubDialog* subDialog, int index);
    int AddEntry(const std::wstring& caption, CToolsRollUpSubDialog* subDialog, int index);
    void RemoveEntry(int index);
    void RemoveSubDialog(CToolsRollUpSubDialog* subDialog);
    void SetExpanded(int index, bool expand, bool scrollIntoView);
    void SetAllExpanded(bool expand);
    bool ExpandAndShow(int index);
    void ScrollIntoView(int index, bool force);
    // The new index; -1 when nothing moved.
    int MoveEntry(int from, int to);
    int InsertIndexAt(const CRect& screenRect, const CToolsRollUpSubDialog* subDialog, bool forDocking);
    void RestoreExpandStates();
    void SplitByDockState(std::vector<CToolsRollUpSubDialog*>& floating, std::vector<CToolsRollUpSubDialog*>& docked);
    void RecalcLayout();

    int IndexOf(const CToolsRollUpSubDialog* subDialog) const;
    CToolsRollUpSubDialog* GetSubDialog(int index) const;
    bool IsExpanded(int index) const;
    CToolsGroupBox* FindGroupBox(const CToolsRollUpSubDialog* subDialog) const;
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    int GetScrollPos() const { return m_scrollPos; }
    int GetContentHeight() const { return m_contentHeight; }

    // Accessibility: entry by entry, the group box, then the docked sub-dialog.
    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;
    // The page itself selected with SELFLAG_TAKESELECTION selects its tab in the strip.
    HRESULT accSelect(LONG flags, VARIANT child) override;
    // The page itself: {"scrollHeight": content height, "scrollPos": scroll position}.
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;

protected:
    void OnSize(UINT type, int width, int height);
    BOOL OnEraseBkgnd(HDC dc);
    void OnPaint();
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnContextMenu(CWnd* window, CPoint point);
    void OnShowWindow(BOOL show, UINT status);

    // The page menu: false when no group could be listed (the menu is then not shown).
    bool BuildPageMenu(CMenu& menu) const;
    // Carries out a command the page menu answered; anything else does nothing.
    void RunPageMenuCommand(UINT command);

    const int m_page;
    std::wstring m_windowClass;
    std::vector<std::unique_ptr<RollupEntry>> m_entries;
    int m_scrollPos = 0;
    int m_contentHeight = 0;
    int m_dragY = 0;
    ToolsPanelHost* m_host = nullptr; // the panel outlives its pages

private:
    // Brings one entry to the asked state (a group that cannot collapse stays expanded), keeps
    // the content height, refreshes an expanding sub-dialog and stores the state. No layout.
    void ApplyExpanded(RollupEntry& entry, bool expand);
    // Gives the sub-dialog its own dialog procedure back and forgets the entry in its window.
    static void Unhook(const RollupEntry& entry);
    // Keeps the stack from leaving a gap below its end and from moving below the page's top.
    void ClampScrollPos(int pageHeight);
    // Sees every message of a hooked sub-dialog before its own dialog procedure does: lets the
    // user pull the page by an empty spot of the sub-dialog while the stack is taller than it.
    static INT_PTR ScrollingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool ScrollingMessage(HWND window, UINT message, WPARAM wParam);
};
