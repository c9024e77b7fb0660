#include "app/core/CQuenryApp.h"

#include "core/diagnostics/CVersion.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/core/CWnd.h"
#include "settings/DisplayServices.h"
#include "settings/FrameKeys.h"
#include "settings/WindowPlacement.h"
#include "app/core/DialogFramework.h"
#include "app/core/EmbeddedFontLoader.h"
#include "app/core/Entropy.h"
#include "app/core/InterfaceFont.h"
#include "app/core/LanguagePacks.h"
#include "app/core/MemoryReserve.h"
#include "app/core/ProgramReceiver.h"
#include "app/core/ReducedCursors.h"
#include "app/core/ShutterFactoryMaker.h"
#include "app/core/StartupStateWord.h"
#include "core/security/CKeyRing.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "platform/imaging/ImagingKit.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "platform/window/PaintFunctions.h"
#include "settings/CachedGetters.h"

#include <omnithread.h>

#include <thread>

#include <mutex>

// The data symbol of the start-up library, which the viewer imports so that the library is
// loaded with it. Weak: programs without the library (the tests) have none.
extern "C" [[gnu::weak]] void* volatile _QuenryDLL;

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

// The class library's string that names the application.
constexpr UINT kApplicationTitleId = 0xE000;
constexpr int kApplicationTitleLength = 256;

// The interface is drawn for true colour only.
void EndUnlessTrueColor()
{
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    if (bits >= 24)
        return;
    MessageBoxW(nullptr, L"24 bit or 32 bit TrueColor mode is required to run this application.\n", L"Error",
                MB_OK | MB_ICONHAND | MB_TOPMOST | MB_SETFOREGROUND);
    EndProcessQuietly(0);
}

// The interface thread runs above the workers. Raising a priority needs a privilege on this
// system; without it the thread keeps its priority. Answers whether the thread had to be made
// known to omnithread here, so that the application lets it go again when it ends.
bool RaiseInterfaceThreadPriority()
{
    omni_thread* self = omni_thread::self();
    const bool adopted = self == nullptr;
    if (adopted)
        self = omni_thread::create_dummy();
    try {
        self->set_priority(omni_thread::PRIORITY_HIGH);
    } catch (const omni_thread_fatal&) {
    } catch (const omni_thread_invalid&) {
    }
    return adopted;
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
    if (&_QuenryDLL != nullptr)
        _QuenryDLL = nullptr;
    // Version 1, no debug callback, nothing suppressed. A failure leaves drawing to answer with
    // its status; no shut-down step undoes the start-up, the process ends without one.
    const GdiplusStartupInput gdiplusInput;
    (void)GdiplusStartup(&m_gdiplusToken, &gdiplusInput, nullptr);
    InitImagingKit();
    BindSettingsStore();
    InstallRegisteredShutterFactory();
    SetRegistryIdentity();
    m_flatWindow = Settings::GetFlatWindow();
    // Always answers 1: it only mixes guessable extras into a generator that seeds itself from
    // the kernel, so there is no failure to act on.
    GatherEntropy();
    WriteStartupState(1);
    InstallMemoryReserve();
    if (RaiseInterfaceThreadPriority())
        m_adoptedBy = std::this_thread::get_id();
    EndUnlessTrueColor();
    // A ring without the built-in key only means that nothing signed with that key is trusted;
    // nothing in the start-up depends on it, and the log is not open yet to record the failure.
    Security::SeedGlobalKeyRing();
    // The bars' shared images are drawn by every interface thread and reloaded by each one's look.
    SetMultiThreadedToolbarImages(true);
    RegisterEmbeddedFontInstaller(&LoadEmbeddedFont);
    SetUpInterfaceFont();
    InstallMessageBoxReplacement();
    EnsureDialogScaler();
    InstallCursorReplacementFromSettings();
}

void CQuenryApp::SetRegistryIdentity()
{
    // The program's own module holds the class library's strings.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    wchar_t title[kApplicationTitleLength] = {};
    if (LoadStringW(AfxGetResourceHandle(), kApplicationTitleId, title, kApplicationTitleLength) > 0)
        m_pszAppName = title;
    SetRegistryKey(L"Morvask Software");
    m_pszProfileName = m_profileName;
}

CQuenryApp::~CQuenryApp()
{
    // omnithread's record of an adopted thread can only be given back by that thread; an
    // application destroyed elsewhere leaves it to the process's end.
    if (m_adoptedBy == std::this_thread::get_id())
        omni_thread::release_dummy();
}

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

BOOL CQuenryApp::LoadState(LPCWSTR section, CFrameImpl*)
{
    return CleanState(section);
}

BOOL CQuenryApp::SaveState(LPCWSTR section, CFrameImpl*)
{
    return CleanState(section);
}

BOOL CQuenryApp::CleanState(LPCWSTR section)
{
    if (section != nullptr)
        SetRegistryBase(section);
    return TRUE;
}

int CQuenryApp::DoMessageBox(LPCWSTR prompt, UINT type, UINT promptId)
{
    return CWinAppEx::DoMessageBox(prompt, type, promptId);
}
