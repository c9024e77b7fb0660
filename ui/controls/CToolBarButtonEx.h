#pragma once
// A toolbar button that carries its own tooltip text instead of the command's string: the
// buttons of the user's external tools show each tool's own name. The tip text is not saved
// with a toolbar's state.
#include "platform/mfc/bars/CMFCToolBarButton.h"

#include <string>

class CToolBarButtonEx : public CMFCToolBarButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CToolBarButtonEx() = default;
    // `toolTip` is the tip's text; a null one gives an empty tip.
    CToolBarButtonEx(UINT command, int image, LPCWSTR text, LPCWSTR toolTip, BOOL userImage = FALSE,
                     BOOL locked = FALSE);
    // The tip is the string `toolTipId` of the current resource module (empty when it has none).
    CToolBarButtonEx(UINT command, int image, LPCWSTR text, UINT toolTipId, BOOL userImage = FALSE,
                     BOOL locked = FALSE);
    ~CToolBarButtonEx() override;

    // A source of this class hands over its tip too; a plain button leaves this one's tip.
    void CopyFrom(const CMFCToolBarButton& source) override;
    BOOL OnGetCustomToolTipText(std::wstring& toolTip) override;
    // The bar's tool for this button shows the stored tip.
    BOOL OnUpdateToolTip(CWnd* bar, int buttonIndex, std::wstring& toolTip) override;

    const std::wstring& GetToolTipText() const { return m_toolTip; }

private:
    std::wstring m_toolTip;
};
