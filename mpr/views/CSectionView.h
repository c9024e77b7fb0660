#pragma once
// The MPR section view: the view of one pane cell that shows a planar section through the volume
// of a series, as a plain reslice or as a slab. It owns its section by value, feeds the section to
// its image-data graph through a section data provider, follows the plane changes of its segment
// and of its orthogonal group, and answers the segments, frames and sections through ISectionView
// and SectionViewsOfSection. The operations are split by concern over CSectionView*.cpp:
// construction, messages and the view base's answers (CSectionView.cpp), creation in and
// replacement of pane cells (CSectionViewCreation.cpp), showing a selection and its loading
// (CSectionViewShow.cpp), the plane, orientations and slab (CSectionViewPlane.cpp), the
// notifications (CSectionViewNotifications.cpp), the graph and the pixel answers
// (CSectionViewImageData.cpp), window/level (CSectionViewWindowLevel.cpp), the overlay drawers
// (CSectionViewDrawers.cpp), the picture (CSectionViewPaint.cpp), depth moves, scroll state and
// wheel (CSectionViewDepth.cpp) and the following of the selected point
// (CSectionViewPointSelection.cpp).
#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/Graph.h"
#include "imagedata/SectionViewDataProvider.h"
#include "imagedata/WindowLevelPreset.h"
#include "mpr/sections/CSection.h"
#include "mpr/sections/SectionViewsOfSection.h"
#include "mpr/views/C3DOrbit.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesSubset.h"
#include "objectmodel/VirtualSlice.h"
#include "studies/ViewLoadSources.h"
#include "views/bitmap/CBitmapView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/SettingsMark.h"

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CCurrentCPR;
class CMagnifierInfo;
class CMultipleViewPane;
class COrthogonaler;
class IFusionView;
class PatientOrientation;

namespace ImageData {
class DisplayedImageDataProvider;
class FrameData;
class Graph;
class Source;
class ViewSettings;
}

namespace odm {
class Image;
class ImageList_C;
class Series;
class SeriesBase_C;
}

namespace views {
class CDrawer;
class CReferenceLineDrawer;
enum class DrawerKind : int;
}

namespace mpr {
class CSectionDataProvider;
}

