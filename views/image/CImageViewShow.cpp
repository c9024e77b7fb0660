// Showing an image in an image view: the shown series and position, the texts, cut lines and
// interpolation of the new image, the view settings it takes over (processing, window/level,
// zoom, pan and inversion) and the graph built over its source.
#include "views/image/CImageView.h"

#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/viewing/CZoomManager.h"
#include "imagedata/Graph.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/ModalitySettings.h"
#include "views/neighbours/PresentationStates.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"

#include <algorithm>
#include <cstdint>

namespace {

using ImageData::ImageProcessingType;
using ImageData::ViewSettings;
using ImageData::WindowLevelPreset;

// The view types whose texts do not follow the image's burned-in annotations.
constexpr std::uint32_t kOwnTextsViewType = 0x10B;
// The items of a bag that a newly shown image takes over.
constexpr unsigned kTakenOverItems = ViewSettings::kResetAll | ViewSettings::kZoomAndPan | ViewSettings::kInverted |
                                     ViewSettings::kPresets | ViewSettings::kProcessing;

// A preset with a kind but a width of 0 or less is refused too, so the caller moves on to its next
// choice.
bool IsUsablePreset(const WindowLevelPreset& preset)
{
    return preset.kind != WindowLevelPreset::kKindNone && preset.width > 0;
}

}

// --- Showing ---------------------------------------------------------------------------------------

void CImageView::ShowObject(const ImagePosition& position, std::int32_t frameIndex, bool carrySettings, bool keepCine)
{
    // The bag is filled from the view before the new image replaces the shown one. Without
    // carrySettings a fresh bag takes its place, so the callee still gets a non-null pointer.
    ViewSettings settings;
    CopyViewSettingsTo(settings);
    if (!carrySettings)
        settings = ViewSettings{};
    ShowObjectWithSettings(position, frameIndex, &settings, keepCine);
}

// The steps depend on their order: the shown series and position are replaced under the cine lock,
// then the settings and graph follow, then the selection, the frame and the cine, and last the
// notifications. An empty position returns before anything in the view changes.
void CImageView::ShowObjectWithSettings(const ImagePosition& position, std::int32_t frameIndex,
                                        const ViewSettings* settings, bool keepCine)
{
    if (position.IsEmpty())
        return;
    const ImagePtr image = position.image;
    StopLoadingAnimation();
    const SeriesPtr series = image->GetSeries();
    ShowVirtualSlice(odm::VirtualSlice(image), series ? utility::downcast<odm::SeriesBase_C>(series) : nullptr, false);
    if (series)
        views::GetPresentationStateServices().ApplyPresentationState(*series, *image);
    // This compares with the series still on show, so it has to come before m_shownSeries is
    // replaced below.
    if (series != m_shownSeries)
        DiscardRendererBuffers();

    bool seriesChanged = false;
    bool shownAnew = false;
    {
        const std::lock_guard lock(m_cine.cineLock);
        // A cine frame on screen whose graph is null has already given it to the view in
        // ApplySettingsToShownImage. The shown state and settings then stay as they are, and only
        // the selection, frame and cine steps run.
        const bool handedOver = m_onScreenCineFrame != nullptr && !m_onScreenCineFrame->graph;
        shownAnew = !handedOver;
        if (!handedOver) {
            // Kept because m_shownSeries is overwritten two lines on, while the change of series
            // is judged after that.
            const SeriesPtr previous = m_shownSeries;
            ReleaseDisplayData();
            m_shownSeries = series;
            m_shownPosition = position;
            m_cine.lastFramePosition = position;
            m_overlayTiles.Clear();
            ClearManualShutter();
            CancelPolygonEdit();
            ApplyTextVisibility();
            m_interpolationMode =
                static_cast<std::uint32_t>(Settings::GetModalityInterpolationMode(series ? series->GetModality() : ""));
            // The first series shown in an empty view does not count as a change, so its cut lines
            // are left alone.
            seriesChanged = previous && previous != series;
            if (seriesChanged) {
                SetAutoCutLines(false);
                // Sources are removed from the end, so the remaining indices stay valid: three
                // sources go as 2, 1, 0.
                while (GetCutLineSourceCount() > 0)
                    RemoveCutLineSourceAt(GetCutLineSourceCount() - 1);
            }
        }
    }
    // The settings reach the image outside the cine lock: applying them can rebuild the graph,
    // which sets cine up again, and that takes the hand-over lock, which comes before the cine
    // lock.
    if (shownAnew)
        ApplySettingsToShownImage(settings);

    // The selection is taken under the view lock, which is never taken inside the cine lock: the
    // load queue asks for the cine state while it holds its own lock.
    RefreshImageSelection();
    // A frame beyond the image's frames shows its last one, and an image that reports none shows
    // frame 0. The cine set-up below follows the new frame, so the frame change leaves it alone.
    m_frameIndex = -1;
    const unsigned frames = GetFrameCount();
    // With 10 frames, a request for 12 shows frame 9 and a request for -3 shows frame 0. Zero
    // frames are handled apart because std::clamp needs its upper bound not to be below the lower
    // one. The INT32_MAX cap keeps a huge count from turning negative in the signed conversion.
    const std::int32_t shownFrame =
        frames == 0 ? 0
                    : std::clamp(frameIndex, 0, static_cast<std::int32_t>(std::min<unsigned>(frames, INT32_MAX)) - 1);
    SetFrameIndex(shownFrame, true, true);
    // If the frame change left the index at the -1 set above, the chosen frame is recorded here,
    // so the index does not stay negative.
    if (m_frameIndex < 0)
        m_frameIndex = shownFrame;

    // The frame change refreshed the measurement tools' cursor state unless cine plays.
    if (IsCinePlaying()) {
        // The position is copied under the cine lock and used after its release, so the
        // synchronisation runs without that lock held by this method.
        ImagePosition cinePosition;
        {
            const std::lock_guard lock(m_cine.cineLock);
            cinePosition = m_onScreenCineFrame != nullptr ? m_cine.cineObject : m_shownPosition;
        }
        SyncCineWithShownObject(cinePosition, true);
    }

    double period = -1;
    {
        const std::lock_guard lock(m_cine.cineLock);
        period = m_cine.framePeriod;
    }
    // A period of -1 forces SetupCine(true) even when keepCine is false. Otherwise, with keepCine
    // false, a cine that is playing within the same series is left running without a new set-up.
    if (keepCine || period == -1.0)
        SetupCine(true);
    else if (!IsCinePlaying() || seriesChanged)
        SetupCine(false);

    FinishShowing();
}

