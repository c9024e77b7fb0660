// The views' probe tool tips: one per view, kept by the view's GUI thread from the probe's first
// start on the view until the view's window goes. The tip's window is owned by the view's, so
// the platform destroys it first when the view goes, and the probe leaves with it.
#include "measurements/manager/MeasurementViewServices.h"

#include "measurements/objects/CProbeToolTip.h"
#include "views/base/CBaseView.h"

#include <json/value.h>

#include <cstdint>
#include <map>
#include <memory>

namespace measurements {

namespace {

class ViewProbe;

// By the view's serial number, which no later view takes again.
using ViewProbes = std::map<std::int32_t, std::unique_ptr<ViewProbe>>;

ViewProbes& ThreadProbes()
{
    thread_local ViewProbes probes;
    return probes;
}

// The probe of one view; it removes itself from its thread's probes when its window went with
// the view's. A window that goes during one of the probe's own calls (a failed creation) leaves
// the removal to the end of that call.
class ViewProbe final : public CProbeToolTip {
public:
    explicit ViewProbe(std::int32_t viewSerial) : m_viewSerial(viewSerial) {}

    // Runs `call` (ViewProbe&) on the probe; a probe whose window went meanwhile goes after it.
    template <class Call>
    static void Run(ViewProbes::iterator entry, Call&& call)
    {
        ViewProbe& probe = *entry->second;
        probe.m_inCall = true;
        call(probe);
        probe.m_inCall = false;
        if (probe.m_windowGone)
            ThreadProbes().erase(entry);
    }

protected:
    void PostNcDestroy() override
    {
        if (m_inCall) {
            m_windowGone = true;
            return;
        }
        // Destroys this object: nothing of it is touched after the call.
        ThreadProbes().erase(m_viewSerial);
    }

private:
    std::int32_t m_viewSerial;
    bool m_inCall = false;
    bool m_windowGone = false;
};

CProbeToolTip* FindProbe(CBaseView& view)
{
    ViewProbes& probes = ThreadProbes();
    const auto found = probes.find(view.GetSerialNumber());
    return found != probes.end() ? found->second.get() : nullptr;
}

// A probe that never made its window holds nothing worth keeping (its size is read again at
// every start) and would never hear of the view's end: it goes at once.
void DropIfWithoutWindow(CBaseView& view)
{
    ViewProbes& probes = ThreadProbes();
    const auto found = probes.find(view.GetSerialNumber());
    if (found != probes.end() && found->second->GetSafeHwnd() == nullptr)
        probes.erase(found);
}

}

bool MeasurementViewServices::IsProbeToolActive(CBaseView& view)
{
    const CProbeToolTip* probe = FindProbe(view);
    return probe != nullptr && probe->IsActive();
}

void MeasurementViewServices::StartProbeTool(CBaseView& view, POINT point)
{
    ViewProbes& probes = ThreadProbes();
    auto entry = probes.find(view.GetSerialNumber());
    if (entry == probes.end())
        entry = probes.emplace(view.GetSerialNumber(), std::make_unique<ViewProbe>(view.GetSerialNumber())).first;
    ViewProbe::Run(entry, [&](ViewProbe& probe) {
        probe.SetActive(true, point, view);
        if (probe.IsActive())
            probe.Track(point, view);
    });
    DropIfWithoutWindow(view);
}

void MeasurementViewServices::ReleaseProbeTool(CBaseView& view, POINT point)
{
    ViewProbes& probes = ThreadProbes();
    if (const auto entry = probes.find(view.GetSerialNumber()); entry != probes.end())
        ViewProbe::Run(entry, [&](ViewProbe& probe) { probe.SetActive(false, point, view); });
}

void MeasurementViewServices::WriteProbeToolState(CBaseView& view, Json::Value& state)
{
    state = Json::Value(Json::objectValue);
    if (const CProbeToolTip* probe = FindProbe(view))
        probe->WriteJson(state);
    else
        state["active"] = false;
}

void MeasurementViewServices::TrackProbeTool(CBaseView& view, POINT point)
{
    ViewProbes& probes = ThreadProbes();
    if (const auto entry = probes.find(view.GetSerialNumber()); entry != probes.end())
        ViewProbe::Run(entry, [&](ViewProbe& probe) { probe.Track(point, view); });
}

void MeasurementViewServices::RetrackProbeTooltip(CBaseView& view)
{
    ViewProbes& probes = ThreadProbes();
    if (const auto entry = probes.find(view.GetSerialNumber()); entry != probes.end())
        ViewProbe::Run(entry, [&](ViewProbe& probe) { probe.TrackIfActive(view); });
}

int MeasurementViewServices::GetProbeSize(CBaseView& view)
{
    CProbeToolTip* probe = FindProbe(view);
    return probe != nullptr ? probe->GetDiameter(view) : 0;
}

}
