#include "platform/mfc/CWinAppEx.h"

#include "platform/mfc/CContextMenuManager.h"
#include "platform/registry/Registry.h"

CWinAppEx::CWinAppEx(LPCWSTR appName) : CWinApp(appName) {}

CWinAppEx::~CWinAppEx() = default;

BOOL CWinAppEx::InitContextMenuManager()
{
    if (!m_pContextMenuManager)
        m_pContextMenuManager = std::make_unique<CContextMenuManager>();
    return TRUE;
}

void CWinAppEx::SetRegistryBase(LPCWSTR section)
{
    if (section != nullptr && section[0] != L'\0')
        m_registrySection = section;
}

BOOL CWinAppEx::LoadState(LPCWSTR section, CFrameImpl*)
{
    // No bar or pane of this layer keeps state yet; the bars that do join here.
    SetRegistryBase(section);
    return TRUE;
}

BOOL CWinAppEx::SaveState(LPCWSTR section, CFrameImpl*)
{
    SetRegistryBase(section);
    return TRUE;
}

BOOL CWinAppEx::CleanState(LPCWSTR section)
{
    SetRegistryBase(section);
    HKEY application = GetAppRegistryKey();
    if (application == nullptr)
        return FALSE;
    const LSTATUS status = RegDeleteTreeW(application, m_registrySection.c_str());
    RegCloseKey(application);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? TRUE : FALSE;
}
