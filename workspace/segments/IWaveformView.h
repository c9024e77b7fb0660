#pragma once
// A waveform view: the study it shows, the waveform it shows and its information pane.
#include "core/events/intrusive_ptr.h"

#include <string>

class IWaveform;

// The information pane beside a waveform view's curves.
class CWaveFormInfoPane {
public:
    virtual ~CWaveFormInfoPane() = default;
    virtual bool IsCollapsed() const = 0;
    // Shows or hides the pane, stores "WaveformInfoCollapsed" and lays the view out again.
    virtual void SetCollapsed(bool collapsed) = 0;
};

class IWaveformView {
public:
    virtual ~IWaveformView() = default;
    // The study UID of the shown waveform object, read under the object's lock; false when the
    // view shows no object.
    [[nodiscard]] virtual bool GetObjectStudyInstanceUid(std::string& uid) const = 0;
    // The waveform the view shows, or null.
    virtual utility::intrusive_ptr<IWaveform> GetWaveForm() const { return nullptr; }
    // The view's information pane, or null when it has none.
    virtual CWaveFormInfoPane* GetInfoPane() const { return nullptr; }
};
