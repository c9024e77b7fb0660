/*
 * Draws and sizes the window buttons at the end of a menu bar, with the stored window command
 * deciding which glyph appears. Registration happens while statics are initialised. In a layout
 * pass OnCalculateSize answers with the shared system-button size or a scaled default; OnDraw then
 * fills the face through the visual manager and puts the glyph on top in the matching text colour.
 */
#include "platform/mfc/bars/CMFCToolBarMenuButtonsButton.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/window/NonClientArea.h"

#include <algorithm>

const CRuntimeClass CMFCToolBarMenuButtonsButton::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCToolBarMenuButtonsButton, CMFCToolBarButton>("CMFCToolBarMenuButtonsButton");

namespace {
const bool g_menuButtonsButtonRegistered = AfxClassInit(&CMFCToolBarMenuButtonsButton::kRuntimeClass);
}

CMFCToolBarMenuButtonsButton::CMFCToolBarMenuButtonsButton(UINT systemCommand) : m_uiSystemCommand(systemCommand)
{
    m_nStyle = TBBS_BUTTON;
}

void CMFCToolBarMenuButtonsButton::CopyFrom(const CMFCToolBarButton& source)
{
    CMFCToolBarButton::CopyFrom(source);
    // A source of another button class has no window command, so this button then keeps the one it
    // had.
    if (const auto* system = dynamic_cast<const CMFCToolBarMenuButtonsButton*>(&source))
        m_uiSystemCommand = system->m_uiSystemCommand;
}

CSize CMFCToolBarMenuButtonsButton::OnCalculateSize(CDC*, const CSize&, BOOL)
{
    // Both sides must be positive for the shared size to count. Otherwise the default is scaled:
    // at 1.5 it gives 24 by 21.
    if (s_sizeSystemButton.cx > 0 && s_sizeSystemButton.cy > 0)
        return s_sizeSystemButton;
    const double scale = GetGlobalData().GetInterfaceScale();
    return CSize{std::max(1, static_cast<int>(kDefaultWidth * scale)),
                 std::max(1, static_cast<int>(kDefaultHeight * scale))};
}

void CMFCToolBarMenuButtonsButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages*, BOOL, BOOL,
                                          BOOL highlighted, BOOL, BOOL)
{
    if (dc == nullptr)
        return;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    CMFCVisualManager::AFX_BUTTON_STATE state = CMFCVisualManager::ButtonsIsRegular;
    // Pressed wins over highlighted, since a button held down normally has the pointer over it
    // too.
    if ((m_nStyle & TBBS_PRESSED) != 0)
        state = CMFCVisualManager::ButtonsIsPressed;
    else if (highlighted)
        state = CMFCVisualManager::ButtonsIsHighlighted;
    look->OnFillButtonInterior(dc, this, rect, state);

    const COLORREF ink = look->GetToolbarButtonTextColor(this, state);
    const double scale = GetGlobalData().GetInterfaceScale();
    if (m_uiSystemCommand == SC_CLOSE) {
        CMenuImages::Draw(dc, CMenuImages::IdClose, rect, ink, scale);
        return;
    }
    // Minimise (and restore) show a short bar near the bottom of the button.
    const int width = std::max(2, rect.Width() / 2);
    const int thickness = std::max(2, static_cast<int>(2 * scale));
    const int left = rect.left + (rect.Width() - width) / 2;
    // The bar stays at least one pixel clear of the bottom edge. For a 16 by 14 button at scale 1
    // it is 8 wide and 2 thick, starts 4 from the left and has its top 4 above the bottom.
    const int top = rect.bottom - std::max(thickness + 1, rect.Height() / 3);
    dc->FillSolidRect(left, top, width, thickness, ink);
}
