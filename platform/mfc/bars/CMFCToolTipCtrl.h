#pragma once
// The own-drawn tooltip: a label (the tool's text, bold when asked), an optional description
// below it after an optional separator line, an optional icon left of them, painted by itself
// with the colours of its parameters. Its TTN_SHOW handling (reflected from the tool's window)
// sizes the tip to what it shows and places it.
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/gdi/GdiHandle.h"

#include <optional>
#include <string>

class CDC;

class CMFCToolTipCtrl : public CToolTipCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Null parameters: the defaults.
    explicit CMFCToolTipCtrl(const CMFCToolTipInfo* params = nullptr);

    void SetParams(const CMFCToolTipInfo* params);
    const CMFCToolTipInfo& GetParams() const { return m_params; }
    void SetDescription(const std::wstring& description);
    const std::wstring& GetDescription() const { return m_description; }
    // The screen point the tip's top-left goes to at its next show; later shows are placed as usual.
    void SetLocation(POINT point) { m_location = point; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The drawing steps. With `calcOnly` the label and description steps only measure.
    virtual SIZE OnDrawLabel(CDC* dc, RECT rect, BOOL calcOnly);
    virtual SIZE OnDrawDescription(CDC* dc, RECT rect, BOOL calcOnly);
    virtual BOOL OnDrawIcon(CDC* dc, RECT rectImage);
    virtual void OnDrawSeparator(CDC* dc, int x1, int x2, int y);
    virtual void OnFillBackground(CDC* dc, RECT rect, COLORREF& textColor, COLORREF& lineColor);
    virtual void OnDrawBorder(CDC* dc, RECT rect, COLORREF lineColor);
    // The icon left of the texts: the one set (a toolbar button's tip has the button's image),
    // none by default.
    virtual HICON GetIcon() { return m_icon; }
    // The caller keeps the icon and keeps it alive while the tip may show it.
    void SetIcon(HICON icon) { m_icon = icon; }
    virtual SIZE GetIconSize();

    // Reflected TTN_SHOW: sizes the tip and places it; answers TRUE (placed).
    void OnShow(NMHDR* header, LRESULT* result);

    // The size of the whole tip for what it shows now.
    SIZE CalculateSize();

protected:
    // The space around the contents and between the label and the description.
    static constexpr int kMargin = 4;
    void Paint(CDC& dc);
    bool ShowsDescription() const;
    bool IsBalloon() const { return m_params.m_bBalloonTooltip != FALSE; }
    // A balloon's band beside its stem, which the window colour fills, and the stem's outline.
    static void ClearBesideBalloonStem(CDC& dc, const RECT& window);
    static void DrawBalloonStemOutline(CDC& dc, const RECT& window, COLORREF lineColor);
    std::wstring Label() const;
    // The regular font (the control's) and its bold form, made on first use.
    HFONT RegularFont() const;
    HFONT LabelFont();

    CMFCToolTipInfo m_params;
    std::wstring m_description;
    std::optional<POINT> m_location;
    platform::GdiHandle<HFONT> m_boldFont;
    HICON m_icon = nullptr;
    SIZE m_labelSize{};
    SIZE m_descriptionSize{};
};