class CSectionView : public CBitmapView,
                     public CViewContext,
                     public ImageData::SectionViewDataProvider,
                     public ISectionView,
                     public mpr::SectionViewsOfSection,
                     public virtual OnDemandLoad::Queue::SeriesRowView {
public:
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using SeriesPtr = utility::intrusive_ptr<odm::Series>;
    using WindowLevelPreset = ImageData::WindowLevelPreset;
    // One override of the reported value range (stored values): unset while minimum > maximum.
    struct ValueRange {
        std::int32_t minimum = INT_MAX;
        std::int32_t maximum = INT_MIN;
        bool IsSet() const { return minimum <= maximum; }
    };

    // The control id and window style of a section view in its pane cell: child, visible, clip
    // siblings, clip children.
    static constexpr UINT kSectionViewControlId = 99;
    static constexpr DWORD kSectionViewStyle = 0x56000000;
    // The view's own context menu; the view base's measurement menu runs instead while the
    // measurement manager's hot measurement lies in this view.
    static constexpr UINT kSectionContextMenu = 238;
    // The view mode a section view shows selections in (its view type).
    static constexpr std::uint32_t kSectionViewMode = 0x13;

    // ================================================================================ own virtual
    // slots, in their order after those of the bitmap view; each is defined in the file of the
    // block that names it below.
    // Depth moves (CSectionViewDepth.cpp): the plane along its normal to `depth` millimetres;
    // from a browse drag of `dy` view pixels. True when the plane moved.
    virtual bool SetDepthPosition(double depth);
    virtual bool MoveDepthByDrag(double dy, double magnitude);
    // Asks the view's MPR segment to take the plane for its linked views first, else SetPlane
    // (CSectionViewPlane.cpp).
    virtual void RequestPlane(const zolib::Plane& plane, bool force, const zolib::Point3* up = nullptr,
                              const zolib::Point3* right = nullptr);
    // The presses and releases of the section view's mouse tools: browsing
    // (CSectionViewInput.cpp), the CPR path (CSectionViewCprTools.cpp), the linked 3D view's
    // cropping box, pan and zoom (CSectionView3DTools.cpp).
    virtual void OnBrowseButtonDown(UINT flags, POINT point);
    virtual void OnBrowseButtonUp(UINT flags, POINT point);
    virtual void OnCprAddButtonDown(UINT flags, POINT point);
    virtual void OnCprAddButtonUp(UINT flags, POINT point);
    virtual void OnCprEditButtonDown(UINT flags, POINT point);
    virtual void OnCprEditButtonUp(UINT flags, POINT point);
    virtual void OnCropButtonDown(UINT flags, POINT point);
    virtual void OnCropButtonUp(UINT flags, POINT point);
    virtual void On3DPanButtonDown(UINT flags, POINT point);
    virtual void On3DPanButtonUp(UINT flags, POINT point);
    virtual void On3DZoomButtonDown(UINT flags, POINT point);
    virtual void On3DZoomButtonUp(UINT flags, POINT point);
    // The stored sample under a normalised image point (CSectionViewImageData.cpp); false outside
    // the section, without frame data or for another sample type.
    virtual bool GetPixelValue(const zolib::Point2& point, double& value);
    // Window/level of what the view shows (CSectionViewWindowLevel.cpp).
    virtual double GetWindowCentre();
    virtual double GetWindowWidth();
    virtual std::int32_t GetShapeValue();
    // Sets and computes the section with the in-plane directions as hints (CSectionViewPlane.cpp);
    // the segment is not asked.
    virtual void SetPlaneWithDirections(const zolib::Plane& plane, bool force, const zolib::Point3* up = nullptr,
                                        const zolib::Point3* right = nullptr);
    // Recomputation after an outside change of the section (CSectionView.cpp).
    virtual void Refresh(bool defer);
    // The slab of the view's segment: mode 0 and thickness -1 without one (CSectionViewPlane.cpp).
    virtual void GetSlabSettings(std::int32_t& mode, double& thickness) const;
    // The reference points of the ROI resampling tool (CSectionViewPaint.cpp).
    virtual HRESULT DrawResamplePoints(CDC* dc);
    // A source computed from other images in this view's plane, and the source of a fusion
    // section view; both only while the view has no source node (CSectionViewImageData.cpp).
    virtual void SetSectionSource(utility::intrusive_ptr<odm::ImageList_C> images, std::int32_t mode, double thickness);
    virtual void SetFusionSectionSource(IFusionView* fusionView, std::int32_t mode, double thickness);

    // ================================================================================ CSectionView.cpp
    // The section is empty and follows the selected point; the kind, the host view (not owned, the
    // view asks it for the frame when it has none of its own) and the reference image (counted)
    // come from the arguments.
    CSectionView(CBitmapView* hostView, std::int32_t sectionKind, ImagePtr referenceImage);
    // Dissolves the orthogonal group, removes the section's line, releases the graph, then the
    // pending object, the reference image and the group reference.
    ~CSectionView() override;
    CSectionView(const CSectionView&) = delete;
    CSectionView& operator=(const CSectionView&) = delete;

    QV_DECLARE_MESSAGE_MAP()
    const NotificationMap& GetNotificationMap() const override;
    // WM_DESTROY: the bitmap view's destroy work while the application has a main window.
    void OnDestroy();
    // WM_SIZE: the rotation orbit is fitted to the client rectangle, then the bitmap view's
    // handling, then the section line follows.
    void OnSize(UINT type, int cx, int cy);
    // WM_SETCURSOR and WM_TIMER stay the view base's (its table comes after this one).

    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Section); }
    std::wstring GetViewKindName() override;
    // The kind name: what the view's accessible name and its state document call it.
    std::wstring GetTitle() override;
    // Stacking needs a shown series; the 3D view's cube, volume and cropping drags a linked 3D
    // view; the rest are the view base's.
    bool IsActionAvailable(int code) override;
    // The bitmap view's emptying; then the section's images, the selection, the shown series,
    // the image key and the section's line go, the graph is dropped, and the frame change is
    // announced.
    void ClearView(bool flag) override;
    // Images taken again: the selection's images go to the section anew and the graph is made
    // over them; derived data dropped: the graph goes.
    void OnSeriesContentChanged(SeriesContentChange change) override;
    // The reference image; else the first image of the pending object's series; else null.
    ImagePtr GetReferenceImage() const;
    // The stored image key; empty when the whole series is asked for.
    std::vector<std::int32_t> GetImageKey(bool wholeSeries) const;
    // The view base's image position is the image key.
    std::vector<std::int32_t> GetImageDimensionPosition() override;
    // The view base's copy, then the image alignment from the display flags.
    void CopyInputState(const CBaseView& other) override;
    // The view base's reset: through the scope or the segment, or the processing cleared and the
    // bitmap view's reset.
    void ResetView() override;
    void ResetView(bool throughScope);
    // Reset View: through the frame's scope manager, else the segment, else the view alone.
    void ResetViewInScope(bool toScope) override;
    // The orientation code changes by rotation and flip: the section line follows a real change.
    void Rotate(ImageData::ImageProcessingType::OrientationOperation operation, bool toScope) override;
    // 628 while the measurement manager's hot measurement is this view's (or its host view's),
    // else 238.
    UINT GetContextCommand() override;
    // The view's frame; a nested view without one of its own asks its host view.
    CGenericFrameWnd* GetFrame() override;

    // The view context: the series is the section's source series; no current image of series
    // objects (the section's middle slice stands for it).
    ImagePtr GetCurrentImage() override;
    SeriesPtr GetShownObject(bool throughImage) override;

    // ISectionView: the plane, orientation, section, orthogonal group and online switch.
    zolib::Plane GetSectionPlane() const override;
    std::int32_t GetSectionOrientation() const override;
    void GetLinePoints(zolib::Point3& first, zolib::Point3& second) const override;
    COrthogonaler* GetOrthogonalGroup() const override;
    ISection* GetSection() const override;
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override;
    std::vector<std::int32_t> GetDimensionKey() const override;
    bool IsCPRTransversalView() const override;
    Axes GetInPlaneAxes() const override;
    void SetOrthogonaler(COrthogonaler* linker) override;
    bool IsOnline() const override;
    // The follow flag of the section; the section's parameters announced changed when it changed.
    void SetOnlineSwitch(bool online) override;
    // SetFollowPointSelection(online, recentre).
    void SetOnline(bool online, bool recentre) override;
    // The selected point of the section's own series is a point of its volume; another series'
    // is carried through the registration from that series to the section's.
    [[nodiscard]] bool MapPointSelection(const zolib::Point3& point, const utility::intrusive_ptr<odm::Series>& series,
                                         zolib::Point3& mapped) const override;
    [[nodiscard]] bool GetVolumeCentre(zolib::Point3& centre) const override;
    bool VolumeContains(const zolib::Point3& point) const override;
    void Redraw() override;

    // SectionViewsOfSection: the section is the view's own.
    bool ShowsSection(const mpr::CSection& section) const override;
    bool SetSectionHighlight(std::int32_t value) override;
    std::int32_t GetSectionHighlight() const { return m_sectionHighlight; }
    void OnSectionChanged() override;

    // The section and the view's other state, for its helpers and the derived views.
    mpr::CSection& GetSectionObject() { return m_section; }
    const mpr::CSection& GetSectionObject() const { return m_section; }
    CBitmapView* GetHostBitmapView() const { return m_hostView; }
    const odm::SeriesSubset& GetShownSelection() const { return m_selection; }
    // The pane's window owns the view from now on.
    void SetDeletedWithWindow() { m_deletedWithWindow = true; }
    bool IsInsertModifierHeld() const { return m_insertModifier; }
    const odm::VirtualSlice& GetPendingObject() const { return m_pendingObject; }
    // The load queue of the view reads the volume list of the shown selection.
    odm::SeriesSubset GetViewImageSelection() override { return m_selection; }
    using CBitmapView::GetViewImageSelection;

    // ================================================================================ CSectionViewShow.cpp
    // Shows a selection: the series' first image is loaded first (ShowVirtualSlice) and the
    // section built once it is in (OnLoadFinished); without a first image the section is built
    // at once. False when the view base refuses it or the image list is empty.
    [[nodiscard]] bool ShowSelection(const ImageSelection& selection, bool notify) override;
    // The segment is given an empty selection for the view, the graph and the section's images
    // dropped, the slice's object kept as the pending object, then the view base loads it.
    void ShowVirtualSlice(const odm::VirtualSlice& slice, SliceOwner owner, bool noWait) override;
    // The view base's notice that loading finished: OnObjectLoaded.
    void OnLoadFinished() override;
    // The view is busy while the view base waits and its pending object's data is still to come:
    // an unresolved placeholder, an image whose object still loads, or placeholders left in its
    // series. Once they are in, the load-completion tick builds the section.
    bool IsWaitingForData() override;
    // Builds the section from the loaded image's series, or steps the view to the next series when
    // that series cannot form a volume.
    bool OnObjectLoaded();

    // ================================================================================ CSectionViewPlane.cpp
    // ISectionView's placements: through the segment with two points of the section line, without
    // the segment, through the segment, with axes. Line points stand for the directions right
    // (first to second) and up (normal x right); points that do not span a direction give none.
    void SetPlane(const zolib::Plane& plane, bool force, const zolib::Point3* lineStart = nullptr,
                  const zolib::Point3* lineEnd = nullptr) override;
    void PlacePlane(const zolib::Plane& plane, bool force, const zolib::Point3* up,
                    const zolib::Point3* right) override;
    void SetPlane(const zolib::Plane& plane, bool force, const Axes* axes) override;
    void SetPlaneInSegment(const zolib::Plane& plane) override;
    void SetSectionPlane(const zolib::Plane& plane, bool force, const zolib::Point3* firstCorner,
                         const zolib::Point3* secondCorner) override;
    // Orientation 1 axial, 2 sagittal, 3 coronal; 4 (and any other code) the current plane's.
    void SetStandardOrientation(std::int32_t orientation, bool keepVolumeCentre) override;
    // SetStandardOrientation(kind, true) for the kinds 1 to 3.
    void ResetOrientation() override;
    // The section kind is 1, 2 or 3.
    bool IsStandardOrientation() const override;
    // Stores the kind; a change resets the handles of the view's section line.
    void SetSectionKind(std::int32_t kind);
    std::int32_t GetSectionKind() const { return m_section.GetSectionKind(); }
    // The 3D view of the view's working area that shows the same series; null without a series
    // or a valid plane geometry.
    IFrameView* GetLinked3DView();
    // The in-view slab controls: a segment that allows slabs and a view that is not busy.
    bool IsSlabAvailable() override;
    // The slab of the view's line shows when the view becomes active.
    void OnActivate() override;
    // Deactivation leaves the slab as it is: the view that becomes active shows its own.
    void OnDeactivate() override;
    // The codes of the row and column directions: 1/2 for -x/+x, 3/4 for -y/+y, 6/5 for -z/+z.
    [[nodiscard]] bool GetPatientOrientation(std::wstring& text) override;
    [[nodiscard]] bool GetPatientOrientation(std::int32_t& rowCode, std::int32_t& columnCode);
    // The same pair as the view's orientation record; false without a valid plane geometry.
    [[nodiscard]] bool GetPatientOrientation(::PatientOrientation& record);

