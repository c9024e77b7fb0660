/*
 * Keeps one guide's visibility, highlight, region and picture, and asks the owning group to redraw
 * when the look changes. Create has to come first, since it finds the owner and builds the region
 * that hit-testing uses. With an owner of another class m_pOwnerEx stays null, and highlighting,
 * hit-testing and redrawing on a visibility change go to the library's guide.
 */
#include "frames/docking/CSmartDockingGroupGuideEx.h"

#include "frames/docking/CSmartDockingGroupGuidesManagerEx.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ImageResources.h"

CSmartDockingGroupGuideEx::~CSmartDockingGroupGuideEx() = default;

void CSmartDockingGroupGuideEx::Create(int side, CSmartDockingGroupGuidesManager* owner, int tile)
{
    CSmartDockingGroupGuide::Create(side, owner, tile);
    m_pOwnerEx = dynamic_cast<CSmartDockingGroupGuidesManagerEx*>(owner);
    // The base class call above sets m_rect, so the region can be built only after it.
    m_region.Reset(::CreateRectRgnIndirect(&m_rect));
}

void CSmartDockingGroupGuideEx::Highlight(BOOL highlight)
{
    if (m_pOwnerEx == nullptr) {
        CSmartDockingGroupGuide::Highlight(highlight);
        return;
    }
    // An unchanged state returns early and spares a redraw of the whole group.
    if (m_bHighlighted == highlight)
        return;
    m_bHighlighted = highlight;
    m_pOwnerEx->Redraw();
}

BOOL CSmartDockingGroupGuideEx::IsPtIn(CPoint screenPoint) const
{
    if (!m_bVisible)
        return FALSE;
    if (m_pOwnerEx == nullptr)
        return CSmartDockingGroupGuide::IsPtIn(screenPoint);
    // The region is held in the group window's client coordinates, so the screen point is
    // converted before the test.
    const CPoint client = m_pOwnerEx->ScreenToGroup(screenPoint);
    return m_region && ::PtInRegion(m_region.Get(), client.x, client.y) ? TRUE : FALSE;
}

void CSmartDockingGroupGuideEx::SetVisible(BOOL visible, BOOL redraw)
{
    m_bVisible = visible;
    // Without a redraw just the flag changes, which lets a caller alter several guides and draw
    // once.
    if (!redraw)
        return;
    if (m_pOwnerEx != nullptr)
        m_pOwnerEx->Redraw();
    else
        CSmartDockingGroupGuide::SetVisible(visible, redraw);
}

void CSmartDockingGroupGuideEx::SetImage(UINT resourceId)
{
    CSmartDockingGroupGuide::SetImage(resourceId);
    // The old picture and its size go first, so a failed load does not leave the previous picture
    // in place.
    m_images.DeleteImageList();
    m_sizeImage = CSize{0, 0};
    // The picture is a square strip of one image; its height gives the image's size.
    const HBITMAP picture = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(resourceId)));
    BITMAP description{};
    const bool found =
        picture != nullptr && ::GetObjectW(picture, sizeof description, &description) > 0 && description.bmHeight > 0;
    if (picture != nullptr)
        ::DeleteObject(picture);
    if (!found || !m_images.Create(resourceId, description.bmHeight, 0, CLR_NONE))
        return;
    IMAGEINFO info{};
    if (m_images.GetImageInfo(0, &info))
        m_sizeImage = CSize{info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top};
}

void CSmartDockingGroupGuideEx::Draw(CDC& dc) const
{
    if (!m_bVisible)
        return;
    // The tile first, so that the highlight shows around a picture with clear parts.
    DrawTile(dc, m_rect, m_nSide, m_bHighlighted);
    if (m_images.GetSafeHandle() == nullptr)
        return;
    // The picture is centred: in a place 40 wide starting at 10, a picture 32 wide is drawn at 14.
    const CPoint at{m_rect.left + (m_rect.Width() - m_sizeImage.cx) / 2,
                    m_rect.top + (m_rect.Height() - m_sizeImage.cy) / 2};
    ImageList_Draw(m_images.GetSafeHandle(), 0, dc.GetSafeHdc(), at.x, at.y, ILD_NORMAL);
}
