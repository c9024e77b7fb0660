#pragma once
// The tab strip of a study block in Tabbed and signature mode: one tab per series or waveforms
// grid, one tab for all key-object grids and, in signature mode, one tab per signature status.
// The window is of the system tab-control class but keeps its own list of tabs and answers the
// tab messages itself (the system control's list stays empty); it draws slanted overlapping tabs
// with the interface fonts and the active look's colours, shows its tooltips through the block's
// tooltip control and tells its parent, the palette, of selection changes.
//
// The strip knows the grid records it shows, not the grid windows: the block maps the selected
// tab's record back to its grids. Interface thread of the palette only.
#include "app/automation/CAccessibleChildWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/Forward.h"
#include "platform/gdi/LogFont.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/controls/CTabCtrl.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CPoint.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CDC;
class CThmbStudyInfo;
class CThumbGrid;
class CThumbGridInfo;

class CThumbnailsTabCtrl : public CTabCtrl, public CAccessibleChildWnd, public CNotificationTarget {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    using RecordPtr = utility::intrusive_ptr<CThumbGridInfo>;
    using RecordMap = std::map<int, RecordPtr>;

    // The parameters of the group tabs; a series or waveforms tab carries its record's key in
    // m_seriesGrids, a tab inserted without a parameter -1.
    static constexpr int TabParamKeyObjects = 0x7FFFFFFE;
    static constexpr int TabParamSignatureValid = 0x7FFFFFFD;
    static constexpr int TabParamSignatureFailed = 0x7FFFFFFC;
    static constexpr int TabParamNotSigned = 0x7FFFFFFB;

    // One tab, in display order.
    struct TabItem {
        std::wstring text;
        // Extent along the strip with the regular font, and with the bold one (selected tab).
        std::int32_t width = 0;
        std::int32_t selectedWidth = 0;
        std::int32_t param = -1;
    };

    // No window yet: the block makes it (CThmbStudyInfo::CreateTabControl).
    explicit CThumbnailsTabCtrl(CThmbStudyInfo* owner);
    // Ends a window that is still alive, so that its WM_DESTROY is answered whole. That answer
    // reads the owner's tooltip control: an owner must end the window while its tooltip control
    // still lives (a block's DestroyGrids does, before the block's members go).
    ~CThumbnailsTabCtrl() override;
    CThumbnailsTabCtrl(const CThumbnailsTabCtrl&) = delete;
    CThumbnailsTabCtrl& operator=(const CThumbnailsTabCtrl&) = delete;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // --- The records and their tabs; each takes over the caller's reference ------------------
    // Makes sure a tab shows the record; the index of the tab it inserted, or -1. Without a
    // window the answer is -1 too, but the record is stored all the same (as RemoveGrid without
    // a window keeps it).
    int AddGrid(RecordPtr record);
    // Forgets the record and removes its tab when no other record needs it.
    void RemoveGrid(RecordPtr record);
    // Adds the record when it is not stored yet; refreshes the text of a series tab.
    void UpdateGrid(RecordPtr record);
    // Deletes every tab and forgets every record.
    void RemoveAll();
    // Deletes the first tab carrying `param`, then selects `newSelection` unless it is -1.
    void DeleteTabByParam(int param, int newSelection);

    // --- The selection ------------------------------------------------------------------------
    // Selects the tab that shows the grid's record, telling nobody.
    void SelectGridTab(const utility::intrusive_ptr<CThumbGrid>& grid);
    // The record of the selected series or waveforms tab; null otherwise.
    RecordPtr GetCurrentGrid() const;
    // (kind, sub-kind) of what the selected tab shows: (0, -1) for none, (6, -1) for the
    // key-object tab, (0, 1), (0, 2), (0, 3) for the signature tabs.
    std::pair<std::int32_t, std::int32_t> GetCurrentKind() const;
    // Whether the selected tab holds `record`: a series or waveforms tab whose record equals it,
    // or the key-object tab while one of its key-object records equals it.
    bool SelectedTabHolds(const RecordPtr& record) const;

    // --- Geometry -----------------------------------------------------------------------------
    // FALSE for an index outside the tabs or a null `rect`. Tabs that changed are measured
    // first, so that no rectangle comes from widths of an older text.
    BOOL GetTabRect(int index, RECT* rect);
    // The strip's length, measuring the tabs first when they changed.
    int GetTotalLength();
    // Stores the offset and redraws when it changed.
    void SetScrollOffset(int offset);
    void InvalidateMetrics() { m_totalLength = -1; }

