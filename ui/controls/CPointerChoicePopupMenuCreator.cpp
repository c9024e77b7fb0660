#include "ui/controls/CPointerChoicePopupMenuCreator.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CGlobalData.h"
#include "ui/menus/CPointerChoicePopupMenuButton.h"
#include "ui/menus/MarkerButtonNames.h"
#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/menus/PointerChoiceSlot.h"

#include <new>

namespace {

// Checks the last item of `menu` and gives it the radio dot as its checked image, so that the
// look draws the mark of a choice rather than a tick. Without the dot the tick stays.
void MarkLastItem(CMenu& menu)
{
    const UINT count = menu.GetMenuItemCount();
    if (count == 0)
        return;
    const UINT last = count - 1;
    menu.CheckMenuItem(last, MF_BYPOSITION | MF_CHECKED);
    if (const HBITMAP dot = GetGlobalData().GetMenuDotBitmap(); dot != nullptr)
        static_cast<void>(::SetMenuItemBitmaps(menu.GetSafeHmenu(), last, MF_BYPOSITION, nullptr, dot));
}

}

CPointerChoicePopupMenuCreator::CPointerChoicePopupMenuCreator(UINT commandId) : m_commandId(commandId) {}

CPointerChoicePopupMenuCreator::~CPointerChoicePopupMenuCreator()
{
    // A menu attached as a popup item goes with the menu holding it: it is let go here, so that
    // the menu objects, destroying their handles with themselves, destroy none twice.
    for (MadeMenu& made : m_menus) {
        if (made.attached)
            static_cast<void>(made.menu->Detach());
    }
}

CPointerChoicePopupMenuCreator::MadeMenu* CPointerChoicePopupMenuCreator::MakeMenu(int& result)
{
    // Room first, so that a menu once made is always kept.
    try {
        m_menus.reserve(m_menus.size() + 1);
        m_open.reserve(m_open.size() + 1);
    } catch (const std::bad_alloc&) {
        result = kAllocationFailed;
        return nullptr;
    }
    auto menu = std::unique_ptr<CMenu>(new (std::nothrow) CMenu());
    if (menu == nullptr) {
        result = kAllocationFailed;
        return nullptr;
    }
    if (!menu->CreatePopupMenu()) {
        result = kMenuFailed;
        return nullptr;
    }
    m_menus.push_back(MadeMenu{std::move(menu), false});
    result = kSuccess;
    return &m_menus.back();
}

int CPointerChoicePopupMenuCreator::BeginMenu()
{
    if (m_root != nullptr)
        return kRootExists;
    int result = kSuccess;
    MadeMenu* made = MakeMenu(result);
    if (made == nullptr)
        return result;
    m_root = made->menu.get();
    m_open.push_back(m_root);
    return kSuccess;
}

int CPointerChoicePopupMenuCreator::BeginSubMenu(std::wstring_view text, bool mark)
{
    if (m_open.empty())
        return kNoOpenMenu;
    int result = kSuccess;
    MadeMenu* made = MakeMenu(result);
    if (made == nullptr)
        return result;
    CMenu& parent = *m_open.back();
    const std::wstring caption{text};
    if (!parent.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(made->menu->GetSafeHmenu()),
                           caption.c_str())) {
        // Kept unattached, destroyed with the creator; the open menus stay as they were.
        return kMenuFailed;
    }
    made->attached = true;
    if (mark)
        MarkLastItem(parent);
    m_open.push_back(made->menu.get());
    return kSuccess;
}

int CPointerChoicePopupMenuCreator::AddItem(std::wstring_view text, void* value, bool mark)
{
    if (m_open.empty())
        return kNoOpenMenu;
    std::wstring caption;
    try {
        caption = FormatPointerChoiceButtonName(text, value);
    } catch (const std::bad_alloc&) {
        return kAllocationFailed;
    }
    CMenu& menu = *m_open.back();
    if (!menu.AppendMenu(MF_STRING, m_commandId, caption.c_str()))
        return kMenuFailed;
    if (mark)
        MarkLastItem(menu);
    return kSuccess;
}

int CPointerChoicePopupMenuCreator::EndSubMenu()
{
    if (m_open.empty())
        return kNoOpenMenu;
    m_open.pop_back();
    return kSuccess;
}

CMenu* CPointerChoicePopupMenuCreator::GetMenu()
{
    RegisterMenuButtonClass(CPointerChoicePopupMenuButton::kMarker, &CPointerChoicePopupMenuButton::kRuntimeClass);
    return m_root;
}

void* CPointerChoicePopupMenuCreator::GetChosenPointer()
{
    return *GetPointerChoiceSlot();
}
