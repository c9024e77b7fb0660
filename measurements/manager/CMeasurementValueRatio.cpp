// The value ratio's regions: picking them, following their measurements' pixel values on
// their views, what stops the ratio, and its window.
#include "measurements/manager/CMeasurementValueRatio.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/MeasurementContainer.h"
#include "measurements/manager/MeasurementContainerMutex.h"
#include "measurements/manager/ValueRatioWindowFactory.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "platform/base/SystemInfo.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/BitmapViewPlanes.h"
#include "views/bitmap/CBitmapView.h"
#include "views/drawers/ResourceText.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <mutex>
#include <utility>

// Named, so that the files batched with this one in a build keep their own helpers' names.
namespace valueratioregions {

// The window is placed at the cursor with this size.
constexpr LONG kWindowWidth = 150;
constexpr LONG kWindowHeight = 60;

// The region as the segments see it: whether its measurement has a place on a view.
class MeasuredRegion final : public IMeasuredRegion {
public:
    // Holds a counted reference, so the measurement outlives the region that made this object for
    // as long as any segment still keeps the shared pointer.
    explicit MeasuredRegion(utility::intrusive_ptr<CMeasurement> measurement) : m_measurement(std::move(measurement)) {}

    bool AcceptsView(const ISegmentView& view) const override
    {
        // The segments hand their own views; only the measurements' views show measurements.
        auto* shown = dynamic_cast<CBaseView*>(const_cast<ISegmentView*>(&view));
        // A segment view that is no CBaseView is refused before the measurement is locked.
        if (shown == nullptr)
            return false;
        // A negative answer from GetVisiblePoints means no place on the view; zero already counts
        // as accepted. ComputeRegion applies the same test under the same lock, so both agree on
        // what is shown.
        CMeasurement& measurement = *m_measurement;
        return Measurement::WithMeasurementLocked(
            measurement, [&](CMeasurement& held) { return held.GetVisiblePoints(shown, 0) >= 0; });
    }

private:
    utility::intrusive_ptr<CMeasurement> m_measurement;
};

// An empty measurement gives a null pointer, which SetSide refuses, so an emptied region can never
// be matched by a null handle.
std::shared_ptr<IMeasuredRegion> MakeMeasured(const utility::intrusive_ptr<CMeasurement>& measurement)
{
    return measurement ? std::make_shared<MeasuredRegion>(measurement) : nullptr;
}

// The manager draws the measurements on the view again and the view paints them.
void RedrawFormerView(CBaseView* view)
{
    if (view == nullptr)
        return;
    if (CMeasurementManager* manager = CMeasurementManager::FromState())
        manager->RedrawOnView(view);
    // The window handle is checked because a view can be released when its window is already gone.
    // FALSE asks for a repaint without erasing the background first.
    if (::IsWindow(view->GetSafeHwnd()) != FALSE)
        view->Invalidate(FALSE);
}

}

// The parameter is moved from in the first initializer, so the last one has to read the member
// through this->. That works because measurement is declared before measured in the class, and
// members are initialised in declaration order; swapping the declarations would make the handle
// from an empty pointer.
CMeasurementValueRatio::Region::Region(utility::intrusive_ptr<CMeasurement> measurement, CBaseView* view)
    : measurement(std::move(measurement)), view(view), measured(valueratioregions::MakeMeasured(this->measurement))
{
}

bool CMeasurementValueRatio::Region::IsSameAs(const Region& other) const
{
    // Identity of the pair only: statistics, units and handle are left out. Two empty regions
    // therefore compare equal, which is why IsRegion refuses a record without a measurement first.
    return measurement == other.measurement && view == other.view;
}

// The id is taken here once and copied into each subscription, so the object has to be constructed
// on the thread whose views it will follow.
CMeasurementValueRatio::CMeasurementValueRatio() : m_ownerThread(::GetCurrentThreadId()) {}

CMeasurementValueRatio::~CMeasurementValueRatio()
{
    // The subscriptions' handlers capture this, so they are disconnected while the members they
    // use still exist.
    Stop();
}

bool CMeasurementValueRatio::IsRegionKind(std::int32_t type)
{
    return type == frames::AREA || type == frames::RECTANGLE || type == frames::ELLIPSE;
}