protected:
    // The orthogonal group places this view and turns the other two: true when it took the plane
    // (a busy group is placing this view itself and takes nothing).
    bool OfferPlaneToGroup(const zolib::Plane& plane, const std::optional<Axes>& axes);
    // Sets and computes the section in the plane (unless it is the computed plane already and
    // `force` is off) and tells everything that follows the plane; the group is not asked.
    void ApplyPlane(const zolib::Plane& plane, bool force, const zolib::Point3* up, const zolib::Point3* right);
    // The magnifier lets go of this view.
    void ResetMagnifierOfView();
    // The section lines redraw the slab of this view's line while the segment shows a slab.
    void ShowSlabOfLine();

public:
    // ================================================================================ CSectionViewNotifications.cpp
    // The Ctrl key held alone and released (insert modifier), then the bitmap view's.
    INT_PTR OnControlKeyDown(UINT_PTR first, UINT_PTR second);
    INT_PTR OnControlKeyUp(UINT_PTR first, UINT_PTR second);
    // The Escape key, the view base's handling.
    INT_PTR OnEscapeKeyDown(UINT_PTR first, UINT_PTR second);
    INT_PTR OnEscapeKeyUp(UINT_PTR first, UINT_PTR second);
    // What a 3D view shows changed (sender view, 3D view), or a series' display (no sender).
    INT_PTR OnViewModeChanged(UINT_PTR first, UINT_PTR second);
    // A CPR path added or changed, the current CPR edited, the orthogonal views centred at a
    // point of the current CPR.
    INT_PTR OnCprPathAdded(UINT_PTR first, UINT_PTR second);
    INT_PTR OnCprPathEdited(UINT_PTR first, UINT_PTR second);
    INT_PTR OnCprPositionSelected(UINT_PTR first, UINT_PTR second);
    // An image of a series changed (no sender; the image second).
    INT_PTR OnObjectReplaced(UINT_PTR first, UINT_PTR second);
    // Display settings of a series were applied.
    INT_PTR OnSeriesDisplaySettingsChanged(UINT_PTR first, UINT_PTR second);
    // Sends a notification with the view as sender.
    void SendViewNotification(NotificationCode code);

    // ================================================================================ CSectionViewImageData.cpp
    ImageData::Graph* CreateGraph() override;
    ImageData::Graph* GetGraph(bool create) override;
    utility::intrusive_ptr<ImageData::Source> GetSource() override;
    // The middle slice (index count / 2) of the section's volume, which the window/level stages
    // read as the displayed image; null without slices.
    ImageData::DisplayedImageDataProvider* GetReferenceImageData();
    ImageData::DisplayedImageDataProvider* GetDisplayedImage() override;
    // Drops the bitmap view's auxiliary graphs and the graph, then the source node.
    void ReleaseGraph();
    void RebuildGraph(std::uint32_t callHook, std::uint32_t notify) override;
    // Stores the graph's settings into the data properties when a graph exists.
    void SaveGraphSettings();
    void SetValueRange3(std::int32_t minimum, std::int32_t maximum);
    void SetValueRange4(std::int32_t minimum, std::int32_t maximum);
    // SectionViewDataProvider: the section's row and column pixel spacing; no reprojection.
    void GetSectionPixelSpacing(double& rowSpacing, double& columnSpacing) override;
    bool IsReprojection() override { return false; }
    double GetReprojectionMaximum() override { return 0.0; }
    // The section's size and spacings, swapped for a quarter turn.
    bool GetPixelSize(SIZE& size, zolib::Point2& spacing) override;
    // The view's plane geometry is the section's while the section has a volume; its valid flag
    // is the geometry's.
    const ImagePlaneGeometry* GetPlaneGeometry() override;
    bool HasPlaneGeometry() override;
    bool HasImagePlane() override;
    const ImagePlaneGeometry* GetImagePlaneGeometry() override;
    // The view transformation's mappings make the graph first: without one they answer nothing.
    zolib::Point2 ImageToNormalized(const zolib::Point2& point) override;
    zolib::Point2 NormalizedToImage(const zolib::Point2& point) override;
    void ImageRectToView(RECT& rect) override;
    std::optional<POINT> ImageToViewPoint(const zolib::Point2& point, int flag) override;
    zolib::Point2 ImageToView(const zolib::Point2& point, int flag) override;
    zolib::Point2 ViewToImage(const zolib::Point2& point) override;
    POINT NormalizedToViewPoint(const zolib::Point2& point) override;
    zolib::Point2 NormalizedToView(const zolib::Point2& point, int flag) override;
    zolib::Point2 NormalizedToUnturnedView(const zolib::Point2& point) override;
    zolib::Point2 UnturnedViewToNormalized(const zolib::Point2& point) override;
    // The stored-to-real conversions through the graph's rescale, else the section's.
    double ToDisplayCentre(double centre) override;
    double ToDisplayWidth(double width) override;
    double FromDisplayCentre(double centre) override;
    double FromDisplayWidth(double width) override;
    double RescaleValue(double value) override;
    // The value range: GetMinValue, GetMaxValue, and (as the scanned range) GetRangeMinimum and
    // GetRangeMaximum.
    double GetMinPixelValue() override;
    double GetMaxPixelValue() override;
    double GetScannedMinValue() override;
    double GetScannedMaxValue() override;
    bool ComputeWithSegmentSlab();

    // ================================================================================ CSectionViewWindowLevel.cpp
    WindowLevelPreset GetWindowLevelPreset() override;
    [[nodiscard]] bool GetDefaultWindowLevelPreset(WindowLevelPreset& preset) override;
    [[nodiscard]] bool GetDefaultWindowLevel(WindowLevelPreset& preset, bool flag);
    void ResetWindowLevel() override;
    void OnWindowLevelRectangle(const RECT& rect) override;
    void ApplyWindowLevelFromRect(const RECT& rect, const RECT* target);
    void CopyViewSettingsTo(ImageData::ViewSettings& settings) override;
    bool HasDefaultsApplied(std::uint32_t flags);
    // Only a set of kKeptMarks is marked.
    bool IsMarkBlocked(std::uint32_t bits) override;
    // The drag takes the modality's grey-scale adjustment ("Min,Max" or "WL") as its value mode.
    void OnWindowLevelButtonDown(UINT flags, POINT point) override;
    // The slices' attributes: the middle slice's inversion flag, the first slice's intensity
    // sign (-1 without slices).
    std::int32_t GetImageProviderFlag() override;
    int GetWindowLevelSign() override;

    // ================================================================================ CSectionViewDrawers.cpp
    // The overlay drawers in painting order, made through CreateDrawer: ruler, cut lines,
    // reference line, the 3D view's cropping cube and section, structures, margin, curved
    // reformation paths, section lines, measurements, ROI constraint, the section kind's square
    // (only in the inner area of an embedded working area) and the corner texts. A drawer the
    // list refuses is deleted at once.
    void CreateDrawers() override;
    // A new drawer of that kind for this view, not yet attached; null when the kind has none.
    virtual std::unique_ptr<views::CDrawer> CreateDrawer(views::DrawerKind kind);
    // The view base decides; an accepted cropping-cube or 3D section drawer is remembered when
    // none of its kind is, and a refused drawer is never remembered (it is deleted).
    bool AddDrawer(std::unique_ptr<views::CDrawer> drawer) override;
    void RemoveAllDrawers() override;
    views::CDrawer* GetCroppingBoxDrawer() const { return m_croppingBoxDrawer; }
    views::CDrawer* GetSectionDrawer() const { return m_sectionDrawer; }
    views::CReferenceLineDrawer* GetReferenceLineDrawer() const { return m_referenceLineDrawer; }

    // ================================================================================ CSectionViewPaint.cpp
    // The content of a paint in state `drawState` (a null DC: the window's). Without a source
    // series only the background, and while loading the corner texts' status and base-series
    // switch. Else the bitmap, the display shutter (a failure ends the paint with E_FAIL), the
    // overlays, the point-selection cursor, the contour being drawn, the drawers in order, the
    // shutter tracker, the ROI constraint polygon of this view while it is the selected one of
    // its pane, and during the 3D magic wand's drag its region. E_FAIL when the bitmap or the
    // overlays failed, once all of it was drawn.
    HRESULT DrawContent(CDC* dc, int drawState) override;
    // The graph's output frame where the zoom and pan put it (ready state only) with the
    // background around it, and with the draw-context switch on the "bitmapPosition" corners
    // and the "backgroundColor".
    HRESULT DrawBitmap(CDC* dc) override;
    virtual HRESULT DrawBitmap(CDC* dc, int drawState);
    // The bitmap view's overlays, then the resample points; the bitmap view's result.
    HRESULT DrawOverlays(CDC* dc);

