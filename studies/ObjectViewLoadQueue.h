#pragma once
// The load queues of views that need single stored objects: an analysis view the objects of the
// images its regions were drawn on, a waveform view its waveform.
#include "studies/ViewLoadQueue.h"
#include "studies/ViewLoadSources.h"

namespace OnDemandLoad::Queue {

class ForQuantitativeAnalysesView final : public Elements::WithElements {
public:
    explicit ForQuantitativeAnalysesView(AnalysisView& view, LoaderAccess loader = {});
    ~ForQuantitativeAnalysesView() override;

    Status GetStatus(bool forView) override;
    void Update(bool force) override;

private:
    AnalysisView& m_view;
    Elements::ObjectLoadables m_regionObjects;
};

class ForWavefomView final : public Elements::WithElements {
public:
    explicit ForWavefomView(WaveformView& view, LoaderAccess loader = {});
    ~ForWavefomView() override;

    void Update(bool force) override;

private:
    WaveformView& m_view;
    Elements::Waveform m_waveform;
};

}
