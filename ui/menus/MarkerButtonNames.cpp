/*
 * Builds the menu texts that stand for a pointer or a bitmap. Each builder makes sure the marker
 * classes are registered, adds its object to the payload table, and writes marker, entry number
 * and colon before the visible part.
 */
#include "ui/menus/MarkerButtonNames.h"

#include "ui/menus/CImagePopupMenuButton.h"
#include "ui/menus/CPointerChoicePopupMenuButton.h"
#include "ui/menus/CWaitingPopupMenuButton.h"
#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/menus/MenuPayloadTable.h"

#include <mutex>

namespace {

// Setting a marker locks and scans the class table, so the builders do it once per process; a
// second thread waits in call_once until the markers are in place.
void RegisterMarkerMenuButtonsOnce()
{
    static std::once_flag registered;
    std::call_once(registered, &RegisterMarkerMenuButtons);
}

}

std::wstring FormatPointerChoiceButtonName(std::wstring_view label, void* object)
{
    RegisterMarkerMenuButtonsOnce();
    const menus::MenuPayloadNumber number =
        menus::MenuPayloadTable::AddPointer(menus::MenuPayloadKind::PointerChoice, object);
    std::wstring text{CPointerChoicePopupMenuButton::kMarker};
    text += std::to_wstring(number);
    text += L':';
    // The label goes last and needs no escaping: ReadMarkerTextPayload splits at the first colon
    // after the marker, so "A:B" survives whole.
    text += label;
    return text;
}

std::wstring FormatWaitingButtonName(utility::intrusive_ptr<Animate::Bitmap> bitmap)
{
    RegisterMarkerMenuButtonsOnce();
    const menus::MenuPayloadNumber number =
        menus::MenuPayloadTable::AddCounted(menus::MenuPayloadKind::WaitingBitmap, std::move(bitmap));
    std::wstring text{CWaitingPopupMenuButton::kMarker};
    text += std::to_wstring(number);
    text += L":WAITTING";
    return text;
}

void RegisterMarkerMenuButtons()
{
    // The pointer-choice marker goes first: its labels come from data and users, and one that
    // happens to hold another marker must still make a pointer-choice item.
    RegisterMenuButtonClass(CPointerChoicePopupMenuButton::kMarker, &CPointerChoicePopupMenuButton::kRuntimeClass);
    RegisterMenuButtonClass(CWaitingPopupMenuButton::kMarker, &CWaitingPopupMenuButton::kRuntimeClass);
    RegisterMenuButtonClass(CImagePopupMenuButton::kMarker, &CImagePopupMenuButton::kRuntimeClass);
}