protected:
    // The background around the bitmap's rectangle within the target (CBitmapView::FillBackground).
    virtual void FillAroundBitmap(CDC* dc, const RECT& target, const RECT& bitmap, COLORREF colour);
    // The resample points' icon at its pack size; null when it does not load. The caller owns it.
    [[nodiscard]] virtual HICON LoadResamplePointIcon();

public:
    // ================================================================================ CSectionViewDepth.cpp
    // ISectionView's depth answers, through which the segment steps the view: the section's depth
    // range and current depth, its sampling spacing as the slice spacing, and SetSectionPosition
    // as SetDepthPosition. Every step is taken, also while the view holds the capture: the browse
    // tool's drag scrolling steps through the segment.
    bool HasRange() const override;
    double GetRangeMinimum() const override;
    double GetRangeMaximum() const override;
    double GetSectionPosition() const override;
    bool SetSectionPosition(double position) override;
    double GetSliceSpacing() const override;
    bool AcceptsStep() const override { return true; }
    // The millimetres one step of the view moves: the sampling spacing to a tenth of a millimetre,
    // 0.1 for a spacing that rounds to nothing.
    double GetDepthStep() const;
    // The two scroll-bar records (minimum 0, disabled rather than hidden when there is nothing to
    // scroll): the free dimension's keys, then the depth in tenths of a step with the largest
    // depth at the top.
    void GetScrollState(SCROLLINFO& dimension, SCROLLINFO& depth);
    // The view base's scroll query answers the depth record.
    ScrollInfo GetScrollInfo() override;
    // WM_MOUSEWHEEL: whole notches step the view's segment through the frame (a notch forward
    // towards larger depths), with Alt through the free dimension; Shift or Ctrl, and a view that
    // is not the selected one of its pane, leave the wheel to the bitmap view. Always handled.
    BOOL OnMouseWheel(UINT flags, short delta, POINT point);
    // The view base's state description, with the plane's depth along its normal (millimetres,
    // "sectionDepth") while the depth range is valid: how automation clients follow the moves;
    // and the section lines that lie in the view with the cursor they give ("sectionLines",
    // "sectionLineCursor"), and which of their cursors is on the screen
    // ("shownSectionLineCursor").
    bool BuildViewStateJson(Json::Value& json) override;

    // ================================================================================ CSectionViewInput.cpp
    // The mouse by action code: a move (the same point as the last one is ignored), the press and
    // release tables (a press of the default, rotate, browse and CPR tools is offered to the
    // section lines first), the mouse leaving the view, the press refused while loading, and the
    // frame's action-code change with its two halves: the action change (cropping-box highlight,
    // continuous moves, the orbit shown and hidden) and the change between tool families (the
    // CPR edit committed or the highlight dropped). A busy view starts no tool of the ready
    // actions 2 to 16, 20 and 80: the drag flag is set and the cursor refreshed.
    void DispatchMouseMove(UINT message, POINT point) override;
    void DispatchButtonAction(UINT message, UINT flags, POINT point) override;
    void DispatchButtonUpAction(UINT message, UINT flags, POINT point) override;
    void OnMouseLeave() override;
    bool RefusesPress(const void* handler) override;
    void OnActionCodeChanged(int oldCode, int newCode) override;
    void OnActionChanged(int oldCode, int newCode);
    void OnToolFamilyChanged(int oldCode, int newCode);
    // A key in the selected view of its pane (not in a CPR transversal view): Delete, Backspace
    // and Escape edit the current CPR's path, the rest is the bitmap view's. Shift down and up
    // during a CPR point drag set and move the dragged point.
    INT_PTR OnKeyPressed(UINT_PTR first, UINT_PTR second);
    INT_PTR OnShiftKeyDown(UINT_PTR first, UINT_PTR second);
    INT_PTR OnShiftKeyUp(UINT_PTR first, UINT_PTR second);
    // The view is loading the object it shows.
    bool IsLoadingObject();

    // ================================================================================ CSectionViewRotation.cpp
    // The rotate tool with its orbit: the handle hover, the start (the rotation centre and the two
    // axes), the drag (tilt about the first axis, turn about the second, -d / diameter x pi each)
    // and the end (notification 3).
    void OnRotateHover(POINT point);
    void OnRotateButtonDown(UINT flags, POINT point) override;
    void OnRotateDrag(POINT point);
    void OnRotateButtonUp(UINT flags, POINT point) override;
    const C3DOrbit& GetOrbit() const { return m_orbit; }
    bool IsVerticalHandleHovered() const { return m_verticalHandleHovered; }
    bool IsHorizontalHandleHovered() const { return m_horizontalHandleHovered; }

    // ================================================================================ CSectionView3DTools.cpp
    // The linked 3D view the tools drive (null without one); the cropping box's edge hit test at
    // a point (true on a face) and the face drag; the 3D pan and zoom drags; the 3D magic wand
    // that the release of the 2D wand starts.
    CBaseView* FindLinked3DView();
    // The patient point under a client point: through the view transformation into the section's
    // image, then through the plane geometry.
    zolib::Point3 PatientPointAt(const ImagePlaneGeometry& geometry, POINT point);
    bool HitTestCropBoxEdges(POINT point);
    bool MoveCropFace(POINT point);
    bool Pan3DView(POINT point);
    bool Zoom3DView(POINT point);
    // The press of the 3D pan or zoom: the drag of `action` from the point; without a linked 3D
    // view only the cursor is refreshed.
    void Begin3DViewDrag(POINT point, int action);
    void OnMagicWandButtonUp(UINT flags, POINT point) override;
    // The highlighted face of the cropping-box drawer (-1 none, also without a drawer).
    int GetHighlightedCropFace() const;

    // ================================================================================ CSectionViewCprTools.cpp
    // The current CPR of the curved-MPR working area that holds the view; null in any other.
    CCurrentCPR* GetCurrentCpr();
    // A view point as a position for the CPR: through the view transformation and the plane
    // geometry into patient space, then through the registration into the path's series when
    // that is another series (unmapped without one). False without a valid plane geometry.
    struct CprPosition {
        zolib::Point3 point;
        ImagePlaneGeometry plane;
    };
    [[nodiscard]] bool GetCprPosition(CCurrentCPR& cpr, POINT point, CprPosition& position);
    // The press of a CPR point tool: the action starts unless it is already the view's, then the
    // current CPR with a path and the point's position on it; null (position untouched) without.
    CCurrentCPR* BeginCprPointPress(POINT point, int action, CprPosition& position);
    // The distance in the plane that 2 x the dead zone spans at the point; 0 without geometry.
    double GetCprTolerance(POINT point);
    // The hover at the point (section lines first); true when anything changed.
    bool TrackCprHover(POINT point);
    void OnCprPointDrag(POINT point);
    // The orthogonal group centred on the CPR path near the point: strict gives up without a
    // point or segment near, lenient takes the mouse point. True when the centre was set.
    bool CentreOrthogonalViewsOnCpr(POINT point, bool strict);
    // Ctrl alone went down or up: the hover tracked again at the cursor in the selected view.
    void OnInsertModifierChanged();
    // The client point under the cursor while it lies over this view.
    std::optional<POINT> GetCursorPointOverView();

    // ================================================================================ CSectionViewCursors.cpp
    // The cursor by action code, with the section lines' cursor first where they have one.
    void UpdateCursor(bool force) override;

    // ================================================================================ CSectionViewPointSelection.cpp
    // The selected 3D point in this view's series: the selection's own 3D point for the view's
    // series, the point carried through the registration between the two series for another.
    // False without the view's or the selection's series, or without a point or registration.
    [[nodiscard]] bool GetPointSelectionInSeries(const Global_C::PointSelection& selection, zolib::Point3& point) const;
    // The plane moves, keeping its normal, through the application's selected point while the
    // view follows it (never a CPR transversal view).
    void FollowPointSelection();
    // The view base's notice that the selected point changed: the plane follows it, then the
    // view base's own reaction (the mark of the point redrawn).
    void OnPointSelectionChanged() override;
    // Switches the following on or off, for the three views of an orthogonal group through the
    // group; with `enable` and `apply` the plane moves to the selected point at once.
    void SetFollowPointSelection(bool enable, bool apply);
    // The point-selection action at a view point: the application's selected point becomes the
    // image point under it and its patient point, in the section's source series; cleared
    // without a valid geometry, left alone without a graph.
    void SetPointSelection(UINT keyState, POINT point);
    // The point-selection press: the point is stored, then the view base's action starts.
    void OnButtonAction(UINT flags, POINT point) override;

    // ================================================================================ CSectionViewPointSelectionMark.cpp
    // How the application's selected point shows in the view, for the bitmap view's cross-hair:
    // nothing, in the section (closer to the plane than the rounded depth step), or approaching
    // it from `distance` millimetres while the approach setting is on and the distance is below
    // its finite maximum.
    struct PointSelectionMark {
        static constexpr int kNone = 0;
        static constexpr int kInSection = 1;
        static constexpr int kApproaching = 2;
        int code = kNone;
        double distance = 0.0;
    };
    PointSelectionMark GetPointSelectionApproach(const zolib::Point3& point) const;
    // The mark of the selected point taken into the view's series (`point`); none while the
    // selected point is not shown by the settings, without a graph or without such a point.
    PointSelectionMark GetPointSelectionMark(zolib::Point3& point);
    // The same with the mark's view position ((-1, -1) without one); none unless its row or its
    // column lies in the client area.
    PointSelectionMark GetPointSelectionMarkInView(POINT& viewPoint);
    PointSelectionCursor GetPointSelectionCursor() override;

    // ================================================================================ CSectionViewMagnifier.cpp
    bool PaintMagnifier(CDC* dc, CMagnifierInfo* info) override;