void CImageView::ApplyTextVisibility()
{
    // Every bit of the mask must be present: type 0x10B or 0x30B returns here, while 0x10A lacks
    // the lowest bit and follows the settings. ShowObjectWithSettings calls this with the cine
    // lock held.
    if ((GetViewType() & kOwnTextsViewType) == kOwnTextsViewType)
        return;
    ShowTexts(AreTextsVisibleBySettings());
}

void CImageView::RefreshImageSelection()
{
    // The lock covers both assignments, so another holder of it cannot see the segment's selection
    // before the fallback has replaced it.
    const std::lock_guard lock(m_viewLock);
    const ImagePtr image = m_shownPosition.image;
    CSegment* segment = GetSegment();
    if (segment != nullptr && image && segment->ContainsImage(image)) {
        m_imageSelection = segment->GetImageSelection();
        // A segment selection without a series is not accepted; the whole shown series is used
        // instead, or an empty subset when there is no series.
        if (m_imageSelection.series)
            return;
    }
    m_imageSelection =
        m_shownSeries ? odm::SeriesSubset(utility::downcast<odm::SeriesBase_C>(m_shownSeries)) : odm::SeriesSubset{};
}

void CImageView::FinishShowing()
{
    // Read before the notifications go out and used for the probe test after them.
    const int actionCode = GetActionCode(0, POINT{0, 0});
    CGenericFrameWnd* frame = GetFrame();
    // Only the view selected in its pane restarts roaming, announces itself as the active view and
    // takes the magnifier back.
    if (IsSelectedInPane()) {
        const int mode = GetZoomMode();
        if (frame != nullptr && (mode == views::kNativeSizeResetZoomMode || mode == views::kRightSizeZoomMode))
            if (CZoomManager* zoom = frame->GetZoomManager())
                zoom->RestartRoaming();
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
        ReattachMagnifier();
    }
    if (CSegmentManager* manager = m_pane != nullptr ? m_pane->GetSegmentManager() : nullptr)
        manager->UpdateReferenceLines(this, true);

    m_dataProperties.ResetProcessing();
    // The pointer is converted to CBaseView before it becomes an integer, because a base subobject
    // may lie at another address. A receiver must cast it back to CBaseView, not to CImageView.
    NotificationManagerHolder::Get().Send(NotificationCode::ViewFrameChanged,
                                          reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(this)), 1);
    if (!IsCinePlaying() && actionCode == frames::VM_ACTIVE_PROBE)
        m_probeChangedPending = 1;
    // The view can be shown without a live window; then there is nothing to repaint.
    if (::IsWindow(m_hWnd) != FALSE)
        Invalidate(FALSE);
    RefreshCursorOfViewUnderMouse();
}

// --- The settings a newly shown image takes over ---------------------------------------------------

