/*
 * Collects the stored objects that an analysis or waveform view needs and leaves their loading to
 * the shared element queue. Update refreshes the elements under m_lock and then starts loading if
 * nothing runs; GetStatus takes the same lock and puts the analysis view's own states ahead of the
 * general answer.
 */
#include "studies/ObjectViewLoadQueue.h"

#include "studies/StudyContainers.h"

namespace OnDemandLoad::Queue {
namespace {

// Both ends of this range of analysis states count as failed.
constexpr std::int32_t kAnalysisErrorFirst = 3;
constexpr std::int32_t kAnalysisErrorLast = 4;

}

// ------------------------------------------------------------------ ForQuantitativeAnalysesView

ForQuantitativeAnalysesView::ForQuantitativeAnalysesView(AnalysisView& view, LoaderAccess loader)
    : WithElements(std::move(loader)), m_view(view)
{
    m_elements = {&m_regionObjects};
}

// Loading stops here, while the elements and the view reference still exist; the base destructor
// runs after the members are gone.
ForQuantitativeAnalysesView::~ForQuantitativeAnalysesView() { StopLoading(); }

void ForQuantitativeAnalysesView::Update(bool force)
{
    std::lock_guard guard(m_lock);
    BeginUpdate(force);
    // The list is rebuilt when it was not counted yet or has become invalid; otherwise the earlier
    // selection stays.
    if (!m_regionObjects.IsCounted() || !m_regionObjects.IsValid()) {
        m_regionObjects.Clear();
        for (const ImagePtr& image : m_view.GetRegionImages()) {
            if (image == nullptr)
                continue;
            const std::int32_t state = image->GetOnDemandLoadStatus();
            if (state != 1 && state != 3)
                continue;
            if (ObjectPtr object = image->GetDicomObject(); object != nullptr)
                m_regionObjects.Append(std::move(object));
        }
        m_regionObjects.Commit();
    }
    StartIfIdle();
}

Status ForQuantitativeAnalysesView::GetStatus(bool forView)
{
    std::lock_guard guard(m_lock);
    // Tested first, so a view in state 3 or 4 reports Failed even when it has no region objects to
    // load.
    if (const std::int32_t state = m_view.GetAnalysisState(); state >= kAnalysisErrorFirst && state <= kAnalysisErrorLast)
        return Status::Failed;
    // Regions drawn only on loaded images need nothing: the view is loaded, not void.
    if (m_regionObjects.IsValid() && m_regionObjects.GetTotal() == 0)
        return Status::Loaded;
    return WithElements::GetStatus(forView);
}

// ------------------------------------------------------------------ ForWavefomView

ForWavefomView::ForWavefomView(WaveformView& view, LoaderAccess loader)
    : WithElements(std::move(loader)), m_view(view), m_waveform(view)
{
    m_elements = {&m_waveform};
}

ForWavefomView::~ForWavefomView() { StopLoading(); }

void ForWavefomView::Update(bool force)
{
    std::lock_guard guard(m_lock);
    BeginUpdate(force);
    // A waveform still without content stays until it has some, even when the view moved on.
    if (utility::intrusive_ptr<IWaveform> shown = m_view.GetWaveForm(); shown != nullptr) {
        const utility::intrusive_ptr<IWaveform>& held = m_waveform.Get();
        // A held waveform that is valid but has no content is kept; one with content gives way to
        // the waveform shown now.
        if (held == nullptr || !m_waveform.IsValid() || m_view.HasContent(*held))
            m_waveform.Set(std::move(shown));
    }
    StartIfIdle();
}

}
