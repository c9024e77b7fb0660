#pragma once
// The base of the touch panel's pages: a page whose template lacks a control the page binds is
// not made at all (the panel then goes on without its tab), and a page that registered with the
// notification manager leaves it when its window goes.
#include "ui/dialogs/CSetupPage.h"

class CTouchModeTabPage : public CSetupPage {
public:
    QV_DECLARE_MESSAGE_MAP()

    explicit CTouchModeTabPage(UINT templateId);
    ~CTouchModeTabPage() override;

    BOOL Create(UINT templateId, CWnd* parentWnd = nullptr) override;
    BOOL CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parentWnd = nullptr, void* dialogInit = nullptr) override;

protected:
    // Whether the template gave the page every control it binds.
    [[nodiscard]] virtual bool AllControlsBound() const = 0;
    // Registers the page for the codes of its notification map.
    void RegisterPage();

private:
    void OnDestroy();
    void UnregisterPage();
    [[nodiscard]] BOOL FinishCreation(BOOL created);

    bool m_registered = false;
};
