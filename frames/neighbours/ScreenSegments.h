#pragma once
// What the frames use of the screen segments beside the segments and managers themselves
// (frames/roles/): the making and deleting of the frame's segment manager and scope manager, which
// the frame owns, the program's slab setting, the image sets of key objects and protocols, and
// the operations on segments that the segments do not answer yet. The subsystem registers its
// services at start-up; until then no manager is made and every operation does nothing.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IFrameView;
class CGenericFrameWnd;
class CImageSelection;
class CImageSet;
class FusionSettings;
class IFrameScopeManager;
class IFrameSegment;
class IFrameSegmentManager;

namespace frames {
enum class ImageOrder;
}

namespace ImageData {
class ViewSettings;
}

namespace kos {
class ObjectSelection;
}

namespace odm {
class Image;
class SeriesBase_C;
}

// Image sets of hanging protocols: the display hints the protocol engine gives an entry.
struct ImageSetEntryHints {
    // Section orientation 1, 2 or 3.
    std::int32_t orientation = 1;
    // The view's automatic cut lines go on, shared by the other views of its segment.
    bool cutLines = false;
    // The section view's online flag.
    bool online = false;
};

class ScreenSegmentServices {
public:
    virtual ~ScreenSegmentServices() = default;

    // --- The frame's managers -------------------------------------------------------------------
    // An empty segment manager for the frame, owned by it; null when none can be made.
    [[nodiscard]] virtual IFrameSegmentManager* CreateSegmentManager(CGenericFrameWnd& frame) = 0;
    virtual void DeleteSegmentManager(IFrameSegmentManager* manager) = 0;
    // The frame's scope manager, owned by it; null when none can be made.
    [[nodiscard]] virtual IFrameScopeManager* CreateScopeManager(CGenericFrameWnd& frame) = 0;
    virtual void DeleteScopeManager(IFrameScopeManager* manager) = 0;

    // --- The program's slab setting
    // Negates "SlabOnEachSlice"; every segment lays its slab out again.
    virtual void ToggleSlabOnEachSlice() = 0;

