// Loading the stored layouts when the main frame is first shown: the layouts of "Layouts\List"
// (replacing the defaults of their names), the starting layout applied at once, the name lists,
// and the shortcuts of layouts that are gone.
#include "workspace/layouts/CLayoutInfoManager.h"

#include "app/core/HotKeyDispatcher.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/LayoutStoreValues.h"
#include "workspace/layouts/CLayoutInfo.h"

#include <cstdint>
#include <set>

namespace {

constexpr const wchar_t* kLoadedStartingName = L"Starting_layout";
// The highest value name that counts as a layout number: one more must still be a number.
constexpr std::uint32_t kHighestStoredNumber = 0x7ffffffe;
// Numbers are stored as eight hexadecimal digits.
constexpr std::size_t kNumberedValueNameLength = 8;

// The number a value name gives its layout, or -1 when the name is not a hexadecimal number the
// store could have given out (older stores named values after their layouts). Only the store's
// own eight-digit form counts: a layout named "Cafe" or "1" would otherwise be removed and renamed
// under "0000cafe" or "00000001", and its own value would come back at the next start.
std::int32_t NumberOfValueName(const std::wstring& valueName)
{
    if (valueName.size() != kNumberedValueNameLength)
        return -1;
    std::uint32_t number = 0;
    for (const wchar_t character : valueName) {
        std::uint32_t digit = 0;
        if (character >= L'0' && character <= L'9')
            digit = static_cast<std::uint32_t>(character - L'0');
        else if (character >= L'a' && character <= L'f')
            digit = static_cast<std::uint32_t>(character - L'a' + 10);
        else if (character >= L'A' && character <= L'F')
            digit = static_cast<std::uint32_t>(character - L'A' + 10);
        else
            return -1;
        if (number > (kHighestStoredNumber - digit) / 16)
            return -1;
        number = number * 16 + digit;
    }
    return static_cast<std::int32_t>(number);
}

// The single pane applied when nothing was stored on the last close.
std::unique_ptr<::Layouts::LAYOUTINFO> MakeSinglePaneStartingLayout()
{
    auto layout = std::make_unique<::Layouts::LAYOUTINFO>();
    layout->AssignNewUid();
    layout->name = kLoadedStartingName;
    layout->nameLength = static_cast<std::uint32_t>(layout->name.size() + 1);
    auto root = std::make_unique<::Layouts::SEGMENT>(layout->segmentIdCounter);
    root->views.push_back(std::make_unique<::Layouts::VIEW>());
    layout->screens.push_back(
        std::make_unique<::Layouts::SCREEN>(::Layouts::SCREEN::kMainFrameKind, 1, 1, 1.0, 1.0, std::move(root)));
    return layout;
}

}

void CLayoutInfoManager::LoadLayouts()
{
    std::map<std::wstring, std::vector<BYTE>> stored;
    if (!Settings::ReadLayoutsList(stored) || stored.empty()) {
        WriteNameList({}, L"RecentLayouts");
        WriteNameList({}, L"FavouriteLayouts");
    }
    const bool autoPlacement = Settings::GetAllowAutoPlaceSeriecIntLayout() != 0;
    bool startingFound = false;
    for (const auto& [valueName, bytes] : stored) {
        const std::int32_t number = NumberOfValueName(valueName);
        if (number > m_maxNumber)
            m_maxNumber = number;
        auto layout = std::make_unique<CLayoutInfo>();
        bool error = false;
        layout->Read(bytes.data(), bytes.size(), error);
        // A value that cannot be read stays as it is: a later version may read it.
        if (error || !layout->IsValid())
            continue;
        if (layout->name == kLoadedStartingName) {
            m_startingLayout = std::move(layout);
            startingFound = true;
            ApplyLayout(m_startingLayout.get(), autoPlacement, LayoutContent{});
            continue;
        }
        if (number > 0)
            layout->number = number;
        RemoveLayout(layout->name, true, false, false);
        if (layout->number == -1)
            m_valueNames[layout.get()] = valueName;
        m_layouts.push_back(std::move(layout));
    }
    if (!startingFound) {
        std::unique_ptr<::Layouts::LAYOUTINFO> single = MakeSinglePaneStartingLayout();
        ApplyLayout(single.get(), autoPlacement, LayoutContent{});
    }
    LoadRecent();
    LoadFavourites();
    BuildOtherList();
    PurgeLayoutHotKeys();
}

void CLayoutInfoManager::PurgeLayoutHotKeys() const
{
    std::set<std::string> uids;
    for (const auto& layout : m_layouts)
        uids.insert(layout->GetUidText());
    CHotKeyInstance::GetInstance().RemoveBindingsIf([&uids](const std::wstring&, const CHotKeyCMD& command) {
        if (command.GetType() != CHotKeyCMD::kLayoutCommand)
            return false;
        const char* uid = command.GetLayoutUid();
        return uid == nullptr || uids.count(uid) == 0;
    });
}
