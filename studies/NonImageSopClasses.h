#pragma once
// The SOP classes by which the import routes objects that are not images: reports, key object
// selections and waveforms (presentation states: CDICOMServices::IsPresentationStateSOPClass).
// UIDs compare as whole texts. The report and waveform models take these tests over as
// Report_C::IsReportSOPClass and CWaveForm::IsWaveformSOPClass.
#include <string_view>

// The structured-report classes, encapsulated PDF and the two voice audio classes. Key object
// selections are not reports.
bool IsReportSOPClass(std::string_view sopClassUid) noexcept;
// Key Object Selection Document.
bool IsKeyObjectSelectionSOPClass(std::string_view sopClassUid) noexcept;
// The ECG, hemodynamic, cardiac electrophysiology, arterial pulse and respiratory classes.
bool IsWaveformSOPClass(std::string_view sopClassUid) noexcept;

// The report kinds, chosen by SOP class.
enum class ReportKind {
    Structured,            // any other report class
    Pdf,                   // encapsulated PDF
    Voice,                 // basic voice audio and general audio
    MammoCadStructured,    // Mammography CAD SR
};
ReportKind ReportKindOf(std::string_view sopClassUid) noexcept;