bool CMeasurementValueRatio::AcceptsMeasurement(const CMeasurement& measurement) const
{
    // The flag is tested first, so outside collecting the measurement is not locked at all.
    if (!m_collecting)
        return false;
    return Measurement::WithMeasurementLocked(measurement,
                                              [](const CMeasurement& held) { return IsRegionKind(held.GetType()); });
}

void CMeasurementValueRatio::AddRegion(const Region& record)
{
    if (!record.measurement || !AcceptsMeasurement(*record.measurement))
        return;
    // Picking runs in two steps. The first accepted record becomes A and collecting goes on; the
    // next one with another measurement becomes B. A third is refused at the top, because
    // collecting has ended by then.
    if (!m_a.measurement) {
        TakeRecord(m_a, record);
        return;
    }
    // The subscription belongs to the measurement and not to the view, so moving A needs no new
    // one; later events are matched against the new view.
    if (m_a.measurement == record.measurement) {
        m_a.view = record.view;
        return;
    }
    // B is stored and computed before the window opens, so both regions are in place when the
    // factory gets this object in its request.
    TakeRecord(m_b, record);
    m_collecting = false;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    OpenWindow(record.view, cursor);
}

void CMeasurementValueRatio::CloseWindow()
{
    // The member is cleared before the factory closes the window, so a call that comes back here
    // during the closing finds null and does not close it twice.
    if (CWnd* window = std::exchange(m_window, nullptr))
        measurements::GetValueRatioWindowFactory().Close(window);
}

void CMeasurementValueRatio::ComputeRegion(Region& region)
{
    if (!region.measurement || region.view == nullptr)
        return;
    CMeasurement& measurement = *region.measurement;
    CBaseView* view = region.view;
    Measurement::WithMeasurementLocked(measurement, [&](CMeasurement&) {
        // This return comes before the flag is cleared: a region whose measurement has no place on
        // the view keeps the results it had.
        if (measurement.GetVisiblePoints(view, 0) < 0)
            return;
        // From here on a failed step leaves the region without valid statistics, and GetRatio then
        // answers kMissingMeasurementValue. The flag is set again only after each field has been
        // filled.
        region.statisticsValid = false;
        const odm::SuvConverter* units = measurement.GetValueConverter(view);
        // A measurement that keeps values per slab cell reads the view's cell; the others keep
        // theirs with their first group.
        const MeasurementValueMap* statistics = nullptr;
        if (measurement.HasValueLabel(view))
            statistics = measurement.GetCellValues(view);
        else if (const CMeasurementPointGroup* first = measurement.GetGroup(0))
            statistics = &first->GetValues();
        if (units == nullptr || statistics == nullptr)
            return;
        // The converter and the values are reached through pointers into data read under the lock,
        // so they are copied. GetRatio later works on these copies without locking the
        // measurement.
        region.units = *units;
        // The copy chooses its shown unit now, from the settings as they are.
        region.units->Evaluate();
        region.statistics = *statistics;
        // GetRatio compares this text between A and B for the statistics up to the perimeter key
        // and gives no ratio when they differ.
        region.unitText = measurement.GetLengthUnit(view, L"cm");
        auto* bitmap = dynamic_cast<CBitmapView*>(view);
        region.plane = bitmap != nullptr ? views::GetImagePlane(*bitmap) : zolib::Plane{};
        region.statisticsValid = true;
    });
}

std::wstring CMeasurementValueRatio::GetPrompt(const CMeasurement* measurement) const
{
    if (!m_collecting || (measurement != nullptr && !AcceptsMeasurement(*measurement)))
        return {};
    // With A set and B empty the hint asks for the second region; in the other cases it asks for
    // the first.
    const UINT text = m_a.measurement && !m_b.measurement ? IDS_VALUE_RATIO_SECOND_TT : IDS_VALUE_RATIO_FIRST_TT;
    return views::resourcetext::LoadString(text);
}

int CMeasurementValueRatio::IsRegion(const Region& record) const
{
    if (!record.measurement)
        return 0;
    // A is tested before B, so a record that matched both would be reported as A.
    if (m_a.IsSameAs(record))
        return kRegionA;
    if (m_b.IsSameAs(record))
        return kRegionB;
    return 0;
}

