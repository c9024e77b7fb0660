#pragma once
// What the frames use of the screen segments: the frame's segment manager and scope manager,
// which the frame creates and owns, and the segments of its views. The subsystem registers its
// services at start-up; until then no manager is made and every operation does nothing.
#include "core/events/intrusive_ptr.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBaseView;
class CGenericFrameWnd;
class CImageSelection;
class CImageSet;
class CSegment;
class CSegmentManager;
class CScopeManager;

namespace kos {
class ObjectSelection;
}

namespace odm {
class Image;
class SeriesBase_C;
}

class ScreenSegmentServices {
public:
    virtual ~ScreenSegmentServices() = default;

    // --- The frame's managers -------------------------------------------------------------------
    // An empty segment manager for the frame, owned by it; null when none can be made.
    [[nodiscard]] virtual CSegmentManager* CreateSegmentManager(CGenericFrameWnd& frame) = 0;
    virtual void DeleteSegmentManager(CSegmentManager* manager) = 0;
    // The frame's scope manager, owned by it; null when none can be made.
    [[nodiscard]] virtual CScopeManager* CreateScopeManager(CGenericFrameWnd& frame) = 0;
    virtual void DeleteScopeManager(CScopeManager* manager) = 0;

    // --- Segments as the frame's view services use them ----------------------------------------
    // Whether the segment is one of a linked pair of views side by side in one pane.
    [[nodiscard]] virtual bool IsLinkedPair(CSegment& segment) = 0;
    // The segment's view at or after its current position, or null.
    [[nodiscard]] virtual CBaseView* GetViewAtOrAfter(CSegment& segment) = 0;
    // The series the segment shows now, or null.
    [[nodiscard]] virtual utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentSeries(CSegment& segment) = 0;
    // Whether the segment is registered with the manager.
    [[nodiscard]] virtual bool HasSegment(CSegmentManager& manager, CSegment& segment) = 0;
    // Puts the selection into a segment of a linked pair and its partner.
    virtual void ShowSelectionInSegment(CSegmentManager& manager, CSegment& segment,
                                        const CImageSelection& selection) = 0;
    // Steps the images of the active segment by the arguments, then synchronises the segments
    // linked to it; nothing without an active segment.
    virtual void ScrollActiveSegment(CSegmentManager& manager, int delta, int second, int third) = 0;

