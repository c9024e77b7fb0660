#pragma once
// A ribbon-style button of the view context menu whose drop-down lists choice entries, each of
// which may run its own callback when clicked.
#include "ui/controls/CRibbonChoicePopupMenuButton.h"

class CRibbonChoiceButton : public CMFCRibbonButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CRibbonChoiceButton();
    CRibbonChoiceButton(UINT id, int smallImage);
    ~CRibbonChoiceButton() override;

    // Appends an entry with `id`, `text` and `smallImage` (-1: none) that runs `callback` (may be
    // empty) when clicked. The entry that was appended.
    CRibbonChoicePopupMenuButton* AddChoice(UINT id, LPCWSTR text, CRibbonChoicePopupMenuButton::Callback callback,
                                            int smallImage = -1);
};
