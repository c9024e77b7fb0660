// One step of the segment's window over its position table: by columns, images, frames of a
// multi-frame object or both (the mouse wheel), or through the dimension key of a fused series.
// It runs on every wheel notch: each step reads what it needs once and walks the image set only
// where the step itself needs it (a column step compares the rows of the new column).
#include "app/state/StateMembers.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "settings/ThumbnailPaneSettings.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ISegmentWorkingArea.h"
#include "workspace/segments/ScrollStepUnits.h"
#include "workspace/segments/SegmentShowing.h"
#include "workspace/segments/ViewMeasurements.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

struct CSegment::ScrollStep {
    ISegmentView* view = nullptr;
    ISegmentImageView* imageView = nullptr;
    PackedPosition grid{0, 0};
    std::int32_t delta = 0;
    std::int32_t unit = 0;
    std::int32_t stepKind = 0;
    // The view plays cine that runs: it is suspended for the step and moved itself.
    bool cine = false;
    ImagePtr object;
    PackedPosition oldPosition;
    std::int32_t notedFrame = 0;
    // A frame or combined step chooses it; an image or column step leaves it at the noted frame.
    std::int32_t newFrame = 0;
};

namespace {

// Mouse-wheel modes ("MouseWheelScrollMode").
constexpr std::int32_t kScrollWheelImages = 0;
constexpr std::int32_t kScrollWheelFrames = 1;
constexpr std::int32_t kScrollWheelCombined = 2;

// Cine that steps through the segment's positions rather than the frames of one object.
constexpr std::int32_t kScrollCineThroughPositions = 1;

// `step` x `delta` in 64 bits, limited to the move [low, high] and never against the direction
// of `delta`: a huge delta lands on the end and never wraps.
std::int32_t ScrollMoveWithin(std::int64_t step, std::int32_t delta, std::int64_t low, std::int64_t high)
{
    std::int64_t move = step * static_cast<std::int64_t>(delta);
    if (delta > 0)
        move = std::min(move, std::max<std::int64_t>(high, 0));
    else
        move = std::max(move, std::min<std::int64_t>(low, 0));
    return static_cast<std::int32_t>(move);
}

std::int32_t ScrollDimensionValue(const CSegment::ImagePtr& image, std::size_t dimension, bool& known)
{
    const std::vector<std::int32_t> index = image ? image->GetDimensionIndexValues() : std::vector<std::int32_t>();
    known = dimension < index.size();
    return known ? index[dimension] : 0;
}

}

void CSegment::Scroll(std::int32_t delta, std::int32_t unit, std::int32_t stepKind)
{
    if (delta == 0 || GetCurrentImageSetConst().IsEmpty())
        return;
    PackedPosition grid = PackedPosition::None();
    ISegmentView* view = GetSelectedView(&grid, true);
    if (!view)
        return;

    // A secondary takes over its group; over a cell without an image it only moves to the
    // nearest filled row.
    if (m_primarySegment && m_displayMode != SegmentDisplayMode::Matrix) {
        PackedPosition cell = GetViewPosition(view);
        if (GetImageIndexAt(cell) == -1) {
            // Without a cell of its own the view's row among the paired cells gives the start.
            FindFilledRow(grid, delta, cell);
            BecomePrimary(grid, cell);
            return;
        }
        BecomePrimary(grid, cell);
    }

    if (unit == kScrollUnitColumn) {
        const ISegmentPane* pane = view->GetPane();
        const ISegmentWorkingArea* area = pane ? pane->GetWorkingArea() : nullptr;
        const std::int32_t target = area ? area->GetDimensionTarget() : 0;
        if (target == 1 || target == 2) {
            ScrollDimensionKey(target, delta);
            return;
        }
    }

    auto* imageView = dynamic_cast<ISegmentImageView*>(view);
    if (!imageView)
        return;
    ScrollStep step;
    step.view = view;
    step.imageView = imageView;
    step.grid = grid;
    step.delta = delta;
    step.unit = unit;
    step.stepKind = stepKind;
    // The cine view's cine stays suspended until the step is over, on every path.
    CinePause cineHold;
    if (imageView->IsCinePlaying() && imageView->IsCineRunning()) {
        imageView->SuspendCine(false);
        cineHold.Add(*imageView);
        step.cine = true;
    }
    step.object = imageView->GetShownImage();
    step.oldPosition = m_scrollPosition;
    step.notedFrame = step.cine ? imageView->GetCineFrame() : imageView->GetCurrentFrame();
    step.newFrame = step.notedFrame;

    if (unit == kScrollUnitColumn) {
        if (ScrollColumns(step))
            FinishScroll(step);
        return;
    }

    // An object that refers to other images is always stepped by its frames.
    std::int32_t effective = unit;
    if (step.object && step.object->HasSourceReferences())
        effective = kScrollUnitFrame;
    else if (!step.object)
        effective = kScrollUnitImage;
    const bool wheel = effective == kScrollUnitWheel || effective == kScrollUnitShiftWheel;
    // Frames: by their own unit, or a cine that runs through positions or comes from the wheel.
    if (effective == kScrollUnitFrame ||
        (step.cine && (imageView->GetCineSteppingMode() == kScrollCineThroughPositions || wheel))) {
        ScrollFrames(step);
    } else if (wheel) {
        switch (Settings::GetMouseWheelScrollMode()) {
        case kScrollWheelImages:
            ScrollImages(step);
            break;
        case kScrollWheelFrames:
            ScrollFrames(step);
            break;
        case kScrollWheelCombined:
            if (HasMultiFrameImages())
                ScrollImagesAndFrames(step);
            else
                ScrollImages(step);
            break;
        default:
            return;
        }
    } else if (effective == kScrollUnitImage) {
        ScrollImages(step);
    } else {
        return;
    }
    FinishScroll(step);
}