    // --- The generic commands and notifications ----------------------------------------------------
    // The segment's cached cell positions are out of date.
    virtual void MarkCellCacheStale(CSegment& segment) = 0;
    virtual void OnRegistrationsChanged(CSegmentManager& manager, bool flag) = 0;
    virtual void OnSeriesSplit(CSegmentManager& manager, const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // Whether the segment shows a key-object selection.
    [[nodiscard]] virtual bool ShowsKeyObjectSelection(CSegment& segment) = 0;
    // Switches the view's segment to the series, keeping its images when asked.
    virtual void ShowSeries(CSegmentManager& manager, CBaseView& view,
                            const utility::intrusive_ptr<odm::SeriesBase_C>& series, bool keep) = 0;
    // Makes the series the fused (layer 0) or second fused (layer 1) series of the view's segment.
    virtual void SetFusedSeries(CSegmentManager& manager, CBaseView& view,
                                const utility::intrusive_ptr<odm::SeriesBase_C>& series, int layer) = 0;

    // --- Image sets of key object selections ------------------------------------------------------
    // Fills the images of a key object selection's set in the order shown: (images out, refill
    // wanted out, ignored) -> false when it has nothing to fill from.
    using ObjectSelectionImageFiller =
        std::function<bool(std::vector<utility::intrusive_ptr<odm::Image>>&, bool&, bool)>;
    // An image set of the selection, which it keeps for its whole life, filled by `filler` each
    // time it rebuilds its entries (one entry per image, default view settings, no display
    // hints); null when none can be made.
    [[nodiscard]] virtual std::shared_ptr<CImageSet> CreateObjectSelectionImageSet(
        const utility::intrusive_ptr<kos::ObjectSelection>& owner, ObjectSelectionImageFiller filler) = 0;
    // --- Study closing and changed series ------------------------------------------------------------
    // Whether the segment shows an image of the study with this UID.
    [[nodiscard]] virtual bool ShowsStudy(CSegment& segment, const std::string& studyInstanceUid) = 0;
    // Clears every segment that shows the study (every segment for an empty UID).
    virtual void ReleaseStudy(CSegmentManager& manager, const std::string& studyInstanceUid) = 0;
    // Every segment that shows the series (every segment for none) refreshes itself.
    virtual void RefreshSegmentsShowing(CSegmentManager& manager,
                                        const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // --- The main frame's shut-down ------------------------------------------------------------
    // Whether the manager keeps segments synchronised now, and stopping that.
    [[nodiscard]] virtual bool IsSynchronisationOn(CSegmentManager& manager) = 0;
    virtual void StopSynchronisation(CSegmentManager& manager) = 0;

    // --- Showing an image through the view's segment ------------------------------------------------
    // Shows the image in the view through its segment, at the frame (0 none), restarting cine and
    // redrawing when asked.
    virtual void ShowObjectInView(CSegmentManager& manager, CBaseView& view,
                                  const utility::intrusive_ptr<odm::Image>& image, int frame, bool restartCine,
                                  bool redraw) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class ScreenSegmentStandIn : public ScreenSegmentServices {
public:
    CSegmentManager* CreateSegmentManager(CGenericFrameWnd&) override { return nullptr; }
    void DeleteSegmentManager(CSegmentManager*) override {}
    CScopeManager* CreateScopeManager(CGenericFrameWnd&) override { return nullptr; }
    void DeleteScopeManager(CScopeManager*) override {}

    bool IsLinkedPair(CSegment&) override { return false; }
    CBaseView* GetViewAtOrAfter(CSegment&) override { return nullptr; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentSeries(CSegment&) override;
    bool HasSegment(CSegmentManager&, CSegment&) override { return false; }
    void ShowSelectionInSegment(CSegmentManager&, CSegment&, const CImageSelection&) override {}
    void ScrollActiveSegment(CSegmentManager&, int, int, int) override {}

    void MarkCellCacheStale(CSegment&) override {}
    void OnRegistrationsChanged(CSegmentManager&, bool) override {}
    void OnSeriesSplit(CSegmentManager&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override {}
    bool ShowsKeyObjectSelection(CSegment&) override { return false; }
    void ShowSeries(CSegmentManager&, CBaseView&, const utility::intrusive_ptr<odm::SeriesBase_C>&, bool) override {}
    void SetFusedSeries(CSegmentManager&, CBaseView&, const utility::intrusive_ptr<odm::SeriesBase_C>&, int) override {}

    std::shared_ptr<CImageSet> CreateObjectSelectionImageSet(const utility::intrusive_ptr<kos::ObjectSelection>&,
                                                             ObjectSelectionImageFiller) override
    {
        return nullptr;
    }
    bool ShowsStudy(CSegment&, const std::string&) override { return false; }
    void ReleaseStudy(CSegmentManager&, const std::string&) override {}
    void RefreshSegmentsShowing(CSegmentManager&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override {}
    // The main frame's shut-down.
    bool IsSynchronisationOn(CSegmentManager&) override { return false; }
    void StopSynchronisation(CSegmentManager&) override {}

    // Showing an image through the view's segment.
    void ShowObjectInView(CSegmentManager&, CBaseView&, const utility::intrusive_ptr<odm::Image>&, int, bool,
                          bool) override
    {
    }
};

// Null returns to the stand-in.
void SetScreenSegmentServices(std::unique_ptr<ScreenSegmentServices> services);
[[nodiscard]] ScreenSegmentServices& GetScreenSegmentServices();
