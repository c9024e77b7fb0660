#pragma once
// A drop-down button that chooses a colour map: its face is a bar of the chosen map with the
// map's name on it, and a press opens a popup whose items are bars of the offered maps. In pair
// mode the maps are fusion maps, each shown together with its partner. Owners hear of every
// choice the user makes (popup, arrow keys, accessibility) as BN_CLICKED with no window handle;
// accessibility clients see the offered maps as list items 1 to the list size.
#include "imagedata/ColorMap.h"
#include "platform/gdi/LogFont.h"
#include "platform/mfc/core/CFont.h"
#include "ui/controls/CButtonEx.h"

#include <vector>

class CColorMapSelector : public CButtonEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The popup's item of entry i carries the command kFirstColorMapCommand + i.
    static constexpr UINT kFirstColorMapCommand = 38801;

    CColorMapSelector();
    ~CColorMapSelector() override;

    // Stores the list (empty entries are separators) and whether entry 0 is the default entry;
    // repaints unless both are unchanged. The selection index stays as it is.
    void SetColorMaps(const std::vector<ColorMaps::ColorMap>& maps, bool defaultEntry);
    // Makes `map` entry 0, the default entry: replaces it when there is one, else inserts it at
    // the front and moves the selection along, so that the same map stays selected.
    void SetDefaultColorMap(const ColorMaps::ColorMap& map);
    // Selects `map`: an empty value selects nothing; with `asDefault` it becomes the default
    // entry and is selected; otherwise the entry equal to it (past the default entry) is, and a
    // map the list lacks is appended first.
    void SelectColorMap(const ColorMaps::ColorMap& map, bool asDefault);
    // Empty while nothing (or a separator) is selected.
    ColorMaps::ColorMap GetSelectedColorMap() const;
    // Entry 0 when there is a default entry, else empty.
    ColorMaps::ColorMap GetDefaultColorMap() const;

    int GetSelectedIndex() const { return selectedIndex; }
    bool HasDefaultEntry() const { return hasDefaultEntry; }
    const std::vector<ColorMaps::ColorMap>& GetColorMaps() const { return colorMaps; }

    // Where the bar is drawn inside the button rectangle `button`: inside the edge and focus
    // border, left of the arrow glyph, one pixel in. Measured in `dc`.
    virtual CRect GetBarRect(CDC& dc, const CRect& button);
    // The font of the bar's label for a bar `rect` high in `dc`: the interface's regular font at
    // the point size of that height. Kept until the interface font or the size changes; owned
    // by the selector.
    HFONT GetBarFont(CDC& dc, const CRect& rect);

    // --- Slots of CButtonEx -------------------------------------------------------------------------

    // The press of a drop-down button: shows the popup and applies the user's choice.
    void NotifyClicked() override;
    void DrawPushParts(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;
    void DrawPushFocus(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;

    // --- Accessibility: child 0 the button, 1 to the list size the entries ----------------------------

    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accSelection(VARIANT* children) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;

    // The owner's settings.
    bool pairMode = false; // fusion maps, shown with their partners
    // The map in force at the owner now; it changes it directly.
    ColorMaps::ColorMap currentColorMap;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Draws the bar (or what stands for it) after the base has drawn background, frame and arrow.
    virtual void DrawBar(CDC& dc, const DRAWITEMSTRUCT& item, int state);
    // The frame the base's skin shows for `state` in `rect`, at full opacity; false without a skin.
    bool DrawBaseImage(CDC& dc, const CRect& rect, int state);
    // The width of the arrow glyph in the interface's symbol font, measured in `dc`.
    int ArrowGlyphWidth(CDC& dc) const;

    int selectedIndex = -1;
    bool hasDefaultEntry = false;
    std::vector<ColorMaps::ColorMap> colorMaps;

private:
    // The value as the list keeps it: fusion maps in their normal form in pair mode.
    ColorMaps::ColorMap Normalized(const ColorMaps::ColorMap& map) const;
    ColorMaps::ColorMap EntryAt(int index) const;
    // The partner a bar of `map` is shown with: its fusion partner in pair mode, else none.
    ColorMaps::ColorMap PartnerOf(const ColorMaps::ColorMap& map) const;
    bool IsSeparator(int index) const;
    void Repaint();
    // Stores `index`; repaints when it changed.
    void SetSelectedIndex(int index);
    // Tells the parent that the user changed the choice.
    void NotifyChoice();
    void OnArrowKey(WPARAM key);
    void ShowColorMapPopup();
    // The child as an entry index; false when it names no entry.
    bool EntryOfChild(const VARIANT& child, int& index) const;
    // A child the methods reject: not a 32-bit integer, or past the list.
    bool IsBadChild(const VARIANT& child) const;
    bool HasFocus() const;

    LOGFONTW m_barFontDescription{};
    CFont m_barFont;
    int m_barFontPoints = -1;
};