void CSegment::ScrollDimensionKey(std::int32_t target, std::int32_t delta)
{
    const ImageSelection selection = GetImageSelection(target);
    const odm::DimensionCursor cursor = selection.GetDimensionCursor(false);
    if (cursor.positions.empty())
        return;
    const auto last = static_cast<std::int64_t>(cursor.positions.size()) - 1;
    const std::int64_t index = std::clamp(static_cast<std::int64_t>(cursor.current) + delta, std::int64_t{0}, last);
    // At an end of the stacks the key stays: the same series is not fused again on every notch.
    if (index == cursor.current)
        return;
    const ImageSelection moved(selection.series, cursor.positions[static_cast<std::size_t>(index)]);
    FusionSettings fusion = GetFusionSettings();
    if (target == 1) {
        if (segmentshowing::CanFuseWithSeries(segmentshowing::FromFusionSelection(fusion.GetBaseSeries()), moved)) {
            fusion.SetFusedSeries(segmentshowing::ToFusionSelection(moved));
            SetFusedSeriesFrom(fusion);
        }
    } else if (segmentshowing::CanFuseSelections(segmentshowing::FromFusionSelection(fusion.GetFusedSeries()), moved)) {
        fusion.SetThirdSeries(segmentshowing::ToFusionSelection(moved));
        SetThirdSeriesFrom(fusion);
    }
}

bool CSegment::ScrollColumns(ScrollStep& step)
{
    if (m_displayMode == SegmentDisplayMode::All)
        return false;
    const std::int64_t column = m_scrollPosition.column;
    const std::int64_t lastStart = m_displayMode == SegmentDisplayMode::Matrix
                                       ? std::int64_t{m_tableColumns} - m_gridSize.column
                                       : std::int64_t{m_tableColumns} - 1;
    const std::int32_t move = ScrollMoveWithin(GetScrollStep(step.view, kScrollUnitColumn, step.stepKind), step.delta,
                                               -column, lastStart - column);
    if (move == 0)
        return false;
    m_scrollPosition.column += move;
    if (m_displayMode == SegmentDisplayMode::Matrix)
        return true;

    // The new column's row nearest to the shown image along the free dimension.
    const std::int32_t rows = GetColumnLength(m_scrollPosition.column);
    const auto open = std::find(m_selection.key.begin(), m_selection.key.end(), -1);
    if (step.object && rows > 0 && open != m_selection.key.end()) {
        const auto dimension = static_cast<std::size_t>(open - m_selection.key.begin());
        bool known = false;
        const std::int32_t wanted = ScrollDimensionValue(step.object, dimension, known);
        std::int32_t bestRow = -1;
        std::int64_t bestDifference = 0;
        for (std::int32_t row = 0; known && row < rows; ++row) {
            bool rowKnown = false;
            const std::int32_t value =
                ScrollDimensionValue(GetImageAtPosition({m_scrollPosition.column, row}), dimension, rowKnown);
            if (!rowKnown)
                continue;
            const std::int64_t difference = std::llabs(std::int64_t{value} - wanted);
            if (bestRow == -1 || difference < bestDifference) {
                bestRow = row;
                bestDifference = difference;
            }
            if (difference == 0)
                break;
        }
        if (bestRow != -1)
            m_scrollPosition.row = bestRow - step.grid.row;
    }
    m_scrollPosition.row = std::min(m_scrollPosition.row, rows - 1);
    UpdateSelectionKeyFromColumn();
    m_multiFrameState = -1;
    if (m_syncGroup)
        m_syncGroup->RelayoutSecondaries(false);
    return true;
}