void CImageView::ApplySettingsToShownImage(const ViewSettings* settings)
{
    const ImagePtr image = m_shownPosition.image;
    m_processing = ImageProcessingType{};
    m_dataProperties.ResetProcessing();
    if (image) {
        // The orientation stored with the image.
        const std::int32_t stored = image->GetStoredProcessingType().orientation;
        if (stored != 0)
            m_processing.SetOrientation(&stored, false, true);
    }

    if (settings != nullptr && !settings->IsEmptyFor(kTakenOverItems) && image) {
        ApplyProcessingFromSettings(*settings);
        // Set before the window/level step, which falls back on it when the first fusion preset
        // cannot be applied.
        m_previousWindowLevel = image->GetDefaultWindowLevelPreset(false);
        ApplyWindowLevelFromSettings(*settings);
        ApplyGeometryFromSettings(*settings);
    } else {
        m_dataProperties.ResetProcessing();
        ClearModified(kEverySettingsMark);
        if (image)
            m_previousWindowLevel = image->GetDefaultWindowLevelPreset(false);
        if (GetZoomMode() == views::kNativeSizeZoomMode)
            m_dataProperties.SetZoom(0, ImageData::MarkDirty::No);
    }

    ReleaseGraph();
    ImageProcessingType bagProcessing;
    // A bag that sets subtraction decides it, even when it sets it to off. The image's own
    // subtraction is used only when the bag says nothing about it.
    const bool bagHasSubtraction =
        settings != nullptr && settings->GetProcessingType(bagProcessing) && bagProcessing.subtractionSet;
    if (!bagHasSubtraction)
        ApplySubtractionFromImage();
    if (m_onScreenCineFrame != nullptr && m_onScreenCineFrame->graph) {
        // The frame cine put on screen gives its graph to the view.
        SetGraph(m_onScreenCineFrame->graph.get());
        // Clearing the frame's graph marks the hand-over: the next ShowObjectWithSettings tests
        // for it and does not set the image up again. It must follow SetGraph, which still needs
        // the pointer.
        m_onScreenCineFrame->graph = nullptr;
        if (m_graph != nullptr)
            m_cine.windowLevel = m_graph->GetWindowLevelPreset(0);
    }
    // Reached with a graph when the cine frame supplied one; otherwise a new graph is built,
    // provided the view has an image source. The frame index of 0 is provisional, as
    // ShowObjectWithSettings selects the real frame afterwards.
    if (m_graph == nullptr) {
        m_frameIndex = 0;
        if (GetImageSource())
            SetGraph(CreateGraph());
    }
}

// Works in two ways. Without resetAll, the bag's items are laid one by one over m_processing. With
// resetAll, the filter is cleared and the bag contributes only subtraction with the image's masks
// and its background flag.
void CImageView::ApplyProcessingFromSettings(const ViewSettings& settings)
{
    const ImagePtr image = m_shownPosition.image;
    ImageProcessingType bag;
    if (!settings.resetAll) {
        // A bag without processing leaves m_processing as the caller prepared it, with the image's
        // stored orientation.
        if (!settings.GetProcessingType(bag))
            return;
        bool own = false;
        if (CSegment* segment = GetSegment()) {
            ViewSettings kept;
            // Only the result counts, not the kept settings themselves. When the segment has
            // settings for this image, the bag's values apply even where their set flags are off.
            own = segment->GetImageViewSettings(image, kept);
        }
        if (own || bag.filterSet) {
            std::uint32_t kind = 0;
            std::int32_t level = 0;
            bag.GetFilter(kind, level);
            m_processing.SetFilter(kind, level);
        }
        if (own || bag.orientationSet) {
            std::int32_t code = bag.orientation;
            // Code 0 in a bag means the stored orientation unless the segment has settings for the
            // image. With a stored code of 3, a bag code of 0 gives 3, but gives 0 when own is
            // true.
            if (code == 0 && !own)
                code = image ? image->GetStoredProcessingType().orientation : 0;
            m_processing.SetOrientation(&code, false, true);
        }
        if (own || bag.subtractionSet) {
            if (bag.IsSubtracted() && image) {
                // The bag's masks come first, then the image's mask entries. With neither,
                // subtraction is switched off although the bag asks for it.
                if (bag.masks != nullptr)
                    m_processing.UseViewMasks(*bag.masks);
                else if (image->HasSubtractionMaskEntries())
                    m_processing.UseImageMasks();
                else
                    m_processing.ClearSubtraction();
            } else {
                m_processing.ClearSubtraction();
            }
            SetProcessingMark(true);
        }
        // Tests the outcome of the subtraction step above, not the bag's wish, so the background
        // flag is skipped when no masks were found.
        if (m_processing.IsSubtracted() && (own || bag.backgroundSet)) {
            m_processing.SetAnatomicBackground((bag.flags & ImageProcessingType::kAnatomicBackground) != 0);
            SetProcessingMark(true);
        }
        m_dataProperties.processing = m_processing;
        return;
    }
    m_processing.ClearFilterQuietly();
    if (image)
        bag = image->GetStoredProcessingType();
    if (settings.GetProcessingType(bag) && bag.subtractionSet &&
        (bag.flags & ImageProcessingType::kSubtractImageMasks) != 0) {
        m_processing.UseImageMasks();
        if (bag.backgroundSet)
            m_processing.SetAnatomicBackground((bag.flags & ImageProcessingType::kAnatomicBackground) != 0);
        SetProcessingMark(true);
    }
}

