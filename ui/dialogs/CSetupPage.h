#pragma once
// The base of dialogs shown as pages of a tab control: the page's background follows the pane
// colour of the tab control hosting it, so that page and pane read as one surface, and the tab
// control tells the page when it is shown and asks it before it is left.
#include "ui/controls/ITabPage.h"
#include "ui/dialogs/CFlatDialog.h"

class CMyTabelator;

class CSetupPage : public CFlatDialog, public ITabPage {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    explicit CSetupPage(UINT templateId, CWnd* parentWnd = nullptr);
    ~CSetupPage() override;

    // Two open hooks a page may give meaning to; no page does yet. True and 0 by default.
    virtual bool OnPageQuery();
    virtual int OnPageRequest();
    // Nothing by default; 0.
    int OnPageActivated() override;
    // 0 by default: the page lets itself be hidden.
    int OnPageDeactivating() override;

    CWnd* GetPageWnd() override { return this; }
    void SetTabControl(CMyTabelator* tabs) override { m_tabControl = tabs; }
    CMyTabelator* GetTabControl() const override { return m_tabControl; }

    // The page's background in the hosting tab control's pane colour, or white without one;
    // the dark look keeps its own.
    BOOL OnInitDialog() override;
    // Brings the background in line with the pane first, since a look change recolours the pane
    // without telling the pages.
    HBRUSH GetControlBrush(CWnd* child) override;

private:
    CMyTabelator* m_tabControl = nullptr; // Set by the tab control's AddPage; it outlives the page's tab.
};
