#pragma once
// What the views use of the curved planar reformation, for the corner texts and lines of its
// views: how a curved-reformation view's path is projected and measured, where its transversal
// planes cross it, and the number and state of a transversal view. The stand-in answers until
// cpr/ registers its services: no such view exists.
#include "app/core/ServiceSlot.h"

#include "core/geometry/Point2.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class CBaseView;

namespace views {

// Where a transversal plane crosses a curved reformation: an open polyline and the anchor of the
// transversal's letter, in the reformation image's millimetres.
struct CprTransversalLine {
    std::vector<zolib::Point2> points;
    zolib::Point2 anchor;
};

class CurvedReformationServices {
public:
    virtual ~CurvedReformationServices() = default;

    // Whether the view's path is projected straightened (else stretched); nothing for a view that
    // is no curved-reformation view or has no path.
    virtual std::optional<bool> IsCprPathStraightened(CBaseView& view) = 0;
    // The projection mode of a curved-reformation view, as the frame's projection command sets
    // it; nothing for a view that is no curved-reformation view.
    virtual std::optional<int> GetCprProjectionMode(CBaseView& view) = 0;
    // Whether a curved-reformation view is centred (the frame sets it for the layouts that
    // centre the path); nothing for a view that is no curved-reformation view.
    virtual std::optional<bool> IsCprViewCentred(CBaseView& view) = 0;
    // The number of a transversal view of a curved reformation (1 for the first); 0 for any
    // other view.
    virtual int GetCprTransversalViewNumber(CBaseView& view) = 0;
    // Whether a transversal view of a curved reformation has something to show: a source series
    // and a path of positive length. False for any other view.
    virtual bool HasCprTransversalData(CBaseView& view) = 0;
    // The angle of a curved-reformation view's path, in degrees; nothing for a view that is no
    // curved-reformation view or has no path.
    virtual std::optional<double> GetCprPathAngle(CBaseView& view) = 0;
    // The last cumulative length of the path's sampled centre line in millimetres (0 when it has
    // no samples); nothing for a view that is no curved-reformation view or has no path.
    virtual std::optional<double> GetCprPathLength(CBaseView& view) = 0;
    // The distances along the path of the transversal controller's positions 1 to 3, in
    // millimetres; nothing unless the view has a path and its controller has positions 1 and 2 and
    // a spacing set.
    virtual std::optional<std::array<double, 3>> GetCprTransversalDistances(CBaseView& view) = 0;
    // Whether a curved-reformation view, or a transversal view beside one, has computed data: the
    // curved-reformation view's data holds a computed image. False for any other view.
    virtual bool HasCprData(CBaseView& view) = 0;

    // --- The transversal lines of a curved-reformation view ---------------------------------------
    // Whether the view's transversal controller has all three transversal views attached and the
    // view has its reformation data. False for any other view.
    virtual bool HasAllCprTransversalViews(CBaseView& view) = 0;
    // Where the plane of transversal `index` (0 to 2) crosses the reformation, in the reformation
    // image's millimetres (measured with that transversal view's pixel spacing), with the anchor of
    // its letter; nothing when it does not cross it.
    virtual std::optional<CprTransversalLine> GetCprTransversalLine(CBaseView& view, int index) = 0;
    // A point of the reformation image in millimetres as client pixels of the view.
    virtual zolib::Point2 MapCprPointToScreen(CBaseView& view, const zolib::Point2& point) = 0;
    // The transversal (1 to 3) the view highlights; 0 when none.
    virtual int GetCprHighlightedTransversal(CBaseView& view) = 0;
};

class CurvedReformationStandIn : public CurvedReformationServices {
public:
    std::optional<bool> IsCprPathStraightened(CBaseView&) override { return std::nullopt; }
    std::optional<int> GetCprProjectionMode(CBaseView&) override { return std::nullopt; }
    std::optional<bool> IsCprViewCentred(CBaseView&) override { return std::nullopt; }
    int GetCprTransversalViewNumber(CBaseView&) override { return 0; }
    bool HasCprTransversalData(CBaseView&) override { return false; }
    std::optional<double> GetCprPathAngle(CBaseView&) override { return std::nullopt; }
    std::optional<double> GetCprPathLength(CBaseView&) override { return std::nullopt; }
    std::optional<std::array<double, 3>> GetCprTransversalDistances(CBaseView&) override { return std::nullopt; }
    bool HasCprData(CBaseView&) override { return false; }
    bool HasAllCprTransversalViews(CBaseView&) override { return false; }
    std::optional<CprTransversalLine> GetCprTransversalLine(CBaseView&, int) override { return std::nullopt; }
    zolib::Point2 MapCprPointToScreen(CBaseView&, const zolib::Point2& point) override { return point; }
    int GetCprHighlightedTransversal(CBaseView&) override { return 0; }
};

// Null returns to the stand-in.
void SetCurvedReformationServices(std::unique_ptr<CurvedReformationServices> services);
CurvedReformationServices& GetCurvedReformationServices();
// A test's answers while the override lives.
app::ServiceOverride<CurvedReformationServices> OverrideCurvedReformationServices(CurvedReformationServices& services);
}