    // --- Tooltip ------------------------------------------------------------------------------
    // Removes the tool of the hot tab from the block's tooltip control.
    void ClearHotTab();
    // Follows the tab under `point` (client coordinates) with a tool of its own.
    void UpdateHotTab(CPoint point);
    // Hands a mouse message at `point` to the block's tooltip control.
    void RelayToolTipEvent(UINT message, WPARAM keys, CPoint point);

    // --- Accessibility ------------------------------------------------------------------------
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;

    // --- Notifications ------------------------------------------------------------------------
    const NotificationMap& GetNotificationMap() const override;
    // The look changed: the icons are made again from the new toolbar images.
    void OnApplicationLookChanged(UINT_PTR first, UINT_PTR second);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // --- Metrics: H, the interface text height, gives the tabs' thickness and overlap ---------
    static int TabThickness();
    static int TabOverlap();

    // --- Members ------------------------------------------------------------------------------
    HICON m_kosIcon = nullptr; // Owned; made at first paint.
    HICON m_signOkIcon = nullptr;
    HICON m_signFailedIcon = nullptr;
    std::atomic<std::int32_t> m_lastGridId{0}; // Keys start at 1, unique across the five maps.
    RecordMap m_seriesGrids;                   // Series and waveforms records, by tab parameter.
    RecordMap m_keyObjectGrids;                // All shown by the one key-object tab.
    RecordMap m_validSignatureGrids;
    RecordMap m_failedSignatureGrids;
    RecordMap m_unsignedGrids;
    std::int32_t m_curSel = -1;
    std::vector<TabItem> m_items;
    std::int32_t m_hotTab = -1; // The tab that carries the current tooltip tool.
    std::int32_t m_hotParam = -1;
    RECT m_rcHotTab{};
    std::wstring m_toolTipText; // Last handed to the tooltip control.
    std::uint64_t m_toolId = 0; // 0: no tool.
    std::uint64_t m_lastToolId = 1;
    CThmbStudyInfo* m_owner;
    std::int32_t m_totalLength = -1; // -1: the tabs must be measured again.
    std::int32_t m_scrollOffset = 0;
    LOGFONTW m_lfVertical{}; // What m_fontVertical was made from.
    CFont m_fontVertical;
    LOGFONTW m_lfVerticalBold{};
    CFont m_fontVerticalBold;

protected:
    void PreSubclassWindow() override;
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);

private:
    // The block's tooltip control window; null when there is none.
    HWND ToolTipWindow() const;
    // The tab messages answered from m_items; false for a message that is not one of them.
    bool AnswerTabMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    LRESULT InsertTab(int index, const TCITEMW* item);
    LRESULT DeleteTab(int index);
    LRESULT DeleteAllTabs();
    LRESULT GetTab(int index, TCITEMW* item) const;
    LRESULT SetTab(int index, const TCITEMW* item);
    LRESULT SelectTab(int index);
    int HitTestTabs(TCHITTESTINFO* info);
    bool IsValidIndex(int index) const;
    // The first tab carrying `param`, or -1.
    int FindTab(int param) const;
    // The label a series tab shows, which its tooltip repeats.
    static std::wstring SeriesTabText(const odm::SeriesBase_C* series);
    // Inserts a tab with a text and a parameter through TCM_INSERTITEMW.
    int InsertTabItem(int index, const std::wstring& text, int param);
    // The mouse position in client coordinates, for the hot tab after the tabs changed.
    CPoint CursorPoint() const;
    // Tells the parent `code` with this control's header; its answer.
    LRESULT NotifyParent(UINT code);
    // The tooltip text of the hot tab (TTN_GETDISPINFOW).
    void OnGetDispInfo(NMTTDISPINFOW& info);
    // Measures every tab's two widths and m_totalLength.
    void MeasureTabs();
    // Removes the record equal to `record` from the signature or key-object map `grids`, the tab
    // `param` with it when the map empties, and selects tab 0 when that tab was the current one.
    void RemoveGroupRecord(RecordMap& grids, const RecordPtr& record, int param);
    // Draws one tab at `rect`.
    void DrawTab(CDC& dc, const RECT& rect, const TabItem& tab, bool selected, bool stripe);
    // The rotated copy of `font`, made again when its description changed.
    CFont* VerticalFont(bool bold);
    // The icon of the group tab `param`, made on first use; null without one.
    HICON TabIcon(int param);
    // Destroys the three icons.
    void DestroyIcons();
};
