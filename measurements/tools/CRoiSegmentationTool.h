#pragma once
// The state of one threshold segmentation of a structure: the structure and its series, the range
// of images or section planes to segment, the thresholds in modality units, the options and a
// constraint box in normalised image coordinates. While it is attached, the views of the
// structure's series in the same orientation paint the pixels of their current image that lie in
// the threshold range in the segmentation colour, and the box is drawn with a tracker whose handles
// move and resize it. The segmentation page runs the segmentation itself with the values it reads
// here; the tool never changes the structure.
#include "app/notify/CNotificationTarget.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Bitmap.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Rectangle.h"
#include "measurements/tools/CMouseTool.h"
#include "measurements/tools/CRoiSegmentationTracker.h"

#include <memory>

class CBaseView;
class CBitmapView;
class CDC;
class IStructure;

namespace odm {
class Image;
class ImageList_C;
class Series;
}

class CRoiSegmentationTool : public CMouseTool, public CNotificationTarget {
public:
    // Registers for the removal of structures on the calling thread.
    explicit CRoiSegmentationTool(CToolsHandler& owner);
    ~CRoiSegmentationTool() override;

    // --- The mouse tool's slots.
    void CancelDrag() override;
    void SetView(CBaseView* view) override;
    void OnActionChanged(int oldCode, int newCode) override;
    // The drag step of the box's handle that the press took.
    void OnMouseMove(POINT point) override;
    void OnButtonDown(POINT point) override;
    void OnButtonUp(POINT point) override;
    HCURSOR GetCursor() override;
    bool Activate() override;
    void Deactivate() override;

    // --- What the segmentation page, the views and the drawers call.
    // Ends any previous attachment first; false (and no attachment) without a structure whose
    // series has images, or without a view of the tool's own handler that shows that series.
    bool Attach(const utility::intrusive_ptr<IStructure>& structure, CBaseView* view);
    void Reset();
    bool IsAttached() const;
    // Whether the view shows the tool's series in a kind of view that shows the mask and box;
    // with `sameOrientation`, also whether its current image lies parallel to the tool's plane.
    bool IsShownIn(CBaseView* view, bool sameOrientation) const;
    bool IsShownIn(bool sameOrientation) const { return IsShownIn(GetView(), sameOrientation); }

    // A value that is not finite is refused (the tool keeps its threshold).
    void SetLowThreshold(double value);
    void SetHighThreshold(double value);
    void SetUseUpperThreshold(bool use);
    // The two options exclude each other; both are stored in the settings.
    void SetWithHoles(bool withHoles);
    void SetSinglePolygon(bool singlePolygon);
    // A rectangle of four zeros removes the box.
    void SetConstraintBox(const zolib::Rectangle& box);
    [[nodiscard]] bool GetConstraintBox(zolib::Rectangle& box) const;
    // The tracker's handle under a client point of the tool's view (0 to 8), -1 for none. The
    // handles are numbered on the box's corners as the view maps them, which a turned or flipped
    // view may put on the other side; the drag step moves the edges of that numbering.
    int HitTestBox(POINT point);
    bool ActivateExclusively();
    void DeactivateThroughHandler();

    // The threshold mask over the view's current image, from the paint of the tool's view.
    void PaintMask(CDC& dc);
    // The box with its handles, from the constraint drawer of the tool's view.
    bool DrawBox(CDC& dc);
    // Notification StructureDeleted, whose first argument is the removed structure as the
    // structures container holds it, an IStructure* (not a pointer to its concrete class, whose
    // value may differ): the tool lets go of its structure when it is that one.
    void OnStructureRemoved(UINT_PTR structure, UINT_PTR unused);

    const NotificationMap& GetNotificationMap() const override;

    // --- The segmentation page reads these, and sets the range members itself.
    utility::intrusive_ptr<IStructure> m_structure;
    utility::intrusive_ptr<odm::Series> m_series;
    bool m_planeValid = false;
    // Of the image shown when the tool was attached; only its normal is compared.
    zolib::Plane m_plane{0, 0, 1, 0};
    // Modality units.
    double m_lowThreshold = 0.0;
    double m_highThreshold = 1000.0;
    bool m_useUpperThreshold = true;
    utility::intrusive_ptr<odm::Image> m_firstImage;
    utility::intrusive_ptr<odm::Image> m_lastImage;
    bool m_boxSet = false;
    // 0 to 1 across the image on both axes.
    zolib::Rectangle m_box;
    bool m_withHoles = false;
    bool m_singlePolygon = false;
    bool m_inSectionView = false;
    utility::intrusive_ptr<odm::ImageList_C> m_sectionImages;
    zolib::Plane m_firstPlane{1, 0, 0, 0};
    zolib::Plane m_lastPlane{1, 0, 0, 10};
    zolib::Plane m_firstPlaneLimit{1, 0, 0, 0};
    zolib::Plane m_lastPlaneLimit{1, 0, 0, 10};
    double m_interval = 1.0;

    // The minimum extent of the box on each axis, a fraction of the image.
    static constexpr double kMinimumBoxExtent = 0.05;

private:
    // The tool's view as a bitmap view; null for any other view.
    CBitmapView* GetBitmapView() const;
    // Drops the cached mask.
    void DropMask();
    // The tool's view repaints when the tool is shown there (without the orientation test).
    void InvalidateIfShown();
    void InvalidateView();
    // The point mapped to normalised image coordinates by the view's transformation.
    zolib::Point2 ToImage(POINT point) const;
    // The tracker's rectangle from the box on the view; false (rectangle emptied) without a
    // bitmap view or a box.
    bool UpdateTrackerRect();
    // Builds the mask over the view's current image (an image view, once per image) or section
    // (every paint); false when there is none.
    bool BuildMask();
    bool BuildImageMask(CBitmapView& view);
    bool BuildSectionMask(CBitmapView& view);
    void DrawMask(CDC& dc);
    // DrawMask's two paths: on a view turned or flipped each client pixel is looked up; else the
    // mask is stretched over the image twice.
    void DrawMaskByPixel(CDC& dc, CBitmapView& view, COLORREF colour);
    void DrawMaskStretched(CDC& dc, CBitmapView& view, COLORREF colour);

    utility::intrusive_ptr<odm::Image> m_maskImage;
    // The frame of m_maskImage the mask was built over.
    std::int32_t m_maskFrame = 0;
    // The view last asked to show that it has no image, until it shows one again: every paint
    // builds the mask, and closing the box repaints, so the view is asked once.
    const CBitmapView* m_toldNoImage = nullptr;
    std::unique_ptr<zolib::Bitmap> m_mask;
    CRoiSegmentationTracker m_tracker;
    int m_dragHandle = -1;
    zolib::Rectangle m_savedBox;
    zolib::Point2 m_dragStart{0, 0};
};
