#pragma once
// What a tab control that hosts one dialog per tab needs of each page: the page's window, the
// tab control that hosts it (set when the page is added), and the two moments the tab control
// tells it of: it became the selected page, and the selection is about to move away, which the
// page may refuse.
class CMyTabelator;
class CWnd;

class ITabPage {
public:
    ITabPage() = default;
    ITabPage(const ITabPage&) = delete;
    ITabPage& operator=(const ITabPage&) = delete;
    virtual ~ITabPage() = default;

    // The page's dialog window, which the tab control moves, shows and hides.
    virtual CWnd* GetPageWnd() = 0;
    // The hosting tab control, null until the page is added. The page's owner keeps the tab
    // control alive for as long as the page is shown in it.
    virtual void SetTabControl(CMyTabelator* tabs) = 0;
    virtual CMyTabelator* GetTabControl() const = 0;
    // Called after the page's tab became the selected one, before the page is shown.
    virtual int OnPageActivated() = 0;
    // Called when the selection is about to move away from the page: 1 keeps the page (the tab
    // change is refused), anything else lets it be hidden.
    virtual int OnPageDeactivating() = 0;
};
