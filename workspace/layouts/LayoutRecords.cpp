/*
 * Builds, copies and queries the in-memory tree of a layout: a layout owns screens, a screen owns
 * a root segment, and segments own views and further segments. Copying a layout copies that whole
 * tree but gives the result a UID of its own. Clone and CopyFrom turn running out of memory into a
 * null or false result, while the copy constructors let the exception pass. The layout also keeps
 * monitor configurations, looked up by the set of monitors they were made for.
 */
#include "workspace/layouts/Layouts.h"

#include "core/dicomtext/GenerateUid.h"
#include "settings/GeneralTextSettings.h"
#include "workspace/layouts/OwnedRecordCopies.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace Layouts {

namespace {

// Stored layouts of older programs carry 0 where they mean "no rotation, no flip".
std::int32_t OrientationOrDefault(std::int32_t orientation)
{
    // Used when a view is built from fixed fields or copied. A view read from a record keeps a
    // stored 0, which becomes the default only once the view is copied.
    return orientation == 0 ? kNoRotationOrientation : orientation;
}

// The last byte stays zero so that the buffer always holds a terminated string.
void FillUid(LAYOUTINFO::Uid& buffer, const std::string& text)
{
    // Clearing first removes the rest of a longer earlier text; a text that does not fit is cut
    // off.
    buffer.fill('\0');
    std::memcpy(buffer.data(), text.data(), std::min(text.size(), buffer.size() - 1));
}

void ResetPaneIdsBelow(SEGMENT& node)
{
    node.paneId = -1;
    for (const auto& child : node.children) {
        if (child)
            ResetPaneIdsBelow(*child);
    }
}

}

VIEW::VIEW() : displayMode(Settings::GetDefaultSegmentDisplayMode()) {}

VIEW::VIEW(std::int32_t column, std::int32_t row, std::int32_t pinned, std::int32_t orientation,
           std::int32_t contentKind, std::int32_t displayMode)
    : column(column),
      row(row),
      pinned(pinned),
      orientation(OrientationOrDefault(orientation)),
      contentKind(contentKind),
      displayMode(displayMode)
{
}

// The view member is carried over as it is, unlike the pane members that a copied segment leaves
// out.
VIEW::VIEW(const VIEW& other)
    : CValidator(other),
      column(other.column),
      row(other.row),
      pinned(other.pinned),
      orientation(OrientationOrDefault(other.orientation)),
      contentKind(other.contentKind),
      displayMode(other.displayMode),
      view(other.view)
{
}

SEGMENT::SEGMENT() = default;

// The counter is raised before use: starting at 0, the first segment gets id 1 and the next 2.
// Sharing one counter across a tree keeps its ids distinct.
SEGMENT::SEGMENT(std::int32_t& idCounter) : id(++idCounter) {}

SEGMENT::SEGMENT(const SEGMENT& other)
    : CValidator(other),
      columns(other.columns),
      rows(other.rows),
      splitX(other.splitX),
      splitY(other.splitY),
      views(CopyOwned(other.views)),
      children(CopyOwned(other.children)),
      id(other.id),
      groupIndex(other.groupIndex),
      groupPart(other.groupPart),
      groupExtra(other.groupExtra),
      orientation(other.orientation),
      columnMajor(other.columnMajor),
      stepMode1(other.stepMode1),
      stepMultiplier1(other.stepMultiplier1),
      stepMode2(other.stepMode2),
      stepMultiplier2(other.stepMultiplier2),
      paneId(other.paneId)
{
    // rect, segment and pane describe the panes the source was applied to, not this copy.
}

void SEGMENT::RegisterPane(PaneGroupTable& table, CMultipleViewPane* pane) const
{
    // Stored layouts may carry any number here; only real group positions index the table.
    if (groupIndex < 0 || groupPart < 0)
        return;
    const auto rowIndex = static_cast<std::size_t>(groupIndex);
    const auto slotIndex = static_cast<std::size_t>(groupPart);
    // The table grows only as needed. With an empty table, index 2 and part 1 make three rows, the
    // last holding a null slot and then the pane. Gaps stay null, and a later pane with the same
    // position replaces the earlier one.
    if (table.size() <= rowIndex)
        table.resize(rowIndex + 1);
    std::vector<CMultipleViewPane*>& slots = table[rowIndex];
    if (slots.size() <= slotIndex)
        slots.resize(slotIndex + 1, nullptr);
    slots[slotIndex] = pane;
}

SCREEN::SCREEN(std::int32_t kind, std::int32_t monitorColumn, std::int32_t monitorRow, double aspectX, double aspectY,
               std::unique_ptr<SEGMENT> root)
    : monitorColumn(monitorColumn),
      monitorRow(monitorRow),
      aspectX(aspectX),
      aspectY(aspectY),
      kind(kind),
      root(std::move(root))
{
}

