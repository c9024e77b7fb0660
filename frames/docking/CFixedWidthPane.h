#pragma once
// A docked pane whose width its content fixes (the tools panel derives from it): nothing docks
// onto it or tabs with it, its floating frame keeps its width, its pane menu and caption-button
// tips carry the program's own texts, and its menu drops the commands that do not apply.
#include "app/automation/CAccessibleDockablePane.h"

#include <string>

class CFixedWidthPane : public CAccessibleDockablePane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CFixedWidthPane();
    ~CFixedWidthPane() override;

    BOOL CanAcceptPane(const CBasePane* pane) const override;
    // The pane's minimum size.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // Gives the class library's pane commands the program's texts, then removes every disabled
    // item but floating and docking, which stay disabled. Always shows the menu.
    BOOL OnBeforeShowPaneMenu(CMenu& menu) override;

protected:
    // The tips of the caption's close, pin and menu buttons, asked by the pane's own tip control.
    BOOL OnNeedCaptionTip(UINT id, NMHDR* header, LRESULT* result);

private:
    std::wstring m_captionTip; // the text handed to the tip control, kept while it shows
};
