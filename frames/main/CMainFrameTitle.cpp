// The main window's title: the program's name, the study of the active view and the hanging
// protocol in use.
#include "app/core/CViewContext.h"
#include "frames/main/CMainFrame.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/base/Utf8.h"
#include "platform/window/WindowFunctions.h"

#include <array>

namespace {

// The longest window text taken as the title's base.
constexpr int kMaxTitleBase = 1024;

// The study the active view belongs to: that of its series, else of the analysis or the
// waveform it shows; null without one.
CGenericFrameWnd::StudyPtr StudyOfView(IFrameView* view)
{
    if (view == nullptr)
        return nullptr;
    if (CViewContext* context = view->GetViewContext()) {
        if (const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(context->GetCurrentSeries())) {
            if (auto study = utility::dynamic_pointer_cast<Study_C>(series->GetStudy()))
                return study;
        }
    }
    if (auto study = view->GetAnalysisViewStudy())
        return study;
    return view->GetWaveformViewStudy();
}

}

void CMainFrame::UpdateTitle(bool withStudy)
{
    if (m_hWnd == nullptr)
        return;
    if (m_strTitleBase.empty()) {
        std::array<wchar_t, kMaxTitleBase + 1> text{};
        const int length = ::GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()));
        m_strTitleBase = platform::WideToUtf8(std::wstring_view(text.data(), length > 0 ? length : 0));
        if (m_strTitleBase.empty())
            return;
    }
    std::wstring title = platform::Utf8ToWide(m_strTitleBase);
    if (withStudy) {
        if (const StudyPtr study = StudyOfView(GetActiveView())) {
            const std::wstring studyText = study->GetTitleText();
            if (!studyText.empty()) {
                title += L" - [" + studyText + L"]";
                if (study->HasUnsavedChanges())
                    title += L" *";
            }
        }
    }
    if (const std::string protocol = GetProtocolName(); !protocol.empty())
        title += L" - " + platform::Utf8ToWide(protocol);
    std::string narrow = platform::WideToUtf8(title);
    if (narrow == m_strLastTitle)
        return;
    ::SetWindowTextW(m_hWnd, title.c_str());
    m_strLastTitle = std::move(narrow);
}
