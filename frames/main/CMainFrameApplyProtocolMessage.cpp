// The request of the protocol shortcuts, the protocol manager, the toolbar's protocol picker and
// the layout menu to apply one hanging protocol by its name, carried out on the main frame's
// thread in the frame's own order of checks and questions.
#include "frames/main/CMainFrame.h"

#include "frames/neighbours/HangingProtocols.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "studies/SeriesDict_C.h"
#include "studies/Study_C.h"

#include <mutex>
#include <string>
#include <vector>

namespace {

// The highest wParam that names a string resource rather than pointing to a name.
constexpr WPARAM kHighestProtocolNameResource = 0xFFFF;

// The protocol's name as the message carries it: 0 the empty name, a small value the text of
// that string resource (empty when there is none), else the sender's zero-terminated name.
std::string ProtocolNameOf(WPARAM wParam)
{
    if (wParam == 0)
        return {};
    if (wParam <= kHighestProtocolNameResource)
        return platform::WideToUtf8(LoadStringText(static_cast<UINT>(wParam)));
    return platform::WideToUtf8(reinterpret_cast<const wchar_t*>(wParam));
}

bool AnySeriesWithVirtualImages(const std::vector<CGenericFrameWnd::StudyPtr>& studies)
{
    for (const CGenericFrameWnd::StudyPtr& study : studies) {
        if (!study)
            continue;
        for (const auto& series : study->GetSeriesDict().GetSeriesList(false)) {
            if (series && series->HasVirtualImages())
                return true;
        }
    }
    return false;
}
}

LRESULT CMainFrame::OnApplyHangingProtocolMessage(WPARAM wParam, LPARAM)
{
    state::HangingProtocols* manager = GetHangingProtocolManager();
    if (manager == nullptr)
        return 1;
    HangingProtocolServices& protocols = GetHangingProtocolServices();
    // Held across the questions as well: another thread that needs the manager waits until the
    // user has answered.
    const std::lock_guard hold(manager->GetLock());
    CHangingProtocol* protocol = protocols.FindOrLoadByKey(*manager, ProtocolNameOf(wParam), false);
    if (protocol == nullptr)
        return 1;

    // The view mode of the application's main window goes off first.
    CMainFrame* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (main == nullptr)
        main = this;
    main->SetViewMode(main->GetActiveView(), 0);

    std::vector<StudyPtr> studies;
    const bool chosen = SelectProtocolStudies(studies, nullptr);
    bool apply = false;
    if (chosen && protocols.IsApplicable(*manager, *protocol, studies))
        apply = !AnySeriesWithVirtualImages(studies) || AskYesNoQuestion(IDS_HP_MSG_APPLY_VIRTUAL, MB_ICONQUESTION);
    else
        apply = AskYesNoQuestion(IDS_HP_MSG_APPLY_LAYOUT, MB_ICONQUESTION);
    if (apply)
        ApplyHangingProtocol(protocol, studies);
    return 0;
}
