// Putting content into the segment: a series (or one stack of it), a ready image set, or one
// image in one view; the default start position and the selection key the scroll column gives.
#include "workspace/segments/CSegment.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/CachedGetters.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/IObjectSelectionImageSet.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentNotifications.h"
#include "workspace/segments/_series_filler_C.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Takes the segment's group away while the segment moves, so that the move does not drag the
// synchronised segments along; the group comes back on every path.
class DetachedSyncGroup {
public:
    // Moving from a unique_ptr leaves it null, so while this object lives the segment's
    // m_syncGroup reads as no group.
    explicit DetachedSyncGroup(std::unique_ptr<CSegmentSyncGroup>& group) : m_slot(group), m_group(std::move(group)) {}
    DetachedSyncGroup(const DetachedSyncGroup&) = delete;
    DetachedSyncGroup& operator=(const DetachedSyncGroup&) = delete;
    // The assignment replaces whatever the slot holds by then, so a group created in the meantime
    // would be destroyed.
    ~DetachedSyncGroup() { m_slot = std::move(m_group); }

private:
    std::unique_ptr<CSegmentSyncGroup>& m_slot;
    std::unique_ptr<CSegmentSyncGroup> m_group;
};

}

// Replaces the segment's content in a fixed order: selection, image set, view settings and colour
// maps, slab and position table, scroll position, then synchronisation and finally the views. With
// keep set, the image set's entries, the view settings and the colour maps carry over; otherwise
// they start afresh. The image is optional and only chooses where the segment comes to stand.
void CSegment::SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                                 PackedPosition viewPosition, const FusionSettings*, bool keep, std::int32_t slabMode,
                                 double thickness, bool)
{
    // Taken before m_selection is overwritten; the comparison further down needs the old series
    // and key.
    const ImageSelection previous = GetImageSelection(0);
    const CinePause paused = PauseCine();
    // Read before the new content goes in, and used only when keep is set.
    ImageData::ViewSettings settings = GetDefaultViewSettings();
    m_selection = selection;
    InitImageSetFromCurrentSeries(keep);
    if (!keep) {
        settings = ImageData::ViewSettings();
        ClearColorMaps(nullptr, true);
    }
    ApplyViewSettingsToAll(settings, true);

    PackedPosition position;
    {
        // The block's end puts the group back before m_syncGroup is tested below; a guard living
        // longer would make a primary look unsynchronised there.
        const DetachedSyncGroup detached(m_syncGroup);
        // An index of -1 stands for no particular image, be it that none was given or that the new
        // set doesn't contain it.
        std::int32_t index = -1;
        if (image) {
            const std::uint32_t found = GetCurrentImageSet().IndexOf(image);
            index = found == CImageSet::kNoIndex ? -1 : static_cast<std::int32_t>(found);
        }
        position = ApplySlab(slabMode, thickness, index);
        if (position.IsNone())
            position = GetDefaultStartPosition();
        SetScrollOffset(position, viewPosition);

        // A playing view goes on from the image it now stands on.
        auto* imageView = dynamic_cast<ISegmentImageView*>(FindView(viewPosition));
        if (imageView && imageView->IsCinePlaying()) {
            if (const ImagePtr shown = GetImageAtPosition(position))
                imageView->ShowObjectAtFrame(shown, 0, true, true);
        }
    }

    bool hasSeries = static_cast<bool>(m_selection.series);
    if (m_syncGroup || m_primarySegment) {
        if (!hasSeries) {
            MarkUnsynced();
        } else {
            // A secondary with a selected view takes the lead with its new content. Any other
            // synchronised segment is matched again only when the series or key differs: going
            // from key {1, -1} to {2, -1} does so, setting the same selection again does not.
            if (m_primarySegment && HasSelectedView()) {
                PackedPosition leadPosition = viewPosition;
                // The lead needs a real view; when the grid has none at the requested position,
                // another is looked up from there.
                if (!FindView(viewPosition))
                    GetViewAtOrAfter(false, &leadPosition);
                BecomePrimary(leadPosition, position);
            } else if (previous.series != m_selection.series || previous.key != m_selection.key) {
                Resynchronise(viewPosition, position);
            }
            if (m_syncGroup) {
                // The zoom and pan reset needs the links as the re-match leaves them.
                m_syncGroup->Resync(this, nullptr, viewPosition, position, true);
                m_syncGroup->RelayoutSecondaries(true);
                if (Settings::GetEnableSyncSequenceZoomPan())
                    m_syncGroup->ResetZoomAndPanOfSynced();
                m_syncGroup->FollowPrimary();
            }
        }
    }

    // With notify false the views are not updated and no message goes out, which leaves both to
    // the caller.
    if (hasSeries) {
        if (notify) {
            UpdateAllViews(false, true);
            SendImagesChanged();
        }
        return;
    }
    // An empty selection clears the rest of the segment's state only when notify is set and no
    // synchronisation is left.
    if (notify && !IsSynchronised()) {
        Clear();
        if (HasSelectedView()) {
            NotifyThumbnailPalettes();
            UpdateWorkingAreaScrollBars();
        }
    }
}

