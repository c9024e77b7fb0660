#pragma once
// What the interface library asks of the waveform subsystem: whether a window is its view, and
// that view's dark-look flag (set while the view is shown in the dark look), which decides whether
// the controls inside it take the dark colours. The stand-in answers until waveform/ registers its
// services: no window is a waveform view. Also the patient and study attributes a waveform gives,
// as the study information shows them.
#include "app/core/ServiceSlot.h"
#include "ui/neighbours/DateTimeRecord.h"

#include <memory>
#include <string>

class CWnd;

// The attributes of a `CWaveForm`: texts as the waveform gives them (the series number too).
struct WaveformAttributes {
    std::wstring patientName;
    std::wstring studyId;
    std::wstring seriesDescription;
    std::wstring institutionName;
    std::wstring patientId;
    std::wstring accessionNumber;
    std::wstring studyDescription;
    std::wstring seriesNumber;
    DateTimeRecord birthDate;
    DateTimeRecord studyDate;
    DateTimeRecord studyTime;
};

namespace ui {

class WaveformServices {
public:
    virtual ~WaveformServices() = default;

    // Whether the window object is a `CWaveformView`.
    virtual bool IsWaveformView(CWnd& window) = 0;
    // The dark-look flag of a window object that is a waveform view.
    virtual bool HasDarkLook(CWnd& view) = 0;
};

class WaveformStandIn : public WaveformServices {
public:
    bool IsWaveformView(CWnd&) override { return false; }
    bool HasDarkLook(CWnd&) override { return false; }
};

// Null returns to the stand-in.
void SetWaveformServices(std::unique_ptr<WaveformServices> services);
WaveformServices& GetWaveformServices();
// A test's answers while the override lives.
app::ServiceOverride<WaveformServices> OverrideWaveformServices(WaveformServices& services);
}

// False for null.
bool IsWaveformView(CWnd* window);
// The dark-look flag of a waveform view; false for null and for any other window.
bool HasWaveformDarkLook(CWnd* view);