bool CMeasurementValueRatio::IsCompleteFor(const Region& record) const
{
    return m_a.IsComplete() && m_b.IsComplete() && IsRegion(record) != 0;
}

void CMeasurementValueRatio::OnPixelValuesChanged(const utility::intrusive_ptr<CMeasurement>& measurement,
                                                  CBaseView* view)
{
    if (measurement) {
        // Both measurement and view must match: the same measurement computed on another view
        // leaves the region's statistics alone. The window is refreshed after the loop in either
        // case, even for a null measurement.
        for (Region* region : {&m_a, &m_b})
            if (region->measurement == measurement && region->view == view)
                ComputeRegion(*region);
    }
    RefreshWindow();
}

void CMeasurementValueRatio::OnRegionRemoved(const CMeasurement& measurement)
{
    // Compares addresses only. Stop may drop the region's reference to the measurement, so the
    // parameter is not used after it.
    if (m_a.measurement.get() == &measurement || m_b.measurement.get() == &measurement)
        Stop();
}

void CMeasurementValueRatio::OpenWindow(CBaseView* view, POINT cursor)
{
    CloseWindow();
    measurements::ValueRatioWindowFactory::Request request;
    request.ratio = this;
    request.view = view;
    request.inMammographyFrame = view != nullptr && view->IsInMammoFrame();
    // The cursor is the top left corner: at 400, 300 the rectangle runs to 550, 360.
    request.rect = RECT{cursor.x, cursor.y, cursor.x + valueratioregions::kWindowWidth,
                        cursor.y + valueratioregions::kWindowHeight};
    request.caption =
        views::resourcetext::LoadString(IDS_VALUE_RATIO) + views::resourcetext::FormatText(L" %s/%s", {L"A", L"B"});
    request.exStyle = WS_EX_TOOLWINDOW;
    request.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    CMultipleViewPane* pane = view != nullptr ? view->GetPane() : nullptr;
    request.owner = pane != nullptr ? pane->GetSafeHwnd() : nullptr;
    m_window = measurements::GetValueRatioWindowFactory().Open(request);
}

void CMeasurementValueRatio::RebindRegion(const CMeasurement& measurement, CBaseView* view)
{
    Region* region = FindRegionOf(measurement);
    if (region == nullptr)
        return;
    if (view != nullptr) {
        region->view = view;
    } else {
        // Unsubscribing finds the emitter through the region's measurement, so it has to come
        // before the region is emptied.
        Unsubscribe(*region);
        Empty(*region);
    }
    // One complete region keeps the ratio going. If A loses its view while B is complete, only A
    // is emptied; when B loses its view too, the ratio stops.
    if (!m_a.IsComplete() && !m_b.IsComplete())
        Stop();
}

void CMeasurementValueRatio::RefreshWindow()
{
    if (m_window != nullptr && m_a.measurement && m_b.measurement)
        measurements::GetValueRatioWindowFactory().UpdateValue(m_window);
}

void CMeasurementValueRatio::ReleaseView(CBaseView* view)
{
    if (view == nullptr)
        return;
    bool released = false;
    // Both regions are looked at, since A and B may lie on the same view and then go together.
    for (Region* region : {&m_a, &m_b}) {
        if (region->view != view)
            continue;
        Unsubscribe(*region);
        Empty(*region);
        released = true;
    }
    // Only a view that held a region can end the ratio: other views come and go while the user
    // is still picking region A.
    if (released && m_a.view == nullptr && m_b.view == nullptr)
        Stop();
}

void CMeasurementValueRatio::ShowOnView(CBaseView* view)
{
    ReleaseView(view);
}

void CMeasurementValueRatio::ReplaceRegionMeasurement(const CMeasurement& old, CMeasurement& replacement)
{
    Region* region = FindRegionOf(old);
    if (region == nullptr || region->measurement.get() == &replacement)
        return;
    // The order matters: the old measurement is disconnected while the region still holds it, then
    // the new one is connected. The handle is made anew as well, so SetSide no longer recognises
    // the one handed out for the old measurement.
    Unsubscribe(*region);
    region->measurement = utility::intrusive_ptr<CMeasurement>(&replacement);
    region->measured = valueratioregions::MakeMeasured(region->measurement);
    Subscribe(*region);
}