// Builds the new set aside and then copies it in, so the old set is still there to pass its
// entries on when keepEntries is set. Without a series the segment gets an empty set.
void CSegment::InitImageSetFromCurrentSeries(bool keepEntries)
{
    const SeriesPtr series = GetSeries();
    std::unique_ptr<CImageSet> set;
    if (!series)
        set = std::make_unique<CImageSet>();
    else if (keepEntries)
        set = std::make_unique<CImageSet>(CImageSet::Filler(_series_filler_C(series, this)), GetImageSet());
    else
        set = std::make_unique<CImageSet>(CImageSet::Filler(_series_filler_C(series, this)));
    CopyImageSetFrom(*set, nullptr, false);
}

// In stack mode the start is the top of the selection's column: column 4 gives {4, 0}, and a
// negative result, meaning not found, gives {0, 0}.
PackedPosition CSegment::GetDefaultStartPosition() const
{
    if (m_displayMode != SegmentDisplayMode::Stack)
        return {0, 0};
    const std::int32_t column = FindColumnOfSelection();
    return {column < 0 ? 0 : column, 0};
}

// Puts in a ready set instead of building one from a series. The image goes both ways: it names
// the wanted image and comes back as what CopyImageSetFrom returned, also for an empty set.
void CSegment::SetImageSet(const CImageSet* set, PackedPosition gridPosition, ImagePtr& image, std::int32_t slabMode,
                           double thickness, bool firstImage)
{
    const CinePause paused = PauseCine();
    if (!set || set->IsEmpty()) {
        m_selection = ImageSelection();
        if (m_syncGroup || m_primarySegment)
            MarkUnsynced();
        image = CopyImageSetFrom(CImageSet(), image, firstImage);
        Clear();
        return;
    }

    image = CopyImageSetFrom(*set, image, firstImage);
    // Must come before ApplySlab, which takes its slab values and limits from the segment's
    // series.
    AdoptCommonSeries();
    const std::uint32_t found = image ? GetCurrentImageSet().IndexOf(image) : CImageSet::kNoIndex;
    // Unlike in SetImageSelection, an image that isn't found falls back to index 0, the first
    // image of the set.
    const std::int32_t index = found == CImageSet::kNoIndex ? 0 : static_cast<std::int32_t>(found);
    PackedPosition position = ApplySlab(slabMode, thickness, index);
    if (position.IsNone())
        position = GetDefaultStartPosition();
    SetScrollOffset(position, gridPosition);

    // An object selection set leaves the synchronisation as it is. Other sets stay synchronised
    // only if they hold a single series, since the segments are matched by series.
    if (!dynamic_cast<const IObjectSelectionImageSet*>(set) && (m_syncGroup || m_primarySegment)) {
        if (m_selection.series && GetCurrentImageSet().IsSingleSeries()) {
            if (m_primarySegment && HasSelectedView())
                BecomePrimary(gridPosition, position);
            else
                Resynchronise(gridPosition, position);
            if (m_syncGroup && Settings::GetEnableSyncSequenceZoomPan())
                m_syncGroup->ResetZoomAndPanOfSynced();
        } else {
            MarkUnsynced();
        }
    }
    UpdateAllViews(false, true);
}

