/*
 * Lets tests drive a segment without real windows: views, panes and working areas answer from
 * public fields that a test sets, and count or record what they are told. The segment here
 * inherits the real image-set code and adds setters that write its protected state directly,
 * without checks or redraws. A test therefore arranges the order itself: show a set, choose the
 * mode, rebuild the position table, then place views and size the grid. From there a view leads to
 * a position, the position to an image index, and the index to the image and its plane. Views,
 * panes and areas are linked by plain pointers that nobody here owns.
 */
#pragma once
// Recording stand-ins for what later folders give segments (views with an image-view side,
// panes) and a small segment kind made of the shared image-set bodies.
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegmentWithImageSet.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ISegmentWorkingArea.h"
#include "workspace/segments/_series_filler_C.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace workspacetest {

// One object offers both the general view side and the image side, so code that asks a view for
// its image side finds one. The test keeps the object alive as long as a segment or pane refers to
// it.
class StandInView : public ISegmentView, public ISegmentImageView {
public:
    ISegmentPane* GetPane() const override { return pane; }
    PinState GetPinState() const override { return pinState; }
    bool IsSelectedInPane() const override { return selected; }
    std::int32_t GetViewKind() const override { return kind; }
    ISegmentView* GetHostView() const override { return host; }
    // Emptiness follows from the image, so forgetting the shown object also makes the view empty.
    bool IsEmpty() const override { return !shown; }
    bool HasWindow() const override { return true; }
    bool IsVisible() const override { return true; }
    void Invalidate(BOOL) override { ++invalidations; }
    CSegment* GetSegment() const override { return segment; }

    utility::intrusive_ptr<odm::Image> GetCurrentImage() const override { return shown; }
    // Current and shown image are the same here, so a test cannot set them apart.
    utility::intrusive_ptr<odm::Image> GetShownImage() const override { return shown; }
    PackedPosition GetShownFramePosition() const override { return PackedPosition::None(); }
    bool IsCinePlaying() const override { return cinePlaying; }
    bool IsCineRunning() const override { return cineRunning; }
    // Suspending and resuming only count. The two cine flags keep what the test gave them, so a
    // test that needs a stopped cine has to change them itself.
    void SuspendCine(bool) override { ++suspensions; }
    void ResumeCine() override { ++resumptions; }
    void ForgetShownObject() override
    {
        shown.reset();
        ++forgotten;
    }

    ISegmentPane* pane = nullptr;
    CSegment* segment = nullptr;
    // Null for a view that stands alone; otherwise the view this one is nested in.
    ISegmentView* host = nullptr;
    PinState pinState = PinState::NotPinned;
    bool selected = false;
    std::int32_t kind = 11;
    utility::intrusive_ptr<odm::Image> shown;
    bool cinePlaying = false;
    bool cineRunning = false;
    int suspensions = 0;
    int resumptions = 0;
    int forgotten = 0;
    int invalidations = 0;
};

// ------------------------------------------------------------------ local display changes
// Keeps the bits of its own local display changes, the resets it was asked for and the zoom its
// window adapts a bag to.
class LocalChangesView : public StandInView {
public:
    void ClearModified(std::uint32_t flags) override
    {
        resets.push_back(flags);
        // The comparison is evaluated first, then the choice, then the masking. Flags 0x04 turn
        // 0x3F into 0x3B, flags 0x40 leave 0x3F as it is, and the mark for every setting clears
        // all bits.
        localChanges &= flags == kEverySettingsMark ? 0U : ~flags;
    }
    void AdaptViewSettingsToView(ImageData::ViewSettings& settings) const override
    {
        double zoom = 1.0;
        // A bag without a zoom stays without one. Otherwise the zoom is scaled in place, so
        // adapting the same bag twice would scale it twice.
        if (settings.GetZoom(zoom))
            settings.SetZoom(zoom * windowScale);
    }

    std::uint32_t localChanges = 0x3F;
    std::vector<std::uint32_t> resets;
    double windowScale = 1.0;
};

