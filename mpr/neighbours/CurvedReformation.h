#pragma once
// What the section views and section lines use of the curved planar reformation: the current CPR
// of the curved-MPR working area that holds a view (the path it edits and the series that path is
// drawn on, which the view's notifications name), the refresh of that area's section views, and
// the series a curved-reformation view reformats. The stand-in answers until cpr/ registers its
// services: no view lies in a curved-MPR working area, and no such view shows a series.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"

#include <memory>

class CBaseView;
class CCurrentCPR;

namespace odm {
class Series;
}

namespace mpr {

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
    // The series a curved-reformation view (type 0x803) reformats, from its view data; null
    // without view data or for any other view.
    virtual utility::intrusive_ptr<odm::Series> GetCprViewSeries(CBaseView& view) = 0;
};

class CurvedReformationStandIn : public CurvedReformationServices {
public:
    CCurrentCPR* GetCurrentCPROfView(CBaseView&) override { return nullptr; }
    const void* GetCurrentPath(CCurrentCPR&) override { return nullptr; }
    utility::intrusive_ptr<odm::Series> GetPathSeries(CCurrentCPR&) override;
    void RefreshSectionViews(CBaseView&, bool) override {}
    utility::intrusive_ptr<odm::Series> GetCprViewSeries(CBaseView&) override;
};

// Null returns to the stand-in.
void SetCurvedReformationServices(std::unique_ptr<CurvedReformationServices> services);
CurvedReformationServices& GetCurvedReformationServices();
// A test's answers while the override lives.
app::ServiceOverride<CurvedReformationServices> OverrideCurvedReformationServices(CurvedReformationServices& services);

}
