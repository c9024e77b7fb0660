#include "settings/SignatureSettings.h"

#include "settings/MultiStringList.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include <mutex>

namespace Settings {
namespace {

constexpr const wchar_t* kPane = L"Settings\\SignatureInformationPane";

// Touched only under the settings lock.
RECT g_paneRect{};
const CacheResetStep g_forgetPaneRect{[] { g_paneRect = RECT{}; }};

bool IsZero(const RECT& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

LONG ReadSide(const wchar_t* entry)
{
    return static_cast<LONG>(Profile::ReadInt(kPane, entry, 0));
}

}

RECT GetSignatureInformationPaneRect()
{
    std::lock_guard lock(GetSettingsLock());
    if (IsZero(g_paneRect)) {
        g_paneRect.top = ReadSide(L"Top");
        g_paneRect.left = ReadSide(L"Left");
        g_paneRect.bottom = ReadSide(L"Bottom");
        g_paneRect.right = ReadSide(L"Right");
    }
    return g_paneRect;
}

bool SaveSignatureInformationPaneRect(const RECT& rect)
{
    std::lock_guard lock(GetSettingsLock());
    g_paneRect = rect;
    Profile::WriteInt(kPane, L"Top", rect.top);
    Profile::WriteInt(kPane, L"Left", rect.left);
    Profile::WriteInt(kPane, L"Bottom", rect.bottom);
    return Profile::WriteInt(kPane, L"Right", rect.right);
}

bool GetPredefSignatureTSAList(std::vector<std::wstring>& services)
{
    services.clear();
    ReadMultiStringList(ProfileRoute::Root, L"Settings", L"PredefSignatureTSAList", services);
    if (services.empty()) {
        // Public services that answer RFC 3161 requests over HTTP; a deployment replaces them
        // with its own list.
        services = {L"http://timestamp.digicert.com",
                    L"http://timestamp.sectigo.com",
                    L"http://timestamp.globalsign.com/tsa/r6advanced1",
                    L"http://timestamp.entrust.net/TSS/RFC3161sha2TS",
                    L"http://tsa.swisssign.net",
                    L"http://timestamp.apple.com/ts01",
                    L"https://freetsa.org/tsr"};
    }
    return true;
}

}
