#pragma once
// The value ratio A/B of one statistic of two region measurements (AREA, RECTANGLE or ELLIPSE):
// the user picks region A, then region B, and the ratio is shown in a small window and in the
// label boxes of both regions. Each region follows its measurement's pixel values through the
// measurement's event. One object per interface thread (ThreadValueRatio.h): its window, its
// subscriptions and its redraws stay on that thread, so it has no lock; a region measurement's
// kind and statistics are read under the measurement's container lock.
//
// The event is emitted with the store's lock held, so its handlers run on the emitting thread
// rather than waiting for this one, which may be waiting for that lock: only a call on the
// ratio's own thread is acted on, since a view's values are computed on the view's thread and
// the regions' views are this thread's.
#include "core/events/handler_pack.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "measurements/MeasurementValues.h"
#include "objectmodel/SuvConverter.h"
#include "platform/base/Types.h"
#include "workspace/neighbours/Measurements.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CBaseView;
class CMeasurement;
class CWnd;

class CMeasurementValueRatio : public events::handler_pack, public IValueRatio {
public:
    // One measured region: a measurement on the view it is evaluated on.
    struct Region {
        Region() = default;
        // A record of the pair with empty statistics.
        Region(utility::intrusive_ptr<CMeasurement> measurement, CBaseView* view);

        utility::intrusive_ptr<CMeasurement> measurement;
        CBaseView* view = nullptr; // not owned: a view that goes is released first
        bool statisticsValid = false;
        MeasurementValueMap statistics;         // the measurement's values for the view
        std::optional<odm::SuvConverter> units; // the image's pixel-value conversion
        std::wstring unitText;                  // the measurement's length unit for the view
        zolib::Plane plane;                     // the view's image plane
        // The region as the segments see it; one object for as long as the measurement is the
        // region's, so that the segments can hand it back.
        std::shared_ptr<IMeasuredRegion> measured;

        bool IsComplete() const { return measurement && view != nullptr; }
        // The same measurement on the same view.
        bool IsSameAs(const Region& other) const;
    };

    // What IsRegion answers.
    static constexpr int kRegionA = 0x10000;
    static constexpr int kRegionB = 0x20000;

    CMeasurementValueRatio();
    // Stops (closes the window, drops the regions and subscriptions) before the pack goes.
    ~CMeasurementValueRatio() override;

    // AREA, RECTANGLE and ELLIPSE: the kinds whose pixel statistics a region compares.
    static bool IsRegionKind(std::int32_t type);
    // True only while collecting and for a measurement of a region kind.
    bool AcceptsMeasurement(const CMeasurement& measurement) const;
    // Region A first; A's measurement again only moves A to the record's view; any other
    // measurement becomes B, ends the collecting and opens the window at the cursor.
    void AddRegion(const Region& record);
    void CloseWindow();
    // The region's statistics, units, unit text and plane, when its measurement is shown on its
    // view.
    void ComputeRegion(Region& region);
    // Empty when not collecting or for a measurement that is not a region kind; otherwise the
    // hint to pick B once A is set, else to pick A.
    std::wstring GetPrompt(const CMeasurement* measurement) const;
    // A/B of statistic 0..5; kMissingMeasurementValue when it has none.
    double GetRatio(int statistic) const;
    // kRegionA, kRegionB or 0.
    int IsRegion(const Region& record) const;
    // Both regions complete and the record one of them.
    bool IsCompleteFor(const Region& record) const;
    // A region measurement computed its values for a view again.
    void OnPixelValuesChanged(const utility::intrusive_ptr<CMeasurement>& measurement, CBaseView* view);
    // The store removed the measurement: a region's stops the ratio.
    void OnRegionRemoved(const CMeasurement& measurement);
    void OpenWindow(CBaseView* view, POINT cursor);
    // The region whose measurement it is takes the view (null: it loses both); the ratio stops
    // when neither region keeps both.
    void RebindRegion(const CMeasurement& measurement, CBaseView* view);
    void RefreshWindow();
    // The view no longer shows the measurements: its regions go, and the ratio stops when
    // neither region keeps a view.
    void ReleaseView(CBaseView* view);
    // The view stopped showing the measurements (its drawer off, cleared, replaced or gone).
    void ShowOnView(CBaseView* view);
    // The region of the old measurement takes its edited copy, with the subscription.
    void ReplaceRegionMeasurement(const CMeasurement& old, CMeasurement& replacement);
    // Empties both regions when either is incomplete; stops collecting in every case.
    void ResetIncomplete();
    // Stops, then collects.
    void Restart();
    // Closes the window, empties both regions, stops collecting, drops the subscriptions and
    // redraws the regions' former views, each once.
    void Stop();
    // The manager draws the measurements on each view again, once when both are the same, and
    // the views repaint, so that the regions' label boxes show the ratio as it is now.
    static void RedrawRegionViews(CBaseView* viewA, CBaseView* viewB);
    // Starts collecting without stopping first (the tool was chosen with no regions held).
    void SetCollecting(bool collecting) { m_collecting = collecting; }

    bool IsCollecting() const { return m_collecting; }
    const Region& GetRegionA() const { return m_a; }
    const Region& GetRegionB() const { return m_b; }
    CWnd* GetWindow() const { return m_window; }

    // --- The segments' face.
    bool IsClosed() const override;
    Side GetSide(int side) const override;
    void SetSide(const std::shared_ptr<IMeasuredRegion>& region, ISegmentView* view) override;

private:
    void Subscribe(Region& region);
    void Unsubscribe(Region& region);
    void Empty(Region& region);
    // The region takes the record, follows its measurement and computes its statistics.
    void TakeRecord(Region& region, const Region& record);
    // A's or B's when it holds the measurement; null otherwise.
    Region* FindRegionOf(const CMeasurement& measurement);

    // The constructing thread: the only one whose pixel-value calls the ratio follows.
    const DWORD m_ownerThread;
    Region m_a;
    Region m_b;
    bool m_collecting = false;
    CWnd* m_window = nullptr;
};
