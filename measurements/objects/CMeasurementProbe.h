#pragma once
// The spot density probe (type 9, stored as "PROBE"): one point whose value box shows the pixel
// value under it, with its unit, on every view that shows the point, each view reading its own
// image there; a view showing a thick slab names the slab in the box. The probe's own value (the
// one stored with it and listed) is the reading on its home view, the view it was placed or last
// moved on; every other view keeps its reading in its segment's record for the probe, or in the
// probe's own record when it has no segment.
#include "measurements/objects/CMeasurement2DPoint.h"
#include "workspace/segments/MeasurementCellState.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace measurements {
struct PixelStatisticsFrame;
}

class CMeasurementProbe : public CMeasurement2DPoint {
public:
    // The value key of the reading in every map.
    static constexpr std::int32_t kValueKey = 6;

    explicit CMeasurementProbe(utility::intrusive_ptr<Study_C> owner);
    // The base's copy with the reading counter and a copy of the own record; the copy has no home
    // view until it is placed or moved.
    CMeasurementProbe(const CMeasurementProbe& other);
    CMeasurementProbe& operator=(const CMeasurementProbe&) = delete;
    ~CMeasurementProbe() override;

    // --- Overrides, in slot order.
    // (BeginCreate) The point goes where the cursor is; the probe is complete at once (answers 0).
    std::int32_t BeginCreation(CBaseView* view) override;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    // The cross, one hundredth of the shown image's width on each side of the point, then the
    // labels.
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // The view it is moved on becomes its home view.
    bool Drag(POINT point, CBaseView* view, std::int32_t& hitFlags) override;
    // The value box of the view's record.
    CMeasurementText* GetValueLabel(CBaseView* view, bool create) override;
    // (HasStatistics) Every view but a cross-section of a curved reformation keeps a reading of its
    // own.
    bool HasValueLabel(CBaseView* view) override;
    // (IsStatisticsCurrent) Never for a view's record: its reading index stays behind the counter,
    // so that each paint reads the view's pixel again.
    bool IsValueLabelCurrent(CBaseView* view, const CMeasurementText* label) override;
    // (UpdateStatistics) The view's box (and the probe's own) takes the text of the view's reading.
    bool UpdateValueLabel(CBaseView* view, std::int32_t flags) override;
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override;
    // (GetDescription) The own value with its unit, and with any flag set the slab it was read on;
    // without a value, the value box's text.
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    using CMeasurement2DPoint::GetValueText;

    // --- The probe's own operations.
    // Reads the sample under the point from the frame's stored pixels (null: none) into the home
    // view's target (group 0's map) or the view's record; true exactly when pixels were given.
    bool ComputeFromPixels(const measurements::PixelStatisticsFrame& frame, CBaseView* view, bool force,
                           std::int32_t flags);
    // The text of a map's reading on the view: the value and its unit, "???" without one, empty
    // where the probe is not shown.
    std::wstring GetValueText(CBaseView* view, const MeasurementValueMap& values, std::int32_t flags);
    // The view's record for the probe (the segment's, else the own), made when asked; null when the
    // segment has none and `create` is false.
    MeasurementCellState* GetStatisticsRecord(CBaseView* view, bool create);

    std::int32_t GetReadingCounter() const { return m_readingCounter; }
    // The view the next forced reading on it goes to the probe's own value from. Only compared,
    // never followed.
    void SetHomeView(CBaseView* view) { m_homeView.exchange(view); }
    CBaseView* GetHomeView() const { return m_homeView.load(); }

protected:
    // Puts the count of home readings where a derived kind wants it to stand.
    void SetReadingCounter(std::int32_t counter) { m_readingCounter = counter; }

private:
    // The counter one home reading on; it goes from -2 to 0, never taking -1, the mark of a
    // record that was never read.
    void AdvanceReading();
    // The reading index a record is left at: one behind the counter, so that it never counts as
    // current (0's predecessor is -1, the mark of a record never read).
    std::int32_t IndexBehind() const;
    // Whether the view is the home view; it is then no longer (a reading takes it once).
    bool TakeHomeView(CBaseView* view);
    // The probe lies on the view's plane: both are on ordinary views, or on the same cross-section.
    bool IsOnViewPlane(CBaseView* view) const;
    // The label group's point box takes the text, with the slab the view shows, and the group
    // remembers that slab. Nothing without a view.
    void UpdateLabel(CBaseView* view, std::wstring text);
    // Reads the sample under the point into the home view's target (group 0's map, and the view's
    // record as its mirror) or the view's record, leaving every text box as it is; `record` is
    // then the view's record, or null for a home reading. False when nothing was stored.
    bool StoreReading(const measurements::PixelStatisticsFrame& frame, CBaseView* view, bool force, std::int32_t flags,
                      MeasurementCellState*& record);
    // The boxes of a stored reading take its text: the view's record's, or on a home reading the
    // mirror's and the label group's point box.
    void ShowReading(CBaseView* view, MeasurementCellState* record, std::int32_t flags);

    std::int32_t m_readingCounter = 0; // wraps from -2 to 0, never -1
    std::atomic<CBaseView*> m_homeView{nullptr};
    MeasurementCellState m_ownRecord;
};
