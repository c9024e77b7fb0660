// The main frame's Delete key and the questions the main frame's command handlers ask first.
#include "app/core/CViewContext.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "settings/GeneralSwitchSettings.h"

#include <memory>
#include <string>

// The keyboard filter sends the virtual-key code itself, and a receiver that answers 0 consumes
// the key: every key but a Delete that found a measurement goes on to the other receivers.
INT_PTR CMainFrame::OnViewKeyPressed(UINT_PTR first, UINT_PTR)
{
    constexpr INT_PTR kConsumed = 0;
    constexpr INT_PTR kPassedOn = 1;
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return kPassedOn;
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    // A nested view draws the measurements of the image its host shows.
    IFrameView* host = view->GetFrameHostView();
    const std::shared_ptr<CMeasurement> selected =
        tools.GetSelectedMeasurementOf((host != nullptr ? *host : *view).GetImageNumber());
    if (first != static_cast<UINT_PTR>(VK_DELETE) || selected == nullptr)
        return kPassedOn;

    CMeasurementManager* manager = tools.GetMeasurementManager();
    if (manager != nullptr)
        tools.EndCurrentMeasurement(*manager, nullptr);
    if (IFramePane* pane = view->GetFramePane()) {
        if (CWnd* paneWindow = pane->GetPaneWindow())
            paneWindow->Invalidate(FALSE);
    }
    bool deleting = true;
    if (tools.IsLocked(*selected))
        deleting = AskYesNoQuestion(IDS_DELETE_LOCK_MSR, MB_ICONWARNING);
    else if (Settings::GetAskDeleteAnnotations())
        deleting = AskYesNoQuestion(IDS_IF_DELETE_ANNOTATION, MB_ICONQUESTION);
    if (deleting && manager != nullptr)
        tools.DeleteMeasurement(*manager, *selected);

    // The cursor showed the measurement under it: let the view choose it again.
    CWnd* window = view->GetWnd();
    if (window != nullptr)
        window->SetFocus();
    view->Invalidate(false);
    if (window != nullptr)
        window->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(window->GetSafeHwnd()),
                            static_cast<LPARAM>(HTCLIENT | (WM_MOUSEMOVE << 16)));
    return kConsumed;
}

bool CMainFrame::AskYesNoQuestion(UINT textId, UINT icon)
{
    const std::wstring text = LoadStringText(textId);
    return MessageBoxW(GetSafeHwnd(), text.c_str(), nullptr, MB_YESNO | icon) == IDYES;
}

bool CMainFrame::WarnIfCorrelationDialogOpen()
{
    if (!IsCorrelationDialogVisible())
        return false;
    const std::wstring text = LoadStringText(IDS_PLS_CLOSE_CORREL_DLG);
    MessageBoxW(GetSafeHwnd(), text.c_str(), nullptr, MB_OK | MB_ICONINFORMATION);
    return true;
}

bool CMainFrame::ActiveViewCanPlayCine()
{
    IFrameView* view = GetActiveView();
    IFrameImageView* imageView = view != nullptr ? view->AsFrameImageView() : nullptr;
    if (imageView == nullptr)
        return false;
    CViewContext* context = view->GetViewContext();
    if (context == nullptr || !context->GetCurrentSeries())
        return false;
    return static_cast<int>(imageView->GetCineFrameCount()) > 1;
}
