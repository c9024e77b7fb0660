#pragma once
// The reprojection view: a bitmap view that shows one digitally reconstructed radiograph, a
// square image of summed voxel values along rays through the volume of a series. The DRR page of
// the tools panel edits the geometry the view keeps (view point, target, window size, direction),
// computes the sums and hands them over; the view shows them through its own image-data graph
// with window/level, zoom and pan, corner texts and the magnifier. The operations are split by
// concern over CReprojectionView*.cpp: construction, the geometry and selection the page edits,
// the emptying and the data answers (CReprojectionView.cpp), the graph, the picture, the drawers
// and the magnifier (CReprojectionViewPaint.cpp), the mouse and the cursor
// (CReprojectionViewInput.cpp), window/level with the value conversions and ranges
// (CReprojectionViewWindowLevel.cpp), and its window (CReprojectionViewCreation.cpp).
#include "app/core/CViewContext.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/SectionViewDataProvider.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/window/WindowFunctions.h"
#include "views/bitmap/CBitmapView.h"
#include "workspace/segments/IReprojectionView.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CMagnifierInfo;

namespace ImageData {
class DisplayedImageDataProvider;
class Graph;
class Reprojection;
class Source;
class ViewSettings;
}

namespace odm {
class Image;
class Series;
class SeriesBase_C;
}

