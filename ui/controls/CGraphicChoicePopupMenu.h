#pragma once
// The popup of a graphic choice: its entries ask the button they belong to for their pictures.
#include "ui/controls/CChoicePopupMenu.h"

#include <string_view>

class CGraphicChoiceButton;

class CGraphicChoicePopupMenu : public CChoicePopupMenu {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr std::wstring_view kGraphicMenuName = L"# LINE TYPE CHOICE POPUP MENU BUTTON #";

    // Registers its marker for CGraphicChoicePopupMenuButton; `owner` draws the pictures and
    // outlives the menu.
    explicit CGraphicChoicePopupMenu(CGraphicChoiceButton* owner);
    ~CGraphicChoicePopupMenu() override;

    CGraphicChoiceButton* GetOwnerButton() const { return m_owner; }

private:
    CGraphicChoiceButton* m_owner; // not owned
};
