// The main frame's study commands: the start-up command that opens the study named on the
// command line or offers the studies explorer, opening studies, the three close commands, the
// study information dialog and the DICOM dump, with their update rules. The work itself is the
// study browser's, the loading dialog's, the application state's and the dump windows'; the
// frame decides which window owns a dialog, which object is shown and when a command is offered.
#include "frames/main/CMainFrame.h"

#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "app/core/GuiThreadSlot.h"
#include "app/core/LanguagePacks.h"
#include "app/state/Global_C.h"
#include "frames/neighbours/DicomDump.h"
#include "frames/neighbours/StudyBrowser.h"
#include "frames/neighbours/WorkingAreas.h"
#include "dicom/StoredObjectInterfaces.h"
#include "frames/roles/IFrameView.h"
#include "localstudies/Studies.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/BehaviourSettings.h"
#include "studies/CDICOMServices.h"
#include "studies/CWorkerThread.h"
#include "studies/RemoteStudyLookup.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyContainers.h"
#include "studies/Study_C.h"
#include "ui/dialogs/CLoadStudyDlg.h"
#include "ui/dialogs/CStudyInfoDlg.h"
#include "ui/dialogs/CWaitDlg.h"
#include "ui/menus/PointerChoiceSlot.h"

#include <algorithm>
#include <utility>

namespace {

// The explorer's arguments for opening studies: its first page, opened for loading.
constexpr std::int32_t kStudyCommandsExplorerPage = 0;
constexpr std::int32_t kStudyCommandsExplorerFlag = 1;

// The frame of the calling interface thread.
CGenericFrameWnd* StudyCommandsThreadFrame()
{
    return dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
}

// The touch-mode frame while its thread runs and its window is still a window; else null.
CGenericFrameWnd* StudyCommandsTouchModeFrame()
{
    return dynamic_cast<CGenericFrameWnd*>(GetTouchModeThreadSlot().GetMainWindowObject());
}

// The open study behind the pointer the slot holds, counted; null when no open study is that
// object. The slot keeps a plain pointer, so it is only followed once the open studies show that
// the study it names still lives.
CGenericFrameWnd::StudyPtr OpenStudyOfSlot(void* chosen)
{
    Global_C* state = Global_C::Existing();
    if (chosen == nullptr || state == nullptr)
        return nullptr;
    const auto studies = state->GetOpenStudies().GetStudies();
    const auto found =
        std::find_if(studies->begin(), studies->end(),
                     [chosen](const CGenericFrameWnd::StudyPtr& study) { return study.get() == chosen; });
    return found != studies->end() ? *found : nullptr;
}

// No study is open: the DICOM dump then reads a file instead of showing an open object.
bool NoStudyOpen()
{
    Global_C* state = Global_C::Existing();
    return state == nullptr || state->GetOpenStudies().GetStudies()->empty();
}
}

// --- Opening studies ----------------------------------------------------------------------------

std::unique_ptr<CLoadStudyDlg> CMainFrame::MakeLoadStudyDialog()
{
    return std::make_unique<CLoadStudyDlg>(this);
}

void CMainFrame::OnInitialOpenStudy()
{
    CQuenryApp* application = CQuenryApp::Get();
    // An automation client decides itself what to open.
    if (application != nullptr && application->GetStartupSwitches().automation)
        return;
    CGenericFrameWnd* target = StudyCommandsTouchModeFrame();
    if (target == nullptr)
        target = StudyCommandsThreadFrame();

    // The identifier is used once, found or not.
    std::string pending;
    if (application != nullptr) {
        pending = application->GetStudyToOpen();
        application->ClearStudyToOpen();
    }

    if (!pending.empty()) {
        const utility::intrusive_ptr<LocalStudies::Studies> store = Global_C::Instance().GetLocalStudies();
        STUDY record;
        const bool stored = store && store->FindStudyRecord(pending, record);
        if (!stored && !FindStudyOnDevices(pending, record))
            return;
        // Opened as the explorer opens a chosen study: the whole study, whatever series the
        // record lists.
        record.series.clear();
        const std::unique_ptr<CLoadStudyDlg> dialog = MakeLoadStudyDialog();
        if (dialog != nullptr)
            dialog->LoadStudies(std::vector<STUDY>{std::move(record)}, {});
        return;
    }

    if (target == nullptr || !Settings::GetAutoOpenStudiesSearch())
        return;
    target->RunInFrameThread(
        [target] {
            GetStudyBrowserServices().ShowStudiesExplorer(target, kStudyCommandsExplorerPage,
                                                          kStudyCommandsExplorerFlag);
        },
        false);
}

