#pragma once
// What the segments use of the waveforms: the waveform view made in place of a view. The stand-in
// answers until waveform/ registers its services: no waveform view is made.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "workspace/Forward.h"

#include <memory>

class IWaveform;

namespace workspace {

class WaveformServices {
public:
    virtual ~WaveformServices() = default;

    // A waveform view of the waveform in place of `view`; null when none is made.
    [[nodiscard]] virtual ISegmentView* CreateWaveformView(ISegmentView& view,
                                                           const utility::intrusive_ptr<IWaveform>& waveform) = 0;
};

class WaveformStandIn : public WaveformServices {
public:
    ISegmentView* CreateWaveformView(ISegmentView&, const utility::intrusive_ptr<IWaveform>&) override
    {
        return nullptr;
    }
};

// Null returns to the stand-in.
void SetWaveformServices(std::unique_ptr<WaveformServices> services);
WaveformServices& GetWaveformServices();
// A test's answers while the override lives.
app::ServiceOverride<WaveformServices> OverrideWaveformServices(WaveformServices& services);
}
