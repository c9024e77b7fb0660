// The layout store's changes to single layouts: capturing a new one, storing, removing and
// renaming, bringing the defaults back, and what the main frame's close stores.
#include "workspace/layouts/CLayoutInfoManager.h"

#include "app/core/CQuenryApp.h"
#include "core/diagnostics/LogFile.h"
#include "platform/base/Utf8.h"
#include "settings/LayoutStoreValues.h"
#include "workspace/layouts/BuiltInLayoutTables.h"
#include "workspace/layouts/CLayoutInfo.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace {

// Keeps three things in step when a layout changes: the objects in m_layouts, the name lists that
// refer to them by name, and the stored values. Saving turns a layout into bytes first and then
// writes them under its number, while the starting layout has one fixed value and no number.
// m_maxNumber supplies new numbers. m_valueNames remembers, by the layout's address, the value an
// unnumbered layout came from, so an entry has to go before its layout is freed or once it has a
// number.
constexpr const wchar_t* kSavedStartingName = L"Starting_layout";

// Eight lower-case hexadecimal digits, zero-padded: 26 gives "0000001a". NumberOfValueName accepts
// only names of eight digits, so a change of width here would make stored layouts load as
// unnumbered ones.
std::wstring NumberedValueName(std::int32_t number)
{
    wchar_t text[16] = {};
    std::swprintf(text, 16, L"%08x", static_cast<unsigned int>(number));
    return text;
}

void LogUnwritableLayout(const ::Layouts::LAYOUTINFO& layout)
{
    eventlog::TheLogger().Print(eventlog::kLevelError, "the layout \"%s\" cannot be written; its stored value stays",
                                platform::WideToUtf8(layout.name).c_str());
}

// The record under the type the frames hand layouts around as: every field moves over.
std::unique_ptr<::Layouts::LAYOUTINFO> AdoptAsLayoutInfo(std::unique_ptr<::Layouts::LAYOUTINFO> layout)
{
    // A field added to the record has to be moved here too, or captured layouts lose it without
    // notice. The result has a new address, so nothing may be keyed by the old one.
    auto adopted = std::make_unique<CLayoutInfo>();
    adopted->screens = std::move(layout->screens);
    adopted->monitorConfigs = std::move(layout->monitorConfigs);
    adopted->name = std::move(layout->name);
    adopted->nameLength = layout->nameLength;
    adopted->uid = std::move(layout->uid);
    adopted->segmentIdCounter = layout->segmentIdCounter;
    adopted->isDefault = layout->isDefault;
    adopted->hidden = layout->hidden;
    adopted->number = layout->number;
    adopted->builtIn = layout->builtIn;
    adopted->valid = layout->valid;
    return adopted;
}

bool InTouchScreenMode()
{
    // Without an application object this answers false, and SaveOnClose then still captures the
    // starting layout.
    const CQuenryApp* application = CQuenryApp::Get();
    return application != nullptr && application->GetStartupSwitches().touchScreen;
}

}

bool CLayoutInfoManager::SerialiseLayout(const ::Layouts::LAYOUTINFO& layout, std::vector<std::uint8_t>& bytes) const
{
    return layout.AppendTo(bytes);
}

// The value an unnumbered layout is stored under: the name remembered at loading or renaming,
// otherwise the layout's own name.
std::wstring CLayoutInfoManager::UnnumberedValueName(const ::Layouts::LAYOUTINFO& layout) const
{
    const auto found = m_valueNames.find(&layout);
    return found != m_valueNames.end() ? found->second : layout.name;
}

bool CLayoutInfoManager::SaveLayout(::Layouts::LAYOUTINFO& layout)
{
    std::vector<std::uint8_t> bytes;
    // Storing an empty value would replace the good copy stored before with nothing.
    if (!SerialiseLayout(layout, bytes) || bytes.empty()) {
        LogUnwritableLayout(layout);
        return false;
    }
    // The starting layout never reaches StoreUnderNumber, so each save overwrites the same value.
    // LoadLayouts recognises it by this layout name.
    if (layout.name == kSavedStartingName) {
        Settings::WriteLayoutsListValue(bytes.data(), static_cast<UINT>(bytes.size()), kSavedStartingName);
        return true;
    }
    return StoreUnderNumber(layout, bytes);
}

bool CLayoutInfoManager::StoreUnderNumber(::Layouts::LAYOUTINFO& layout, const std::vector<std::uint8_t>& bytes)
{
    // A layout keeps its number for good, so a later save or a rename overwrites the same value;
    // -1 means that it has none yet.
    if (layout.number != -1) {
        Settings::WriteLayoutsListValue(bytes.data(), static_cast<UINT>(bytes.size()),
                                        NumberedValueName(layout.number));
        return true;
    }
    // Checked before the increment below, which would overflow at INT_MAX.
    if (m_maxNumber == INT_MAX) {
        eventlog::TheLogger().Print(eventlog::kLevelError, "no layout number is left for \"%s\"",
                                    platform::WideToUtf8(layout.name).c_str());
        return false;
    }
    // With m_maxNumber at 25 the layout becomes 26 and goes to "0000001a". LoadLayouts raises
    // m_maxNumber even for values it cannot read, so a new number does not overwrite those.
    layout.number = ++m_maxNumber;
    // A layout read from a value of no number of its own moves to its new number, so that the old
    // value does not come back at the next start.
    if (const auto old = m_valueNames.find(&layout); old != m_valueNames.end()) {
        Settings::ReplaceLayoutsListValue(bytes.data(), static_cast<UINT>(bytes.size()),
                                          NumberedValueName(layout.number), old->second);
        // Erased only after old->second was used; from here on the number alone names the value.
        m_valueNames.erase(old);
        return true;
    }
    Settings::WriteLayoutsListValue(bytes.data(), static_cast<UINT>(bytes.size()), NumberedValueName(layout.number));
    return true;
}

