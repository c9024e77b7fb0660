#include "settings/MainToolbarButtons.h"

#include "settings/CachedGetters.h"
#include "settings/CommandTable.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <mutex>

namespace Settings {
namespace {

constexpr const wchar_t* kToolBars = L"Settings\\ToolBars";
constexpr const char* kAll = "All";
constexpr const char* kSeparatorName = "SEPARATOR";
constexpr int kToolbarVersion = 23;

// Touched only under the settings lock.
MainToolbarButtons& TheButtons()
{
    static auto* buttons = new MainToolbarButtons; // Lives until the process ends.
    return *buttons;
}

const CacheResetStep g_forgetButtons{[] { TheButtons().clear(); }};

std::map<std::string, bool> AllScopes()
{
    std::map<std::string, bool> scopes;
    for (const auto& [number, name] : GetModalityNameTable())
        scopes.emplace(name, true);
    return scopes;
}

std::map<std::string, bool> OnlyAll()
{
    return {{kAll, true}};
}

// The non-empty pieces of `text` between the separators.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t position = 0;
    while (position <= text.size()) {
        std::size_t end = text.find(separator, position);
        if (end == std::string::npos)
            end = text.size();
        if (end > position)
            pieces.push_back(text.substr(position, end - position));
        position = end + 1;
    }
    return pieces;
}

MainToolbarButtons Parse(const std::string& text)
{
    MainToolbarButtons buttons;
    const std::map<int, std::string>& names = GetModalityNameTable();
    if (text.empty()) {
        for (const UINT command : GetDefaultMainToolbarCommands())
            buttons.push_back({command, AllScopes()});
        return buttons;
    }
    std::vector<UINT> required = GetRequiredMainToolbarCommands();
    for (const std::string& entry : Split(text, '|')) {
        const std::size_t start = entry.find_first_not_of(';');
        if (start == std::string::npos)
            continue;
        const std::size_t semicolon = entry.find(';', start);
        const std::size_t length = semicolon == std::string::npos ? std::string::npos : semicolon - start;
        const std::string commandText = entry.substr(start, length);
        const UINT command = commandText == kSeparatorName ? 0 : FindCommandId(commandText);
        if (IsExcludedToolbarCommand(command))
            continue;
        if (semicolon == std::string::npos || semicolon + 1 >= entry.size())
            continue;
        MainToolbarButton button{command, {}};
        for (const std::string& scope : Split(entry.substr(semicolon + 1), ':')) {
            const bool known =
                std::any_of(names.begin(), names.end(), [&](const auto& item) { return item.second == scope; });
            if (!known) {
                button.Scopes = OnlyAll();
                continue;
            }
            button.Scopes.emplace(scope, true);
        }
        if (button.Scopes.count(kAll) != 0)
            button.Scopes = OnlyAll();
        const auto isRequired = std::find(required.begin(), required.end(), command);
        if (isRequired != required.end()) {
            required.erase(isRequired);
            button.Scopes = OnlyAll();
        }
        buttons.push_back(std::move(button));
    }
    for (const UINT command : required)
        buttons.push_back({command, OnlyAll()});
    return buttons;
}

}

const std::map<int, std::string>& GetModalityNameTable()
{
    static const std::map<int, std::string> table = {
        {0, "CR"},  {1, "CT"},  {2, "DG"},  {3, "DX"},  {4, "ES"},  {5, "GM"},   {6, "IO"},
        {7, "IVUS"}, {8, "MG"}, {9, "MR"},  {10, "NM"}, {11, "OT"}, {12, "PT"},  {13, "PX"},
        {14, "RF"}, {15, "RG"}, {16, "SM"}, {17, "US"}, {18, "XA"}, {19, "XC"},  {20, "All"}};
    return table;
}

const std::vector<UINT>& GetDefaultMainToolbarCommands()
{
    // Open study, close patient, |, 33336, layout, hanging protocol, |, enlarge, reduce, print.
    static const std::vector<UINT> commands = {32987, 33012, 0, 33336, 32905, 33335, 0, 32906, 32907, 32939};
    return commands;
}

const std::vector<UINT>& GetRequiredMainToolbarCommands()
{
    static const std::vector<UINT> commands = {32987, 33012};
    return commands;
}

void GetMainToolbarButtons(MainToolbarButtons& buttons)
{
    std::lock_guard lock(GetSettingsLock());
    MainToolbarButtons& cached = TheButtons();
    if (cached.empty())
        cached = Parse(platform::WideToUtf8(Profile::ReadString(kToolBars, L"Main Toolbar")));
    buttons = cached;
}

void SaveMainToolbarButtons(const MainToolbarButtons& buttons)
{
    std::lock_guard lock(GetSettingsLock());
    MainToolbarButtons& cached = TheButtons();
    if (&buttons != &cached)
        cached = buttons;
    std::string text;
    for (const MainToolbarButton& button : cached) {
        std::string name = kSeparatorName;
        if (button.Command != 0 && !GetCommandName(button.Command, name))
            continue;
        text += name;
        text += ';';
        if (button.Scopes.count(kAll) == 0) {
            for (const auto& [scope, shown] : button.Scopes) {
                if (shown)
                    text += scope + ':';
            }
        } else {
            text += kAll;
        }
        if (text.back() == ':')
            text.pop_back();
        text += '|';
    }
    if (!text.empty() && text.back() == '|')
        text.pop_back();
    Profile::WriteString(kToolBars, L"Main Toolbar", platform::Utf8ToWide(text).c_str());
    Profile::WriteInt(kToolBars, L"MainToolbarVersion", kToolbarVersion);
}

}
