#pragma once
// A waveform view, as far as a segment asks which study it shows.
#include <string>

class IWaveformView {
public:
    virtual ~IWaveformView() = default;
    // The study UID of the shown waveform object, read under the object's lock; false when the
    // view shows no object.
    [[nodiscard]] virtual bool GetObjectStudyInstanceUid(std::string& uid) const = 0;
};
