#include "app/core/LanguageChoice.h"

#include "platform/resources/ResourceModule.h"
#include "settings/GeneralTextSettings.h"

#include <atomic>
#include <filesystem>
#include <system_error>

namespace {

// Until the real dialog exists: English, when its pack is there to be loaded.
class ChooseEnglish final : public CSelectLanguageDlg {
public:
    bool ChooseAndStore() override
    {
        const auto path = platform::LanguagePackPath(L"enu");
        std::error_code error;
        // With the error code, a path that cannot be examined counts as no file instead of
        // throwing, and the setting stays untouched.
        if (!path || !std::filesystem::is_regular_file(*path, error))
            return false;
        return Settings::SetLanguage(L"enu");
    }
};

std::atomic<CSelectLanguageDlg*> g_languageDialog{nullptr};

}

void RegisterLanguageDialog(CSelectLanguageDlg* dialog)
{
    g_languageDialog.store(dialog);
}

CSelectLanguageDlg& GetLanguageDialog()
{
    static ChooseEnglish standIn;
    CSelectLanguageDlg* dialog = g_languageDialog.load();
    return dialog != nullptr ? *dialog : standIn;
}