protected:
    // The magnified picture: false without a section series; true, drawing nothing, without a DC
    // or magnifier. A loaded view draws the magnifier's own graph over the view's (made when the
    // magnifier has none), zoomed to the magnifier's area, through the view's display table (the
    // magnifier's own when it inverts), and the shutter through that graph; a loading view its
    // loading indicator, centred, of a quarter of the area's smaller side.
    bool DrawMagnified(CDC* dc, CMagnifierInfo* info);

    // --- Members, in order -----------------------------------------------------------------------
    // These three: into m_drawers; cleared by RemoveAllDrawers.
    views::CDrawer* m_croppingBoxDrawer = nullptr;
    views::CDrawer* m_sectionDrawer = nullptr;
    views::CReferenceLineDrawer* m_referenceLineDrawer = nullptr;
    C3DOrbit m_orbit;
    bool m_verticalHandleHovered = false;
    bool m_horizontalHandleHovered = false;
    bool m_tiltActive = false;
    bool m_turnActive = false;
    zolib::Point3 m_rotationCentre;
    zolib::Point3 m_firstAxis;
    zolib::Point3 m_secondAxis;
    std::array<ValueRange, 4> m_valueRanges{};
    mpr::CSection m_section;
    bool m_insertModifier = false;
    // A plane change is repeating the CPR point drag of this view.
    bool m_repeatingCprDrag = false;
    std::vector<std::int32_t> m_imageKey;
    utility::intrusive_ptr<COrthogonaler> m_orthogonaler;
    ImagePtr m_referenceImage;
    // The image or placeholder whose loading the view awaits.
    odm::VirtualSlice m_pendingObject;
    CBitmapView* m_hostView = nullptr;

    // The redraw of a drag step: invalidate, erase, paint now.
    static constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

    // --- CSectionView.cpp members
    // The action that needs a shown series, and the probe tool whose display follows the data.
    static constexpr int kActionNeedsSeries = frames::VM_STACK;
    static constexpr int kProbeAction = frames::VM_ACTIVE_PROBE;
    // What the view base does at the press and the end of any drag of a tool it has no handler
    // of: the drag flag and the anchor set; the flag cleared and the cursor refreshed.
    void BeginToolDrag(POINT point);
    void EndToolDrag();
    // The cell of the view placed again in its pane.
    void RelayoutPane();
    // The segment manager draws the reference lines of this view's plane in the other views.
    void UpdateReferenceLines();
    // After a rotation or flip: the section line follows when the code changed.
    void OnOrientationCodeChanged(std::int32_t before);
    // Set once the pane's window owns the view: its end deletes the view.
    bool m_deletedWithWindow = false;
    void PostNcDestroy() override;
    // The series of an image or placeholder; null for an empty slice.
    static utility::intrusive_ptr<odm::SeriesBase_C> SeriesOfSlice(const odm::VirtualSlice& slice);
    // The selection the view shows (its series and key).
    odm::SeriesSubset m_selection;
    // The highlight state the section's views take.
    std::int32_t m_sectionHighlight = 0;

    // --- CSectionViewShow.cpp members
    // Set while the loaded series' selection is shown, so that it builds the section instead of
    // loading the first image again.
    bool m_showingLoadedSelection = false;
    // The series whose section the view built last: a selection of it keeps the view's depth. A
    // load empties the section, so the section's own series cannot tell.
    utility::intrusive_ptr<odm::SeriesBase_C> m_shownSeries;
    // Set when a plane is applied while the view still waits for the first image of a series it
    // has not shown yet (the plane command right after the view replaced another): the section
    // of that series is then built in that plane, not moved through the volume centre.
    bool m_planeForPendingSeries = false;
    // A selection the view cannot show leaves it empty: nothing of the old series stays drawn.
    void ShowNothing();
    // A series that cannot form a volume: the segment manager steps the view on to the next
    // series (or study); nothing is shown when there is none or the steps came round.
    void StepPastSeries(const utility::intrusive_ptr<odm::SeriesBase_C>& series);
    // The series the current run of such steps began at; null outside one.
    utility::intrusive_ptr<odm::SeriesBase_C> m_stepOrigin;
    // The orientation code of the view settings of a CPR transversal view.
    static constexpr std::int32_t kCprTransversalOrientation = 34;

    // --- CSectionViewRotation.cpp members
    // The plane of a rotate drag as the drag turned it: its normal, in-plane vectors and a point.
    zolib::Point3 m_dragNormal;
    zolib::Point3 m_dragUp;
    zolib::Point3 m_dragRight;
    zolib::Point3 m_dragPoint;

    // --- CSectionViewPlane.cpp members
    // The section computed with the segment's slab; the directions, when both are given and not
    // zero, are the hints of its in-plane axes. True when an image was computed.
    bool CalculateWithSegmentSlab(const zolib::Point3* up = nullptr, const zolib::Point3* right = nullptr);
    // The axes the section was last computed with, while its plane still faces up x right: the
    // hints that keep them in a recomputation. None before the first computation.
    std::optional<Axes> GetKeptAxes() const;
    // --- CSectionViewImageData.cpp members
    // The view's own value-range overrides, for the derived views; index 0 to 3.
    ValueRange& GetValueRange(int index) { return m_valueRanges.at(static_cast<std::size_t>(index)); }
    // The interpolation of the graph from the section series' modality; mode 0 and off without a
    // series; nothing without a graph.
    void UpdateInterpolation();
    // The source node over the view's section.
    void MakeSource();
    // The view's orientation code turns the image by a quarter.
    bool IsQuarterTurned();
    // The provider the source node reads the section through.
    std::unique_ptr<mpr::CSectionDataProvider> m_sectionProvider;
    // The graph the view made; m_graph points to it.
    utility::intrusive_ptr<ImageData::Graph> m_graphReference;
    // The other images of SetSectionSource, or the fused series' images of
    // SetFusionSectionSource, resliced like m_section.
    mpr::CSection m_otherImagesSection;
    // The fusion view's settings that SetFusionSectionSource took.
    FusionSettings m_fusionSettings;

    // --- CSectionViewDepth.cpp members
    // The target depth shortened to the nearest contour plane of the current structure between
    // the current depth and the target, when the view shows that structure.
    double SnapToContours(double current, double target);

    // --- CSectionViewWindowLevel.cpp members
    // The marks a section view keeps of what the user changed: window/level, inversion and the
    // reset as a whole, which the defaults in place read. Any other mark (zoom, pan, processing)
    // stays the view base's, which keeps those for the image-view family only.
    static constexpr std::uint32_t kKeptMarks =
        SettingsMark::WindowLevel | SettingsMark::Invert | SettingsMark::ResetAll;
    // The section's middle slice (index count / 2), which stands for the series; null without
    // slices.
    ImagePtr GetMiddleSlice() const;
    // The modality of the section's series; empty without one.
    std::string GetSeriesModality() const;
};

// Creation and replacement in pane cells (CSectionViewCreation.cpp).
// A new section view in `pane` that shows the selection with the section kind and the reference
// image; null without a pane, without a series, for a selection that view mode 0x13 cannot show or
// when the window cannot be made.
CSectionView* CreateSectionView(CMultipleViewPane* pane, const odm::SeriesSubset& selection, std::int32_t kind,
                                utility::intrusive_ptr<odm::Image> referenceImage);
// Replaces `view` in its cell by a section view of the selection in standard orientation
// `orientation` through the centre of its volume, with the view settings (when given), the
// window/level preset (when given), the segment flags written into both segments; null when the
// view has no pane or the new view cannot be made.
CSectionView* ReplaceWithSectionView(CBaseView* view, const odm::SeriesSubset& selection,
                                     const ImageData::ViewSettings* settings,
                                     const ImageData::WindowLevelPreset* preset, std::int32_t orientation,
                                     std::int32_t kind, std::uint32_t segmentFlags,
                                     utility::intrusive_ptr<odm::Image> referenceImage);
