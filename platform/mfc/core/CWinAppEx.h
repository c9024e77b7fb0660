#pragma once
// The application object with a workspace: the saved layout of bars and panes, kept in the
// profile below one section ("Workspace" unless the program names another).
#include "platform/mfc/core/CWinApp.h"

#include <memory>
#include <string>

class CContextMenuManager;
class CFrameImpl;

class CWinAppEx : public CWinApp {
public:
    explicit CWinAppEx(LPCWSTR appName = nullptr);
    ~CWinAppEx() override;

    // Makes the application's context-menu manager (once); TRUE when it exists.
    BOOL InitContextMenuManager();
    CContextMenuManager* GetContextMenuManager() const { return m_pContextMenuManager.get(); }

    // The three workspace operations. Each makes `section` (when given) the workspace section
    // first. Loading and saving answer TRUE once the bars that keep state have been asked;
    // cleaning deletes the saved workspace.
    virtual BOOL LoadState(LPCWSTR section = nullptr, CFrameImpl* frameImpl = nullptr);
    virtual BOOL SaveState(LPCWSTR section = nullptr, CFrameImpl* frameImpl = nullptr);
    virtual BOOL CleanState(LPCWSTR section = nullptr);

    // The workspace section below the profile ("Workspace" until set; null or empty sets it
    // back). Answers the resulting profile path (GetRegSectionPath()).
    std::wstring SetRegistryBase(LPCWSTR section);
    const std::wstring& GetRegistryBase() const { return m_registrySection; }
    // The profile path below the registry base: "<base>\<suffix>\" (no doubled separators).
    std::wstring GetRegSectionPath(LPCWSTR suffix = L"") const;

    // The option to lay the panes out again once a frame has loaded their states (off by
    // default); the frame turns CDockingManager::m_bRelayoutEnabled off while it loads.
    void SetRelayoutAfterLoad(BOOL relayout) { m_bRelayoutAfterLoad = relayout; }
    BOOL IsRelayoutAfterLoad() const { return m_bRelayoutAfterLoad; }

private:
    // Makes `section` the workspace section when one is given.
    void UseSection(LPCWSTR section);

    std::wstring m_registrySection = L"Workspace";
    BOOL m_bRelayoutAfterLoad = FALSE;
    std::unique_ptr<CContextMenuManager> m_pContextMenuManager;
};
