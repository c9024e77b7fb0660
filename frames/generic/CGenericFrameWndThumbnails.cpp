// The frame's thumbnails bars: the main bar (number 1, control 1000, never removed by a close)
// and further bars with the smallest free number from 2 and a control identifier of the
// process-wide registry; the library's close questions for floating and docked panes.
#include "frames/generic/CGenericFrameWnd.h"

#include "frames/generic/FrameNumberRegistry.h"
#include "frames/neighbours/BarsPanes.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/resources/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr UINT kMainThumbnailsBarId = 1000;
constexpr DWORD kThumbnailsBarStyle = 0x56400034;
constexpr DWORD kMainThumbnailsBarOptions = AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE;
constexpr DWORD kFurtherThumbnailsBarOptions = kMainThumbnailsBarOptions | AFX_CBRS_CLOSE;
constexpr RECT kThumbnailsBarRect{0, 0, 100, 100};
constexpr RECT kFloatingThumbnailsBarRect{100, 100, 300, 400};

std::wstring FurtherThumbnailsBarCaption(int number)
{
    const std::wstring format = LoadStringText(IDS_THUMBNAILS_X);
    std::wstring caption(format.size() + 16, L'\0');
    const int written = std::swprintf(caption.data(), caption.size(), format.c_str(), number);
    caption.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return caption;
}

}

CImageThumbnailsBar* CGenericFrameWnd::CreateThumbnailsBar(bool floating, bool asMain)
{
    int number = 1;
    UINT id = kMainThumbnailsBarId;
    if (!asMain) {
        number = 2;
        while (std::find(m_thumbnailsBarNumbers.begin(), m_thumbnailsBarNumbers.end(), number) !=
               m_thumbnailsBarNumbers.end())
            ++number;
        const std::optional<UINT> taken = frames::FrameNumberRegistry::Instance().Acquire();
        if (!taken)
            return nullptr;
        id = *taken;
    }
    const auto giveBackId = [&] {
        if (!asMain)
            frames::FrameNumberRegistry::Instance().Release(id);
    };

    BarsPaneServices& bars = GetBarsPaneServices();
    CImageThumbnailsBar* bar = bars.NewThumbnailsBar(*this, asMain, number);
    if (bar == nullptr) {
        giveBackId();
        return nullptr;
    }
    CDockablePane* pane = bars.GetThumbnailsPane(*bar);
    const std::wstring caption = asMain ? LoadStringText(IDS_THUMBNAILS) : FurtherThumbnailsBarCaption(number);
    if (pane->Create(caption.c_str(), this, kThumbnailsBarRect, TRUE, id, kThumbnailsBarStyle, AFX_CBRS_REGULAR_TABS,
                     asMain ? kMainThumbnailsBarOptions : kFurtherThumbnailsBarOptions) == FALSE) {
        // A pane whose creation failed never had a window to take it along.
        if (pane->GetSafeHwnd() == nullptr)
            bars.DeleteThumbnailsBar(bar);
        giveBackId();
        return nullptr;
    }
    pane->EnableDocking(CBRS_ALIGN_ANY);
    DockPane(pane, asMain ? AFX_IDW_DOCKBAR_RIGHT : AFX_IDW_DOCKBAR_LEFT);
    if (floating)
        pane->FloatPane(CRect(kFloatingThumbnailsBarRect), DM_RECT);
    if (asMain)
        m_mainThumbnailsBar = bar;

    CThumbnailPaletteWnd* palette = bars.GetPaletteOf(*bar);
    m_thumbnailsPalettes.push_back(palette);
    m_thumbnailsBarNumbers.push_back(number);
    return bar;
}

void CGenericFrameWnd::RemoveThumbnailsBar(CThumbnailPaletteWnd* palette, bool post)
{
    if (palette == nullptr)
        return;
    BarsPaneServices& bars = GetBarsPaneServices();
    CImageThumbnailsBar* bar = bars.GetBarOfPalette(*palette);
    if (bar == nullptr) {
        RemoveThumbnailsPalette(palette);
        return;
    }
    CDockablePane* pane = bars.GetThumbnailsPane(*bar);
    if (post) {
        if (::IsWindow(m_hWnd) != FALSE)
            PostMessage(frames::WM_CLOSE_THUMBNAILS_PALETTE, 0, reinterpret_cast<LPARAM>(palette));
        return;
    }
    if (pane->GetSafeHwnd() != nullptr) {
        pane->ShowPane(FALSE, FALSE, FALSE);
        // The palette forgets itself while its window goes; the bar goes with its own.
        pane->DestroyWindow();
        return;
    }
    RemoveThumbnailsPalette(palette);
    bars.DeleteThumbnailsBar(bar);
}

void CGenericFrameWnd::RemoveThumbnailsPalette(CThumbnailPaletteWnd* palette)
{
    const auto position = std::find(m_thumbnailsPalettes.begin(), m_thumbnailsPalettes.end(), palette);
    if (position == m_thumbnailsPalettes.end())
        return;
    const auto index = position - m_thumbnailsPalettes.begin();
    const int number = m_thumbnailsBarNumbers[static_cast<std::size_t>(index)];
    if (number == 1) {
        m_mainThumbnailsBar = nullptr;
    } else if (CImageThumbnailsBar* bar = GetBarsPaneServices().GetBarOfPalette(*palette)) {
        if (CWnd* pane = GetBarsPaneServices().GetThumbnailsPane(*bar); pane->GetSafeHwnd() != nullptr)
            frames::FrameNumberRegistry::Instance().Release(static_cast<UINT>(pane->GetDlgCtrlID()));
    }
    m_thumbnailsPalettes.erase(position);
    m_thumbnailsBarNumbers.erase(m_thumbnailsBarNumbers.begin() + index);
}

LRESULT CGenericFrameWnd::OnCloseThumbnailsPalette(WPARAM, LPARAM lParam)
{
    // Only a palette of this frame's list is removed: the message carries a pointer, and one
    // that was forgotten meanwhile names nothing any more.
    auto* palette = reinterpret_cast<CThumbnailPaletteWnd*>(lParam);
    if (std::find(m_thumbnailsPalettes.begin(), m_thumbnailsPalettes.end(), palette) != m_thumbnailsPalettes.end())
        RemoveThumbnailsBar(palette, false);
    return 0;
}

// A further bar the user closes goes; the main bar stays (the library only hides it).
namespace {

void RemoveIfFurtherThumbnailsBar(CGenericFrameWnd& frame, CBasePane* pane)
{
    if (pane == nullptr)
        return;
    BarsPaneServices& bars = GetBarsPaneServices();
    CImageThumbnailsBar* bar = bars.AsThumbnailsBar(*pane);
    if (bar == nullptr || bar == frame.GetMainThumbnailsBar())
        return;
    frame.RemoveThumbnailsBar(bars.GetPaletteOf(*bar), true);
}

}

BOOL CGenericFrameWnd::OnCloseMiniFrame(CPaneFrameWnd* miniFrame)
{
    // The floating frame of a report pane (or group) closes the report panes it holds; they
    // hide and go themselves.
    if (CloseFloatingReportPanes(miniFrame))
        return FALSE;
    if (miniFrame != nullptr)
        RemoveIfFurtherThumbnailsBar(*this, miniFrame->GetPane());
    return TRUE;
}

BOOL CGenericFrameWnd::OnCloseDockingPane(CDockablePane* pane)
{
    RemoveIfFurtherThumbnailsBar(*this, pane);
    return TRUE;
}