// Chooses the preset in order: a usable one from the bag, the image's own when the bag resets that
// slot, or none. Fusion settings override this choice and return early.
void CImageView::ApplyWindowLevelFromSettings(const ViewSettings& settings)
{
    const ImagePtr image = m_shownPosition.image;
    ImageProcessingType bag;
    bool subtracting = false;
    if (settings.GetProcessingType(bag) && bag.subtractionSet)
        subtracting = bag.IsSubtracted();
    else if (image)
        subtracting = image->IsSubtractionActive();
    // Subtracted and plain pictures have separate presets. The bag's subtraction decides the slot
    // if it is set, otherwise the image's state does.
    const ViewSettings::Slot slot = subtracting ? ViewSettings::Slot::Subtracted : ViewSettings::Slot::Plain;

    std::optional<WindowLevelPreset> chosen;
    WindowLevelPreset fromBag;
    if (settings.GetWindowLevelPreset(slot, fromBag) && IsUsablePreset(fromBag)) {
        chosen = fromBag;
    } else if (settings.IsPresetReset(slot) && image) {
        // The image's own preset.
        WindowLevelPreset own = image->GetDefaultWindowLevelPreset(subtracting);
        if (own.kind != WindowLevelPreset::kKindNone)
            chosen = own;
    }

    // Fusion settings carry their own preset: the bag's slot holds none of its own then.
    ViewSettings::Fusion fusion;
    if (settings.GetFusionSettings(fusion)) {
        chosen = fusion.presets[1];
        WindowLevelPreset first = fusion.presets[0];
        // The first fusion preset is applied to the view, while the second becomes the base of the
        // stored one. If the first is refused, the previous window/level replaces the second as
        // that base.
        if (!ApplyPreset(first, true)) {
            WindowLevelPreset copy = m_previousWindowLevel;
            // The copy becomes a user preset of the matching sort: image, list and user kinds turn
            // into kKindUser, and all others into kKindUserSubtracted.
            const bool plain = copy.kind == WindowLevelPreset::kKindImage ||
                               copy.kind == WindowLevelPreset::kKindList || copy.kind == WindowLevelPreset::kKindUser;
            copy.kind = plain ? WindowLevelPreset::kKindUser : WindowLevelPreset::kKindUserSubtracted;
            chosen = copy;
        }
        // The conversion gives width and centre (from a table reference, the whole reference);
        // the preset keeps its own gamma.
        const double gamma = chosen->gamma;
        FromRelativeWindowLevel(fusion.first, fusion.second, *chosen);
        chosen->gamma = gamma;
        m_dataProperties.SetWindowLevelPreset(*chosen, ImageData::MarkDirty::Yes);
        return;
    }
    if (chosen) {
        // The preset is stored only if the view accepted it; a refused one leaves the stored
        // preset unchanged.
        if (ApplyPreset(*chosen, true))
            m_dataProperties.SetWindowLevelPreset(*chosen, ImageData::MarkDirty::Yes);
        return;
    }
    // Neither the bag nor a reset slot gave a preset, so the window/level mark is cleared as well.
    m_dataProperties.ResetProcessing();
    SetWindowLevelMark(false);
}

void CImageView::ApplyGeometryFromSettings(const ViewSettings& settings)
{
    // Cleared before the setters, which mark their changes dirty; clearing it afterwards could
    // lose the zoom or pan just taken over.
    m_dataProperties.ClearStageDirty(ImageData::kZoomPanStage);
    double zoom = 0;
    if (settings.GetZoom(zoom))
        m_dataProperties.SetZoom(zoom, ImageData::MarkDirty::Yes);
    double panX = 0;
    double panY = 0;
    if (settings.GetPan(panX, panY))
        m_dataProperties.SetPan(panX, panY, ImageData::MarkDirty::Yes);
    bool inverted = false;
    // The bag's inversion wins. Without one, the image's own is taken only while the pre-zoom
    // window/level stage is dirty, and it is set without marking anything dirty.
    if (settings.GetInverted(inverted))
        m_dataProperties.SetInverted(inverted, ImageData::MarkDirty::Yes);
    else if (m_dataProperties.IsStageDirty(ImageData::kPreZoomWindowLevelStage))
        if (const ImagePtr image = m_shownPosition.image)
            m_dataProperties.SetInverted(image->IsInverted(), ImageData::MarkDirty::No);
}