bool CMainFrame::FindStudyOnDevices(const std::string& studyInstanceUid, STUDY& record)
{
    const std::vector<zodcm::StudiesSource> devices = RemoteStudyLookup::QueriedDevices();
    CDICOMServices services(nullptr, nullptr);
    RemoteStudyLookup::Result found;
    const auto lookup = [&] {
        found = RemoteStudyLookup::Find(services, devices, studyInstanceUid);
        return std::intptr_t{0};
    };
    CWorkerThread worker(nullptr, GetSafeHwnd());
    worker.deleteAfterWait = false;
    worker.indeterminate.store(true);
    CWaitDlg wait(false, true, LoadResourceStringPart(IDS_SEARCHING_STUDIES_, -1), worker, this);
    // Cancel cuts the connection at once: nothing of a cancelled search is kept.
    const auto cancel = [&services] { services.CancelNetwork(true, true); };
    // Without devices there is nobody to wait for: the lookup only writes its log line. A worker
    // that cannot start leaves the lookup to this thread.
    if (devices.empty() || !worker.Start(lookup, cancel, true)) {
        lookup();
    } else {
        // A dialog that cannot be shown must not leave the suspended worker waiting for ever.
        if (wait.DoModal() == -1)
            worker.ResumeThread();
        worker.WaitForEnd();
    }
    if (!found.found)
        return false;
    record = std::move(found.study);
    return true;
}

void CMainFrame::OnOpenStudy()
{
    CGenericFrameWnd* threadFrame = StudyCommandsThreadFrame();
    CGenericFrameWnd* owner = threadFrame;
    if (threadFrame == this) {
        if (CGenericFrameWnd* touch = StudyCommandsTouchModeFrame(); touch != nullptr)
            owner = touch;
    }
    GetStudyBrowserServices().ShowStudiesExplorer(owner, kStudyCommandsExplorerPage, kStudyCommandsExplorerFlag);
}

// --- Closing studies ------------------------------------------------------------------------------

BOOL CMainFrame::OnCloseAllStudies(UINT id)
{
    // The explorer closes the open studies before it opens others: what the import keeps of the
    // closed ones stays for them.
    const bool keepImportState = id == ID_CLOSE_PAT_BEFORE_OPENNING;
    return Global_C::Instance().CloseAllStudies(this, 0, keepImportState) ? TRUE : FALSE;
}

void CMainFrame::OnCloseChosenStudy()
{
    const StudyPtr study = OpenStudyOfSlot(*GetPointerChoiceSlot());
    if (study)
        Global_C::Instance().CloseStudyWithProgress(this, study->GetStudyInstanceUID());
}

void CMainFrame::OnReloadStudies()
{
    // The open studies are what the loading queue filed; there is nothing to read again.
}

void CMainFrame::OnUpdateStudyOpen(CCmdUI* cmdUI)
{
    cmdUI->Enable(CQuenryApp::HasOpenStudies(true) ? TRUE : FALSE);
}

// --- Study information and the DICOM dump ---------------------------------------------------------

bool CMainFrame::ActiveViewShowsObject(bool image)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return false;
    if (CViewContext* context = view->GetViewContext(); context != nullptr) {
        if (image ? context->GetCurrentImage() != nullptr : context->GetCurrentSeries() != nullptr)
            return true;
    }
    return GetWorkingAreaServices().GetWaveformOfView(*view) != nullptr;
}

utility::intrusive_ptr<LocalStudies::IDicomObject> CMainFrame::PickObjectToDump()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return nullptr;
    if (CViewContext* context = view->GetViewContext(); context != nullptr) {
        if (const utility::intrusive_ptr<odm::Image> image = context->GetCurrentImage()) {
            if (auto object = image->GetDicomObject())
                return object;
        }
    }
    const utility::intrusive_ptr<IWaveform> waveform = GetWorkingAreaServices().GetWaveformOfView(*view);
    return waveform ? waveform->GetDicomObject() : nullptr;
}

void CMainFrame::OnPatientStudyInfo()
{
    CStudyInfoDlg dialog(this);
    dialog.DoModal();
}

void CMainFrame::OnUpdatePatientStudyInfo(CCmdUI* cmdUI)
{
    cmdUI->Enable(CQuenryApp::HasOpenStudies(true) && ActiveViewShowsObject(false) ? TRUE : FALSE);
}

void CMainFrame::OnDicomDump()
{
    if (NoStudyOpen()) {
        GetDicomDumpServices().OpenFromFile(this);
        return;
    }
    if (const utility::intrusive_ptr<LocalStudies::IDicomObject> object = PickObjectToDump())
        GetDicomDumpServices().ShowForObject(object, this, false);
}

void CMainFrame::OnUpdateDicomDump(CCmdUI* cmdUI)
{
    cmdUI->Enable(NoStudyOpen() || ActiveViewShowsObject(true) ? TRUE : FALSE);
}
