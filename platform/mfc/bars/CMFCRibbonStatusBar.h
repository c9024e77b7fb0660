#pragma once
// A status bar of ribbon elements: its normal elements run from the left end, its extended
// elements end at the right end (before the size grip); the extended area is the strip they
// take. Elements keep their regular widths and get the bar's inside height.
#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/bars/CMFCStatusBar.h"

#include <memory>
#include <string>
#include <vector>

class CMFCRibbonBaseElement;

class CMFCRibbonStatusBar : public CMFCRibbonBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The room at either end and between the element rows, at the standard size.
    static constexpr int kMargin = 2;

    CMFCRibbonStatusBar();
    ~CMFCRibbonStatusBar() override;

    // As CMFCStatusBar's: `controlStyle` SBARS_SIZEGRIP; a bar of a sizable frame has a grip
    // too; a docking frame lists the bar with its docking manager.
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR) override;
    virtual BOOL CreateEx(CWnd* parent, DWORD controlStyle = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                          UINT id = AFX_IDW_STATUS_BAR);
    using CMFCRibbonBar::Create;
    using CPane::CreateEx;

    // The bar keeps the element; `label` names it (in the bar's customisation menu).
    void AddElement(std::unique_ptr<CMFCRibbonBaseElement> element, LPCWSTR label, BOOL visible = TRUE);
    void AddExtendedElement(std::unique_ptr<CMFCRibbonBaseElement> element, LPCWSTR label, BOOL visible = TRUE);
    // A separator after the normal elements so far.
    void AddSeparator();
    void RemoveAll();

    int GetCount() const { return static_cast<int>(m_elements.size()); }
    CMFCRibbonBaseElement* GetElement(int index) const;
    int GetExCount() const { return static_cast<int>(m_extendedElements.size()); }
    CMFCRibbonBaseElement* GetExElement(int index) const;
    std::wstring GetLabel(const CMFCRibbonBaseElement* element) const;
    // The element with `id` among the normal, then the extended elements (groups searched).
    CMFCRibbonBaseElement* FindByID(UINT id) const;
    // The rectangle of the extended elements, from the first one's left edge to the bar's
    // right end (client coordinates). FALSE, with an empty rectangle, when none shows.
    BOOL GetExtendedArea(CRect& rect) const;

    BOOL HasSizeGrip() const;
    CRect GetSizeGripRect() const;
    // The control style (SBARS_SIZEGRIP) as made by Create or set here; a frame switches the
    // grip off while it cannot be sized. The caller lays the bar out and repaints it.
    DWORD GetControlStyle() const { return m_dwControlStyle; }
    void SetControlStyle(DWORD style) { m_dwControlStyle = style; }

    // The customisation menu: a right click anywhere on the bar lists the elements that have a
    // label, the shown ones checked; choosing one shows or hides it. A bar that offers no such
    // menu overrides this to do nothing.
    BOOL OnShowRibbonContextMenu(CWnd* window, int x, int y, CMFCRibbonBaseElement* hit) override;

    void GetVisibleElements(std::vector<CMFCRibbonBaseElement*>& elements) override;
    // The taller of a line of the bar's font and its tallest element, with the margins and the
    // top border; 32767 wide.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void RecalcLayout() override;
    void DoPaint(CDC* dc) override;

protected:
    struct Entry {
        std::unique_ptr<CMFCRibbonBaseElement> element;
        std::wstring label;
    };
    void Add(std::vector<Entry>& list, std::unique_ptr<CMFCRibbonBaseElement> element, LPCWSTR label, BOOL visible);
    void OnSize(UINT type, int cx, int cy);
    // A press on the grip sizes the frame; elsewhere it goes to the elements.
    void OnLButtonDown(UINT flags, CPoint point);

    std::vector<Entry> m_elements;
    std::vector<Entry> m_extendedElements;
    int m_cyTopBorder = 2;
    DWORD m_dwControlStyle = 0;
};
