#pragma once
// One DICOM waveform object of a study, as far as loading and ordering need it: its stored object,
// the newer waveform of the same key that replaced it and the values its order reads. Reading and
// showing the waveform build on it.
#include "studies/StudyContainers.h"

#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>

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

    // The order of a study's waveforms among its thumbnails; the first rule that tells two apart decides: waveforms of different
    // open studies by the thumbnail study order; the modality, byte-wise; the series number text,
    // by UTF-16 units (so "10" before "2"); the study date, study time, series date and series
    // time, each field by field, the later first; the acquisition date-time, the earlier first;
    // the SOP Instance UID, byte-wise. The values are read from the waveform object's data set.
    // False when either is null.
    static bool LessByDateTime(const utility::intrusive_ptr<IWaveform>& a, const utility::intrusive_ptr<IWaveform>& b);

    // What the order reads of a waveform's object. A date or time that is absent or does not
    // parse leaves its record all 0; the acquisition date-time is 0 when absent and -1 when it
    // does not parse.
    struct OrderValues {
        std::string studyInstanceUid;
        std::string modality;
        std::u16string seriesNumberText;
        std::tm studyDate{};
        std::tm studyTime{};
        std::tm seriesDate{};
        std::tm seriesTime{};
        double acquisitionDateTime = 0.0;
        std::string sopInstanceUid;
    };
    // Read from the object once its data set could be had (loaded when needed, outside the
    // waveform's lock), then kept under the lock; until then read again at each call.
    OrderValues GetOrderValues();

protected:
    ~CWaveForm() override = default;

private:
    const utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
    std::mutex m_lock; // guards the replacement and the order values
    utility::intrusive_ptr<IWaveform> m_replacement;
    bool m_orderValuesRead = false;
    OrderValues m_orderValues;
};
