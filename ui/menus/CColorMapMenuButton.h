#pragma once
// A popup-menu item that shows a colour map as a bar: a black frame inset from the item, the
// map's columns inside it (summed with a fusion partner's opposite columns when it has one), and
// the label white on a black shadow across the middle. The popup bar makes one for every menu
// text that carries the colour-map marker (BuildColorMapMenuItemText writes such texts).
#include "imagedata/ColorMap.h"
#include "ui/menus/CQuenryCustomMenuButton.h"
#include "ui/menus/ColorMapMenuItemText.h"

class CColorMapMenuButton : public CQuenryCustomMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CColorMapMenuButton();
    ~CColorMapMenuButton() override;

    // Copies the base values, then reads the text: the part before the marker becomes the
    // item's text, the numbers after it the maps and the width. A number that names no map of
    // the thread's open menus leaves the map empty, and the item then takes no room. A copy of an
    // item already made keeps that item's maps and width (its text no longer holds the marker).
    void CopyFrom(const CMFCToolBarButton& source) override;
    // An item without command (-1, a sub-menu entry) measures as the base; without a map, zero;
    // else at least itemWidth - 6 wide and room for the label in the drawing font and 18 pixels
    // more, and as high as the label or 16 pixels at the interface scale, 6 more.
    CSize OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal) override;
    // An item without command draws as the base; without a map, nothing.
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;
    // A popup bar holding the item draws no image side bar, so that bars span the whole item.
    void OnChangeParentWnd(CWnd* parent) override;

    ColorMaps::ColorMap colorMap;                     // holds a reference of its own
    ColorMaps::ColorMap partnerColorMap;              // empty: the bar shows colorMap alone
    int itemWidth = menus::kDefaultColorMapItemWidth; // the width the item asks for, in pixels

private:
    bool IsSubMenuEntry() const;
};