    // --- What the segments and their managers do not answer yet ---------------------------------
    // Whether the segment is one of a linked pair of views side by side in one pane.
    virtual bool IsLinkedPair(IFrameSegment& segment) = 0;
    // The segment's view at or after its current position, or null.
    virtual IFrameView* GetViewAtOrAfter(IFrameSegment& segment) = 0;
    // The series the segment shows now, or null.
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentSeries(IFrameSegment& segment) = 0;
    // Puts the selection into a segment of a linked pair and its partner.
    virtual void ShowSelectionInSegment(IFrameSegmentManager& manager, IFrameSegment& segment,
                                        const CImageSelection& selection) = 0;
    // The segment's cached cell positions are out of date.
    virtual void MarkCellCacheStale(IFrameSegment& segment) = 0;
    // Whether the segment shows a key-object selection.
    virtual bool ShowsKeyObjectSelection(IFrameSegment& segment) = 0;
    // Makes the series the fused (layer 0) or second fused (layer 1) series of the view's segment.
    virtual void SetFusedSeries(IFrameSegmentManager& manager, IFrameView& view,
                                const utility::intrusive_ptr<odm::SeriesBase_C>& series, int layer) = 0;
    // Whether one of the manager's segments holds more than one image set.
    virtual bool HasSegmentWithSeveralImageSets(IFrameSegmentManager& manager) = 0;
    // The segment's pair flags: bits 0 and 1 mark a linked pair, 7 the curved-reformation
    // transversal pair.
    virtual std::uint32_t GetPairFlags(IFrameSegment& segment) = 0;
    // The manager follows a segment whose views changed.
    virtual void NotifySegmentChanged(IFrameSegmentManager& manager, IFrameSegment& segment) = 0;
    // Puts the selection into the segment.
    virtual void ShowSelection(IFrameSegment& segment, const std::shared_ptr<CImageSelection>& selection, int flag,
                               const utility::intrusive_ptr<odm::Image>& image, const FusionSettings& fusion,
                               std::int32_t slabMode, double slabThickness) = 0;
    // The segment's current view settings for the view.
    virtual void GetViewSettings(IFrameSegment& segment, ImageData::ViewSettings& settings, IFrameView& view,
                                 bool withImageDefaults) = 0;
    // Puts the selection into the view's segment in a role (0 base, 1 fused); false when refused.
    [[nodiscard]] virtual bool ShowSelectionInView(IFrameSegmentManager& manager, IFrameView& view,
                                                   const CImageSelection& selection, int role) = 0;
    virtual void ApplyViewSettings(IFrameSegment& segment, const ImageData::ViewSettings& settings, bool reapply,
                                   bool replace) = 0;
    // Takes the display-setting groups off the changed groups of every view of the segment.
    virtual void ClearChangedGroups(IFrameSegment& segment, std::uint32_t groups) = 0;
    // The segment's first view, or null.
    virtual IFrameView* GetFirstView(IFrameSegment& segment) = 0;
    // Every segment that shows the study sorts its images in the sort mode again.
    virtual void ResortStudySegments(IFrameSegmentManager& manager, const std::string& studyInstanceUid,
                                     int sortMode) = 0;
    // The segment takes the view's grid position and image entry as its current position when
    // it holds an image set; false when the view has none.
    virtual bool SyncToView(IFrameSegment& segment, IFrameView& view) = 0;
    // Whether the section views of the segment's group share one slab thickness, and switching
    // that link for the section view's group.
    virtual bool IsSameThickness(IFrameSegment& segment) = 0;
    virtual void SetSameThickness(IFrameSegmentManager& manager, IFrameView& view, bool same) = 0;
    // Whether the segment holds an image set.
    virtual bool HoldsImageSet(IFrameSegment& segment) = 0;
    // The segment shows the image as a one-image selection at the view's position in it, with the
    // same-series flag and the optional number (-1 when unused).
    virtual void ShowImageAtViewPosition(IFrameSegment& segment, IFrameView& view,
                                         const utility::intrusive_ptr<odm::Image>& image, bool sameSeries,
                                         int number) = 0;

    // --- Image sets of key object selections ------------------------------------------------------
    // Fills the images of a key object selection's set in the order shown: (images out, refill
    // wanted out, ignored) -> false when it has nothing to fill from.
    using ObjectSelectionImageFiller =
        std::function<bool(std::vector<utility::intrusive_ptr<odm::Image>>&, bool&, bool)>;
    // An image set of the selection, which it keeps for its whole life, filled by `filler` each
    // time it rebuilds its entries (one entry per image, default view settings, no display
    // hints); null when none can be made.
    virtual std::shared_ptr<CImageSet> CreateObjectSelectionImageSet(
        const utility::intrusive_ptr<kos::ObjectSelection>& owner, ObjectSelectionImageFiller filler) = 0;

