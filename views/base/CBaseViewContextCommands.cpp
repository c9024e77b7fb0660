// What a right click (or the context-menu key) on a view opens: the view context menu with its
// toolbar, or the menu of the measurement under the cursor trimmed to that measurement's type.
#include "views/base/CBaseView.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "objectmodel/Image.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "views/menus/ValueFormatting.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "views/image/CImageView.h"
#include "views/menus/CViewContextMenu.h"
#include "views/neighbours/Measurements.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <initializer_list>

namespace {

constexpr UINT kMeasurementTextMenu = 632;
constexpr UINT kCalibrationMenu = 642;
// The caption of the item that empties a complete value ratio.
constexpr UINT kClearValueRatioText = 19177;
// Panes of this kind (the registration panes) show no view context menu.
constexpr std::int32_t kRegistrationPaneKind = 2;

bool IsOneOf(int type, std::initializer_list<int> types)
{
    for (const int candidate : types) {
        if (type == candidate)
            return true;
    }
    return false;
}

// A separator and then the first pop-up of the menu resource under the caption, at the end.
void AppendResourcePopup(HMENU popup, UINT resource, UINT captionId)
{
    HMENU sub = views::TakeFirstSubmenu(resource);
    if (sub == nullptr)
        return;
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    views::InsertPopupWithTitle(popup, static_cast<UINT>(-1), MF_BYPOSITION, sub, captionId);
}

}

void CBaseView::OnContextCommand(POINT point)
{
    if (::GetCapture() != nullptr)
        ::ReleaseCapture();
    if (m_shutterTracker != nullptr) {
        m_shutterTracker.reset();
        SetCurrentAction(0, true);
        Invalidate();
    }
    const UINT menu = GetContextCommand();
    if (menu == kMeasurementMenu)
        ShowMeasurementMenu(point);
    else
        ShowViewContextMenu(menu, point);
}

UINT CBaseView::GetContextCommand()
{
    return 235;
}

void CBaseView::ShowViewContextMenu(UINT menu, POINT point)
{
    if (m_pane != nullptr && m_pane->GetKind() == kRegistrationPaneKind)
        return;
    if (EndMeasurementInView()) {
        ResetMeasurementAction();
        Invalidate();
    }
    POINT screen = point;
    if (m_hWnd != nullptr)
        ::ClientToScreen(m_hWnd, &screen);
    CViewContextMenu::Open(screen.x, screen.y, menu, this);
}

HMENU CBaseView::BuildMeasurementMenu(CMenu& menu, int type, int count, bool ratioComplete)
{
    HMENU popup = ::GetSubMenu(menu.GetSafeHmenu(), 0);
    if (popup == nullptr)
        return nullptr;

    if (IsOneOf(type, {frames::AREA, frames::RECTANGLE, frames::ELLIPSE_RATIO, frames::RECTANGLE_RATIO}))
        AppendResourcePopup(popup, kMeasurementTextMenu, IDS_AM_SHOW_TEXT);
    if (type == frames::DISTANCE) {
        // Only images without a plane geometry take a calibration from a measured distance.
        auto* imageView = dynamic_cast<CImageView*>(this);
        const auto image = imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
        if (image != nullptr && !image->HasPlaneGeometry())
            AppendResourcePopup(popup, kCalibrationMenu, IDS_AM_CALIBRATION);
    }
    if (type == frames::PROFILE) {
        const std::wstring caption = LoadStringText(IDS_AM_SHOW_HIDE_GRAPH);
        AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(popup, MF_STRING | MF_CHECKED, ID_MSR_SHOW_HIDE_DP_WND, caption.c_str());
    }
    DeleteMenu(popup, type == frames::CTR ? ID_MEASUREMENT_EDIT_ANNOTATION : ID_CTR_GUIDELINE_COLOR, MF_BYCOMMAND);
    if (IsOneOf(type, {frames::AREA, frames::RECTANGLE, frames::ELLIPSE, frames::PROFILE, frames::PROBE}))
        // At the position past the end: a separator and the units when there are any, and
        // nothing else touched (the last pop-up is the values pop-up, not an old units menu).
        AddValueUnitsMenu(CMenu::FromHandle(popup), GetMenuItemCount(popup));

    if (ratioComplete) {
        const std::wstring caption = LoadStringText(kClearValueRatioText);
        ModifyMenuW(popup, ID_VALUE_RATIO, MF_BYCOMMAND | MF_STRING, ID_CLEAR_VALUE_RATIO, caption.c_str());
    } else {
        MeasurementManagerServices& measurements = GetMeasurementManagerServices();
        CMeasurementManager* manager = measurements.GetMeasurementManager();
        const bool keep = IsOneOf(type, {frames::AREA, frames::RECTANGLE}) && manager != nullptr &&
                          measurements.CanStartValueRatio(*manager) &&
                          !views::GetMeasurementServices().IsValueRatioCollecting();
        if (!keep)
            DeleteMenu(popup, ID_VALUE_RATIO, MF_BYCOMMAND);
    }
    if (count > 0) {
        for (const UINT command : {ID_MEASUREMENT_LOCK, ID_MSR_DA_SHOW_SIZE, ID_MSR_DA_SHOW_PER})
            DeleteMenu(popup, command, MF_BYCOMMAND);
    }
    return popup;
}