// ------------------------------------------------------------------ a view without an image side
// A view that is no image view at all (a section view unless told otherwise).
class PlainView : public ISegmentView {
public:
    ISegmentPane* GetPane() const override { return nullptr; }
    PinState GetPinState() const override { return PinState::NotPinned; }
    bool IsSelectedInPane() const override { return false; }
    std::int32_t GetViewKind() const override { return kind; }
    ISegmentView* GetHostView() const override { return nullptr; }
    bool IsEmpty() const override { return false; }
    bool HasWindow() const override { return true; }
    bool IsVisible() const override { return true; }
    void Invalidate(BOOL) override {}
    // Even when placed in a segment's grid, this view names no segment of its own.
    CSegment* GetSegment() const override { return nullptr; }

    // Stays a field so that a test can pose as another kind of view while still lacking the image
    // side.
    std::int32_t kind = frames::ToKind(frames::ViewType::Section);
};

// ------------------------------------------------------------------ the section side of a view
// The section side of a view in a standard orientation: no plane or line of its own, the
// orthogonal group it is given, and the resets of its orientation counted.
class StandInSectionSide : public ISectionView {
public:
    zolib::Plane GetSectionPlane() const override { return {}; }
    std::int32_t GetSectionOrientation() const override { return 1; }
    // Both points are left as the caller passed them, so the caller must not expect them to be
    // filled in.
    void GetLinePoints(zolib::Point3&, zolib::Point3&) const override {}
    COrthogonaler* GetOrthogonalGroup() const override { return group; }
    void ResetOrientation() override { ++orientationResets; }

    COrthogonaler* group = nullptr;
    int orientationResets = 0;
};

class StandInPane : public ISegmentPane {
public:
    CSegment* GetSegment() const override { return segment; }
    void SetSegment(CSegment* value) override { segment = value; }
    ISegmentView* GetView(std::int32_t cell) const override
    {
        // A cell below 0 or past the last view yields null instead of reading outside the vector.
        return cell >= 0 && static_cast<std::size_t>(cell) < views.size() ? views[static_cast<std::size_t>(cell)]
                                                                          : nullptr;
    }
    // The second argument is ignored. With skipPinned each entry is asked for its pin state, so
    // the list must then hold no null pointers; without it the entries are returned as they stand.
    std::vector<ISegmentView*> GetViews(bool skipPinned, bool) const override
    {
        std::vector<ISegmentView*> result;
        for (ISegmentView* view : views)
            if (!skipPinned || view->GetPinState() == PinState::NotPinned)
                result.push_back(view);
        return result;
    }
    std::int32_t GetColumns() const override { return 1; }
    // One column with a row for each entry makes the cell index equal to the row.
    std::int32_t GetRows() const override { return static_cast<std::int32_t>(views.size()); }
    bool AllowsGrid() const override { return allowsGrid; }
    std::int32_t GetCellIndex(const ISegmentView* view) const override
    {
        const auto found = std::find(views.begin(), views.end(), view);
        // A view that is not in this pane gives -1, which GetView in turn answers with null.
        return found == views.end() ? -1 : static_cast<std::int32_t>(found - views.begin());
    }
    std::int32_t GetTag() const override { return 0; }
    std::int32_t GetKind() const override { return 0; }

    CSegment* segment = nullptr;
    std::vector<ISegmentView*> views;
    bool allowsGrid = true;
};

