#pragma once
// The models behind the adjustable graph: one per series of a fusion, each holding its value
// histogram, the curve drawn from it, the two ends of its value range in window pixels and the
// pair of handles that mark them, and an empty model current while no handle is hovered or
// dragged. The window lays the models out on a common value axis and hands them the pointer.
#include "platform/mfc/core/CRect.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

class CDC;
class CWnd;

namespace odm {
class SeriesHistogram;
}

namespace AdjustableGraph {

inline constexpr int kHandleSize = 7;
inline constexpr int kHalfHandleSize = 3;
// A damaged series could claim any span; more values than this are taken as no histogram, so
// that no counts of gigabytes are copied.
inline constexpr std::int64_t kMaxHistogramSpan = std::int64_t{1} << 24;

// A value histogram as the graph reads it: its value range and the count of the value
// minimum + index.
struct HistogramSource {
    int minimum = 0;
    int maximum = 0;
    std::function<std::int32_t(std::int64_t index)> count;
};

// The series histogram read as a source; it answers 1 for a value without a positive count.
HistogramSource SourceOf(const odm::SeriesHistogram& histogram);

// The common value axis of a drag step.
struct DragStep {
    int minValue = 0;      // the smallest value of both histograms
    int smallestPixel = 0; // the overall smallest end at the last placement
    int largestPixel = 0;  // the overall largest end at the last placement
    int x = 0;             // the pointer x minus the area's left
    int areaLeft = 0;
    double scale = 1.0; // pixels per value of the common axis
};

class Interface {
public:
    virtual ~Interface() = default;
    // Starts a drag when a handle is selected.
    virtual void OnButtonDown(int x) = 0;
    // Drops the selection and the drag.
    virtual void Reset() = 0;
    virtual bool IsDragging() const = 0;
    // Moves the selected end and sends the range to the fusion view (never null).
    virtual void Drag(const DragStep& step, CWnd* view) = 0;
    virtual void DrawHandles(CDC& dc, COLORREF colour) = 0;
};

class Common : public Interface {
public:
    static constexpr std::uint32_t kLowSelected = 1;
    static constexpr std::uint32_t kHighSelected = 2;
    static constexpr std::uint32_t kDragging = 4;

    void OnButtonDown(int x) override;
    void Reset() override;
    bool IsDragging() const override { return (m_flags & kDragging) != 0; }
    void Drag(const DragStep& step, CWnd* view) override;
    void DrawHandles(CDC& dc, COLORREF colour) override;

    // Takes the histogram's value range and counts (below 1 read as 1); null, a histogram
    // without values and one beyond kMaxHistogramSpan leave the model empty.
    void SetHistogram(const HistogramSource* histogram);
    void SetRange(int low, int high)
    {
        m_rangeLow = low;
        m_rangeHigh = high;
    }
    // Places both ends from the histogram's extent and then from the range values set.
    void PlaceEnds(int minValue, double scale, int areaLeft, int& smallestPixel, int& largestPixel);
    // Pixels per value of the model's own range from its ends.
    void UpdatePixelsPerValue();
    // The curve for an area of that size, its vertical scale and the handles at `handleTop`.
    void BuildCurve(int areaWidth, int areaHeight, int handleTop);
    // Selects the handle under the point; false, with nothing selected, when none is there.
    bool HitTest(POINT point, int smallestPixel, int largestPixel);
    void DrawCurve(CDC& dc, COLORREF colour, int areaBottom) const;

    std::uint32_t GetFlags() const { return m_flags; }
    const std::vector<double>& GetCurve() const { return m_curve; }
    const std::vector<std::int32_t>& GetCounts() const { return m_counts; }
    int GetLowEnd() const { return m_lowEnd; }
    int GetHighEnd() const { return m_highEnd; }
    int GetRangeLow() const { return m_rangeLow; }
    int GetRangeHigh() const { return m_rangeHigh; }
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    double GetPixelsPerValue() const { return m_pixelsPerValue; }
    double GetVerticalScale() const { return m_verticalScale; }
    const CRect& GetLowHandle() const { return m_lowHandle; }
    const CRect& GetHighHandle() const { return m_highHandle; }

protected:
    // Whether the handles stand above the graph pointing down (else below it pointing up).
    virtual bool HandlesPointDown() const = 0;
    virtual void SendRange(CWnd* view, int low, int high) = 0;

private:
    void DrawHandle(CDC& dc, const CRect& handle, COLORREF colour, bool filled) const;

    std::uint32_t m_flags = 0;
    std::vector<double> m_curve;
    int m_lowEnd = 0;
    int m_highEnd = 0;
    int m_rangeLow = INT_MIN;
    int m_rangeHigh = INT_MIN;
    int m_minimum = 0;
    int m_maximum = 0;
    std::vector<std::int32_t> m_counts; // from the minimum up to, not including, the maximum
    double m_pixelsPerValue = 0.0;
    double m_verticalScale = 1.0;
    CRect m_lowHandle;
    CRect m_highHandle;
    int m_grabOffset = 0;
};

// The base series: handles above the graph; a drag sets the fusion view's base range.
class Base : public Common {
protected:
    bool HandlesPointDown() const override { return true; }
    void SendRange(CWnd* view, int low, int high) override;
};

// The fusion series: handles below the graph; a drag sets the fusion view's fusion range.
class Fusion : public Common {
protected:
    bool HandlesPointDown() const override { return false; }
    void SendRange(CWnd* view, int low, int high) override;
};

class Empty : public Interface {
public:
    void OnButtonDown(int) override {}
    void Reset() override {}
    bool IsDragging() const override { return false; }
    void Drag(const DragStep&, CWnd*) override {}
    void DrawHandles(CDC&, COLORREF) override {}
};

}
