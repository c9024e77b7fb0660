#pragma once
// The base of the touch panel's pages: a page whose template lacks a control the page binds is
// not made at all (the panel then goes on without its tab), a page that registered with the
// notification manager leaves it when its window goes, and a page that is shown lets the touch
// frame give the active view the page's view mode.
#include "frames/touch/TouchPageView.h"
#include "platform/mfc/core/CRect.h"
#include "ui/dialogs/CSetupPage.h"

#include <span>
#include <string>

class CTouchModeTabPage : public CSetupPage {
public:
    QV_DECLARE_MESSAGE_MAP()

    // `controls`: the controls of the template the page binds, with the names they answer to;
    // empty for a page that checks its controls itself.
    explicit CTouchModeTabPage(UINT templateId, std::span<const frames::TouchPageControl> controls = {});
    ~CTouchModeTabPage() override;

    BOOL Create(UINT templateId, CWnd* parentWnd = nullptr) override;
    BOOL CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parentWnd = nullptr, void* dialogInit = nullptr) override;
    // Names the page's controls once the template gave every one of them.
    BOOL OnInitDialog() override;

protected:
    // Whether the template gave the page every control it binds: here, every control of the
    // table the page was made with.
    virtual bool AllControlsBound() const;
    // Registers the page for the codes of its notification map.
    void RegisterPage();
    // A page that keeps more with its window lets go of it after this.
    void OnDestroy();
    // Runs when the page has been shown: once studies are open, the touch frame gives the active
    // view the view mode of the panel's selected page.
    virtual void OnPageShown();
    // Rewrites the control's text only when it changed, so that nothing flickers.
    static void SetTextWhenDifferent(CWnd& control, const std::wstring& text);
    // The rectangle of the page's child `id` in the page's client area.
    CRect ChildRect(int id) const;
    // Moves the page's child `id` to (x, y) of the client area, keeping its size, or giving it
    // `width` x `height`.
    void PlaceChild(int id, int x, int y) const;
    void PlaceChild(int id, int x, int y, int width, int height) const;

private:
    void OnShowWindow(BOOL show, UINT status);
    void UnregisterPage();
    [[nodiscard]] BOOL FinishCreation(BOOL created);

    std::span<const frames::TouchPageControl> m_controls; // a table of the page's own, static
    bool m_registered = false;
};
