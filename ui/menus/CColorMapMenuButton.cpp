/*
 * Measures and paints a menu item whose face is a colour bar. CopyFrom splits the marker text into
 * label, maps and width, and measuring and painting then work from those fields alone. Both first
 * hand sub-menu entries to the base class and then give up on an item without a map, so these two
 * tests must stay in the same order in both.
 */
#include "ui/menus/CColorMapMenuButton.h"

#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "ui/controls/ColorBarPainting.h"

#include <algorithm>
#include <limits>
#include <string>

const CRuntimeClass CColorMapMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CColorMapMenuButton, CQuenryCustomMenuButton>("CColorMapMenuButton");

namespace {

// Initialised at program start for the registration it performs; nothing reads the value.
const bool g_colorMapMenuButtonRegistered = AfxClassInit(&CColorMapMenuButton::kRuntimeClass);

// The bar's frame sits this far inside the item, so that a highlighted item shows its highlight
// around the bar.
constexpr int kFrameInsetX = 8;
constexpr int kFrameInsetY = 2;

// The label is measured and drawn in the interface's regular font whatever the bar selected.
HFONT LabelFont()
{
    return static_cast<HFONT>(GetGlobalData().fontRegular.GetSafeHandle());
}

}

CColorMapMenuButton::CColorMapMenuButton() = default;

CColorMapMenuButton::~CColorMapMenuButton() = default;

bool CColorMapMenuButton::IsSubMenuEntry() const
{
    // As a UINT, -1 is 0xFFFFFFFF, the value Windows reports as the identifier of an item that
    // opens a sub-menu.
    return m_nID == static_cast<UINT>(-1);
}

void CColorMapMenuButton::CopyFrom(const CMFCToolBarButton& source)
{
    CQuenryCustomMenuButton::CopyFrom(source);
    if (const auto* item = dynamic_cast<const CColorMapMenuButton*>(&source)) {
        colorMap = item->colorMap;
        partnerColorMap = item->partnerColorMap;
        itemWidth = item->itemWidth;
        return;
    }
    // The base copy has to come first: it supplies the text that is parsed here and then replaced
    // by the bare label.
    menus::ColorMapMenuItemPayload payload = menus::ReadColorMapMenuItemText(m_strText);
    m_strText = std::move(payload.label);
    colorMap = std::move(payload.map);
    partnerColorMap = std::move(payload.partner);
    itemWidth = payload.width;
}

// The caller's font is selected back after measuring. The requested width is raised to at least
// the smallest int plus 6 before 6 is taken off, so that the subtraction cannot overflow.
CSize CColorMapMenuButton::OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal)
{
    if (IsSubMenuEntry())
        return CQuenryCustomMenuButton::OnCalculateSize(dc, defaultSize, horizontal);
    if (!colorMap || dc == nullptr)
        return CSize{0, 0};
    const HGDIOBJ previous = dc->SelectObject(LabelFont());
    // An empty label still gets a line's height.
    const CSize text = dc->GetTextExtent(m_strText.empty() ? std::wstring(L"W") : m_strText);
    dc->SelectObject(previous);
    const int minimumHeight = static_cast<int>(16 * GetGlobalData().GetInterfaceScale());
    // The width comes from the item's text, which may name any 32-bit number.
    const int width =
        std::max(std::max(itemWidth, std::numeric_limits<int>::min() + 6) - 6, static_cast<int>(text.cx) + 18);
    // At scale 1, a label 40 x 15 with itemWidth 120 gives a width of max(114, 58) = 114 and a
    // height of max(15, 16) + 6 = 22.
    const int height = std::max(static_cast<int>(text.cy), minimumHeight) + 6;
    return CSize{width, height};
}

void CColorMapMenuButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal,
                                 BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    if (IsSubMenuEntry()) {
        CQuenryCustomMenuButton::OnDraw(dc, rect, images, horizontal, customizeMode, highlighted, drawBorder,
                                        grayDisabledButtons);
        return;
    }
    if (!colorMap || dc == nullptr)
        return;
    // The highlight goes down before the frame and bar, which would otherwise be covered by it.
    // The text colour it hands back is not used.
    if (highlighted) {
        COLORREF textColour = 0;
        CMFCVisualManager::GetInstance()->OnHighlightMenuItem(dc, this, rect, textColour);
    }
    const HDC hdc = dc->GetSafeHdc();
    CRect frame = rect;
    frame.DeflateRect(kFrameInsetX, kFrameInsetY);
    ::FrameRect(hdc, &frame, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // FrameRect draws a border one unit thick, so the bar starts one further in and leaves it
    // visible: an item of (0, 0, 100, 22) has its frame at (8, 2, 92, 20) and its bar at (9, 3,
    // 91, 19).
    CRect bar = frame;
    bar.DeflateRect(1, 1);
    colorbar::PaintColorBar(hdc, bar.left, bar.top, bar.right, bar.bottom, colorMap, partnerColorMap);
    const HGDIOBJ previous = dc->SelectObject(LabelFont());
    colorbar::DrawColorBarLabel(hdc, bar, m_strText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(previous);
}

void CColorMapMenuButton::OnChangeParentWnd(CWnd* parent)
{
    CQuenryCustomMenuButton::OnChangeParentWnd(parent);
    if (auto* bar = dynamic_cast<CMFCPopupMenuBar*>(parent))
        bar->m_bDisableSideBarInXPMode = TRUE;
}
