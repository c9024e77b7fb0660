/*
 * Shows a pooled picture in a menu item, chosen by a number embedded in the item's text. CopyFrom
 * parses that number once into m_pictureId, and painting and measuring branch on it, with -1
 * falling back to the base class. Hover clicks run under a temporarily shortened menu delay that a
 * scope guard restores.
 */
#include "ui/menus/CImagePopupMenuButton.h"

#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "ui/controls/drawing/EmfPictures.h"

#include <algorithm>
#include <limits>

const CRuntimeClass CImagePopupMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CImagePopupMenuButton, CQuenryCustomMenuButton>("CImagePopupMenuButton");

namespace {

const bool g_imageButtonRegistered = AfxClassInit(&CImagePopupMenuButton::kRuntimeClass);

// Puts the process-wide show delay back however the click ends.
class ImageItemShowDelay {
public:
    // The old delay is read in the initialiser, before the body overwrites it.
    explicit ImageItemShowDelay(UINT milliseconds) : m_saved(CMFCPopupMenu::GetMenuShowDelay())
    {
        CMFCPopupMenu::SetMenuShowDelay(milliseconds);
    }
    // A copy would restore the delay a second time, at the end of its own life.
    ImageItemShowDelay(const ImageItemShowDelay&) = delete;
    ImageItemShowDelay& operator=(const ImageItemShowDelay&) = delete;
    ~ImageItemShowDelay() { CMFCPopupMenu::SetMenuShowDelay(m_saved); }

private:
    const UINT m_saved;
};

}

CImagePopupMenuButton::~CImagePopupMenuButton() = default;

// For "# IMAGE POPUP ##120#0" the marker goes first, then one "#"; the digits build 1, 12, 120 and
// the next "#" ends the scan.
int CImagePopupMenuButton::ScanPictureId(std::wstring_view text)
{
    if (!text.starts_with(kMarker))
        return -1;
    text.remove_prefix(kMarker.size());
    if (text.empty() || text.front() != L'#')
        return -1;
    text.remove_prefix(1);
    long long id = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && text[digits] >= L'0' && text[digits] <= L'9'; ++digits) {
        id = id * 10 + (text[digits] - L'0');
        // Checked after every digit, so id never nears the limit of long long: 2147483647 is
        // accepted, 2147483648 gives -1.
        if (id > std::numeric_limits<int>::max())
            return -1;
    }
    // Without a digit the result is -1 rather than 0, which would count as a picture.
    return digits > 0 ? static_cast<int>(id) : -1;
}

void CImagePopupMenuButton::CopyFrom(const CMFCToolBarButton& source)
{
    CQuenryCustomMenuButton::CopyFrom(source);
    // The text keeps its marker, so copying an item already made finds the same number again.
    m_pictureId = ScanPictureId(m_strText);
}

void CImagePopupMenuButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal,
                                   BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    // Only the picture number decides here, whereas OnCalculateSize also sends command -1 to the
    // base: a sub-menu entry with a picture is measured by the base but painted here.
    if (m_pictureId == -1) {
        CQuenryCustomMenuButton::OnDraw(dc, rect, images, horizontal, customizeMode, highlighted, drawBorder,
                                        grayDisabledButtons);
        return;
    }
    if (highlighted) {
        COLORREF textColour = 0;
        CMFCVisualManager::GetInstance()->OnHighlightMenuItem(dc, this, rect, textColour);
    }
    const Gdiplus::RectF target{static_cast<float>(rect.left), static_cast<float>(rect.top),
                                static_cast<float>(rect.Width()), static_cast<float>(rect.Height())};
    // Nothing drawn (a missing picture, an identifier beyond the pool) leaves the item blank.
    (void)emf_utils::DrawPicture(static_cast<UINT>(m_pictureId), dc->GetSafeHdc(), target, 0, highlighted != FALSE);
}

CSize CImagePopupMenuButton::OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal)
{
    if (m_nID == static_cast<UINT>(-1) || m_pictureId == -1)
        return CQuenryCustomMenuButton::OnCalculateSize(dc, defaultSize, horizontal);
    return CSize{std::max(kPictureWidth - 6, 18), std::max(kPictureHeight, 0) + 6};
}

BOOL CImagePopupMenuButton::OnClick(CWnd* window, BOOL delay)
{
    if (!delay)
        return CQuenryCustomMenuButton::OnClick(window, FALSE);
    // The guard outlives the base call in the return statement, so the whole click runs with the 1
    // ms delay.
    const ImageItemShowDelay showAtOnce{1};
    return CQuenryCustomMenuButton::OnClick(window, TRUE);
}

void CImagePopupMenuButton::OnChangeParentWnd(CWnd* parent)
{
    CQuenryCustomMenuButton::OnChangeParentWnd(parent);
    if (auto* bar = dynamic_cast<CMFCPopupMenuBar*>(parent))
        bar->m_bDisableSideBarInXPMode = TRUE;
}

BOOL CImagePopupMenuButton::OnGetCustomToolTipText(std::wstring& toolTip)
{
    toolTip = LoadStringText(m_nID);
    return TRUE;
}

BOOL CImagePopupMenuButton::OnItemKey(UINT key)
{
    if (key == static_cast<UINT>(VK_RETURN))
        return OnBeforeSendCommand();
    return FALSE;
}
