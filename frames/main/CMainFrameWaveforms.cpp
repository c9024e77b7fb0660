// Opening a waveform: inside the program, in the waveform working area over the working area of
// the active view's frame, or in the external viewer the user named for its kind of recording.
#include "app/state/Global_C.h"
#include "dicom/StoredObjectInterfaces.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "platform/base/Utf8.h"
#include "platform/ipc/Process.h"
#include "platform/window/MessageBox.h"
#include "settings/GeneralTextSettings.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyContainers.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace {

// The embedded working-area kind of the waveform working area.
constexpr int kWaveformArea = 5;

enum class ViewerSetting { Ecg, Hemodynamic };

struct RecordingClass {
    std::string_view sopClassUid;
    ViewerSetting setting;
};

// The recordings an external viewer may show; every other class is shown inside the program.
constexpr RecordingClass kRecordingClasses[] = {
    {"1.2.840.10008.5.1.4.1.1.9.1.1", ViewerSetting::Ecg},         // 12-lead ECG
    {"1.2.840.10008.5.1.4.1.1.9.1.2", ViewerSetting::Ecg},         // general ECG
    {"1.2.840.10008.5.1.4.1.1.9.1.3", ViewerSetting::Ecg},         // ambulatory ECG
    {"1.2.840.10008.5.1.4.1.1.9.2.1", ViewerSetting::Hemodynamic}, // hemodynamic
    {"1.2.840.10008.5.1.4.1.1.9.3.1", ViewerSetting::Hemodynamic}, // basic cardiac electrophysiology
    {"1.2.840.10008.5.1.4.1.1.9.5.1", ViewerSetting::Hemodynamic}, // arterial pulse
    {"1.2.840.10008.5.1.4.1.1.9.6.1", ViewerSetting::Hemodynamic}, // respiratory
};

// The external viewer the user configured for the SOP class; empty when none is, or when the
// class is shown inside the program anyway.
std::wstring ViewerFor(const std::string& sopClassUid)
{
    for (const RecordingClass& recording : kRecordingClasses) {
        if (recording.sopClassUid == sopClassUid)
            return recording.setting == ViewerSetting::Ecg ? Settings::GetExternalECGViewer()
                                                           : Settings::GetExternalHDViewer();
    }
    return {};
}

// The first waveform of the open studies, in the order of the studies; null when none has one.
utility::intrusive_ptr<IWaveform> FirstOpenWaveform()
{
    for (const utility::intrusive_ptr<IWaveform>& waveform : Global_C::Instance().GetOpenStudies().GetAllWaveforms()) {
        if (waveform)
            return waveform;
    }
    return nullptr;
}

// Starts the viewer on the file without waiting for it. The program and the file are the two
// elements of the argument vector and no shell reads them, so nothing in a stored path can add
// arguments, and the setting has to name the program alone (a bare name is looked up on PATH).
bool StartViewer(const std::wstring& viewer, const std::filesystem::path& file)
{
    return platform::StartProcess({platform::WideToUtf8(viewer), file.string()}, platform::ProcessLifetime::Detached);
}

}

void CMainFrame::OpenWaveform(utility::intrusive_ptr<IWaveform> waveform)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    WorkingAreaServices& areas = GetWorkingAreaServices();
    IFramePane* pane = view->GetFramePane();
    CEmbeddedWorkingAreaGenericOwner* owner = pane != nullptr ? pane->GetEmbeddedWorkingAreaOwner() : nullptr;
    if (owner == nullptr)
        return;
    if (!waveform && !(waveform = FirstOpenWaveform()))
        return;

    // The SOP class loads the object's data set when it is not known yet; an object that
    // cannot be read answers an empty class, which no viewer takes.
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = waveform->GetDicomObject();
    const std::wstring viewer = object ? ViewerFor(object->GetSOPClassUID()) : std::wstring();
    // An encrypted object's file means nothing to another program; an object without a file
    // leaves the viewer nothing to open.
    std::filesystem::path file;
    if (viewer.empty() || object->HasEncryptionKey() || !object->GetFilePath(file)) {
        CEmbeddedWorkingAreaWnd* current = owner->GetEmbeddedWorkingArea();
        if (areas.GetEmbeddedKind(*view) != 0 && current != nullptr &&
            areas.GetEmbeddedAreaKind(*current) == kWaveformArea) {
            areas.ShowWaveformContent(*current, areas.GetCurrentLayoutIndex(*current), waveform);
            return;
        }
        areas.OpenWaveformWorkingArea(*owner, waveform);
        return;
    }
    if (!StartViewer(viewer, file)) {
        const std::wstring text = L"Could not start '" + viewer + L"'";
        MessageBoxW(GetSafeHwnd(), text.c_str(), nullptr, MB_OK | MB_ICONERROR);
    }
}
