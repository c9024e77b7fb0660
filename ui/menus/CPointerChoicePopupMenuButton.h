#pragma once
// A menu item that stands for an object, so that a menu of objects tells its caller which one was
// picked without a command per object. Its text is made by FormatPointerChoiceButtonName: the
// marker, the number of the object's entry in the thread's menu-payload table, ":" and the label.
// Choosing the item puts the object into the thread's pointer-choice slot.
#include "ui/menus/CQuenryCustomMenuButton.h"

#include <string_view>

class CPointerChoicePopupMenuButton : public CQuenryCustomMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr std::wstring_view kMarker = L"# POINTER CHOICE BUTTON #";

    // Clears the calling thread's pointer-choice slot: a menu of these items is being made, and
    // what the slot held belonged to an earlier menu.
    CPointerChoicePopupMenuButton();
    ~CPointerChoicePopupMenuButton() override;

    // Copies the item, then takes the object out of the payload table by the number after the
    // marker (none for a missing, malformed or unknown number) and keeps the text after the first
    // ":" that follows the marker as the item's text.
    void CopyFrom(const CMFCToolBarButton& source) override;
    // Puts the item's object into the calling thread's pointer-choice slot.
    BOOL OnBeforeSendCommand() override;

    void* GetObject() const { return m_object; }

private:
    void* m_object = nullptr; // not owned
};
