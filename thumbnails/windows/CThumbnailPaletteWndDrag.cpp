// The drag of a series or key object selection from a caption or tab: its feedback while the
// pointer moves, with the hover state and the tooltip relay of every move over the palette.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "app/state/Global_C.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/Messages.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"
#include "views/base/ViewMouseHooks.h"
#include "workspace/neighbours/SectionVolume.h"
#include "workspace/neighbours/ThumbnailDrops.h"
#include "workspace/segments/CSegment.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The embedded working area kinds a linked pair's drop takes no thumbnail in: none, and manual
// registration's.
constexpr std::int32_t kNoEmbeddedArea = 0;
constexpr std::int32_t kManualRegistrationArea = 2;

// Whether a linked pair of views can take the series: its images form a volume for the pair's
// section views, as the drop itself asks, or none is there yet but placeholders are.
bool LinkedPairTakes(const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    if (series == nullptr)
        return false;
    const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList();
    const bool hasImages = images != nullptr && !images->empty();
    if (!hasImages)
        return series->HasVirtualImages();
    return workspace::SeriesFormsSectionVolume(series);
}

}

bool CThumbnailPaletteWnd::AcceptsDropAt(CPoint screen) const
{
    CBaseView* view = FindViewAtPoint(screen);
    if (view == nullptr || view->GetPane() == nullptr)
        return false;
    Global_C& state = Global_C::Instance();
    const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(state.GetDragSeries());
    if (const CSegment* segment = view->GetSegment(); segment != nullptr && segment->IsLinkedPair()) {
        if (!LinkedPairTakes(series))
            return false;
    }
    // A linked pair takes a series only inside an embedded working area other than manual
    // registration's, as its drop does; an ordinary view takes it in any area.
    if (const CSegment* segment = view->GetSegment(); segment != nullptr && segment->IsLinkedPair()) {
        const std::int32_t area = workspace::GetThumbnailDropServices().GetEmbeddedAreaKindOfView(*view);
        if (area == kNoEmbeddedArea || area == kManualRegistrationArea)
            return false;
    }
    if (const auto selection = kos::KeyObjectSelection::From(state.GetDragKeyObjectSelection())) {
        const kos::KeyObjectSelection::SliceContainerPtr slices =
            kos::GetKeyObjectVirtualSlices(selection, state.GetDragStudy());
        if (slices->OwnElements().empty())
            return false;
    }
    return true;
}

BOOL CThumbnailPaletteWnd::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_MOUSEMOVE && message->hwnd == m_hWnd && m_hWnd != nullptr) {
        const CPoint point(static_cast<short>(LOWORD(message->lParam)), static_cast<short>(HIWORD(message->lParam)));
        if (m_buttonDown) {
            CPoint screen = point;
            ClientToScreen(&screen);
            if (!m_dragging) {
                const int threshold = static_cast<int>(2.0 * GetGlobalData().GetInterfaceScale());
                const int moved =
                    std::max(std::abs(screen.x - m_buttonDownPoint.x), std::abs(screen.y - m_buttonDownPoint.y));
                m_dragging = moved > threshold;
            }
            if (m_dragging) {
                const UINT cursorId = AcceptsDropAt(screen) ? kDropCursor : kNoDropCursor;
                // Without the language resources the cursor stays as it is.
                if (const HCURSOR cursor =
                        ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(cursorId))))
                    ::SetCursor(cursor);
            }
        }
        UpdateHover(point);
        if (m_tooltipCtrl != nullptr && m_tooltipCtrl->m_hWnd != nullptr)
            m_tooltipCtrl->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
    }
    return CWnd::PreTranslateMessage(message);
}