    // --- Image sets of hanging protocols ------------------------------------------------------------
    // Entry `index` of the set read under its lock: its image (null outside the set), a copy of
    // its view settings, its display hints.
    virtual utility::intrusive_ptr<odm::Image> GetImageSetImage(const CImageSet& set, std::int32_t index) = 0;
    virtual ImageData::ViewSettings GetImageSetViewSettings(const CImageSet& set, std::int32_t index) = 0;
    virtual ImageSetEntryHints GetImageSetHints(const CImageSet& set, std::int32_t index) = 0;
    // The entry of the image (a replaced image stands for its replacement), or -1.
    virtual std::int32_t IndexInImageSet(const CImageSet& set, const utility::intrusive_ptr<odm::Image>& image) = 0;
    // The set keeps the mark only while all its entries belong to one series.
    virtual void SetSingleSeriesMark(CImageSet& set, bool mark) = 0;
    // Sorts the entries under the set's lock in the order (frames::SortImageSetEntries).
    virtual void SortImageSet(CImageSet& set, frames::ImageOrder order) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class ScreenSegmentStandIn : public ScreenSegmentServices {
public:
    IFrameSegmentManager* CreateSegmentManager(CGenericFrameWnd&) override { return nullptr; }
    void DeleteSegmentManager(IFrameSegmentManager*) override {}
    IFrameScopeManager* CreateScopeManager(CGenericFrameWnd&) override { return nullptr; }
    void DeleteScopeManager(IFrameScopeManager*) override {}
    void ToggleSlabOnEachSlice() override {}

    bool IsLinkedPair(IFrameSegment&) override { return false; }
    IFrameView* GetViewAtOrAfter(IFrameSegment&) override { return nullptr; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentSeries(IFrameSegment&) override;
    void ShowSelectionInSegment(IFrameSegmentManager&, IFrameSegment&, const CImageSelection&) override {}
    void MarkCellCacheStale(IFrameSegment&) override {}
    bool ShowsKeyObjectSelection(IFrameSegment&) override { return false; }
    void SetFusedSeries(IFrameSegmentManager&, IFrameView&, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                        int) override
    {
    }
    bool HasSegmentWithSeveralImageSets(IFrameSegmentManager&) override { return false; }
    std::uint32_t GetPairFlags(IFrameSegment&) override { return 0; }
    void NotifySegmentChanged(IFrameSegmentManager&, IFrameSegment&) override {}
    void ShowSelection(IFrameSegment&, const std::shared_ptr<CImageSelection>&, int,
                       const utility::intrusive_ptr<odm::Image>&, const FusionSettings&, std::int32_t, double) override
    {
    }
    void GetViewSettings(IFrameSegment&, ImageData::ViewSettings&, IFrameView&, bool) override {}
    bool ShowSelectionInView(IFrameSegmentManager&, IFrameView&, const CImageSelection&, int) override { return false; }
    void ApplyViewSettings(IFrameSegment&, const ImageData::ViewSettings&, bool, bool) override {}
    void ClearChangedGroups(IFrameSegment&, std::uint32_t) override {}
    IFrameView* GetFirstView(IFrameSegment&) override { return nullptr; }
    void ResortStudySegments(IFrameSegmentManager&, const std::string&, int) override {}
    bool SyncToView(IFrameSegment&, IFrameView&) override { return false; }
    bool IsSameThickness(IFrameSegment&) override { return false; }
    void SetSameThickness(IFrameSegmentManager&, IFrameView&, bool) override {}
    bool HoldsImageSet(IFrameSegment&) override { return false; }
    void ShowImageAtViewPosition(IFrameSegment&, IFrameView&, const utility::intrusive_ptr<odm::Image>&, bool,
                                 int) override
    {
    }

    std::shared_ptr<CImageSet> CreateObjectSelectionImageSet(const utility::intrusive_ptr<kos::ObjectSelection>&,
                                                             ObjectSelectionImageFiller) override
    {
        return nullptr;
    }
    utility::intrusive_ptr<odm::Image> GetImageSetImage(const CImageSet&, std::int32_t) override;
    ImageData::ViewSettings GetImageSetViewSettings(const CImageSet&, std::int32_t) override;
    ImageSetEntryHints GetImageSetHints(const CImageSet&, std::int32_t) override { return {}; }
    std::int32_t IndexInImageSet(const CImageSet&, const utility::intrusive_ptr<odm::Image>&) override { return -1; }
    void SetSingleSeriesMark(CImageSet&, bool) override {}
    void SortImageSet(CImageSet&, frames::ImageOrder) override {}
};

// Null returns to the stand-in.
void SetScreenSegmentServices(std::unique_ptr<ScreenSegmentServices> services);
ScreenSegmentServices& GetScreenSegmentServices();
