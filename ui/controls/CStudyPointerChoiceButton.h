#pragma once
// A menu item that stands for an open study, so that a menu of studies tells its caller which
// one was picked. Its text is made by FormatStudyPointerChoiceButtonName: the marker, the number
// of the study's entry in the thread's menu-payload table, ":" and the study's label. The item
// holds its own counted reference, so the study lives at least as long as the menu offering it.
#include "core/events/intrusive_ptr.h"
#include "ui/menus/CQuenryCustomMenuButton.h"

#include <string>
#include <string_view>

class Study_C;

class CStudyPointerChoiceButton : public CQuenryCustomMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr std::wstring_view kMarker = L"# STUDY POINTER CHOICE BUTTON #";

    CStudyPointerChoiceButton();
    ~CStudyPointerChoiceButton() override;

    // Copies the item, then takes a reference to the study of the payload entry whose number
    // follows the marker and keeps the text after the first ":" that follows it as the item's
    // text. A missing, malformed or unknown number keeps the study held before.
    void CopyFrom(const CMFCToolBarButton& source) override;

    const utility::intrusive_ptr<Study_C>& GetStudy() const { return m_study; }

private:
    utility::intrusive_ptr<Study_C> m_study;
};

// "# STUDY POINTER CHOICE BUTTON #<n>:<label>", the label being the patient name, " (", the
// study's date, two blanks, its time and ")", every "&" doubled so the menu shows it. The
// payload table holds a reference to `study` until the chain of popups showing the menu closes.
// Registers the item class for its marker.
std::wstring FormatStudyPointerChoiceButtonName(utility::intrusive_ptr<Study_C> study);