void CBaseView::ShowMeasurementMenu(POINT point)
{
    CMenu menu;
    if (!menu.LoadMenu(kMeasurementMenu) || ::GetSubMenu(menu.GetSafeHmenu(), 0) == nullptr)
        return;
    MeasurementManagerServices& measurements = GetMeasurementManagerServices();
    CMeasurementManager* manager = measurements.GetMeasurementManager();
    if (manager == nullptr)
        return;
    const std::shared_ptr<CMeasurement> measurement = measurements.GetActiveMeasurementOf(*manager, *this);
    if (measurement == nullptr) {
        if (views::GetMeasurementServices().IsEditingMeasurementIn(*this)) {
            measurements.EndCurrentMeasurement(*manager, this);
            ResetMeasurementAction();
            Invalidate();
        }
        return;
    }
    int type = -1;
    int count = 0;
    views::GetMeasurementServices().GetMeasurementTypeAndCount(*measurement, type, count);
    const bool ratioComplete = measurements.IsValueRatioCompleteFor(*measurement, *this);
    HMENU popup = BuildMeasurementMenu(menu, type, count, ratioComplete);
    if (popup == nullptr)
        return;

    // The menu runs its own loop; a playing cine waits meanwhile, so that the menu is not
    // painted over and the frames it would have shown are not skipped.
    auto* imageView = dynamic_cast<CImageView*>(this);
    const bool cineSuspended = imageView != nullptr && imageView->IsCinePlaying();
    if (cineSuspended)
        imageView->SuspendCine(false);

    POINT screen = point;
    if (m_hWnd != nullptr)
        ::ClientToScreen(m_hWnd, &screen);
    CWnd* owner = m_pane != nullptr ? static_cast<CWnd*>(m_pane->GetOwnerFrame()) : nullptr;
    if (owner == nullptr)
        owner = GetFrame();
    if (owner == nullptr)
        owner = this;
    const UINT command = TrackPopupMenuOfApplication(popup, screen.x, screen.y, owner);

    if (cineSuspended)
        imageView->ResumeCine();

    if (command == 0) {
        POINT cursor{0, 0};
        ::GetCursorPos(&cursor);
        if (m_hWnd != nullptr)
            ::ScreenToClient(m_hWnd, &cursor);
        measurements.EndCurrentUnlessHit(*manager, *this, cursor);
        Invalidate();
    } else {
        // The item that starts a value ratio adds this measurement's region to it. Without a
        // frame window of its own the view hands the command to the menu's owner.
        const UINT sent = command == ID_VALUE_RATIO ? ID_VALUE_RATIO_ADD : command;
        CWnd* target = GetFrame();
        if (target == nullptr || target->GetSafeHwnd() == nullptr)
            target = owner;
        ::SendMessageW(target->GetSafeHwnd(), WM_COMMAND, sent, 0);
    }
}
