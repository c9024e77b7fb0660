#include "app/core/CQuenryApp.h"

#include "core/diagnostics/CVersion.h"
#include "platform/mfc/CGlobalData.h"
#include "platform/mfc/CWnd.h"
#include "settings/DisplayServices.h"
#include "settings/FrameKeys.h"
#include "settings/WindowPlacement.h"
#include "app/core/DialogFramework.h"

#include <mutex>

namespace {

// The frame behind the calling thread's main window, as the settings see frames.
Settings::IFrameWindow* ThreadSettingsFrame()
{
    CWinThread* thread = AfxGetThread();
    return thread != nullptr ? dynamic_cast<Settings::IFrameWindow*>(thread->m_pMainWnd) : nullptr;
}

Settings::WindowRole RoleOfWindow(HWND window)
{
    CWnd* object = CWnd::FromHandlePermanent(window);
    if (object == nullptr)
        return {};
    return Settings::WindowRole{dynamic_cast<Settings::IFrameWindow*>(object), IsFlatDialog(object)};
}

double InterfaceScale()
{
    return GetGlobalData().GetInterfaceScale();
}

}

CQuenryApp::CQuenryApp()
{
    CVersion version;
    if (version.Load()) {
        if (const VS_FIXEDFILEINFO* fixed = version.GetFixedFileInfo(); fixed != nullptr) {
            if (const std::wstring product = version.GetProductName(); !product.empty())
                m_profileName = product + L"\\" + std::to_wstring(HIWORD(fixed->dwProductVersionMS));
            m_preRelease = (fixed->dwFileFlags & (VS_FF_DEBUG | VS_FF_PRERELEASE | VS_FF_PRIVATEBUILD)) != 0;
        }
    }
}

CQuenryApp::~CQuenryApp() = default;

CQuenryApp* CQuenryApp::Get()
{
    return dynamic_cast<CQuenryApp*>(AfxGetApp());
}

void CQuenryApp::BindSettingsStore()
{
    // The store keeps the first application it is given; the lookups are plain functions, so
    // binding twice changes nothing either.
    static std::once_flag bound;
    std::call_once(bound, [this] {
        Profile::RegisterApp(this);
        Settings::SetLookOffer(&CQuenryApp::IsLookAvailable);
        Settings::SetThreadFrameLookup(&ThreadSettingsFrame);
        Settings::SetWindowRoleLookup(&RoleOfWindow);
        Settings::SetDisplayScaleLookup(&InterfaceScale);
    });
}

std::wstring CQuenryApp::GetProfileName() const
{
    return m_profileName;
}

bool CQuenryApp::IsPreReleaseBuild() const
{
    return m_preRelease;
}

std::wstring CQuenryApp::GetProfileStringW(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue)
{
    return Profile::ReadString(section, entry, defaultValue);
}

BOOL CQuenryApp::GetProfileBinary(LPCWSTR section, LPCWSTR entry, std::vector<BYTE>& data)
{
    data.clear();
    if (Profile::ReadBinary(section, entry, data))
        return TRUE;
    data.clear();
    return FALSE;
}
