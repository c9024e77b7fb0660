#pragma once
// The grid picker's popup: a popup menu whose bar is the grid selector bar.
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "workspace/pickers/CGridSelectorBar.h"

class CGridSelectorPopupMenu : public CMFCPopupMenu {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CGridSelectorPopupMenu();
    ~CGridSelectorPopupMenu() override;

    CMFCPopupMenuBar* GetMenuBar() override { return &m_wndMenuBar; }
    CGridSelectorBar& GetGridBar() { return m_wndMenuBar; }

private:
    CGridSelectorBar m_wndMenuBar;
};
