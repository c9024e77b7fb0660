// How a measurement draws itself with its value label, and the view data its kinds draw and
// measure with.
#include "measurements/objects/CMeasurement.h"

#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelFont.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CDC.h"
#include "studies/ViewLoadQueue.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"
#include "views/drawers/ShadowDrawing.h"
#include "views/image/CImageView.h"

HRESULT CMeasurement::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    std::int32_t labelPoint = -1;
    std::int32_t labelGroup = -1;
    if (!HasValueLabel(view) || !GetLabelPoint(labelPoint, labelGroup)) {
        if (m_sectionValuesOutdated) {
            UpdateValues(view, true, flags);
            UpdateValueLabel(view, flags);
            m_sectionValuesOutdated = false;
            m_labelOutdated = false;
        } else if (m_labelOutdated) {
            UpdateValueLabel(view, flags);
            m_labelOutdated = false;
        }
        for (const auto& group : m_groups)
            group->DrawLabels(&dc, view, *this, flags, -1);
        return S_OK;
    }

    CMeasurementText* valueLabel = GetValueLabel(view, false);
    if (!IsValueLabelCurrent(view, valueLabel)) {
        UpdateValues(view, false, flags);
        valueLabel = GetValueLabel(view, false);
    }
    if (m_labelOutdated) {
        UpdateValueLabel(view, flags);
        // A section view computes its values again at the next paint, and its label with them.
        if (!LabelView::IsSectionView(view))
            m_labelOutdated = false;
    }

    for (std::int32_t i = 0; i < GetGroupCount(); ++i) {
        CMeasurementPointGroup& group = *m_groups[static_cast<std::size_t>(i)];
        if (valueLabel == nullptr || i != labelGroup) {
            group.DrawLabels(&dc, view, *this, flags, -1);
            continue;
        }
        group.DrawLabels(&dc, view, *this, flags, labelPoint);
        // A measurement still being created has no value label laid out yet.
        if ((flags & measurements::kHitCreating) == 0) {
            int height = 0;
            if (!ComputeMeasurementTextHeight(view, this, m_settings->GetFont(), height))
                return E_FAIL;
            if (height == 0)
                break;
            // The point's own box is placed with the font its text is drawn in; the DC keeps
            // its font for whatever is drawn next.
            if (CMeasurementText* pointLabel = group.FindExtraLabel(labelPoint)) {
                const HFONT font = LabelFont::GetThreadFont(height);
                if (font == nullptr)
                    return E_FAIL;
                const HGDIOBJ previousFont = dc.SelectObject(font);
                POINT topLeft{};
                const bool placed = pointLabel->GetTopLeft(view, *this, i, flags, topLeft);
                dc.SelectObject(previousFont);
                if (placed)
                    valueLabel->CopyPositions(*pointLabel);
            }
        }
        // The label box reports its own failures; the other groups are still drawn.
        (void)valueLabel->Draw(&dc, view, *this, i, flags);
    }
    return S_OK;
}

void CMeasurement::DrawExtra(CDC&, CBaseView*, std::int32_t) {}

void CMeasurement::DrawEditMarks(CDC&, CBaseView*, std::int32_t) {}

void CMeasurement::DrawCrossMark(CDC& dc, POINT centre, std::int32_t halfSize, COLORREF colour, std::int32_t width,
                                 bool shadow)
{
    // A line leaves out its end point, so each ends one pixel past the far side.
    const ShadowDrawing::CLine horizontal(
        POINT{centre.x - halfSize, centre.y}, POINT{centre.x + halfSize + 1, centre.y}, colour, width,
        ShadowDrawing::LineStyle::Solid, ShadowDrawing::EndType::None, ShadowDrawing::EndType::None);
    const ShadowDrawing::CLine vertical(POINT{centre.x, centre.y - halfSize}, POINT{centre.x, centre.y + halfSize + 1},
                                        colour, width, ShadowDrawing::LineStyle::Solid, ShadowDrawing::EndType::None,
                                        ShadowDrawing::EndType::None);
    // Both shadows first, so that neither covers the other line.
    if (shadow) {
        horizontal.Draw(&dc, ShadowDrawing::MODE_SHADOW);
        vertical.Draw(&dc, ShadowDrawing::MODE_SHADOW);
    }
    horizontal.Draw(&dc, ShadowDrawing::MODE_OBJECT);
    vertical.Draw(&dc, ShadowDrawing::MODE_OBJECT);
}

const ImagePlaneGeometry* CMeasurement::GetViewPlaneGeometry(CBitmapView* view)
{
    return view != nullptr ? view->GetImagePlaneGeometry() : nullptr;
}

ImageData::Graph* CMeasurement::GetViewGraph(CBitmapView* view)
{
    if (view == nullptr)
        return nullptr;
    // An image view's graph still describes the last image until the shown one has loaded.
    if (auto* imageView = dynamic_cast<CImageView*>(view)) {
        if (!imageView->GetCurrentImage() ||
            imageView->GetOnDemandLoader().GetStatus(true) != OnDemandLoad::Queue::detail::Status::Loaded)
            return nullptr;
    }
    return view->GetGraph(false);
}

bool CMeasurement::GetPixelDataForView(CBaseView* view, bool useLabelGroup, std::int32_t frame,
                                       ImageData::FrameData& out)
{
    ImageData::Graph* graph = GetViewGraph(dynamic_cast<CBitmapView*>(view));
    if (graph == nullptr) {
        m_noPixelSource = true;
        return false;
    }
    if (!useLabelGroup) {
        out = graph->GetSourceSideFrame();
        return out.IsValid();
    }
    std::int32_t labelPoint = -1;
    std::int32_t labelGroup = -1;
    if (!GetLabelPoint(labelPoint, labelGroup))
        return false;
    const utility::intrusive_ptr<odm::Image> image = GetGroupImage(labelGroup);
    if (!image)
        return false;
    out = image->GetFrameData(frame);
    return out.IsValid();
}