// Captures the current layout and stores it. The starting one only replaces m_startingLayout; any
// other joins m_layouts and the list of its kind, if ListOfKind knows that kind.
void CLayoutInfoManager::AddLayout(const std::wstring& name, std::int32_t kind, bool asStarting)
{
    std::unique_ptr<::Layouts::LAYOUTINFO> captured = CaptureLayout(name, asStarting, false, {});
    if (captured == nullptr)
        return;
    captured->ResetPaneIds();
    std::unique_ptr<::Layouts::LAYOUTINFO> layout = AdoptAsLayoutInfo(std::move(captured));
    if (asStarting) {
        m_startingLayout = std::move(layout);
        SaveLayout(*m_startingLayout);
        return;
    }
    m_layouts.push_back(std::move(layout));
    ::Layouts::LAYOUTINFO& added = *m_layouts.back();
    // Saving may give the layout its number. If it cannot be written it still stays in memory and
    // in its list.
    SaveLayout(added);
    if (std::vector<std::wstring>* list = ListOfKind(kind))
        list->push_back(added.name);
}

// Returns whether a list held the name, not whether a layout was removed. ImportLayouts relies on
// this: with fromLists false the name keeps its place in the lists, and the new layout of that
// name takes it over without being listed twice.
bool CLayoutInfoManager::RemoveLayout(const std::wstring& layoutName, bool fromLists, bool deleteStored,
                                      bool rememberDefault)
{
    // A copy: the caller may pass a name held by a list or by the layout that goes.
    const std::wstring name = layoutName;
    bool listed = false;
    bool favouritesChanged = false;
    bool recentChanged = false;
    for (std::vector<std::wstring>* list : {&m_favourites, &m_recent, &m_others}) {
        const auto found = std::find(list->begin(), list->end(), name);
        if (found == list->end())
            continue;
        listed = true;
        if (!fromLists)
            continue;
        list->erase(found);
        favouritesChanged = favouritesChanged || list == &m_favourites;
        recentChanged = recentChanged || list == &m_recent;
    }
    // The other list needs no saving, as BuildOtherList makes it anew from the layouts.
    if (favouritesChanged)
        SaveFavourites();
    if (recentChanged)
        SaveRecent();

    const auto found =
        std::find_if(m_layouts.begin(), m_layouts.end(), [&name](const auto& layout) { return layout->name == name; });
    if (found == m_layouts.end())
        return listed;
    const ::Layouts::LAYOUTINFO& layout = **found;
    // Only defaults are remembered, so that LoadDeletedDefaults can hide them again; SaveOnClose
    // writes the names.
    if (rememberDefault && layout.isDefault == 1)
        m_deletedDefaults.push_back(name);
    // Worked out now, because it needs the m_valueNames entry and the layout, and both are gone a
    // few lines on.
    const std::wstring valueName =
        layout.number == -1 || layout.number == 0 ? UnnumberedValueName(layout) : NumberedValueName(layout.number);
    // The key is an address: an entry left behind could be taken for that of a later layout
    // allocated at the same place.
    m_valueNames.erase(&layout);
    m_layouts.erase(found);
    if (deleteStored)
        Settings::DeleteLayoutsListValue(valueName);
    return listed;
}

// Renames the entries in place, so the lists keep their order. A name that is in no list returns
// false and changes nothing. True does not promise a stored value: a layout that cannot be written
// is still renamed in memory.
bool CLayoutInfoManager::RenameLayout(::Layouts::LAYOUTINFO& layout, const std::wstring& newName)
{
    const std::wstring oldName = layout.name;
    bool listed = false;
    for (std::vector<std::wstring>* list : {&m_favourites, &m_recent, &m_others}) {
        if (const auto found = std::find(list->begin(), list->end(), oldName); found != list->end()) {
            *found = newName;
            listed = true;
        }
    }
    if (!listed)
        return false;
    // A layout of no number yet leaves the value of its old name for its new number.
    if (layout.number == -1)
        m_valueNames[&layout] = UnnumberedValueName(layout);
    // Has to follow the lookup above, which falls back on the old name.
    layout.name = newName;
    // The length counts the terminator: "Main" gives 5.
    layout.nameLength = static_cast<std::uint32_t>(newName.size() + 1);
    std::vector<std::uint8_t> bytes;
    if (!SerialiseLayout(layout, bytes) || bytes.empty()) {
        LogUnwritableLayout(layout);
        return true;
    }
    StoreUnderNumber(layout, bytes);
    return true;
}

// Replaces every layout that has a default's name, and deletes its stored value, without asking.
// The defaults themselves are not saved, since they can be read from the table again.
void CLayoutInfoManager::RestoreDefaults()
{
    m_deletedDefaults.clear();
    ImportLayouts(::Layouts::DefaultLayoutTable(), false, 1, false, false);
}

bool CLayoutInfoManager::SaveOnClose()
{
    // In touch screen mode the starting layout stored earlier stays. The kind -1 has no effect, as
    // a starting layout joins no list.
    if (!InTouchScreenMode())
        AddLayout(L"", -1, true);
    SaveRecent();
    SaveFavourites();
    SaveDeletedDefaults();
    return true;
}
