/*
 * Builds the layouts picker and carries out the choice made in it. CreatePopupMenu fills a popup
 * that has no window yet, first with the variants of the active embedded working area and then
 * with the layout manager's lists in table order. Each item carries a callable that holds what it
 * needs, because the bar runs it only after the popup is gone. For list items that callable ends
 * in ApplyLayout, while a variant goes straight to its working area.
 */
#include "frames/bars/CLayoutsDropDownButton.h"

#include "app/core/CQuenryApp.h"
#include "frames/bars/CLayoutsPopupMenu.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameView.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ThumbnailPaneSettings.h"

#include <cstddef>
#include <memory>
#include <vector>

const CRuntimeClass CLayoutsDropDownButton::kRuntimeClass =
    CreatableRuntimeClassFor<CLayoutsDropDownButton, CPickerDropDownButton>("CLayoutsDropDownButton");

namespace {

const bool g_layoutsDropDownButtonRegistered = AfxClassInit(&CLayoutsDropDownButton::kRuntimeClass);

// A list group of the layouts picker: the layout manager's list, its title and the setting that
// keeps whether the group is expanded.
struct LayoutListGroup {
    // The number that selects the list in GetLayoutListCount and CopyLayoutListEntry.
    int kind;
    UINT title;
    bool (*isExpanded)();
    bool (*storeExpanded)(bool);
};

// The order of the rows is the order of the groups in the popup.
constexpr LayoutListGroup kLayoutListGroups[] = {
    {0, IDS_RECENT_LAYOUT_BTN, &Settings::GetShowRecentLayouts, &Settings::SetShowRecentLayouts},
    {1, IDS_FAVOURITE_LAYOUT_BTN, &Settings::GetShowFavouriteLayouts, &Settings::SetShowFavouriteLayouts},
    {2, IDS_OTHERS_LAYOUT_BTN, &Settings::GetShowOtherLayouts, &Settings::SetShowOtherLayouts},
};

// The active view of the calling thread's frame, or null.
IFrameView* ThreadActiveView()
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    return frame != nullptr ? frame->GetActiveView() : nullptr;
}

// The group of the embedded working area that holds the active view: its own layout variants,
// when it has at least two.
void AddEmbeddedVariants(CLayoutsPopupMenu& popup)
{
    IFrameView* view = ThreadActiveView();
    WorkingAreaServices& areas = GetWorkingAreaServices();
    CEmbeddedWorkingAreaWnd* area = view != nullptr ? areas.GetEmbeddedWorkingAreaOfView(*view) : nullptr;
    if (area == nullptr)
        return;
    const std::vector<std::shared_ptr<Layouts::LAYOUTINFO>> variants = areas.GetLayoutVariants(*area);
    // A single variant leaves nothing to choose, so the group is left out.
    if (variants.size() < 2)
        return;
    // With no toggle callback the state is not stored: this group starts expanded in every new
    // popup.
    const int group = popup.AddGroup(areas.GetEmbeddedAreaTitle(*area), true, nullptr);
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const int index = static_cast<int>(i);
        popup.AddItem(group, std::wstring{}, variants[i],
                      [area, index] { GetWorkingAreaServices().ShowSelectionContent(*area, index, nullptr); });
    }
}

}

CLayoutsDropDownButton::~CLayoutsDropDownButton() = default;

CMFCPopupMenu* CLayoutsDropDownButton::CreatePopupMenu()
{
    // Nothing here frees the popup; it passes to the caller as a raw pointer. AddGroup makes no
    // child windows yet, that happens when the popup itself is created.
    auto* popup = new CLayoutsPopupMenu;
    AddEmbeddedVariants(*popup);
    WorkingAreaServices& areas = GetWorkingAreaServices();
    for (const LayoutListGroup& list : kLayoutListGroups) {
        const int count = areas.GetLayoutListCount(list.kind);
        // An empty list gets no group, so no header stands over an empty grid.
        if (count <= 0)
            continue;
        // Copied out of the table row so that the callback captures a plain function pointer and
        // no reference to the loop variable.
        auto store = list.storeExpanded;
        const int group =
            popup->AddGroup(LoadStringText(list.title), list.isExpanded(), [store](bool expanded) { store(expanded); });
        for (int i = 0; i < count; ++i) {
            std::shared_ptr<Layouts::LAYOUTINFO> layout = areas.CopyLayoutListEntry(list.kind, i);
            if (layout == nullptr)
                continue;
            // The captured shared pointer keeps the layout alive for the action, which runs after
            // the popup, its grid and their own references have been destroyed.
            popup->AddItem(group, areas.GetLayoutName(*layout), layout, [layout] { ApplyLayout(*layout); });
        }
    }
    return popup;
}

void CLayoutsDropDownButton::ApplyLayout(const Layouts::LAYOUTINFO& layout)
{
    WorkingAreaServices& areas = GetWorkingAreaServices();
    const bool builtIn = areas.IsBuiltInLayout(layout);
    // Stays null for a layout that is not built in, and also for a built-in one when the thread's
    // frame has no active view.
    std::shared_ptr<CImageSelection> selection;
    if (builtIn) {
        if (IFrameView* view = ThreadActiveView())
            selection = areas.BuildLayoutSelection(*view, frames::ToKind(frames::ViewType::Section));
    }
    // Read at every application: the user may change it between two.
    areas.ApplyLayoutToScreens(layout, Settings::GetAllowAutoPlaceSeriecIntLayout(), selection);
    // Built-in layouts are kept out of the recent list.
    if (!builtIn)
        areas.AddRecentLayout(layout);
}
