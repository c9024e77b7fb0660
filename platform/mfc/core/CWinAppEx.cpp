#include "platform/mfc/core/CWinAppEx.h"

#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/registry/Registry.h"

CWinAppEx::CWinAppEx(LPCWSTR appName) : CWinApp(appName) {}

CWinAppEx::~CWinAppEx() = default;

BOOL CWinAppEx::InitContextMenuManager()
{
    if (!m_pContextMenuManager)
        m_pContextMenuManager = std::make_unique<CContextMenuManager>();
    return TRUE;
}

std::wstring CWinAppEx::SetRegistryBase(LPCWSTR section)
{
    m_registrySection = section != nullptr && section[0] != L'\0' ? section : L"Workspace";
    return GetRegSectionPath();
}

void CWinAppEx::UseSection(LPCWSTR section)
{
    if (section != nullptr && section[0] != L'\0')
        m_registrySection = section;
}

std::wstring CWinAppEx::GetRegSectionPath(LPCWSTR suffix) const
{
    const auto trimmed = [](std::wstring part) {
        while (!part.empty() && part.back() == L'\\')
            part.pop_back();
        while (!part.empty() && part.front() == L'\\')
            part.erase(part.begin());
        return part;
    };
    std::wstring path = trimmed(m_registrySection);
    if (!path.empty())
        path += L'\\';
    if (const std::wstring more = trimmed(suffix != nullptr ? suffix : L""); !more.empty())
        path += more + L'\\';
    return path;
}

BOOL CWinAppEx::LoadState(LPCWSTR section, CFrameImpl*)
{
    // The frames load their docking state themselves, below the registry base.
    UseSection(section);
    return TRUE;
}

BOOL CWinAppEx::SaveState(LPCWSTR section, CFrameImpl*)
{
    UseSection(section);
    return TRUE;
}

BOOL CWinAppEx::CleanState(LPCWSTR section)
{
    UseSection(section);
    HKEY application = GetAppRegistryKey();
    if (application == nullptr)
        return FALSE;
    const LSTATUS status = RegDeleteTreeW(application, m_registrySection.c_str());
    RegCloseKey(application);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? TRUE : FALSE;
}