// A 2D-like kind: the shared image-set bodies, the image at a table position from the set.
class TestSegment : public CSegmentWithImageSet {
public:
    std::int32_t GetSegmentType() const override { return 0; }
    ISegmentView* CreateView(ISegmentPane&, std::int32_t) override { return nullptr; }
    std::int32_t GetImageCount() const override { return static_cast<std::int32_t>(GetImageSetConst().GetCount()); }
    bool GetImagePlaneAtPosition(PackedPosition position, zolib::Plane& plane) const override
    {
        // The plane comes from the image at the position, so both plane methods follow the same
        // position table as the image look-up.
        return GetImagePlane(GetImageAtPosition(position), plane);
    }
    bool GetImagePlaneOfView(const ISegmentView* view, zolib::Plane& plane) const override
    {
        return GetImagePlaneAtPosition(GetViewPosition(view), plane);
    }
    ImagePtr GetImageAtPosition(PackedPosition position) const override
    {
        const std::int32_t index = GetImageIndexAt(position);
        // The negative index is sorted out before the cast, because -1 would otherwise become
        // 4294967295.
        return index < 0 ? nullptr : GetCurrentImageSetConst().GetImage(static_cast<std::uint32_t>(index));
    }
    void UpdateSliceOrder() override {}
    bool DetectMultiFrameImages() const override
    {
        // The real detection still runs; the count only shows how often it was asked for.
        ++detections;
        return CSegmentWithImageSet::DetectMultiFrameImages();
    }
    void RefreshSlabPosition() override
    {
        // Counted before the inherited refresh, so a test can tell that the segment was notified
        // even when no redraw follows.
        ++slabRefreshes;
        CSegmentWithImageSet::RefreshSlabPosition();
    }

    // Fills the set from the series through the series filler, keeping the old entries' settings
    // when `keep`.
    void Fill(const SeriesPtr& series, std::vector<std::int32_t> key = {}, bool keep = false)
    {
        m_selection = ImageSelection(series, std::move(key));
        CImageSet::Filler filler = _series_filler_C(series, this);
        // Keeping needs a set that is already there, since the old one is dereferenced. The new
        // set is completely built before the replacement takes place, so it can still read the old
        // entries.
        if (keep)
            ReplaceImageSet(std::make_unique<CImageSet>(std::move(filler), *m_imageSet));
        else
            ReplaceImageSet(std::make_unique<CImageSet>(std::move(filler)));
    }
    // Takes ownership of a ready-made set. Nothing compares it with the series or the key, so the
    // caller has to pass ones that match.
    void Show(std::unique_ptr<CImageSet> set, const SeriesPtr& series, std::vector<std::int32_t> key = {})
    {
        m_selection = ImageSelection(series, std::move(key));
        ReplaceImageSet(std::move(set));
    }
    void SetMode(SegmentDisplayMode mode) { m_displayMode = mode; }
    void SetSlabState(std::int32_t mode, double thickness)
    {
        // Writes the slab directly. Unlike SetSlab it neither clamps the thickness to the series'
        // limits nor remembers anything with the series.
        m_slabMode = mode;
        m_slabThickness = thickness;
    }
    void AddPane(ISegmentPane& pane)
    {
        // Links both directions, so the pane also names this segment. Adding the same pane twice
        // would list it twice.
        m_panes.push_back(&pane);
        pane.SetSegment(this);
    }
    // Placing a view again moves it, as there is one position for each view. The view's own
    // segment field is not touched.
    void Place(ISegmentView& view, PackedPosition position) { m_viewGrid[&view] = position; }
    void SetGrid(PackedPosition size) { m_gridSize = size; }
    // The position is not limited to the table, which lets a test scroll past the last row.
    void SetScroll(PackedPosition position) { m_scrollPosition = position; }
    // The link is recorded in the group that the primary leads, with this segment as the follower.
    void Follow(CSegment& primary, bool synced) { primary.LeadSyncGroup().RecordLink(*this, 1, synced); }

    int slabRefreshes = 0;
    // Mutable because the detection it counts is a const method.
    mutable int detections = 0;
};

// ------------------------------------------------------------------ working area
// A working area that counts how often it was told to show its scroll bars, and a pane in it.
class CountingArea : public ISegmentWorkingArea {
public:
    void UpdateScrollBars() override { ++updates; }
    // Adds nothing to the caller's list, even when panes refer to this area.
    void GetPanes(std::vector<ISegmentPane*>&) const override {}
    std::int32_t GetKind() const override { return 0; }
    int updates = 0;
};

// The area is null until a test sets it, which stands for a pane outside any working area.
class AreaPane : public StandInPane {
public:
    ISegmentWorkingArea* GetWorkingArea() const override { return area; }
    ISegmentWorkingArea* area = nullptr;
};
}
