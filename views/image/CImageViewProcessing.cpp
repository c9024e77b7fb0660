// The image view's processing and stored display state: subtraction, restoring what the shown
// image stores, resets, deferred updates and the point-selection test.
#include "views/image/CImageView.h"

#include "imagedata/Graph.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "settings/MeasurementToolSettings.h"
#include "views/image/CImageSelection.h"
#include "views/services/ScopeHandOver.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/PointDistance.h"

#include <cmath>

using ImageData::ImageProcessingType;
using ImageData::ViewSettings;
using views::HandOverToScope;

namespace {

// A point that no image of the segment lies nearer to counts as shown in the image up to this
// distance from its plane, in millimetres.
constexpr double kShownPointTolerance = 5.7;

// Whether the part `bits` is asked for: every part with the reset-all mark, else all of its bits.
bool Asks(std::uint32_t flags, std::uint32_t bits)
{
    return HasMark(flags, SettingsMark::ResetAll) || (flags & bits) == bits;
}

bool HasSubtractionPart(const ImageProcessingType& processing)
{
    return processing.subtractionSet || processing.IsSubtracted();
}

bool HasBackgroundPart(const ImageProcessingType& processing)
{
    return processing.backgroundSet;
}

}

// --- Stored display state ---------------------------------------------------------------------------

bool CImageView::RestoreDisplayStateFromImage(std::uint32_t flags)
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return false;
    const std::uint32_t modified = GetModifiedMarks();
    // The user's reset of everything in this view stands over what the image stores.
    if (HasMark(modified, SettingsMark::ResetAll))
        return true;
    ViewSettings kept;
    if (CSegment* segment = GetSegment())
        segment->GetImageViewSettings(image, kept);

    constexpr std::uint32_t zoomAndPan = SettingsMark::Zoom | SettingsMark::Pan;
    if (Asks(flags, zoomAndPan) && !HasAllMarks(modified, zoomAndPan)) {
        double zoom = 0, panX = 0, panY = 0;
        if (!kept.GetZoom(zoom) && !kept.GetPan(panX, panY)) {
            const int mode = GetZoomMode();
            if (mode == views::kNativeSizeZoomMode) {
                SetZoom(0);
            } else if (mode != views::kNativeSizeResetZoomMode && mode != views::kRightSizeZoomMode) {
                image->GetStoredZoomAndPan(zoom, panX, panY);
                SetZoomAndPan(zoom, panX, panY);
            }
        }
    }
    if (Asks(flags, MarkBits(SettingsMark::WindowLevel)) && !HasMark(modified, SettingsMark::WindowLevel)) {
        const bool subtracted = SelectsFirstPresetSlot();
        if (!kept.HasPresetFor(subtracted ? ViewSettings::Slot::Subtracted : ViewSettings::Slot::Plain))
            ApplyWindowLevelPreset(image->GetCurrentWindowLevelPreset(subtracted), false, true);
    }
    if (Asks(flags, MarkBits(SettingsMark::Invert)) && !HasMark(modified, SettingsMark::Invert)) {
        bool inverted = false;
        if (!kept.GetInverted(inverted))
            SetInvert(image->IsInverted(), false);
    }
    if (Asks(flags, MarkBits(SettingsMark::Processing)) && !HasMark(GetChangedMarks(), SettingsMark::Processing)) {
        ImageProcessingType processing;
        if (!kept.GetProcessingType(processing) || !HasSubtractionPart(processing))
            ApplySubtractionFromImage();
    }
    return true;
}

// --- Processing and subtraction ---------------------------------------------------------------------