class CReprojectionView : public CBitmapView,
                          public CViewContext,
                          public ImageData::SectionViewDataProvider,
                          public IReprojectionView {
public:
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using SeriesPtr = utility::intrusive_ptr<odm::Series>;
    using WindowLevelPreset = ImageData::WindowLevelPreset;

    // The direction kinds of the DRR page: the view looks from the front, from the right, from
    // above, or along the line between two points the user chose.
    static constexpr std::int32_t kAnterior = 0;
    static constexpr std::int32_t kRight = 1;
    static constexpr std::int32_t kTop = 2;
    static constexpr std::int32_t kArbitrary = 3;
    // The view's own context menu.
    static constexpr UINT kReprojectionContextMenu = 381;
    // The cursor the view shows during the point-selection and browse drags (codes 3 and 81).
    static constexpr WORD kActionInProgressCursor = 976;
    // The starting geometry: a film of 256 x 256 pixels, 300 mm wide, seen from 800 mm above the
    // origin, with values up to 4095.
    static constexpr std::int32_t kDefaultImageSize = 256;
    // The window's style: a visible child that clips its siblings and children, as every view of
    // a pane's cell.
    static constexpr DWORD kReprojectionViewStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    static constexpr std::int32_t kDefaultMaxValue = 4095;
    static constexpr double kDefaultWindowSize = 300.0;

    // ================================================================================ CReprojectionView.cpp
    // A view of the selection with the starting geometry, no radiograph and no window yet; the
    // caller creates the window as a child of a pane.
    explicit CReprojectionView(const odm::SeriesSubset& selection);
    // Releases the graph, the source and the selection.
    ~CReprojectionView() override;
    CReprojectionView(const CReprojectionView&) = delete;
    CReprojectionView& operator=(const CReprojectionView&) = delete;

    QV_DECLARE_MESSAGE_MAP()
    // WM_DESTROY: the bitmap view's destroy work, with or without a main window.
    void OnDestroy();

    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Reprojection); }
    std::wstring GetViewKindName() override;
    std::wstring GetTitle() override;

    // The geometry the next radiograph is computed with. Any value that differs from the stored
    // one (a NaN never equals anything) marks the shown image out of date; then all four are
    // stored and the up vector follows the kind: (0, 0, 1) for the anterior and right kinds,
    // (0, 1, 0) for the top kind, kept as it was for the arbitrary kind.
    void SetGeometry(const zolib::Point3& viewPoint, const zolib::Point3& target, double windowSize,
                     std::int32_t directionKind);
    // The series or the subset changed: both are stored, the interpolation mode is read from the
    // series' modality (0 without a series) and the shown image is out of date. The same series
    // and subset change nothing.
    void SetSelection(const odm::SeriesSubset& selection);
    // The new radiograph: `count` sums, imageSize x imageSize of them row by row, mapped from
    // low .. high onto 0 .. maxValue. The graph goes and is made again at the next paint. Fewer
    // sums than the image holds (or none), or an image that cannot be had (no memory for it),
    // replace nothing: false, the view as it was.
    bool SetProjectionImage(const std::int32_t* sums, std::size_t count, std::int32_t low, std::int32_t high);
    bool SetProjectionImage(const std::vector<std::int32_t>& sums, std::int32_t low, std::int32_t high)
    {
        return SetProjectionImage(sums.data(), sums.size(), low, high);
    }

    // What the DRR page reads and writes.
    // The geometry changes only through SetGeometry, which keeps valid in step with it.
    const zolib::Point3& GetViewPoint() const { return m_viewPoint; }
    const zolib::Point3& GetTarget() const { return m_target; }
    double GetWindowSize() const { return m_windowSize; }
    std::int32_t GetDirectionKind() const { return m_directionKind; }
    const zolib::Point3& GetUpVector() const { return m_upVector; }
    void SetUpVector(const zolib::Point3& up) { m_upVector = up; }
    std::int32_t GetImageSize() const { return m_imageSize; }
    std::int32_t GetMaxValue() const { return m_maxValue; }
    bool IsValid() const { return m_valid; }
    void SetValid(bool valid) { m_valid = valid; }
    const odm::SeriesSubset& GetSelection() const { return m_selection; }
    // The radiograph's source node; null before the first one.
    const utility::intrusive_ptr<ImageData::Reprojection>& GetProjectionSource() const { return m_source; }
    // True while the view has no series to project.
    bool IsEmpty() override;
    // A pane's cell holds the view from now on: the pane destroys the window when it lets the
    // view go, and the view is deleted with its window. Until then the owner deletes the view,
    // which takes its window with it; a window that goes first leaves the view without one.
    void SetDeletedWithWindow() { m_deletedWithWindow = true; }
    bool IsDeletedWithWindow() const { return m_deletedWithWindow; }

    // The view's reset to empty: graph and source gone, zoom 1 and pan (0, 0), the default
    // window, the selection emptied, the window invalidated.
    void ClearView(bool flag) override;

    // The view context: no current image; the shown object is the selection's series.
    ImagePtr GetCurrentImage() override;
    SeriesPtr GetShownObject(bool throughImage) override;
    // The selection query of the frames: the view's series and subset.
    odm::SeriesSubset GetViewImageSelection(bool base) override;

    // IReprojectionView: the selection's series and key.
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeries() const override;
    std::vector<std::int32_t> GetDimensionKey() const override;

    // The data interface of the graph: the film's millimetres per pixel (window size over image
    // size, both directions); a reprojection whose largest value is maxValue.
    void GetSectionPixelSpacing(double& rowSpacing, double& columnSpacing) override;
    bool IsReprojection() override { return true; }
    double GetReprojectionMaximum() override;

    // ================================================================================ CReprojectionViewCreation.cpp
    // The window as a visible child of `parent` with an empty title (kReprojectionViewStyle). The
    // view stays its owner's: only a cell taking it hands it to the window (SetDeletedWithWindow).
    // False when the view has a window already or it could not be made.
    bool CreateViewWindow(CWnd& parent);

    // ================================================================================ CReprojectionViewPaint.cpp
    // A graph over the view's data provider when there is a source, none without; the selected
    // view of its pane announces the new window/level (notification 36).
    ImageData::Graph* CreateGraph() override;
    utility::intrusive_ptr<ImageData::Source> GetSource() override;
    // No image stands behind the radiograph.
    ImageData::DisplayedImageDataProvider* GetDisplayedImage() override;
    // An existing graph rebuilt from the view, with the same announcement; nothing without one.
    void RebuildGraph(std::uint32_t callHook, std::uint32_t notify) override;
    // The background, then the graph's output frame through its display table where the zoom and
    // pan put it; E_FAIL (the background alone) without a graph. The draw context records
    // "backgroundColor" and "bitmapPosition".
    HRESULT DrawBitmap(CDC* dc) override;
    // Only the corner texts.
    void CreateDrawers() override;
    // The magnifier's own graph over the view's, drawn through the view's display table: false
    // without a radiograph; true, drawing nothing, without a DC or magnifier.
    bool PaintMagnifier(CDC* dc, CMagnifierInfo* info) override;

    // ================================================================================ CReprojectionViewInput.cpp
    // The presses of the tools a radiograph has no use for (codes 2, 20, 21, 34, 36 and 104) and
    // the release of 21 only refresh the cursor; the rest are the bitmap view's.
    void DispatchButtonAction(UINT message, UINT flags, POINT point) override;
    void DispatchButtonUpAction(UINT message, UINT flags, POINT point) override;
    // A move to the point stored last does nothing; the corner texts take a hover; the
    // window/level drag (13) is the view's own; the rest is the bitmap view's.
    void DispatchMouseMove(UINT message, POINT point) override;
    // The arrow over a clickable corner text, 976 for the point-selection tools, else the bitmap
    // view's.
    void UpdateCursor(bool force) override;
    // One step of the window/level drag by (dx, dy) view pixels from the current preset: width
    // within 1 .. maxValue + 1, centre within 0 .. maxValue, both whole; kind 4. Non-finite steps
    // change nothing (false).
    bool DragWindowLevel(double dx, double dy);

    // ================================================================================ CReprojectionViewWindowLevel.cpp
    // Width maxValue + 1, centre maxValue / 2, linear, kind 4, in the width/centre value form.
    WindowLevelPreset GetDefaultWindow() const;
    [[nodiscard]] bool GetDefaultWindowLevelPreset(WindowLevelPreset& preset) override;
    // The default window applied.
    void ResetWindowLevel() override;
    // The bitmap view's reset, then the display not inverted.
    void ResetView() override;
    // The settings without image processing, applied as in a bitmap view.
    void ApplyViewSettings(const ImageData::ViewSettings* settings, bool resetUnset) override;
    // The window over the stored values of the image pixels under a rectangle of view pixels; a
    // rectangle that covers no pixel, or a frame that is not the view's 16-bit square, changes
    // nothing.
    void OnWindowLevelRectangle(const RECT& rect) override;
    UINT GetContextCommand() override { return kReprojectionContextMenu; }
    // Without a current image the value conversions are the view base's (a shown value becomes
    // the stored one rounded half away from zero, the other way it stays); the data set's
    // extremes are 0 and 0, the stored ones 0 and 65535.
    double GetMinPixelValue() override;
    double GetMaxPixelValue() override;
    double GetScannedMinValue() override;
    double GetScannedMaxValue() override;

protected:
    // --- Members, in order -----------------------------------------------------------------------
    odm::SeriesSubset m_selection;
    zolib::Point3 m_viewPoint{0.0, 0.0, 800.0};
    zolib::Point3 m_target{0.0, 0.0, 0.0};
    double m_windowSize = kDefaultWindowSize;
    std::int32_t m_directionKind = kAnterior;
    zolib::Point3 m_upVector{0.0, 0.0, 1.0};
    std::int32_t m_imageSize = kDefaultImageSize;
    std::int32_t m_maxValue = kDefaultMaxValue;
    bool m_valid = false;
    utility::intrusive_ptr<ImageData::Reprojection> m_source;
    // The graph the view made; CBitmapView::m_graph points to it.
    utility::intrusive_ptr<ImageData::Graph> m_graphReference;

    // --- CReprojectionView.cpp members
    // Set once a pane's cell holds the view: the end of its window deletes it.
    bool m_deletedWithWindow = false;
    void PostNcDestroy() override;

    // --- CReprojectionViewPaint.cpp members
    // The graph is let go by the magnifier and the bitmap view's tool graphs, then it goes.
    void ReleaseGraph();
};
