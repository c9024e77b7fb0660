/*
 * Gives the reprojection view a child window and a way to receive sums from a worker thread. Sums
 * arriving on a foreign thread travel by a registered message sent to the window, whose handler
 * stores them on the window's own thread and returns the outcome as 1 or 0.
 */
#include "mpr/reprojection/CDrrReprojectionView.h"

#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

namespace {

// The message that carries a radiograph computed on another thread to the view's window.
const UINT g_takeProjectionImageMessage = RegisterWindowMessageW(L"QuenryVadaReprojectionImage");

}

CDrrReprojectionView::CDrrReprojectionView(const odm::SeriesSubset& selection) : CReprojectionView(selection) {}

const MessageMap* CDrrReprojectionView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        RegisteredMessageEntry<&CDrrReprojectionView::OnTakeProjectionImage>(g_takeProjectionImageMessage),
    };
    static constexpr MessageMap map{&CReprojectionView::GetThisMessageMap, entries};
    return &map;
}

bool CDrrReprojectionView::CreateChildWindow(CWnd& parent)
{
    if (::IsWindow(m_hWnd) != FALSE)
        return false;
    if (!Create(nullptr, L"", kReprojectionWindowStyle, CRect(0, 0, 0, 0), &parent, 0)) {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
        return false;
    }
    // Set only after creation has succeeded, so that destroying a half-made window above does not
    // delete the view under its caller.
    SetDeletedWithWindow();
    return true;
}

bool CDrrReprojectionView::TakeProjectionImage(const std::vector<std::int32_t>& sums, std::int32_t low,
                                               std::int32_t high)
{
    const HWND window = m_hWnd;
    if (::IsWindow(window) == FALSE || GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        return SetProjectionImage(sums, low, high);
    // The result lives on this stack and merely points at the caller's sums; this holds because
    // SendMessageW does not return before the handler has run, whereas a posted message would
    // leave both pointers dangling.
    Result result{&sums, low, high};
    // The window's thread waits in the progress window's loop, which answers sent messages.
    return ::SendMessageW(window, g_takeProjectionImageMessage, reinterpret_cast<WPARAM>(&result), 0) != 0;
}

LRESULT CDrrReprojectionView::OnTakeProjectionImage(WPARAM wParam, LPARAM)
{
    const auto* result = reinterpret_cast<const Result*>(wParam);
    // A zero wParam answers 0, which the sender reads as nothing taken.
    if (result == nullptr || result->sums == nullptr)
        return 0;
    return SetProjectionImage(*result->sums, result->low, result->high) ? 1 : 0;
}
