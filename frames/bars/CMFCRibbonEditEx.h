#pragma once
// A ribbon edit box whose edit window gets extra edit styles (read-only, centred ...) when it is
// made.
#include "platform/mfc/bars/CMFCRibbonEdit.h"

class CMFCRibbonEditEx : public CMFCRibbonEdit {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCRibbonEditEx() = default;
    CMFCRibbonEditEx(UINT id, int width, DWORD extraStyles, LPCWSTR label = nullptr, int image = -1)
        : CMFCRibbonEdit(id, width, label, image), m_extraStyles(extraStyles)
    {
    }
    ~CMFCRibbonEditEx() override = default;

    DWORD GetExtraStyles() const { return m_extraStyles; }

    CMFCRibbonRichEditCtrl* CreateEditControl(CWnd* parent, DWORD style) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;

private:
    DWORD m_extraStyles = 0;
};