void CMeasurementValueRatio::ResetIncomplete()
{
    // Two complete regions are kept with their subscriptions, and the window is not touched here.
    if (!m_a.IsComplete() || !m_b.IsComplete()) {
        DisconnectEmitters();
        Empty(m_a);
        Empty(m_b);
    }
    m_collecting = false;
}

void CMeasurementValueRatio::Restart()
{
    Stop();
    // Stop clears this flag, so it can only be set afterwards.
    m_collecting = true;
}

void CMeasurementValueRatio::Stop()
{
    CloseWindow();
    // The views are remembered before the regions are emptied, and redrawn last, so that the
    // drawing already finds no regions. Calling Stop with nothing held is harmless: both views are
    // null and nothing is redrawn.
    CBaseView* const formerA = m_a.view;
    CBaseView* const formerB = m_b.view;
    DisconnectEmitters();
    Empty(m_a);
    Empty(m_b);
    m_collecting = false;
    RedrawRegionViews(formerA, formerB);
}

void CMeasurementValueRatio::RedrawRegionViews(CBaseView* viewA, CBaseView* viewB)
{
    valueratioregions::RedrawFormerView(viewA);
    if (viewB != viewA)
        valueratioregions::RedrawFormerView(viewB);
}

bool CMeasurementValueRatio::IsClosed() const
{
    // A alone on its view already counts as open, so the answer is false while the user is still
    // picking B.
    return !m_a.IsComplete() && !m_b.IsComplete();
}

IValueRatio::Side CMeasurementValueRatio::GetSide(int side) const
{
    if (side != 0 && side != 1)
        return {};
    const Region& region = side == 0 ? m_a : m_b;
    return Side{region.measured, region.view, region.plane};
}

void CMeasurementValueRatio::SetSide(const std::shared_ptr<IMeasuredRegion>& region, ISegmentView* view)
{
    if (!region)
        return;
    // The handle is matched by object identity, so only one that GetSide handed out for a region's
    // present measurement is found.
    Region* held = m_a.measured == region ? &m_a : m_b.measured == region ? &m_b : nullptr;
    if (held == nullptr || !held->measurement)
        return;
    // The region lets its measurement go when it loses its view.
    const utility::intrusive_ptr<CMeasurement> measurement = held->measurement;
    // A null view, or one that is no CBaseView, arrives as null and makes the region lose its
    // measurement too.
    RebindRegion(*measurement, dynamic_cast<CBaseView*>(view));
}

void CMeasurementValueRatio::Subscribe(Region& region)
{
    if (!region.measurement)
        return;
    // No domain: the emitter holds the store's lock and must not wait for this thread. A call
    // from another thread returns at once, reading only its own copy of the thread id, so it
    // touches nothing of a ratio that this thread may be destroying meanwhile (unsubscribing
    // waits for such a call to end).
    Connect(
        *region.measurement, &CMeasurement::MeasurementPixelValuesChanged,
        [this, owner = m_ownerThread](const utility::intrusive_ptr<CMeasurement>& measurement, CBaseView* view) {
            if (::GetCurrentThreadId() != owner)
                return;
            OnPixelValuesChanged(measurement, view);
        },
        nullptr);
}

void CMeasurementValueRatio::Unsubscribe(Region& region)
{
    if (region.measurement)
        DisconnectEmitter(region.measurement.get());
}

void CMeasurementValueRatio::Empty(Region& region)
{
    // Assigning a default region releases the measurement and the handle and clears the statistics
    // flag in one step. It does not disconnect, so callers unsubscribe first.
    region = Region{};
}

void CMeasurementValueRatio::TakeRecord(Region& region, const Region& record)
{
    // The region's previous measurement is disconnected before the record overwrites the only
    // pointer that leads to it.
    Unsubscribe(region);
    region = record;
    // A record built with the pair constructor brings its handle along; one filled field by field
    // gets it here.
    if (!region.measured)
        region.measured = valueratioregions::MakeMeasured(region.measurement);
    Subscribe(region);
    ComputeRegion(region);
}

CMeasurementValueRatio::Region* CMeasurementValueRatio::FindRegionOf(const CMeasurement& measurement)
{
    if (m_a.measurement.get() == &measurement)
        return &m_a;
    if (m_b.measurement.get() == &measurement)
        return &m_b;
    return nullptr;
}
