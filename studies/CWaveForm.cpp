#include "studies/CWaveForm.h"

#include <utility>

using LocalStudies::OnDemandLoadStatus;

CWaveForm::CWaveForm(utility::intrusive_ptr<LocalStudies::IDicomObject> object) : m_object(std::move(object)) {}

utility::intrusive_ptr<LocalStudies::IDicomObject> CWaveForm::GetDicomObject() { return m_object; }

utility::intrusive_ptr<IWaveform> CWaveForm::GetReplacementWaveform()
{
    std::lock_guard guard(m_lock);
    return m_replacement;
}

void CWaveForm::SetReplacementWaveform(utility::intrusive_ptr<IWaveform> replacement)
{
    utility::intrusive_ptr<IWaveform> previous;
    std::lock_guard guard(m_lock);
    // The previous replacement is released after the lock.
    previous = std::exchange(m_replacement, std::move(replacement));
}

std::int32_t CWaveForm::GetOnDemandLoadStatus(IWaveform& waveform)
{
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = waveform.GetDicomObject();
    if (object == nullptr)
        return static_cast<std::int32_t>(OnDemandLoadStatus::Failed);
    const OnDemandLoadStatus status = object->GetOnDemandLoadStatus();
    if (status != OnDemandLoadStatus::Replaced)
        return static_cast<std::int32_t>(status);
    if (waveform.GetReplacementWaveform() == nullptr)
        return static_cast<std::int32_t>(OnDemandLoadStatus::Failed);
    return static_cast<std::int32_t>(object->GetOnDemandLoadStatus());
}

namespace {

double MomentOf(const IWaveform& waveform)
{
    const double moment = waveform.GetDateTime();
    return moment < 0.0 ? 0.0 : moment;
}
}

bool CWaveForm::LessByDateTime(const utility::intrusive_ptr<IWaveform>& a, const utility::intrusive_ptr<IWaveform>& b)
{
    if (!a || !b)
        return false;
    return LaterFirstThenByUid(MomentOf(*a) - MomentOf(*b), a->GetDicomObject(), b->GetDicomObject());
}
