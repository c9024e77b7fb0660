/*
 * Fills a ribbon button's drop-down: AddChoice completes an entry with its callback and ribbon bar
 * before handing it to the sub-item list.
 */
#include "ui/controls/CRibbonChoiceButton.h"

#include <memory>
#include <new>

const CRuntimeClass CRibbonChoiceButton::kRuntimeClass =
    CreatableRuntimeClassFor<CRibbonChoiceButton, CMFCRibbonButton>("CRibbonChoiceButton");

namespace {
const bool g_ribbonChoiceButtonRegistered = AfxClassInit(&CRibbonChoiceButton::kRuntimeClass);
}

CRibbonChoiceButton::CRibbonChoiceButton() = default;

CRibbonChoiceButton::CRibbonChoiceButton(UINT id, int smallImage) : CMFCRibbonButton(id, L"", smallImage) {}

CRibbonChoiceButton::~CRibbonChoiceButton() = default;

CRibbonChoicePopupMenuButton* CRibbonChoiceButton::AddChoice(UINT id, LPCWSTR text,
                                                             CRibbonChoicePopupMenuButton::Callback callback,
                                                             int smallImage)
{
    // A null text becomes an empty caption, and a failed allocation gives a null return instead of
    // an exception.
    auto choice = std::unique_ptr<CRibbonChoicePopupMenuButton>(
        new (std::nothrow) CRibbonChoicePopupMenuButton(id, text != nullptr ? text : L"", smallImage));
    if (choice == nullptr)
        return nullptr;
    choice->SetCallback(std::move(callback));
    choice->SetParentRibbonBar(GetParentRibbonBar());
    // Taken before the move, which empties the smart pointer; the caller gets a borrowed pointer
    // and must not delete it.
    CRibbonChoicePopupMenuButton* added = choice.get();
    AddSubItem(std::move(choice));
    return added;
}
