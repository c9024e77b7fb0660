// The image view's tools for the ROIs of quantitative analyses: drawing them freehand, as a
// rectangle or an ellipse, picking the ROI under the pointer, dragging the edited one, and the
// probe's square.
#include "views/image/CImageView.h"

#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/QuantitativeAnalysis.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "platform/mfc/core/CClientDC.h"
#include "settings/AnalysisSettings.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/QuantitativeAnalysis.h"

#include <cmath>
#include <mutex>

namespace {

// A rectangle or an ellipse spanning fewer square view pixels is a slip of the mouse, not a region.
constexpr double kSmallestROIArea = 26;

// The drag code of each drawing mode.
constexpr int DrawingCodeOf(int mode)
{
    return mode + 1;
}

// The kind of region a drawing mode makes.
constexpr int ROIKindOf(int drawingCode)
{
    switch (drawingCode) {
    case frames::VM_ACTIVE_QUANTITATIV_RECTANGLE:
        return views::QuantitativeAnalysisServices::kRectangleROI;
    case frames::VM_ACTIVE_QUANTITATIV_ELLIPSE:
        return views::QuantitativeAnalysisServices::kEllipseROI;
    default:
        return views::QuantitativeAnalysisServices::kFreehandROI;
    }
}

// The application's one editor of analysis regions; none before the application state exists.
state::RoiEditor* ApplicationRoiEditor()
{
    const Global_C* state = Global_C::Existing();
    return state != nullptr ? state->GetRoiEditor() : nullptr;
}
}

// --- Whether and where regions apply ---------------------------------------------------------------

std::vector<CImageView::ImagePtr> CImageView::GetAnalysisCandidateImages()
{
    Images entries = GetImageEntryOfView();
    if (entries.size() > 1) {
        // An entry whose linked image is gone stands for no image.
        std::erase_if(entries, [](const ImagePtr& entry) { return !entry; });
        return entries;
    }
    std::vector<ImagePtr> images;
    if (ImagePtr image = GetCurrentImage())
        images.push_back(std::move(image));
    return images;
}

bool CImageView::RedrawAnalysisOutline()
{
    if (GetSafeHwnd() == nullptr)
        return false;
    CClientDC dc(this);
    return DrawNewQuantitativeAnalysisROI(&dc);
}

// --- Drawing a region ------------------------------------------------------------------------------

void CImageView::OnAnalysisROIButtonDown(UINT /*flags*/, POINT point)
{
    m_qaDrawStarted = HasAnalysisROIs();
    SetActionInProgress();
    if (!m_qaDrawStarted) {
        RefreshCursorOfViewUnderMouse();
        return;
    }
    const int mode = GetActionCode(0, point);
    RecomputeAction(DrawingCodeOf(mode), point);
    m_qaOutline.Clear();
    m_qaOutline.AddPoint(ViewToImage(zolib::Point2(point.x, point.y)));
    RedrawAnalysisOutline();
}

void CImageView::OnAnalysisROIButtonUp(UINT flags, POINT point)
{
    const int code = GetActionCode(0, point);
    m_qaDrawStarted = false;
    const ImagePtr image = GetCurrentImage();
    if (m_qaOutline.GetSize() == 0 || !image) {
        EndBaseAction();
        return;
    }
    std::string studyUid;
    if (const auto series = image->GetSeries()) {
        const std::lock_guard lock(series->GetLock());
        studyUid = series->GetStudyInstanceUID();
    }
    const std::shared_ptr<CQuantitativeAnalysis> analysis = GetQuantitativeAnalysisServices().GetCurrentAnalysis();
    const zolib::Point2 current = ViewToImage(zolib::Point2(point.x, point.y));
    int kind = 0;
    if (!studyUid.empty()) {
        if (code == frames::VM_ACTIVE_QUANTITATIV_FREEHAND) {
            m_qaOutline.AddPoint(current);
            // Ctrl unites the outline with the region it overlaps, Shift cuts it out; either way
            // no region of its own comes of it, overlapped or not.
            const bool unite = (flags & MK_CONTROL) != 0;
            if (unite || (flags & MK_SHIFT) != 0) {
                if (analysis) {
                    for (const ImagePtr& candidate : GetAnalysisCandidateImages()) {
                        if (views::GetQuantitativeAnalysisServices().CombineWithROI(*analysis, m_qaOutline, candidate,
                                                                                    unite))
                            break;
                    }
                }
            } else {
                kind = views::QuantitativeAnalysisServices::kFreehandROI;
            }
        } else if (m_qaOutline.GetSize() == 1) {
            // The start corner back on the view's pixel grid, where the press was.
            const POINT start = NormalizedToViewPoint(m_qaOutline.GetPoint(0));
            const double area = std::fabs(double(point.x - start.x) * double(point.y - start.y));
            if (area >= kSmallestROIArea) {
                m_qaOutline.AddPoint(current);
                kind = ROIKindOf(code);
            }
        }
    }
    if (kind != 0 && analysis)
        views::GetQuantitativeAnalysisServices().AddROI(*analysis, kind, m_qaOutline, image);
    // A rectangle or ellipse too small to keep leaves its start corner alone in the outline,
    // from which the tool would go on drawing a band to the pointer: the slip goes, band and all.
    if (kind == 0 && code != frames::VM_ACTIVE_QUANTITATIV_FREEHAND && m_qaOutline.GetSize() == 1) {
        m_qaOutline.Clear();
        Invalidate(FALSE);
    }
    // The drawing ends in the tool's mode, ready for the next region.
    EndBaseAction();
}

// --- Picking and dragging the edited region ---------------------------------------------------------