void CImageView::SetProcessing(const ImageProcessingType* processing, bool merge)
{
    CBaseView::SetProcessing(processing, merge);
    if (processing == nullptr)
        return;
    const ImagePtr image = GetCurrentImage();
    // Copied: switching the subtraction below may store into the image.
    const ImageProcessingType stored = image ? image->GetStoredProcessingType() : ImageProcessingType();
    // What the image brings is no change of the user, unless the user changed the processing before.
    const auto clearUnlessChanged = [this] {
        if (!HasMark(GetChangedMarks(), SettingsMark::Processing))
            ClearModified(MarkBits(SettingsMark::Processing));
    };
    if (HasSubtractionPart(*processing)) {
        SwitchSubtraction(processing->IsSubtracted(), processing->masks.get(), nullptr, false);
    } else if (!merge && image) {
        SwitchSubtraction(stored.IsSubtracted(), stored.masks.get(), nullptr, false);
        clearUnlessChanged();
    }
    if (HasBackgroundPart(*processing)) {
        SwitchSubtractionOption((processing->flags & ImageProcessingType::kAnatomicBackground) != 0, false);
        return;
    }
    if (!merge && image) {
        SwitchSubtractionOption((stored.flags & ImageProcessingType::kAnatomicBackground) != 0, false);
        clearUnlessChanged();
    }
}

bool CImageView::CanFilter()
{
    const ImagePtr image = GetCurrentImage();
    return image && image->HasGreyOrRgbPixels();
}

void CImageView::ResetProcessing()
{
    const ImagePtr image = GetCurrentImage();
    if (!image) {
        CBaseView::ResetProcessing();
        return;
    }
    const ImageProcessingType stored = image->GetStoredProcessingType();
    SetProcessing(&stored, false);
}

void CImageView::SwitchSubtraction(bool on, const ImageData::SubtractionMasksGroup* maskGroup,
                                   const bool* anatomicBackground, bool inScope)
{
    ImagePtr image = GetCurrentImage();
    if (inScope) {
        if (!on || maskGroup == nullptr) {
            if (HandOverToScope(
                    *this,
                    [on, anatomicBackground](CScopeManager& scope, ISegmentView* side) {
                        return scope.SetSubtraction(side, on, anatomicBackground);
                    },
                    [on, anatomicBackground](CSegment& segment) { segment.SetSubtraction(on, anatomicBackground); }))
                return;
        } else if (CSegment* segment = GetSegment(); segment != nullptr && image) {
            // A mask group belongs to the image's entry as well, so that the view finds it again.
            segment->SetImageSubtraction(image, true, maskGroup, anatomicBackground);
        }
    }
    const bool background = false;
    if (!on || !image) {
        // Only a running subtraction can be switched off.
        if (!IsSubtractionOn())
            return;
        on = false;
        maskGroup = nullptr;
        anatomicBackground = &background;
    } else if (maskGroup == nullptr) {
        // Each frame subtracts its own masks: the frames must have them, and not already do.
        if (!SourceCanSubtract() || (m_processing.flags & ImageProcessingType::kSubtractImageMasks) != 0)
            return;
    }
    m_processing.SetSubtraction(on, maskGroup, anatomicBackground);
    RebuildGraph(0, 0);
    SetProcessingMark(true);
}

bool CImageView::SwitchSubtractionOption(bool on, bool inScope)
{
    if (!IsSubtractionOn())
        return false;
    if (inScope &&
        HandOverToScope(
            *this, [on](CScopeManager& scope, ISegmentView* side) { return scope.SetSubtractionFlag(side, on); },
            [on](CSegment& segment) { segment.SetSubtractionFlag(on); }))
        return true;
    m_processing.SetAnatomicBackground(on);
    m_processing.backgroundSet = true;
    RebuildGraph(0, 0);
    SetProcessingMark(true);
    return true;
}

bool CImageView::SourceCanSubtract()
{
    // A subtraction takes a mask frame from the live frames: one frame has nothing to subtract.
    const ImagePtr image = GetCurrentImage();
    return image && GetImageSource() != nullptr && image->GetFrameCount(false) >= 2;
}

// --- Graph, zoom and pan, resets --------------------------------------------------------------------

