// The main frame's commands that send what the user sees out of the program: the image and
// video export, the print of the working area and the DICOM print composer.
#include "frames/main/CMainFrame.h"

#include "app/core/CGuiThread.h"
#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "app/core/GuiThreadSlot.h"
#include "frames/generic/WorkingAreaPrintJob.h"
#include "frames/neighbours/PrintingExport.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/threads/Threads.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowTree.h"
#include "studies/CWorkerThread.h"
#include "ui/dialogs/CWaitDlg.h"

#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr auto kComposerStartPoll = std::chrono::milliseconds(50);

// The view shows a series, or its image selection holds an image.
bool ViewHasSomethingToExport(IFrameView& view)
{
    CViewContext* context = view.GetViewContext();
    if (context == nullptr)
        return false;
    return context->GetCurrentSeries() || view.GetViewImageSelection(false).GetFirstImage();
}

bool HasSomethingToExport(CGenericFrameWnd& frame)
{
    if (IFrameView* view = frame.GetActiveView(); view != nullptr && ViewHasSomethingToExport(*view))
        return true;
    ThumbnailPaletteServices& palettes = GetThumbnailPaletteServices();
    for (CThumbnailPaletteWnd* palette : frame.GetThumbnailPalettes()) {
        if (palette != nullptr && palettes.HasSelectedItems(*palette))
            return true;
    }
    return false;
}

// The active pane's selected view when it is an image view with a series (its own, else the
// series of its image selection).
bool HasVideoToExport(CGenericFrameWnd& frame)
{
    IFramePane* pane = frame.GetActivePane();
    IFrameView* view = pane != nullptr ? pane->GetSelectedCellView() : nullptr;
    if (view == nullptr)
        return false;
    if (!frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::Image) || view->AsFrameImageView() == nullptr)
        return false;
    CViewContext* context = view->GetViewContext();
    if (context != nullptr && context->GetCurrentSeries())
        return true;
    return static_cast<bool>(view->GetViewImageSelection(false).series);
}

// Runs the wait dialog over the worker, which it resumes when it shows. A dialog that cannot be
// shown must not leave the suspended worker waiting for ever: the worker is told to stop and let
// go.
void WaitWithDialog(CWaitDlg& dialog, CWorkerThread& worker)
{
    if (dialog.DoModal() == -1) {
        worker.cancelRequested.store(true);
        worker.ResumeThread();
    }
}

void ShowPrintResult(HWND owner, std::intptr_t result)
{
    UINT text = 0;
    UINT icon = MB_ICONERROR;
    switch (result) {
    case frames::kPrintJobAreaEmpty:
        text = IDS_WORKING_AREA_EMPTY;
        icon = MB_ICONINFORMATION;
        break;
    case frames::kPrintJobSpoolerRefused:
        text = IDS_PRINT_ERROR;
        break;
    case frames::kPrintJobImageMissing:
        text = IDS_PRINT_WA_FAILED_MISSING_IMAGEDATA;
        break;
    default:
        return;
    }
    const std::wstring message = LoadStringText(text);
    MessageBoxW(owner, message.c_str(), nullptr, MB_OK | icon);
}

}

void CMainFrame::OnExportImages()
{
    if (!CQuenryApp::HasOpenStudies(true) || !HasSomethingToExport(*this))
        return;
    GetPrintingExportServices().RunExportImageDialog(*this, LoadStringText(IDS_PNG_JPEG_BMP_TIFF_FILES) + L"|");
}

void CMainFrame::OnUpdateExportImages(CCmdUI* cmdUI)
{
    cmdUI->Enable(CQuenryApp::HasOpenStudies(true) && HasSomethingToExport(*this));
}

void CMainFrame::OnGenerateAviFile()
{
    GetPrintingExportServices().RunExportVideoDialog(*this);
}

void CMainFrame::OnUpdateGenerateAviFile(CCmdUI* cmdUI)
{
    cmdUI->Enable(CQuenryApp::HasOpenStudies(true) && HasVideoToExport(*this));
}

void CMainFrame::OnFilePrint()
{
    const std::shared_ptr<CPrintDlgEx> dialog = GetPrintingExportServices().RunPrintDialog(*this);
    if (!dialog)
        return;
    CWorkerThread worker(nullptr, GetSafeHwnd());
    worker.deleteAfterWait = false;
    // The dialog has its Cancel button; the job enables it only while it waits for images.
    CWaitDlg wait(true, true, LoadStringText(IDS_FILEPRINT_PROGRESS_TITLE), worker, this);
    worker.cancelAllowed.store(false);
    std::intptr_t result = frames::kPrintJobCancelled;
    if (worker.Start([this, &worker, dialog] { return std::intptr_t{PrintWorkingArea(worker, *dialog)}; }, nullptr,
                     true)) {
        WaitWithDialog(wait, worker);
        worker.WaitForEnd(&result);
    }
    ShowPrintResult(GetSafeHwnd(), result);
}

void CMainFrame::OnUpdateFilePrint(CCmdUI* cmdUI)
{
    cmdUI->Enable(CQuenryApp::HasOpenStudies(true));
}

void CMainFrame::OnPatientPrint()
{
    GuiThreadSlot& slot = GetDicomPrintThreadSlot();
    if (CGuiThread* running = slot.Peek(); running != nullptr) {
        // Still starting: its frame comes by itself.
        if (!running->IsRunningLoop())
            return;
        // A composer whose start was not waited for to the end has its frame by now: the slot
        // takes its window.
        if (slot.GetMainWindow() == nullptr)
            slot.Put(running);
        if (const HWND window = slot.GetMainWindow(); window != nullptr) {
            ::ShowWindow(window, SW_SHOW);
            ::BringWindowToTop(window);
            ::SetForegroundWindow(window);
            return;
        }
    }
    PrintingExportServices& printing = GetPrintingExportServices();
    CGuiThread* thread = printing.CreateDicomPrintThread();
    if (thread == nullptr)
        return;
    // In the slot before it runs, so that the slot never reads the object while its thread
    // changes it; a second command meanwhile sees a thread that is still starting.
    slot.Put(thread);
    if (!thread->CreateThread(0, 0)) {
        slot.Forget(thread);
        delete thread;
        return;
    }
    thread->SetThreadPriority(THREAD_PRIORITY_NORMAL);

    // The thread object is deleted on this thread once the thread has ended, so the worker asks
    // here whether it is ready rather than looking into it.
    CWorkerThread worker(nullptr, GetSafeHwnd());
    worker.deleteAfterWait = false;
    CWaitDlg wait(false, true, LoadStringText(IDS_DICOMPRINT_STARTING), worker, this);
    const auto ready = [this, thread, &printing] {
        bool answer = false;
        RunInFrameThread(
            [&] {
                CGuiThread* current = GetDicomPrintThreadSlot().Peek();
                answer = current == thread && current->IsRunningLoop() && printing.IsDicomPrintFrameReady(*current);
            },
            false);
        return answer;
    };
    if (worker.Start(
            [&worker, ready] {
                while (!worker.cancelRequested.load() && !ready())
                    std::this_thread::sleep_for(kComposerStartPoll);
                return std::intptr_t{0};
            },
            nullptr, true)) {
        WaitWithDialog(wait, worker);
        worker.WaitForEnd();
    }
    if (slot.Peek() != thread || !thread->IsRunningLoop())
        return;
    // Its frame exists now: the slot keeps its window from here on.
    slot.Put(thread);
    if (const HWND window = slot.GetMainWindow(); window != nullptr && ::IsWindowVisible(window) != FALSE) {
        ::SetForegroundWindow(window);
        ::SetFocus(window);
    }
}
