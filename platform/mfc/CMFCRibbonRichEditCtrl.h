#pragma once
// The edit window of a ribbon edit element: a plain-text rich edit that knows its element.
#include "platform/mfc/CRichEditCtrl.h"

class CMFCRibbonEdit;

class CMFCRibbonRichEditCtrl : public CRichEditCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    explicit CMFCRibbonRichEditCtrl(CMFCRibbonEdit& edit);
    ~CMFCRibbonRichEditCtrl() override;

    [[nodiscard]] CMFCRibbonEdit& GetOwnerRibbonEdit() const { return m_edit; }

protected:
    CMFCRibbonEdit& m_edit;   // The element owns this window object.
};
