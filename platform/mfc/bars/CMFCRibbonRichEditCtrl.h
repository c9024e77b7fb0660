#pragma once
// The edit window of a ribbon edit element: a plain-text rich edit that knows its element.
// Its context menu (a right click, the context-menu key) is the element's bar's to show.
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/controls/CRichEditCtrl.h"

class CMFCRibbonEdit;

class CMFCRibbonRichEditCtrl : public CRichEditCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    explicit CMFCRibbonRichEditCtrl(CMFCRibbonEdit& edit);
    ~CMFCRibbonRichEditCtrl() override;

    CMFCRibbonEdit& GetOwnerRibbonEdit() const { return m_edit; }

protected:
    void OnRButtonUp(UINT flags, CPoint point);
    void OnContextMenu(CWnd* window, CPoint point);

    CMFCRibbonEdit& m_edit;   // The element owns this window object.
};
