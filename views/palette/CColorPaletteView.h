#pragma once
// The colour bar beside the grid of a view pane: it follows one view of its pane and shows that
// view's colour map as a bar, and for a fusion the fused series' map as a second bar. A right
// click on a bar offers the maps for that view (or its fused series) as a menu of colour bars.
// Its state reads as a JSON text in its accessible description.
//
// The maps are copies refreshed lazily: notifications and a closing study only mark them stale;
// the next paint or description reads them again from the followed view, and the menu works on
// what was read last. Everything runs on the thread that owns the pane's window.
#include "app/automation/CAccessibleChildWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "app/state/Global_C.h"
#include "core/events/handler_pack.h"
#include "imagedata/ColorMap.h"
#include "platform/mfc/core/CWnd.h"
#include "workspace/segments/IColorPaletteView.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CBaseView;
class CDC;
class CMultipleViewPane;

class CColorPaletteView : public CWnd,
                          public CNotificationTarget,
                          public CAccessibleChildWnd,
                          public events::handler_pack,
                          public IColorPaletteView {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The commands of the colour-map menu: entry i of the offered list is kFirstColorMapCommand + i.
    static constexpr UINT kFirstColorMapCommand = 38801;

    // "Align" is read here, once; the pane makes the window. The working area destroys the
    // palette's window before it lets the pane go.
    explicit CColorPaletteView(CMultipleViewPane* pane);
    ~CColorPaletteView() override;
    CColorPaletteView(const CColorPaletteView&) = delete;
    CColorPaletteView& operator=(const CColorPaletteView&) = delete;

    // --- IColorPaletteView
    CWnd& GetWnd() override { return *this; }
    std::int32_t GetAlign() const override { return m_align; }

    const NotificationMap& GetNotificationMap() const override;

    // The maps are read again before the next use, and the whole window is painted again.
    void Refresh();
    // The view whose maps the bars show; null without a pane or a view in it.
    CBaseView* GetFollowedView() const;
    // Reads the maps (and whether the view shows inverted grey) from the followed view.
    void UpdateFromView();
    // The inner rectangle of the first or the second bar in client coordinates, the two bars
    // splitting the client area at its middle when `split` is set: the bar's part of the client
    // area without a margin of the interface scale on every side (the part's top-left corner when
    // nothing is left). Empty for an empty client area.
    RECT GetBarRect(bool first, bool split) const;
    // Paints the bars: the margins in `frameColor` (-1: the "WindowFrameColor" setting), a bar
    // without a map in `backgroundColor`.
    void Draw(CDC& dc, COLORREF backgroundColor, COLORREF frameColor);
    // The JSON description: "visible", "segmentHandle", "vertical", "invert" and, while the first
    // map has an identifier text, "colormaps".
    std::wstring GetDescription();

    bool IsVertical() const { return m_align == kAlignRight || m_align == kAlignLeft; }
    // The first bar's map as last read; empty before the first read.
    const ColorMaps::ColorMap& GetFirstColorMap() const { return m_firstColorMap; }

    // --- Accessibility: the palette alone, child 0 as a 32-bit integer.
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;

    // The maps a menu offers for one bar of a view, in menu order (an empty entry is a
    // separator), each with its fusion partner (empty entries without one); entry 0 is the
    // default entry when `hasDefaultEntry` is set. An empty list offers nothing.
    struct ColorMapOffer {
        std::vector<ColorMaps::ColorMap> maps;
        std::vector<ColorMaps::ColorMap> partners;
        bool hasDefaultEntry = false;
    };
    static ColorMapOffer BuildColorMapOffer(CBaseView& view, bool secondBar);

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnPaint();
    void OnContextMenu(HWND window, POINT point);
    void OnRButtonUp(UINT flags, POINT point);

    // Notifications; the sender is the first argument.
    void OnPaneNotification(UINT_PTR sender, UINT_PTR);
    void OnViewFrameChanged(UINT_PTR sender, UINT_PTR);
    void OnViewWindowLevelChanged(UINT_PTR sender, UINT_PTR);
    void OnAnyNotification(UINT_PTR, UINT_PTR);

private:
    using CloseStudyHandler = decltype(Global_C::BeforeCloseStudy)::handler_type;

    // Entry `index` of the offer made for the first or the second bar goes to the view.
    static void ApplyColorMapChoice(CBaseView& view, const ColorMapOffer& offer, std::size_t index, bool secondBar);
    // The bar's part of the client area, margin included.
    RECT GetOuterBarRect(bool first, bool split) const;
    // The margins between the outer and the inner rectangle in the frame colour, and over the
    // inner one `map` as a bar, or the background without a map.
    void DrawBar(CDC& dc, const RECT& outer, const RECT& inner, const ColorMaps::ColorMap& map,
                 COLORREF backgroundColor, COLORREF frameColor) const;

    // --- Fields, in order
    CloseStudyHandler m_closingStudy;
    std::int32_t m_align;
    CMultipleViewPane* m_pane; // The working area destroys this window before the pane.
    bool m_needsUpdate = true;
    bool m_invert = false;
    ColorMaps::ColorMap m_firstColorMap;
    ColorMaps::ColorMap m_secondColorMap;
};
