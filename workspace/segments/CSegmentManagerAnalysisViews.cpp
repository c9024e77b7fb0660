// The quantitative-analysis views attached to segments: at most one per segment, detached when
// the segment goes, and given the analysis that fits the image a view of the segment shows.
#include "workspace/segments/CSegmentManager.h"

#include "objectmodel/IStudy.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/StudyContainers.h"
#include "studies/Study_C.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/IQuantitativeAnalysisView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentCast.h"
#include "workspace/neighbours/Views.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

using AnalysisPtr = utility::intrusive_ptr<odm::QuantitativeAnalysis>;

CSegment* AttachedSegmentOf(const ISegmentView* view)
{
    const auto* analysisView = dynamic_cast<const IQuantitativeAnalysisView*>(view);
    return analysisView ? analysisView->GetAttachedSegment() : nullptr;
}

// The first analysis of the series whose key runs along a dimension; `freeDimension` is that
// dimension's index. Null when none does.
AnalysisPtr FirstAnalysisWithFreeDimension(const std::vector<AnalysisPtr>& analyses, std::size_t& freeDimension)
{
    for (const AnalysisPtr& analysis : analyses) {
        if (!analysis)
            continue;
        const std::vector<std::int32_t> key = analysis->GetKey();
        if (const auto free = std::find(key.begin(), key.end(), -1); free != key.end()) {
            freeDimension = static_cast<std::size_t>(free - key.begin());
            return analysis;
        }
    }
    return nullptr;
}

}

ISegmentView* CSegmentManager::FindQuantitativeAnalysisView(const CSegment* segment) const
{
    // A detached view (its segment went away) is no segment's view.
    if (segment == nullptr)
        return nullptr;
    for (ISegmentView* view : m_analysisViews)
        if (AttachedSegmentOf(view) == segment)
            return view;
    return nullptr;
}

void CSegmentManager::SetQuantitativeAnalysisView(ISegmentView* view, CSegment* segment)
{
    if (view == nullptr)
        return;
    // The entry goes by address alone: a view that is being destroyed may no longer answer as an
    // analysis view, and its entry must not outlive it.
    if (segment == nullptr)
        std::erase(m_analysisViews, view);
    auto* analysisView = dynamic_cast<IQuantitativeAnalysisView*>(view);
    if (analysisView == nullptr)
        return;
    if (segment != nullptr) {
        // The segment lets the view it had go, so that no two listed views share it.
        for (auto entry = m_analysisViews.begin(); entry != m_analysisViews.end();) {
            if (*entry != view && AttachedSegmentOf(*entry) == segment) {
                dynamic_cast<IQuantitativeAnalysisView*>(*entry)->SetSegment(nullptr);
                entry = m_analysisViews.erase(entry);
            } else {
                ++entry;
            }
        }
        if (std::find(m_analysisViews.begin(), m_analysisViews.end(), view) == m_analysisViews.end())
            m_analysisViews.push_back(view);
    }

    CSegment* previous = analysisView->GetAttachedSegment();
    if (previous == segment)
        return;
    // The views of both segments redraw their analysis marks. Only a segment the manager still
    // lists is asked: the pointer is all that is left of one that went away.
    if (previous != nullptr && ContainsSegment(previous))
        previous->InvalidateViews(false);
    analysisView->SetSegment(segment);
    if (segment != nullptr)
        segment->InvalidateViews(false);
}

void CSegmentManager::SetQuantitativeAnalysisView(IFrameView* view, IFrameSegment& segment)
{
    if (view == nullptr) {
        SetQuantitativeAnalysisView(FindQuantitativeAnalysisView(&AsSegment(segment)), nullptr);
        return;
    }
    if (ISegmentView* segmentView = workspace::SegmentViewOf(*view))
        SetQuantitativeAnalysisView(segmentView, &AsSegment(segment));
}

bool CSegmentManager::HasQuantitativeAnalysisView(const IFrameSegment& segment) const
{
    return FindQuantitativeAnalysisView(&AsSegment(segment)) != nullptr;
}

void CSegmentManager::RefreshQuantitativeAnalysisView(ISegmentView* view)
{
    CSegment* segment = view ? view->GetSegment() : nullptr;
    auto* analysisView = dynamic_cast<IQuantitativeAnalysisView*>(FindQuantitativeAnalysisView(segment));
    const auto* imageView = dynamic_cast<const ISegmentImageView*>(view);
    if (analysisView == nullptr || imageView == nullptr)
        return;
    const ImagePtr image = imageView->GetCurrentImage();
    const SeriesPtr series = SeriesOfImage(image.get());
    const utility::intrusive_ptr<odm::IStudy> owner = series ? series->GetStudy() : nullptr;
    auto* study = dynamic_cast<Study_C*>(owner.get());
    if (study == nullptr)
        return;
    IQuantitativeAnalyses& analyses = study->GetAnalyses();
    if (!analyses.HasAnalyses())
        return;

    // The analysis the view shows stays while it still belongs to the image's series; only
    // otherwise is the container asked for the one of the image's stack (this runs for every
    // image shown while scrolling).
    const std::vector<AnalysisPtr> ofSeries = analyses.GetAnalysesOfSeries(series.get());
    const odm::QuantitativeAnalysis* shown = analysisView->GetStudyAnalysis();
    const auto kept = std::find_if(ofSeries.begin(), ofSeries.end(),
                                   [shown](const AnalysisPtr& analysis) { return shown && analysis.get() == shown; });
    AnalysisPtr candidate;
    if (kept != ofSeries.end())
        candidate = *kept;
    else
        analyses.FindForSeries(image, candidate);

    if (!candidate) {
        // No analysis fits the stack the segment shows: the segment runs along the dimension an
        // analysis of the series analyses, from the image's own position.
        std::size_t freeDimension = 0;
        candidate = FirstAnalysisWithFreeDimension(ofSeries, freeDimension);
        if (!candidate)
            return;
        std::vector<std::int32_t> key = image->GetDimensionIndexValues();
        // An image without that dimension cannot be put on the analysed stack.
        if (freeDimension >= key.size())
            return;
        key[freeDimension] = -1;
        segment->SetImageSelection(ImageSelection(series, key), true, image, segment->GetViewGridPosition(view),
                                   nullptr, false, 0, -1.0, false);
    }
    analysisView->SetAnalysis(candidate, false);
}