void CImageView::SelectAnalysisROIAt(POINT point)
{
    const std::shared_ptr<CQuantitativeAnalysis> analysis = FindQuantitativeAnalysis();
    if (!analysis)
        return;
    const int edited = views::GetQuantitativeAnalysisServices().GetEditedROI();
    const bool onRelatedSeries = Settings::GetAnalysesROIsOnRelatedSeries();
    const int count = views::GetQuantitativeAnalysisServices().GetROICount(*analysis);
    for (const ImagePtr& image : GetAnalysisCandidateImages()) {
        const auto series = image->GetSeries();
        // Without related series a region counts only on the analysis' own series.
        if (!onRelatedSeries &&
            (!series || !views::GetQuantitativeAnalysisServices().IsSeriesOfAnalysis(*analysis, *series, false)))
            continue;
        for (int index = 0; index < count; ++index) {
            if (!views::GetQuantitativeAnalysisServices().HasOutline(*analysis, index) ||
                !views::GetQuantitativeAnalysisServices().AppliesToImage(*analysis, index, image))
                continue;
            if (views::GetQuantitativeAnalysisServices().HitTestROI(*analysis, index, *this, image, point) !=
                views::QuantitativeAnalysisServices::kOutlineHit)
                continue;
            if (index != edited) {
                views::GetQuantitativeAnalysisServices().BeginEdit(*this, image, *analysis, index);
                Invalidate();
            }
            return;
        }
    }
    if (edited != -1) {
        if (state::RoiEditor* editor = ApplicationRoiEditor())
            editor->Reset();
        Invalidate();
    }
}

bool CImageView::OnAnalysisROIPressAndMove(UINT /*flags*/, POINT point)
{
    if (!views::GetQuantitativeAnalysisServices().IsHoldingROI())
        return false;
    views::GetQuantitativeAnalysisServices().BeginDrag(point);
    SetActionInProgress();
    SetCurrentAction(frames::VM_QUANTITATIV_MANIPULATE, false);
    Invalidate();
    return true;
}

void CImageView::OnAnalysisROIEditButtonDown(UINT /*flags*/, POINT point)
{
    if (const state::RoiEditor* editor = ApplicationRoiEditor(); editor == nullptr || !editor->IsEditing())
        return;
    if (views::GetQuantitativeAnalysisServices().HitTest(*this, point) ==
        views::QuantitativeAnalysisServices::kNothingHit) {
        SetCurrentAction(frames::VM_UNKNOWN, false);
        return;
    }
    m_actionAnchor = point;
    SetActionInProgress();
    RecomputeAction(frames::VM_ACTIVE_QUANTITATIV_MANIPULATE, point);
}

void CImageView::OnAnalysisROIEditButtonUp(UINT /*flags*/, POINT point)
{
    const std::shared_ptr<CQuantitativeAnalysis> analysis = FindQuantitativeAnalysis();
    if (!analysis)
        return;
    // Back to the editing mode, the flag cleared and the cursor refreshed.
    EndBaseAction();
    views::GetQuantitativeAnalysisServices().CommitDrag(*this, m_actionAnchor, point, *analysis);
    views::GetQuantitativeAnalysisServices().BeginDrag(point);
    NotificationManagerHolder::Get().Send(NotificationCode::AnalysisRoiChanged,
                                          reinterpret_cast<UINT_PTR>(analysis.get()));
    Invalidate();
}

bool CImageView::OnAnalysisROIMouseMove(int code, POINT point)
{
    switch (code) {
    case frames::VM_QUANTITATIV_MANIPULATE:
        views::GetQuantitativeAnalysisServices().HitTest(*this, point);
        return true;
    case frames::VM_ACTIVE_QUANTITATIV_MANIPULATE:
        views::GetQuantitativeAnalysisServices().Drag(*this, m_actionAnchor, point);
        return true;
    case frames::VM_ACTIVE_QUANTITATIV_FREEHAND:
        // A move before any accepted press has no outline to grow.
        if (m_qaOutline.GetSize() > 0)
            m_qaOutline.AddPoint(ViewToImage(zolib::Point2(point.x, point.y)));
        break;
    default:
        break;
    }
    if (RedrawAnalysisOutline())
        Invalidate();
    return true;
}

HCURSOR CImageView::GetAnalysisROIEditCursor(POINT point)
{
    return views::GetQuantitativeAnalysisServices().GetCursor(*this, point);
}

// --- The probe's square ------------------------------------------------------------------------------

void CImageView::OnProbeButtonDown(UINT flags, POINT point)
{
    CBitmapView::OnProbeButtonDown(flags, point);
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    const std::shared_ptr<CQuantitativeAnalysis> analysis = analyses.GetCurrentAnalysis();
    const ImagePtr image = GetCurrentImage();
    if (!analysis || !image || !m_shownSeries)
        return;
    std::string seriesStudy;
    {
        const std::lock_guard lock(m_shownSeries->GetLock());
        seriesStudy = m_shownSeries->GetStudyInstanceUID();
    }
    const std::string analysisStudy = analyses.GetAnalysisStudyUid(*analysis);
    if (seriesStudy.empty() || seriesStudy != analysisStudy || !AttachQuantitativeAnalysisView())
        return;
    const double half = views::GetMeasurementServices().GetProbeSize(*this) / 2.0;
    m_qaOutline.Clear();
    m_qaOutline.AddPoint(ViewToImage(zolib::Point2(point.x - half, point.y - half)));
    m_qaOutline.AddPoint(ViewToImage(zolib::Point2(point.x + half, point.y + half)));
    views::GetQuantitativeAnalysisServices().AddROI(*analysis, views::QuantitativeAnalysisServices::kProbeSquareROI,
                                                    m_qaOutline, image);
}
