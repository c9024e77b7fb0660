#pragma once
// A tab strip drawn entirely by the program, above (or, with TCS_VERTICAL, beside) a stack of
// child dialogs. Callers use the usual tab-control operations, but the window is a plain window
// of its own class that answers the tab messages itself: tabs are overlapping folder tabs with
// one slanted edge, the selected one drawn last, in bold and open towards the page; a vertical
// strip turns its texts to read from bottom to top. Tooltips per tab ask the parent for texts.
#include "platform/gdi/LogFont.h"
#include "platform/mfc/controls/CTabCtrl.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CRect.h"

#include <string>
#include <vector>

class CDC;

class CDialogTabCtrl : public CTabCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The offset of the strip from the top (left) edge and of the first tab from the left (top).
    static constexpr int kMargin = 2;

    CDialogTabCtrl() = default;
    ~CDialogTabCtrl() override;

    // A child of `parent` of the control's own window class.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // -1: the height the interface font gives.
    void SetTabHeight(int pixels) { m_tabHeight = pixels; }
    // The thickness of a tab: the height set, else 4 + 1.2 x the interface text height.
    int GetTabHeight() const;
    // Pixels left free before the first tab, beyond the margin (a caption icon may sit there).
    void SetLeadingWidth(int pixels) { m_leadingWidth = pixels; }
    int GetLeadingWidth() const { return m_leadingWidth; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The hit test and setting change of an owner-drawn strip, for this control and the other
    // strips drawn the same way: HTCLIENT inside `strip`'s client area, else the default; the
    // default, then the interface fonts rebuilt when the changed setting is one they depend on.
    static LRESULT AnswerStripHitTest(CWnd& strip, LPARAM lParam);
    static LRESULT AnswerStripSettingChange(CWnd& strip, WPARAM wParam);

protected:
    void PreSubclassWindow() override;
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    LRESULT OnMouseButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);

private:
    struct Tab {
        std::wstring text;
        LPARAM param = 0;
        int normalWidth = 0;
        int selectedWidth = 0;
    };
    // The colours of one paint.
    struct TabColours {
        COLORREF outline;
        COLORREF innerLine;
        COLORREF face;
        COLORREF text;
        COLORREF stripFill;
        COLORREF stripLine;
    };

    // The tab messages the control answers itself; false for any other message.
    bool AnswerTabMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    LRESULT InsertTab(int index, const TCITEMW* item);
    LRESULT DeleteTab(int index);
    LRESULT DeleteAllTabs();
    LRESULT GetTab(int index, TCITEMW* item) const;
    LRESULT SetTab(int index, const TCITEMW* item);
    LRESULT SelectTab(int index);
    int HitTestTabs(TCHITTESTINFO* info) const;
    bool IsValidIndex(int index) const;
    CRect TabRect(int index) const;
    bool IsVertical() const;

    // Removes TCS_MULTILINE, makes the tooltip window when asked for, and the fonts.
    void SetUpStrip();
    void RefreshFonts();
    void ComputeWidths();
    void AddTabTool(int number, bool rightToLeft);
    void RemoveTabTool(int number);
    void UpdateToolRects();
    void RelayToTooltip(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT NotifyParent(UINT code);

    TabColours ChooseColours();
    void PaintStrip(CDC& dc, const CRect& client, const TabColours& colours);
    void PaintTab(CDC& dc, int index, const TabColours& colours);
    // Draws `text` turned to read from bottom to top, its turned picture's top left at (x, y).
    void DrawTurnedText(CDC& dc, const std::wstring& text, CFont& font, const CRect& tab, const TabColours& colours);

    int m_selection = -1;
    std::vector<Tab> m_tabs;
    HWND m_tooltip = nullptr;
    LOGFONTW m_normalDescription{};
    CFont m_normalFont;
    LOGFONTW m_selectedDescription{};
    CFont m_selectedFont;
    int m_tabHeight = -1;
    int m_leadingWidth = 0;
};