// A screen without a root segment is copied without one.
SCREEN::SCREEN(const SCREEN& other)
    : CValidator(other),
      monitorColumn(other.monitorColumn),
      monitorRow(other.monitorRow),
      aspectX(other.aspectX),
      aspectY(other.aspectY),
      left(other.left),
      top(other.top),
      width(other.width),
      height(other.height),
      kind(other.kind),
      root(other.root ? std::make_unique<SEGMENT>(*other.root) : nullptr),
      workingArea(other.workingArea)
{
}

// The hidden and number members are not taken from the source.
LAYOUTINFO::LAYOUTINFO(const LAYOUTINFO& other)
    : CValidator(other),
      screens(CopyOwned(other.screens)),
      monitorConfigs(other.monitorConfigs),
      name(other.name),
      nameLength(other.nameLength),
      isDefault(other.isDefault),
      builtIn(other.builtIn)
{
    AssignNewUid();
}

std::unique_ptr<LAYOUTINFO> LAYOUTINFO::Clone() const
{
    try {
        return std::make_unique<LAYOUTINFO>(*this);
    } catch (const std::bad_alloc&) {
        // Callers treat a missing clone as "out of memory"; the partial copy is already gone.
        return nullptr;
    }
}

bool LAYOUTINFO::CopyFrom(const LAYOUTINFO& source)
{
    // Everything is built before anything is replaced, so that a failure leaves this layout as
    // it was and copying from itself copies intact screens.
    std::vector<std::unique_ptr<SCREEN>> newScreens;
    std::vector<CMonitorScreensConfig> newConfigs;
    std::wstring newName;
    std::string newUid;
    try {
        newScreens = CopyOwned(source.screens);
        // When copying from itself, the layout keeps its configurations: newConfigs stays empty
        // and is not moved in below.
        if (&source != this)
            newConfigs = source.monitorConfigs;
        newName = source.name;
        newUid = GenerateUid(kLayoutUidRoot);
        // This is the last step that can run out of memory. What follows only fills the existing
        // buffer, moves and assigns plain values, so the layout cannot end up half replaced.
        if (!uid)
            uid = std::make_unique<Uid>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    FillUid(*uid, newUid);
    screens = std::move(newScreens);
    if (&source != this)
        monitorConfigs = std::move(newConfigs);
    name = std::move(newName);
    nameLength = source.nameLength;
    isDefault = source.isDefault;
    builtIn = source.builtIn;
    // Whatever the source holds here, the target ends up not hidden and with number -1.
    hidden = 0;
    number = -1;
    return true;
}

void LAYOUTINFO::AssignNewUid()
{
    // The buffer is filled before it replaces the old one, so an exception leaves the previous UID
    // in place.
    auto buffer = std::make_unique<Uid>();
    FillUid(*buffer, GenerateUid(kLayoutUidRoot));
    uid = std::move(buffer);
}

std::string LAYOUTINFO::GetUidText() const
{
    if (!uid)
        return {};
    // The text ends at the first zero byte, so the padding does not become part of the string.
    const auto end = std::find(uid->begin(), uid->end(), '\0');
    return {uid->begin(), end};
}

SCREEN* LAYOUTINFO::GetScreen(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= screens.size())
        return nullptr;
    // The layout keeps ownership; the pointer is good only while the screen stays in the list.
    return screens[static_cast<std::size_t>(index)].get();
}

std::int32_t LAYOUTINFO::CountUsedScreens() const
{
    // Empty entries and screens without a working area do not count: three screens, one of them of
    // that kind, give 2.
    return static_cast<std::int32_t>(std::count_if(screens.begin(), screens.end(), [](const auto& screen) {
        return screen && screen->kind != SCREEN::kNoWorkingAreaKind;
    }));
}

void LAYOUTINFO::AddMonitorConfig(CMonitorScreensConfig config)
{
    // One invalid configuration makes the whole layout invalid, and a later valid one does not
    // undo that.
    valid = valid && config.valid;
    for (CMonitorScreensConfig& kept : monitorConfigs) {
        // A configuration for the same screens is replaced in place, so adding one again does not
        // lengthen the list.
        if (kept.SameScreens(config.monitors)) {
            kept.monitors = std::move(config.monitors);
            kept.screenLists = std::move(config.screenLists);
            return;
        }
    }
    monitorConfigs.push_back(std::move(config));
}

// The caller fills in config.monitors as the search key and gets only the screen lists back;
// without a match config is unchanged.
bool LAYOUTINFO::GetMonitorConfig(CMonitorScreensConfig& config) const
{
    for (const CMonitorScreensConfig& kept : monitorConfigs) {
        if (kept.SameScreens(config.monitors)) {
            config.screenLists = kept.screenLists;
            return true;
        }
    }
    return false;
}

// Copied segments keep their pane ids, so a copy carries the source's ids until this sets them all
// to -1.
void LAYOUTINFO::ResetPaneIds()
{
    for (const auto& screen : screens) {
        if (screen && screen->root)
            ResetPaneIdsBelow(*screen->root);
    }
}
}