// Scrolls to the image if the segment already has it, and otherwise puts its series in through
// SetImageSelection. False means nothing was changed: no image, a view that shows no images or
// isn't in the grid, or an image without a series.
bool CSegment::ShowImageInView(ISegmentView* view, const ImagePtr& image, std::int32_t frame, bool keep, bool frameFlag)
{
    if (!image || !dynamic_cast<ISegmentImageView*>(view))
        return false;
    const PackedPosition gridPosition = GetViewGridPosition(view);
    if (gridPosition.IsNone())
        return false;

    PackedPosition position;
    // With slab mode 0 a cell stands for one image; with a slab the cell whose slab covers the
    // image is wanted. An object selection set isn't searched, so its images take the route
    // through their series.
    if (!GetObjectSelectionImageSet())
        position = m_slabMode == 0 ? GetPositionOfImage(image) : FindCellOfSlabImage(image);

    if (position.IsNone()) {
        // An image that no longer belongs to a series has nothing to put in: the segment keeps
        // what it shows instead of emptying itself.
        const SeriesPtr series = SeriesOfImage(image.get());
        if (!series)
            return false;
        const CSegment* owner = view->GetSegment() ? view->GetSegment() : this;
        const ImageSelection current = owner->GetImageSelection(0);
        // The view may belong to another segment, whose key is a useful start only for the same
        // series; otherwise the key is built from an empty one.
        std::vector<std::int32_t> key = current.series == series ? current.key : std::vector<std::int32_t>();
        AdjustKeyToImage(key, series, image->GetDimensionIndexValues());
        // The negative thickness makes ApplySlab ignore the mode of 0 and use the series' own slab
        // values.
        SetImageSelection(ImageSelection(series, std::move(key)), true, image, gridPosition, nullptr, keep, 0, -1.0,
                          false);
    } else {
        ApplyViewSettingsToAll(ImageData::ViewSettings(), true);
        ClearColorMaps(nullptr, true);
        SetScrollOffset(position, gridPosition);
        // Reads the scroll column, so it has to follow SetScrollOffset.
        UpdateSelectionKeyFromColumn();
        if (!keep && m_primarySegment && HasSelectedView())
            BecomePrimary(gridPosition, position);
        UpdateAllViews(false, true);
        if (!keep && m_syncGroup && Settings::GetEnableSyncSequenceZoomPan())
            m_syncGroup->ResetZoomAndPanOfSynced();
    }

    if (frame >= 0) {
        // The view is looked up by image, as the image may have landed in another view than the
        // one passed in; a negative frame leaves the frame alone.
        if (auto* showing = dynamic_cast<ISegmentImageView*>(FindViewShowingImage(image)))
            showing->SelectFrame(frame, true, frameFlag);
    }
    return true;
}

// Takes the key from the first image found in the scroll column. A column without images leaves
// the key unchanged.
void CSegment::UpdateSelectionKeyFromColumn()
{
    if (!m_selection.series)
        return;
    const std::int32_t column = m_scrollPosition.column;
    for (std::int32_t row = 0; row < GetColumnLength(column); ++row) {
        const ImagePtr image = GetImageAtPosition({column, row});
        if (!image)
            continue;
        const std::vector<std::int32_t> index = image->GetDimensionIndexValues();
        const auto open = std::find(m_selection.key.begin(), m_selection.key.end(), -1);
        // An entry of -1 marks the dimension left open. Key {3, -1, 2} gives 1, while {3, 2} has
        // no open dimension and gives -2.
        const std::int32_t freeDimension =
            open == m_selection.key.end() ? -2 : static_cast<std::int32_t>(open - m_selection.key.begin());
        m_selection.key = m_selection.series->GetDimensionPosition(freeDimension, &index);
        return;
    }
}

bool CSegment::HasSelectedView() const
{
    return GetSelectedView(nullptr, false) != nullptr;
}

void CSegment::SendImagesChanged() const
{
    // The message carries the segment's address as a number, so a receiver has to cast it back and
    // gains no ownership.
    SendSegmentNotification(NotificationCode::SegmentImagesChanged, reinterpret_cast<UINT_PTR>(this));
}
