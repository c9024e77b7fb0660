#include "platform/base/UserLocale.h"

#include <cstdlib>
#include <string_view>

namespace {

using platform::KnownLocale;

// The platform's own values for each locale.
constexpr KnownLocale kLocales[] = {
    {"en_US", 0x0409, 1252, 437}, {"en_GB", 0x0809, 1252, 850}, {"en_AU", 0x0C09, 1252, 850},
    {"en_CA", 0x1009, 1252, 850}, {"de_DE", 0x0407, 1252, 850}, {"de_AT", 0x0C07, 1252, 850},
    {"de_CH", 0x0807, 1252, 850}, {"fr_FR", 0x040C, 1252, 850}, {"fr_CA", 0x0C0C, 1252, 850},
    {"fr_CH", 0x100C, 1252, 850}, {"it_IT", 0x0410, 1252, 850}, {"es_ES", 0x0C0A, 1252, 850},
    {"nl_NL", 0x0413, 1252, 850}, {"pt_PT", 0x0816, 1252, 850}, {"pt_BR", 0x0416, 1252, 850},
    {"sv_SE", 0x041D, 1252, 850}, {"da_DK", 0x0406, 1252, 850}, {"nb_NO", 0x0414, 1252, 850},
    {"fi_FI", 0x040B, 1252, 850}, {"cs_CZ", 0x0405, 1250, 852}, {"sk_SK", 0x041B, 1250, 852},
    {"pl_PL", 0x0415, 1250, 852}, {"hu_HU", 0x040E, 1250, 852}, {"ru_RU", 0x0419, 1251, 866},
    {"tr_TR", 0x041F, 1254, 857}, {"el_GR", 0x0408, 1253, 737}, {"ja_JP", 0x0411, 932, 932},
    {"zh_CN", 0x0804, 936, 936},  {"zh_TW", 0x0404, 950, 950},  {"ko_KR", 0x0412, 949, 949},
};
constexpr const KnownLocale& kDefaultLocale = kLocales[0];

}

namespace platform {

const KnownLocale* FindLocale(DWORD lcid)
{
    for (const KnownLocale& locale : kLocales) {
        if (locale.lcid == lcid)
            return &locale;
    }
    return nullptr;
}

const KnownLocale& UserLocale()
{
    const char* value = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            break;
        value = nullptr;
    }
    if (value == nullptr)
        return kDefaultLocale;
    // "de_DE.UTF-8@euro" names language de, territory DE; a bare language takes its first entry.
    const std::string_view text(value);
    const std::string_view name = text.substr(0, text.find_first_of(".@"));
    for (const KnownLocale& locale : kLocales) {
        if (name == locale.name)
            return locale;
    }
    if (name.size() == 2) {
        for (const KnownLocale& locale : kLocales) {
            if (std::string_view(locale.name).substr(0, 2) == name)
                return locale;
        }
    }
    return kDefaultLocale;
}

}
