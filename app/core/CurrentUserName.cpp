/*
 * Looks the effective user up in the account database and falls back step by step, from the full
 * name to the account name to the session's login name, each turned from UTF-8 into wide text.
 */
#include "app/core/CurrentUserName.h"

#include "platform/base/Utf8.h"

#include <pwd.h>
#include <unistd.h>

#include <string>
#include <vector>

std::wstring GetCurrentUserName()
{
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with a null found means the user has no entry, so both are tested.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        // The full-name field may carry office and telephone after commas.
        std::string fullName = found->pw_gecos != nullptr ? found->pw_gecos : "";
        fullName = fullName.substr(0, fullName.find(','));
        if (!fullName.empty())
            return platform::Utf8ToWide(fullName);
        if (found->pw_name != nullptr && found->pw_name[0] != '\0')
            return platform::Utf8ToWide(found->pw_name);
    }
    if (const char* login = getlogin(); login != nullptr)
        return platform::Utf8ToWide(login);
    return {};
}
