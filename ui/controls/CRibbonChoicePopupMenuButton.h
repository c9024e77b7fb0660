#pragma once
// An entry of a ribbon choice button's drop-down: a ribbon button that keeps the ribbon look in
// the list and may run a callback when clicked, before its command goes.
#include "platform/mfc/bars/CMFCRibbonButton.h"

#include <functional>

class CRibbonChoicePopupMenuButton : public CMFCRibbonButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    using Callback = std::function<void(CRibbonChoicePopupMenuButton*)>;

    CRibbonChoicePopupMenuButton();
    // `smallImage` -1: no image, and no room taken for one.
    CRibbonChoicePopupMenuButton(UINT id, LPCWSTR text, int smallImage);
    ~CRibbonChoicePopupMenuButton() override;

    void SetCallback(Callback callback) { m_callback = std::move(callback); }

    // No width without an image, so no image column is reserved in the list.
    CSize GetImageSize() const override;
    void SetParentCategory(CMFCRibbonCategory* category) override;
    // The platform's values and a copy of the source's callback.
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    // The callback first, then the platform's click, which sends the command.
    void OnClick(CPoint point) override;

protected:
    void DrawImage(CDC* dc, const CRect& rect) override;

private:
    Callback m_callback; // may be empty
};
