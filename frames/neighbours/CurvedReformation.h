#pragma once
// What the frames use of the curved planar reformation: the curved-MPR working area's view of the
// reformatted image with its path display and projection mode, whether the area has a current path,
// and its layouts with and without transversal views; the image a reformation view computes. Until
// cpr/ registers the subsystem's services at start-up, no area has a reformation view or a path,
// so the commands on them do nothing and are disabled.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"

#include <memory>

class CCPRView;
class CEmbeddedWorkingAreaWnd;
class IFrameView;

namespace odm {
class Image;
}

class CurvedReformationServices {
public:
    virtual ~CurvedReformationServices() = default;

    // The curved-MPR area's reformation view, or null (also for an area of another kind).
    virtual CCPRView* GetCPRView(CEmbeddedWorkingAreaWnd& area) = 0;
    // The curved-MPR area's main view, which the tools work on in place of its reformation and
    // transversal views; null (also for an area of another kind).
    virtual IFrameView* GetMainView(CEmbeddedWorkingAreaWnd& area) = 0;
    // Whether the area's current reformation has a current path.
    virtual bool HasCurrentPath(CEmbeddedWorkingAreaWnd& area) = 0;
    // Toggles the path display (stored as "CPRPathVisible") and redraws; whether it is shown.
    virtual void OnShowPath(CCPRView& view) = 0;
    virtual bool IsPathShown(CCPRView& view) = 0;
    // The projection mode, 0 stretched or 1 straightened; setting it rebuilds the view's data.
    virtual int GetProjectionMode(CCPRView& view) = 0;
    virtual void SetProjectionMode(CCPRView& view, int mode) = 0;
    // Whether the area shows its layout with transversal views, and switching between the two.
    virtual bool IsTransversalLayout(CEmbeddedWorkingAreaWnd& area) = 0;
    virtual void OnTransversalViews(CEmbeddedWorkingAreaWnd& area) = 0;
    // The status bar's view-mode text: the highlighted point of the area's current curved path
    // (0 or more); -1 without a current path or a highlighted point.
    virtual int GetHighlightedPointIndex(CEmbeddedWorkingAreaWnd& area) = 0;

    // The image the view's reformation computation produces, which its filter works on; null
    // while it has none.
    virtual utility::intrusive_ptr<odm::Image> GetCprImage(CCPRView& view) = 0;
};

// The subsystem's answers before it registers: no view, no path, no action.
class CurvedReformationStandIn : public CurvedReformationServices {
public:
    CCPRView* GetCPRView(CEmbeddedWorkingAreaWnd&) override { return nullptr; }
    IFrameView* GetMainView(CEmbeddedWorkingAreaWnd&) override { return nullptr; }
    bool HasCurrentPath(CEmbeddedWorkingAreaWnd&) override { return false; }
    void OnShowPath(CCPRView&) override {}
    bool IsPathShown(CCPRView&) override { return false; }
    int GetProjectionMode(CCPRView&) override { return 0; }
    void SetProjectionMode(CCPRView&, int) override {}
    bool IsTransversalLayout(CEmbeddedWorkingAreaWnd&) override { return false; }
    void OnTransversalViews(CEmbeddedWorkingAreaWnd&) override {}
    int GetHighlightedPointIndex(CEmbeddedWorkingAreaWnd&) override { return -1; }

    utility::intrusive_ptr<odm::Image> GetCprImage(CCPRView&) override { return nullptr; }
};

// Null returns to the stand-in.
void SetCurvedReformationServices(std::unique_ptr<CurvedReformationServices> services);
CurvedReformationServices& GetCurvedReformationServices();
// A test's answers while the override lives.
app::ServiceOverride<CurvedReformationServices> OverrideCurvedReformationServices(CurvedReformationServices& services);
