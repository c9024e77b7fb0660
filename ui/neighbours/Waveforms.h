#pragma once
// The waveform subsystem's view: whether a window is one, and its dark-look flag (set while the
// view is shown in the dark look), which decides whether the controls inside it take the dark
// colours. Until the subsystem registers its answers no window is a waveform view.
// Also the patient and study attributes a waveform gives, as the study information shows them.
#include "ui/neighbours/DateTimeRecord.h"
#include "ui/neighbours/WindowClassQuery.h"

#include <string>

void RegisterWaveformViewQuery(WindowClassQuery query);
// Whether the window object is a `CWaveformView`; false for null.
[[nodiscard]] bool IsWaveformView(CWnd* window);

// Answers the dark-look flag of a window object that is a waveform view.
void RegisterWaveformDarkLookQuery(WindowClassQuery query);
// The dark-look flag of a waveform view; false for null and for any other window.
[[nodiscard]] bool HasWaveformDarkLook(CWnd* view);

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
