#pragma once
// The popup of a coloured choice: its entries show each item's colour square before the text.
#include "ui/controls/CChoicePopupMenu.h"

#include <string_view>

class CColoredChoicePopupMenu : public CChoicePopupMenu {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr std::wstring_view kColoredMenuName = L"# COLORED CHOICE POPUP MENU BUTTON #";

    // Registers its marker for CColoredChoicePopupMenuButton.
    CColoredChoicePopupMenu();
    ~CColoredChoicePopupMenu() override;
};
