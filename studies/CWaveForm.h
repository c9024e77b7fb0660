#pragma once
// One DICOM waveform object of a study, as far as loading needs it: its stored object and the
// newer waveform of the same key that replaced it. Reading and showing the waveform build on it.
#include "studies/StudyContainers.h"

#include <cstdint>
#include <mutex>

class CWaveForm : public IWaveform {
public:
    explicit CWaveForm(utility::intrusive_ptr<LocalStudies::IDicomObject> object);

    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override;
    utility::intrusive_ptr<IWaveform> GetReplacementWaveform() override;
    // Set by the study's waveform container when it receives a newer waveform of the same key.
    void SetReplacementWaveform(utility::intrusive_ptr<IWaveform> replacement);

    // 0..4: the load status of the waveform's object, except that "replaced" reads "failed"
    // while the waveform holds no replacement waveform.
    static std::int32_t GetOnDemandLoadStatus(IWaveform& waveform);

    // The order of a study's waveforms in the thumbnail list: the later date and time first (a
    // waveform without one counts as the earliest), waveforms of the same moment by the SOP
    // Instance UID of their objects. False when either is null.
    static bool LessByDateTime(const utility::intrusive_ptr<IWaveform>& a, const utility::intrusive_ptr<IWaveform>& b);

protected:
    ~CWaveForm() override = default;

private:
    const utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
    std::mutex m_lock;  // guards the replacement
    utility::intrusive_ptr<IWaveform> m_replacement;
};