void CImageView::RebuildGraph(std::uint32_t callHook, std::uint32_t notify)
{
    CBitmapView::RebuildGraph(0, notify);
    if (m_graph != nullptr && m_graph->GetDisplayBitmapInfo(false) != nullptr) {
        RebuildOverlayTiles(m_frameIndex);
        if (callHook != 0)
            OnGraphRebuilt();
        if (::IsWindow(m_hWnd) != FALSE)
            Invalidate();
    }
    SetupCine(false);
}

void CImageView::ResetZoomPan()
{
    if (m_graph == nullptr)
        return;
    const ImagePtr image = GetCurrentImage();
    if (!image) {
        CBitmapView::ResetZoomPan();
        return;
    }
    m_graph->SetScale(GetZoomFactor());
    double zoom = 0, panX = 0, panY = 0;
    image->GetStoredZoomAndPan(zoom, panX, panY);
    m_graph->SetZoom(zoom);
    m_graph->SetPan(panX, panY);
    if (::IsWindow(m_hWnd) != FALSE)
        Invalidate(FALSE);
}

void CImageView::ResetView(bool inScope)
{
    if (inScope && HandOverToScope(
                       *this, [](CScopeManager& scope, ISegmentView* side) { return scope.ResetViewSettings(side); },
                       [](CSegment& segment) { segment.ResetViewSettings(); }))
        return;
    const bool played = IsCinePlaying();
    if (played)
        SuspendCine(false);
    CBitmapView::ResetView();
    if (GetCurrentImage())
        SetInvert(false, false);
    if (played)
        ResumeCine();
}

// --- Deferred updates and selections ----------------------------------------------------------------

bool CImageView::ApplyDeferredUpdate(LoadedImageRequest request)
{
    if (!request.image)
        return false;
    // The loaded image takes the placeholder's place in the pane's cell; a view without pane
    // shows it itself.
    CMultipleViewPane* pane = GetPane();
    if (pane == nullptr || !pane->ShowObjectInView(this, request.image, 0, true, false))
        ShowObject(ImagePosition{request.image, -1, -1}, 0, true, false);
    return !IsCinePlaying();
}

bool CImageView::CanTakeSelection(const std::shared_ptr<CImageSelection>& selection)
{
    return selection != nullptr && CanShowSelection(*selection);
}

// --- Point selection --------------------------------------------------------------------------------

bool CImageView::ShowsExcludedImage()
{
    return false;
}

std::pair<int, double> CImageView::GetPointSelectionState(const zolib::Point3& point)
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return {0, 0.0};
    if (ShowsExcludedImage())
        return {1, 0.0};
    CSegment* segment = GetSegment();
    if (segment == nullptr)
        return {0, 0.0};
    const bool approach = Settings::GetPointSelectionApproach();
    std::pair<int, double> candidate{0, 0.0};
    if (segment->GetSlabMode() != 0) {
        if (!approach)
            return {segment->IsPointInCellRange(this, point) ? 1 : 0, 0.0};
        const PointDistance distance = segment->GetPointDistanceInView(this, point);
        if (distance.state == PointDistance::kInside)
            return {distance.state, distance.distance};
        candidate = {distance.state, distance.distance};
    } else {
        // Without a plane the point cannot be placed relative to the image at all.
        if (!image->HasPlaneGeometry())
            return {0, 0.0};
        double distance = 0;
        const bool nearest = segment->IsClosestImageToPoint(point, image, distance);
        distance = std::abs(distance);
        if (nearest && !approach)
            return distance > kShownPointTolerance ? std::pair<int, double>{0, 0.0} : std::pair<int, double>{1, 0.0};
        candidate = {nearest ? 1 : 2, distance};
    }
    // A maximum that is no finite number gives no approach.
    const double maximum = Settings::GetPointSelectionApproachMaxDistance();
    if (approach && candidate.first != 0 && std::isfinite(maximum) && candidate.second <= maximum)
        return candidate;
    return {0, 0.0};
}