void CSegment::ScrollImages(ScrollStep& step)
{
    const std::int64_t scrollStep = GetScrollStep(step.view, kScrollUnitImage, step.stepKind);
    if (step.cine) {
        // The cine view shows the image itself; the window over the table stays.
        PackedPosition cell = step.imageView->GetCinePosition();
        if (cell.IsNone() && step.object)
            cell = GetPositionOfImage(step.object);
        if (cell.IsNone())
            return;
        const std::int64_t last = std::int64_t{GetColumnLength(cell.column)} - 1;
        if (last < 0)
            return;
        const std::int64_t row = std::clamp(std::int64_t{cell.row} + scrollStep * step.delta, std::int64_t{0}, last);
        if (row == cell.row)
            return;
        const PackedPosition target{cell.column, static_cast<std::int32_t>(row)};
        const ImagePtr image = GetImageAtPosition(target);
        if (!image)
            return;
        if (step.imageView->GetCineSteppingMode() == kScrollCineThroughPositions)
            step.imageView->ShowObject(image, target, 0);
        else
            step.imageView->ShowObjectAtFrame(image, 0, true, true);
        return;
    }
    // In stack and all modes the first image can reach the last view and the last image the
    // first view; a step (not thumb tracking) ends where the selected view meets an end.
    const std::int64_t row = m_scrollPosition.row;
    std::int64_t rowCount = 0;
    std::int64_t low = 0;
    std::int64_t high = 0;
    if (m_displayMode == SegmentDisplayMode::Matrix) {
        rowCount = m_tableRows;
        high = std::int64_t{m_tableRows} - m_gridSize.row;
    } else {
        rowCount = GetColumnLength(m_scrollPosition.column);
        low = 1 - std::int64_t{m_gridSize.row};
        high = rowCount - 1;
    }
    const bool thumbTracking = step.unit == kScrollUnitImage && step.stepKind == 0;
    if (!thumbTracking) {
        high = std::min(high, rowCount - 1 - step.grid.row);
        low = std::max(low, -std::int64_t{step.grid.row});
    }
    m_scrollPosition.row += ScrollMoveWithin(scrollStep, step.delta, low - row, high - row);
}

void CSegment::ScrollFrames(ScrollStep& step) const
{
    const std::int64_t count = step.cine ? step.imageView->GetCineFrameCount() : step.imageView->GetFrameCount();
    std::int64_t frame = std::int64_t{step.notedFrame} + step.delta;
    if (count <= 0) {
        frame = 0;
    } else if (!step.cine && step.object && step.object->HasSourceReferences()) {
        if (frame < 0)
            frame = count - 1;
        else if (frame >= count)
            frame = 0;
    } else {
        frame = std::clamp(frame, std::int64_t{0}, count - 1);
    }
    step.newFrame = static_cast<std::int32_t>(frame);
}

void CSegment::ScrollImagesAndFrames(ScrollStep& step)
{
    const std::int64_t direction = step.delta < 0 ? -1 : 1;
    std::int64_t rest = step.delta;
    std::int64_t frame = step.notedFrame;
    // The view shows the object it showed when the step began until the step is over.
    const std::int64_t count = step.imageView->GetFrameCount();
    while (rest != 0) {
        if (count > 1) {
            frame = std::clamp(frame, std::int64_t{0}, count - 1);
            const std::int64_t target = frame + rest;
            if (target >= 0 && target < count) {
                frame = target;
                break;
            }
            const std::int64_t edge = direction > 0 ? count - 1 : 0;
            rest -= edge - frame;
            frame = edge;
            if (rest == 0)
                break;
        }
        const PackedPosition before = m_scrollPosition;
        m_scrollPosition.row += static_cast<std::int32_t>(direction);
        const PackedPosition cell{m_scrollPosition.column + step.grid.column, m_scrollPosition.row + step.grid.row};
        if (GetImageIndexAt(cell) == -1) {
            m_scrollPosition = before;
            frame = direction > 0 ? std::max<std::int64_t>(count - 1, 0) : 0;
            break;
        }
        if (direction > 0)
            frame = 0;
        else
            frame = std::max(step.imageView->GetFrameCountOf(GetImageAtPosition(cell)) - 1, 0);
        rest -= direction;
    }
    step.newFrame = static_cast<std::int32_t>(frame);
}

void CSegment::FinishScroll(const ScrollStep& step)
{
    const std::int32_t frameToShow = step.newFrame;
    std::int32_t referenceFrame = step.notedFrame;
    if (m_scrollPosition == step.oldPosition) {
        UpdateWorkingAreaScrollBars();
    } else {
        {
            const CinePause paused = PauseCine();
            FollowScrollMove(step.view);
        }
        // The views start the images they now show at frame 0.
        if (!step.cine)
            referenceFrame = 0;
    }
    if (frameToShow == referenceFrame)
        return;
    if (step.cine) {
        step.imageView->GoToFrame(frameToShow);
        return;
    }
    if (frameToShow >= step.imageView->GetFrameCount())
        return;
    if (const ViewMeasurements told = ViewMeasurements::Of(*step.view))
        told.measurements->OnViewFrameChanged(told.view, frameToShow);
    step.imageView->SelectFrame(frameToShow, true, false);
}
