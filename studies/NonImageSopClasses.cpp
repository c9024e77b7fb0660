#include "studies/NonImageSopClasses.h"

#include "dicom/SopClassUids.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kPdf = "1.2.840.10008.5.1.4.1.1.104.1";
constexpr std::string_view kVoiceAudio = "1.2.840.10008.5.1.4.1.1.9.4.1";
constexpr std::string_view kGeneralAudio = "1.2.840.10008.5.1.4.1.1.9.4.2";
constexpr std::string_view kKeyObjectSelection = "1.2.840.10008.5.1.4.1.1.88.59";

constexpr std::array<std::string_view, 21> kReportClasses = {
    "1.2.840.10008.5.1.4.1.1.88.11", // Basic Text SR
    "1.2.840.10008.5.1.4.1.1.88.22", // Enhanced SR
    "1.2.840.10008.5.1.4.1.1.88.33", // Comprehensive SR
    "1.2.840.10008.5.1.4.1.1.88.34", // Comprehensive 3D SR
    "1.2.840.10008.5.1.4.1.1.88.35", // Extensible SR
    "1.2.840.10008.5.1.4.1.1.88.40", // Procedure Log
    MammoCadSrSopClass,              // Mammography CAD SR
    "1.2.840.10008.5.1.4.1.1.88.65", // Chest CAD SR
    "1.2.840.10008.5.1.4.1.1.88.67", // X-Ray Radiation Dose SR
    "1.2.840.10008.5.1.4.1.1.88.68", // Radiopharmaceutical Radiation Dose SR
    "1.2.840.10008.5.1.4.1.1.88.69", // Colon CAD SR
    "1.2.840.10008.5.1.4.1.1.88.70", // Implantation Plan SR
    "1.2.840.10008.5.1.4.1.1.88.71", // Acquisition Context SR
    "1.2.840.10008.5.1.4.1.1.88.72", // Simplified Adult Echo SR
    "1.2.840.10008.5.1.4.1.1.88.73", // Patient Radiation Dose SR
    "1.2.840.10008.5.1.4.1.1.88.74", // Planned Imaging Agent Administration SR
    "1.2.840.10008.5.1.4.1.1.88.75", // Performed Imaging Agent Administration SR
    "1.2.840.10008.5.1.4.1.1.88.76", // Enhanced X-Ray Radiation Dose SR
    kPdf,
    kVoiceAudio,
    kGeneralAudio,
};

constexpr std::array<std::string_view, 9> kWaveformClasses = {
    "1.2.840.10008.5.1.4.1.1.9.1.1", // 12-lead ECG
    "1.2.840.10008.5.1.4.1.1.9.1.2", // General ECG
    "1.2.840.10008.5.1.4.1.1.9.1.3", // Ambulatory ECG
    "1.2.840.10008.5.1.4.1.1.9.1.4", // General 32-bit ECG
    "1.2.840.10008.5.1.4.1.1.9.2.1", // Hemodynamic
    "1.2.840.10008.5.1.4.1.1.9.3.1", // Cardiac electrophysiology
    "1.2.840.10008.5.1.4.1.1.9.5.1", // Arterial pulse
    "1.2.840.10008.5.1.4.1.1.9.6.1", // Respiratory
    "1.2.840.10008.5.1.4.1.1.9.6.2", // Multi-channel respiratory
};

}

bool IsReportSOPClass(std::string_view sopClassUid) noexcept
{
    return std::ranges::find(kReportClasses, sopClassUid) != kReportClasses.end();
}

bool IsKeyObjectSelectionSOPClass(std::string_view sopClassUid) noexcept
{
    return sopClassUid == kKeyObjectSelection;
}

bool IsWaveformSOPClass(std::string_view sopClassUid) noexcept
{
    return std::ranges::find(kWaveformClasses, sopClassUid) != kWaveformClasses.end();
}

ReportKind ReportKindOf(std::string_view sopClassUid) noexcept
{
    if (sopClassUid == kPdf)
        return ReportKind::Pdf;
    if (sopClassUid == kVoiceAudio || sopClassUid == kGeneralAudio)
        return ReportKind::Voice;
    if (IsMammoCadSrSopClass(sopClassUid))
        return ReportKind::MammoCadStructured;
    return ReportKind::Structured;
}
