#pragma once
// The application object: the one thread object of the program's main thread, with the
// program's start and end (InitInstance, Run, ExitInstance), its message boxes and its profile
// (settings in the registry below the registry key and the profile name).
//
// Exactly one exists at a time; its constructor makes it the application that AfxGetApp
// answers and the thread object of the constructing thread.
#include "platform/mfc/core/CWinThread.h"
#include "platform/registry/Registry.h"

#include <string>
#include <vector>

class CWinApp : public CWinThread {
public:
    // `appName` null: the application is named later (m_pszAppName).
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    BOOL InitInstance() override;
    int Run() override;
    // Command-state updates and temporary-object clean-up of the main thread.
    BOOL OnIdle(LONG count) override;
    BOOL IsIdleMessage(MSG* message) override;
    // The code WM_QUIT carried.
    int ExitInstance() override;

    // Every message box of the application goes through here: the main window owns it and the
    // application's name is its caption. `promptId` names the text for help; unused here.
    virtual int DoMessageBox(LPCWSTR prompt, UINT type, UINT promptId);

    // The profile: below HKEY_CURRENT_USER\Software\<m_pszRegistryKey>\<m_pszProfileName>.
    // Without a registry key there is no profile: reads give their default, writes FALSE.
    // Registry failures never throw.
    void SetRegistryKey(LPCWSTR registryKey);
    // The registry key is the string of that identifier.
    void SetRegistryKey(UINT stringId);
    // The key of the profile, created when missing; the caller closes it. Null without one.
    HKEY GetAppRegistryKey();
    // A section's key below the profile, created when missing; the caller closes it.
    HKEY GetSectionKey(LPCWSTR section);
    // A REG_DWORD value, or the default.
    virtual UINT GetProfileIntW(LPCWSTR section, LPCWSTR entry, int defaultValue);
    // A REG_SZ or REG_EXPAND_SZ value up to its first zero, or the default (null: empty).
    virtual std::wstring GetProfileStringW(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr);
    // A REG_BINARY value; FALSE, with `data` empty, when there is none.
    virtual BOOL GetProfileBinary(LPCWSTR section, LPCWSTR entry, std::vector<BYTE>& data);
    virtual BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value);
    // A null entry deletes the whole section; a null value deletes the entry.
    virtual BOOL WriteProfileStringW(LPCWSTR section, LPCWSTR entry, LPCWSTR value);
    virtual BOOL WriteProfileBinary(LPCWSTR section, LPCWSTR entry, const BYTE* data, UINT size);

    std::wstring m_pszAppName;
    std::wstring m_pszRegistryKey;   // empty: no profile
    std::wstring m_pszProfileName;
    HINSTANCE m_hInstance = nullptr;
    std::wstring m_lpCmdLine;
    int m_nCmdShow = 0;
};

// The application object; null when none exists.
CWinApp* AfxGetApp();
// The calling thread's main window (its active window while one is set).
CWnd* AfxGetMainWnd();
// Ends the calling thread's message loop with `exitCode`.
void AfxPostQuitMessage(int exitCode);

// A message box through the application (DoMessageBox), or straight to the message box when
// there is no application. Answers the id of the button that ended it.
int AfxMessageBox(LPCWSTR text, UINT type = 0, UINT helpId = 0);
// The text is the string of `promptId`.
int AfxMessageBox(UINT promptId, UINT type = 0, UINT helpId = static_cast<UINT>(-1));
