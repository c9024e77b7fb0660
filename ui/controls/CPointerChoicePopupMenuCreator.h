#pragma once
// Builds a nested popup menu whose items stand for objects (or indexes) rather than commands:
// every item carries one pointer-sized value and the same command, and the caller learns from
// GetChosenPointer which value the user picked. The creator owns every menu it made; keep it
// alive until the menu it returns has closed.
#include "platform/mfc/core/CMenu.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CPointerChoicePopupMenuCreator {
public:
    // The answers of every building operation.
    enum Result : int {
        kSuccess = 0,
        kAllocationFailed = 1,
        kMenuFailed = 2, // the platform could not make or attach a popup menu
        kRootExists = 3, // BeginMenu called again
        kNoOpenMenu = 4, // no menu open to add to or to close
    };

    explicit CPointerChoicePopupMenuCreator(UINT commandId);
    virtual ~CPointerChoicePopupMenuCreator();
    CPointerChoicePopupMenuCreator(const CPointerChoicePopupMenuCreator&) = delete;
    CPointerChoicePopupMenuCreator& operator=(const CPointerChoicePopupMenuCreator&) = delete;

    // Makes the root popup menu and opens it.
    int BeginMenu();
    // Appends a popup item with `text` to the innermost open menu and opens its menu; a failure
    // leaves the open menus as they were.
    int BeginSubMenu(std::wstring_view text, bool mark);
    // Appends an item for `value` showing `text` to the innermost open menu.
    int AddItem(std::wstring_view text, void* value, bool mark);
    // Closes the innermost open menu.
    int EndSubMenu();

    // The root menu (null when BeginMenu never succeeded), with the pointer-choice item class
    // registered for its items' marker.
    CMenu* GetMenu();

    // The value of the pointer item chosen last on the calling thread.
    static void* GetChosenPointer();

private:
    struct MadeMenu {
        std::unique_ptr<CMenu> menu;
        // Attached as a popup item: the menu holding it destroys it with itself.
        bool attached = false;
    };

    // A new popup menu kept in m_menus; null with `result` set when it cannot be made.
    [[nodiscard]] MadeMenu* MakeMenu(int& result);

    UINT m_commandId;
    CMenu* m_root = nullptr;       // one of m_menus
    std::vector<MadeMenu> m_menus; // every menu made, destroyed with the creator
    std::vector<CMenu*> m_open;    // entries of m_menus, the innermost last
};
