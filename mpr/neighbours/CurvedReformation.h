#pragma once
// What the section views and section lines use of the curved planar reformation: the current CPR
// of the curved-MPR working area that holds a view (the path it edits and the series that path is
// drawn on, which the view's notifications name), the refresh of that area's section views, the
// view data of a curved-reformation view (the series it reformats, its centre lines, its image's
// size and spacing) with the mapping of a point of its image into its window, and the current
// CPR's path edit as the section views' CPR tools drive it (its highlighted point, its hover and
// its point list). The stand-in answers until cpr/ registers its services: no view lies in a
// curved-MPR working area (so there is no current CPR to edit), no view has view data, and every
// point of a reformation's image maps to the window's origin.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"

#include <cstddef>
#include <memory>
#include <vector>

class CBaseView;
class CCurrentCPR;
class ImagePlaneGeometry;

namespace odm {
class Series;
}

namespace mpr {

// One sample of a centre line: the path point and the unit vector across the image there, in the
// series' patient millimetres. Sample i is the image's row (or column) i along the path.
struct CprCentreLineSample {
    zolib::Point3 point;
    zolib::Point3 across;
};

// The view data of a curved-reformation view (the reformation's `CPR::ViewData` as this seam
// carries it), shared by the reformation and whoever draws over the view: the series it
// reformats, its two centre lines (the path straightened, or stretched), which of them the view
// shows, the image's size in pixels (0 x 0 while there is no image data) and the pixel spacing in
// millimetres. `pathAlongColumns` is the view data's orientation flag: set, the path runs along
// the image's columns (x along the path to the column, y across to the row), else down its rows.
struct CprViewData {
    utility::intrusive_ptr<odm::Series> series;
    std::vector<CprCentreLineSample> straightened;
    std::vector<CprCentreLineSample> stretched;
    bool showsStretched = false;
    int imageWidth = 0;
    int imageHeight = 0;
    double pixelSpacing = 1.0;
    bool pathAlongColumns = false;

    // The centre line the view shows; empty when it has none.
    const std::vector<CprCentreLineSample>& GetCentreLine() const { return showsStretched ? stretched : straightened; }
};

class CurvedReformationServices {
public:
    virtual ~CurvedReformationServices() = default;

    // The current CPR of the curved-MPR working area that holds the view, kept by that area;
    // null when the view lies in none.
    virtual CCurrentCPR* GetCurrentCPROfView(CBaseView& view) = 0;
    // The path the current CPR edits, as the notifications of a changed path name it; null
    // without one.
    virtual const void* GetCurrentPath(CCurrentCPR& cpr) = 0;
    // The series the current CPR's path is drawn on, or null.
    virtual utility::intrusive_ptr<odm::Series> GetPathSeries(CCurrentCPR& cpr) = 0;
    // Every section view of the curved-MPR working area that holds the view is brought up to date
    // (`update`) or only redrawn.
    virtual void RefreshSectionViews(CBaseView& view, bool update) = 0;
    // The view data of a curved-reformation view (type 0x803), shared with the view rather than
    // copied, as every paint of every line over the view asks for it; null without view data or
    // for any other view.
    virtual std::shared_ptr<const CprViewData> GetCprViewData(CBaseView& view) = 0;
    // A point of a curved-reformation view's image, millimetres along the path and across it, in
    // the view's window pixels (through the view's zoom and pan); the origin without view data.
    virtual zolib::Point2 MapToWindow(CBaseView& view, const zolib::Point2& alongAcross) = 0;

