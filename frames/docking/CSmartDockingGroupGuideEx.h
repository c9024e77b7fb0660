#pragma once
// One guide of the program's central group: it keeps its region in the group window and leaves
// its drawing to that window, which is redrawn whole when the guide changes. A guide given a
// picture draws it; without one (or when the picture is missing from the language pack) it
// draws the library's tile.
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/docking/CSmartDockingGroupGuide.h"

class CSmartDockingGroupGuidesManagerEx;

class CSmartDockingGroupGuideEx : public CSmartDockingGroupGuide {
public:
    CSmartDockingGroupGuideEx() = default;
    ~CSmartDockingGroupGuideEx() override;

    // Takes its side and place as the library's guide does, and the region of that place.
    void Create(int side, CSmartDockingGroupGuidesManager* owner, int tile) override;
    void Highlight(BOOL highlight) override;
    BOOL IsPtIn(CPoint screenPoint) const override;
    void SetVisible(BOOL visible, BOOL redraw = TRUE) override;
    // Loads the picture from the language pack's bitmap `resourceId`; a missing one leaves the
    // guide without a picture.
    void SetImage(UINT resourceId) override;
    void Draw(CDC& dc) const override;

    UINT GetImageId() const { return m_nImageId; }
    BOOL HasImage() const { return m_images.GetSafeHandle() != nullptr; }
    CSize GetImageSize() const { return m_sizeImage; }
    // The guide's region in the group window's client coordinates.
    HRGN GetRegion() const { return m_region.Get(); }

private:
    CSmartDockingGroupGuidesManagerEx* m_pOwnerEx = nullptr;
    platform::GdiHandle<HRGN> m_region;
    CImageList m_images;
    CSize m_sizeImage;
};
