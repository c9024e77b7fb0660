#pragma once
// The value histograms of the two series of a fusion, one over the other on a common value
// axis, each with a pair of handles marking the value range applied to that series. Dragging a
// handle changes the range live in the active fusion view; the parent is told when a drag ends.
#include "platform/mfc/core/CWnd.h"
#include "ui/controls/AdjustableGraph.h"

namespace odm {
class SeriesHistogram;
}

class CAdjustableGraphWnd : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()

    // To the parent, wParam and lParam 0, when a drag ends.
    static constexpr UINT kDragEndedMessage = WM_USER + 47;

    CAdjustableGraphWnd() = default;
    ~CAdjustableGraphWnd() override;
    CAdjustableGraphWnd(const CAdjustableGraphWnd&) = delete;
    CAdjustableGraphWnd& operator=(const CAdjustableGraphWnd&) = delete;

    // A hidden child that clips its siblings and children; the caller shows it.
    [[nodiscard]] bool Create(CWnd* parent, const RECT& rect, UINT id);

    // Each model takes its histogram (null leaves it empty); the ranges follow with SetRanges.
    void SetHistograms(const odm::SeriesHistogram* base, const odm::SeriesHistogram* fusion);
    void SetHistograms(const AdjustableGraph::HistogramSource* base, const AdjustableGraph::HistogramSource* fusion);
    // Stores the four range values, then lays the graph out.
    void SetRanges(int baseLow, int baseHigh, int fusionLow, int fusionHigh);
    void UpdateLayout();

    // The graph area of a client area of that size.
    static CRect GraphArea(int width, int height);

    const AdjustableGraph::Base& GetBaseModel() const { return m_base; }
    const AdjustableGraph::Fusion& GetFusionModel() const { return m_fusion; }
    bool IsEmptyModelCurrent() const { return m_current == &m_empty; }
    bool IsBaseModelCurrent() const { return m_current == &m_base; }
    bool IsFusionModelCurrent() const { return m_current == &m_fusion; }
    int GetSmallestPixel() const { return m_smallestPixel; }
    int GetLargestPixel() const { return m_largestPixel; }
    double GetScale() const { return m_scale; }

private:
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseLeave();

    CRect ClientGraphArea() const;
    int MinValue() const;
    // Makes the empty model current, the one before reset.
    void DropCurrent();
    void NotifyDragEnded();
    // The base and the fusion curve's colours.
    void GetColours(COLORREF& base, COLORREF& fusion);

    bool m_tracking = false;
    AdjustableGraph::Base m_base;
    AdjustableGraph::Fusion m_fusion;
    AdjustableGraph::Empty m_empty;
    AdjustableGraph::Interface* m_current = &m_empty; // one of the three models above
    int m_smallestPixel = 0;
    int m_largestPixel = 0;
    double m_scale = 0.0;
};