    // --- The current CPR's path edit; points are patient points of the path's series ----------
    // Whether the CPR has a path; the highlighted control point (-1 none); the hovered path
    // segment (negative none) and the point on it the hover found.
    virtual bool HasPath(CCurrentCPR& cpr) = 0;
    virtual int GetHighlightedPoint(CCurrentCPR& cpr) = 0;
    virtual int GetHoveredSegment(CCurrentCPR& cpr) = 0;
    virtual zolib::Point3 GetHoverPoint(CCurrentCPR& cpr) = 0;
    // The points of the list being edited while an edit runs, else the path's.
    virtual std::size_t GetPointCount(CCurrentCPR& cpr) = 0;
    // A point inserted at `index` (-1 appends); the highlighted point set to a position, or moved
    // within the plane of the geometry towards it; a point deleted (-1 the last).
    virtual void AddPoint(CCurrentCPR& cpr, const zolib::Point3& point, int index) = 0;
    virtual void SetPoint(CCurrentCPR& cpr, const zolib::Point3& point) = 0;
    virtual void MoveHighlightedPoint(CCurrentCPR& cpr, const zolib::Point3& point, const ImagePlaneGeometry& plane,
                                      bool flag) = 0;
    virtual void DeletePoint(CCurrentCPR& cpr, int index) = 0;
    // The edit kept, or dropped (true when there was one); a new empty point list begun.
    virtual void CommitEdit(CCurrentCPR& cpr) = 0;
    virtual bool CancelEdit(CCurrentCPR& cpr) = 0;
    virtual void StartNewPoints(CCurrentCPR& cpr) = 0;
    virtual void SetHighlightedPoint(CCurrentCPR& cpr, int index) = 0;
    // The hover forgotten, or found anew at the point; true when it changed.
    virtual bool ClearHover(CCurrentCPR& cpr) = 0;
    virtual bool TrackHover(CCurrentCPR& cpr, const zolib::Point3& point, const ImagePlaneGeometry& plane,
                            bool editMode, bool dragMode, bool insertMode, double tolerance) = 0;
    // A control point or path segment within `tolerance` of the point in the plane: its index
    // (>= 0) with the point moved onto it; negative when there is none.
    virtual int FindPointOrSegmentNear(CCurrentCPR& cpr, zolib::Point3& point, const ImagePlaneGeometry& plane,
                                       double tolerance) = 0;
};

class CurvedReformationStandIn : public CurvedReformationServices {
public:
    CCurrentCPR* GetCurrentCPROfView(CBaseView&) override { return nullptr; }
    const void* GetCurrentPath(CCurrentCPR&) override { return nullptr; }
    utility::intrusive_ptr<odm::Series> GetPathSeries(CCurrentCPR&) override;
    void RefreshSectionViews(CBaseView&, bool) override {}
    std::shared_ptr<const CprViewData> GetCprViewData(CBaseView&) override { return nullptr; }
    zolib::Point2 MapToWindow(CBaseView&, const zolib::Point2&) override { return {}; }
    // The path edit: no path, nothing highlighted or hovered, nothing changes.
    bool HasPath(CCurrentCPR&) override { return false; }
    int GetHighlightedPoint(CCurrentCPR&) override { return -1; }
    int GetHoveredSegment(CCurrentCPR&) override { return -1; }
    zolib::Point3 GetHoverPoint(CCurrentCPR&) override { return {}; }
    std::size_t GetPointCount(CCurrentCPR&) override { return 0; }
    void AddPoint(CCurrentCPR&, const zolib::Point3&, int) override {}
    void SetPoint(CCurrentCPR&, const zolib::Point3&) override {}
    void MoveHighlightedPoint(CCurrentCPR&, const zolib::Point3&, const ImagePlaneGeometry&, bool) override {}
    void DeletePoint(CCurrentCPR&, int) override {}
    void CommitEdit(CCurrentCPR&) override {}
    bool CancelEdit(CCurrentCPR&) override { return false; }
    void StartNewPoints(CCurrentCPR&) override {}
    void SetHighlightedPoint(CCurrentCPR&, int) override {}
    bool ClearHover(CCurrentCPR&) override { return false; }
    bool TrackHover(CCurrentCPR&, const zolib::Point3&, const ImagePlaneGeometry&, bool, bool, bool, double) override
    {
        return false;
    }
    int FindPointOrSegmentNear(CCurrentCPR&, zolib::Point3&, const ImagePlaneGeometry&, double) override { return -1; }
};

// Null returns to the stand-in.
void SetCurvedReformationServices(std::unique_ptr<CurvedReformationServices> services);
CurvedReformationServices& GetCurvedReformationServices();
// A test's answers while the override lives.
app::ServiceOverride<CurvedReformationServices> OverrideCurvedReformationServices(CurvedReformationServices& services);

}
