// A caption button drawn by itself, for windows that paint their own caption strip.
#include "platform/mfc/docking/CMFCCaptionButton.h"

#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CDC.h"

namespace {

// Only the menu code looks at the direction: a horizontal button that is not maximised gets the
// down arrow. The pin ignores `horizontal`, and a hit code of 0 ends at the close cross like any
// other unlisted code.
CMenuImages::IMAGES_IDS CaptionGlyphOf(UINT hit, BOOL horizontal, BOOL maximised)
{
    switch (hit) {
    case AFX_HTMENU:
        if (horizontal != FALSE)
            return maximised != FALSE ? CMenuImages::IdArrowUp : CMenuImages::IdArrowDown;
        return maximised != FALSE ? CMenuImages::IdArrowLeft : CMenuImages::IdArrowRight;
    case AFX_HTPIN:
        return maximised != FALSE ? CMenuImages::IdPinVert : CMenuImages::IdPinHorz;
    default:
        return CMenuImages::IdClose;
    }
}

}

void CMFCCaptionButton::OnDraw(CDC* dc, BOOL active, BOOL horizontal, BOOL maximised, BOOL disabled)
{
    if (dc == nullptr || m_bHidden != FALSE)
        return;
    const CGlobalData& global = GetGlobalData();
    CRect rect = GetRect();
    // An inactive button that is not pushed gets its glyph alone. Pushing swaps the two edge
    // colours, which makes the frame look pressed in.
    if (active != FALSE || m_bPushed != FALSE) {
        const bool sunken = m_bPushed != FALSE;
        dc->Draw3dRect(&rect, sunken ? global.clrBarShadow : global.clrBarHilite,
                       sunken ? global.clrBarHilite : global.clrBarShadow);
    }
    // A colour set by the owner wins even over the disabled state; grey applies only while the
    // field holds -1.
    COLORREF colour = m_clrForeground;
    if (colour == static_cast<COLORREF>(-1))
        colour = disabled != FALSE || m_bEnabled == FALSE ? global.clrGrayedText : global.clrBarText;
    CMenuImages::Draw(dc, CaptionGlyphOf(m_nHit, horizontal, maximised), rect, colour, 0);
}
