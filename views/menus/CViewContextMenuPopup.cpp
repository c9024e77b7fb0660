// The popup menu of the view context menu: the view's menu resource, adapted to the view's state
// before it is shown (the stop item of the current mouse action, apply items, subtraction items,
// series submenus, 3D submenus, the cut-line and window/level preset submenus).
#include "views/menus/CViewContextMenu.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "objectmodel/Image.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "views/menus/ValueFormatting.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "views/base/ViewSelection.h"
#include "views/neighbours/Fusion.h"
#include "views/neighbours/Sections.h"
#include "views/neighbours/StudyBrowser.h"
#include "views/neighbours/ThreeDViews.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The menu resources the adaptation tells apart.
constexpr unsigned kImageViewMenu = 236;
constexpr unsigned kSectionViewMenu = 238;
constexpr unsigned kPrintCellMenu = 486;
constexpr unsigned k3DViewMenu = 643;
constexpr unsigned kCroppingMenu = 990;
constexpr unsigned kVolumeTransformMenu = 991;
constexpr unsigned k3DDirectionMenu = 992;
constexpr unsigned kVolumeRenderingMenu = 33569;
constexpr unsigned kRotationCentreMenu = 33571;
constexpr unsigned kMaskingMenu = 33577;

// An embedded working area of this kind (manual registration) keeps its linked pair's series.
constexpr int kRegistrationAreaKind = 2;

// The mouse actions that 3D menus may lack.
constexpr int kWindowLevelAction = 13;
constexpr int kLutWindowLevelAction = 95;

// The stop items by the first code of their pair (or range); the command's own text where
// `stringId` is 0.
struct StopRow {
    // Both ends are inclusive; a row for a single code repeats it in `lastCode`.
    int firstCode;
    int lastCode;
    UINT stringId;
    UINT command;
};

// The ranges do not overlap, so the order of the rows has no effect on the search. Codes in the
// gaps, such as 32 or 50, have no stop item, and 20 and 21 are left out because FindStopItem
// answers them from the measurement table.
constexpr std::array kStopRows{
    StopRow{2, 3, IDS_STOP_POINT_SELECTION_, ID_POINT_SEL},
    StopRow{4, 5, IDS_STOP_MOVE_, ID_PAN_IMG},
    StopRow{6, 7, IDS_STOP_ROTATE_, ID_ROTATE},
    StopRow{8, 9, IDS_STOP_ZOOM_, ID_A_ZOOM_IMG},
    StopRow{10, 11, IDS_STOP_ZOOM_RECT_, ID_ZOOM_RECT},
    StopRow{12, 13, IDS_STOP_WIN_LEVEL_, ID_GRAY_MODE},
    StopRow{14, 15, IDS_STOP_WIN_LEVEL_RECT_, ID_GRAY_RECT},
    StopRow{16, 17, IDS_STOP_SECTION_MOVE_, ID_SECT_PLANE_MOVE},
    StopRow{18, 19, IDS_STOP_MANUAL_REGISTRATION, ID_EDIT_MANUAL_REGISTRATION},
    StopRow{22, 23, IDS_STOP_ROI_FREEHAND_, ID_ROI_FREEHAND},
    StopRow{24, 25, IDS_STOP_ROI_POLYGON_, ID_ROI_POLYGON},
    StopRow{26, 27, IDS_STOP_ROI_MAGICWAND_, ID_ROI_MAGICWAND},
    StopRow{28, 29, IDS_STOP_ROI_SNAKE_, ID_ROI_SNAKE},
    StopRow{30, 31, IDS_STOP_PROBE_TOOL, ID_MEASURE_PROBE},
    StopRow{34, 35, IDS_STOP_SHUTTER_RECTANGLE, ID_SHUTTER_RECTANGLE},
    StopRow{36, 37, IDS_STOP_SHUTTER_ELLIPSE, ID_SHUTTER_ELLIPSE},
    StopRow{38, 41, IDS_STOP_VLMRND_MASK_FREEHAND, ID_VLMRND_FREEHAND_MASK},
    StopRow{42, 45, IDS_STOP_VLMRND_MASK_POLYGON, ID_VLMRND_POLYGON_MASK},
    StopRow{46, 49, IDS_STOP_VLMRND_MASK_RECTANGLE, ID_VLMRND_RECTANGLE_MASK},
    StopRow{78, 79, IDS_STOP_MAGNIFIER_, ID_MAGNIFY},
    StopRow{80, 81, IDS_STOP_STACK_, ID_STACK},
    StopRow{82, 83, IDS_STOP_3D_MOVE_CROPPING_CUBE, ID_TB_CROP_CUBE},
    StopRow{88, 89, IDS_STOP_3D_VOLUME_MOVE, ID_TB_VZ_MOVE},
    StopRow{90, 91, IDS_STOP_3D_VOLUME_ZOOM, ID_TB_VZ_ZOOM},
    StopRow{92, 93, IDS_STOP_3D_CROPPING_ROTATE, ID_TB_CROP_ROT},
    StopRow{94, 95, IDS_STOP_LUT_WL, ID_LUT_WL_MODE},
    StopRow{98, 99, IDS_STOP_SELECT_CONTOUR_, ID_SELECT_CONTOUR},
    StopRow{100, 100, IDS_STOP_DEFINE_BOLUS_POINTS_, ID_STOP_DEFINE_BOLUS_POINTS},
    StopRow{102, 103, IDS_STOP_ROI_BRUSH_, ID_ROI_BRUSH},
    StopRow{104, 105, 0, ID_DELETE_SHUTTER},
    StopRow{106, 107, IDS_STOP_QA_FREEHAND_, ID_TOOLS_QA_FREEHAND},
    StopRow{108, 109, IDS_STOP_QA_RECTANGLE_, ID_TOOLS_QA_RECTANGLE},
    StopRow{110, 111, IDS_STOP_QA_ELLIPSE_, ID_TOOLS_QA_ELLIPSE},
    StopRow{112, 112, IDS_STOP_QUANTITATIV_MANIPULATE, ID_STOP_QUANTITATIV_MANIPULATE},
    StopRow{114, 115, IDS_STOP_CPR_ADD_POINTS_, ID_CPR_ADD_PATH_POINTS},
    StopRow{116, 117, IDS_STOP_CPR_EDIT_POINTS_, ID_CPR_EDIT_PATH_POINTS},
};

// The stop items of the measurement tool (action codes 20 and 21), by measurement type.
struct MeasurementStopRow {
    int type;
    UINT stringId;
    UINT command;
};

// The action code does not tell the measurement tools apart, so the current tool's type selects
// the row. A type without a row gets no stop item.
constexpr std::array kMeasurementStopRows{
    MeasurementStopRow{frames::ANGLE, IDS_STOP_DISTS_AND_ANGLES_, ID_MEASURE_DISTANCE_ANGLE},
    MeasurementStopRow{frames::DISTANCE, IDS_STOP_DISTANCE_, ID_MEASURE_DISTANCE},
    MeasurementStopRow{frames::AREA, IDS_STOP_AREA_, ID_DENSITY_AREA},
    MeasurementStopRow{frames::MARKER, IDS_STOP_MARKER_, ID_MEASURE_MARKER},
    MeasurementStopRow{frames::ELLIPSE_MARKER, IDS_STOP_ELLIPSE_MARKER_, ID_MEASURE_ELLIPSE_MARKER},
    MeasurementStopRow{frames::TEXT, IDS_STOP_TEXT_, ID_MEASURE_ANNOTATION},
    MeasurementStopRow{frames::RECTANGLE, IDS_STOP_RECTANGLE_, ID_MEASURE_RECTANGLE},
    MeasurementStopRow{frames::ELLIPSE, IDS_STOP_ELLIPSE_, ID_MEASURE_ELLIPSE},
    MeasurementStopRow{frames::PROFILE, IDS_STOP_DENSITY_PROFILE_, ID_DENSITY_PROFILE},
    MeasurementStopRow{frames::PROBE, IDS_STOP_PROBE_, ID_SPOT_DENSITY},
    MeasurementStopRow{frames::COBB, IDS_STOP_COBB_, ID_ANNOTATIONS_COBB},
    MeasurementStopRow{frames::RATIO, IDS_STOP_RATIO, ID_MEASUREMENT_RATIO},
    MeasurementStopRow{frames::VALUE_RATIO, IDS_STOP_VALUE_RATIO_, ID_VALUE_RATIO},
    MeasurementStopRow{frames::ELLIPSE_RATIO, IDS_STOP_ELLIPSE_RATIO_, ID_ELLIPSE_RATIO},
    MeasurementStopRow{frames::RECTANGLE_RATIO, IDS_STOP_RECTANGLE_RATIO, ID_RECTANGLE_RATIO},
};

constexpr int kMeasurementActionFirst = 20;
constexpr int kMeasurementActionLast = 21;
// Compared only after a stop item was found. As the first row of the stop table starts at 2, just
// the codes 2 and 3 pass.
constexpr int kPointSelectionActionLast = 3;

bool IsSectionView(CBaseView& view)
{
    return frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::Section);
}

bool Is3DView(CBaseView& view)
{
    return frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::ThreeD);
}

// Where an item of that command lies, searched depth first: its menu and position.
bool FindCommand(HMENU menu, UINT command, HMENU& parent, int& position)
{
    // GetMenuItemCount gives -1 for an invalid handle, in which case the loop does not run and the
    // search simply fails. `parent` and `position` are written only on success.
    const int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        // An item that opens a submenu is searched inside but not compared itself, since such an
        // item has no command id to compare.
        if (HMENU sub = GetSubMenu(menu, index)) {
            if (FindCommand(sub, command, parent, position))
                return true;
        } else if (GetMenuItemID(menu, index) == command) {
            parent = menu;
            position = index;
            return true;
        }
    }
    return false;
}

// The first submenu, searched depth first, whose first item has that command; its menu and
// position.
bool FindSubmenuStartingWith(HMENU menu, UINT command, HMENU& parent, int& position)
{
    const int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        HMENU sub = GetSubMenu(menu, index);
        if (sub == nullptr)
            continue;
        // The first item must be a plain command, not a submenu of its own. The position reported
        // is that of the item that opens the matching submenu, so a caller can delete the whole
        // submenu or fetch it with GetSubMenu(parent, position).
        if (GetMenuItemCount(sub) > 0 && GetSubMenu(sub, 0) == nullptr && GetMenuItemID(sub, 0) == command) {
            parent = menu;
            position = index;
            return true;
        }
        if (FindSubmenuStartingWith(sub, command, parent, position))
            return true;
    }
    return false;
}

// The command's own string resource after its first line break (the whole string without one).
std::wstring TextAfterFirstLineBreak(UINT id)
{
    const std::wstring text = LoadStringText(id);
    const std::size_t lineBreak = text.find_first_of(L"\r\n");
    // A command string holds the status bar prompt, a line break and the short text; a menu item
    // needs the short one. "Cancels the link\nCancel link" would give "Cancel link".
    return lineBreak == std::wstring::npos ? text : text.substr(lineBreak + 1);
}

// The command's own string resource up to its first line break.
std::wstring TextBeforeFirstLineBreak(UINT id)
{
    const std::wstring text = LoadStringText(id);
    // Without a line break find_first_of gives npos, and substr then returns the whole string.
    return text.substr(0, text.find_first_of(L"\r\n"));
}

// Subtraction items before `ID_SHOW_TEXT` (at the end without it) for an image carrying masks.
void InsertSubtractionItems(HMENU popup, CImageView& view, odm::Image& image)
{
    if (!image.HasSubtractionMaskEntries())
        return;
    std::vector<std::pair<UINT, std::wstring>> items{{ID_IMAGE_DSA, LoadStringText(IDS_DSA_MENUITEM)}};
    if (view.IsSubtractionOn())
        items.emplace_back(ID_IMAGE_DSA_ABG, LoadStringText(IDS_DSA_ABG_MENUITEM));
    // Command 0 marks the separator, which goes in last and so sets the subtraction items off from
    // what follows them.
    items.emplace_back(0, std::wstring());
    HMENU parent = nullptr;
    int position = 0;
    const bool beforeShowText = FindCommand(popup, ID_SHOW_TEXT, parent, position);
    for (const auto& [command, text] : items) {
        const UINT flags = command == 0 ? MF_SEPARATOR : MF_STRING;
        // Advancing `position` keeps the items in list order. If ID_SHOW_TEXT is at 5 and
        // subtraction is on, the two items go to 5 and 6, the separator to 7, and ID_SHOW_TEXT
        // moves to 8. `parent` may be a submenu of the popup, so the position is valid only there.
        if (beforeShowText)
            InsertMenuW(parent, static_cast<UINT>(position++), flags | MF_BYPOSITION, command, text.c_str());
        else
            AppendMenuW(popup, flags, command, text.c_str());
    }
}

// `ID_SYNC_CANCEL` after `ID_CLEAR_VIEW` while the view's segment has a synchronisation partner
// and no segment synchronisation mode is on.
void InsertSyncCancelItem(HMENU popup, CBaseView& view)
{
    CSegment* segment = view.GetSegment();
    if (segment == nullptr || !segment->IsPrimaryOrSecondary())
        return;
    // Only a mode known to be on suppresses the item: without a frame or a segment manager the
    // mode counts as off.
    if (CGenericFrameWnd* frame = view.GetFrame()) {
        if (IFrameSegmentManager* manager = frame->GetSegmentManager();
            manager != nullptr && manager->GetSynchronisationMode() != 0)
            return;
    }
    HMENU parent = nullptr;
    int position = 0;
    if (!FindCommand(popup, ID_CLEAR_VIEW, parent, position))
        return;
    const std::wstring text = TextAfterFirstLineBreak(ID_SYNC_CANCEL);
    InsertMenuW(parent, static_cast<UINT>(position + 1), MF_STRING | MF_BYPOSITION, ID_SYNC_CANCEL, text.c_str());
}

// The popup item of that command opens the first submenu of the menu resource; false when
// either is missing.
bool AttachResource(HMENU popup, unsigned resource, UINT command)
{
    // The submenu belongs to this function until AttachSubmenu succeeds; from then on the popup
    // destroys it along with itself. On failure it has to be destroyed here or the handle would
    // leak.
    HMENU sub = views::TakeFirstSubmenu(resource);
    if (sub == nullptr)
        return false;
    if (CViewContextMenu::AttachSubmenu(popup, sub, command))
        return true;
    ::DestroyMenu(sub);
    return false;
}

// A 3D view counts as linked to itself. For an image view its own linked view decides alone, so
// the section services are asked only for section views that are not a CImageView.
bool HasLinked3DView(CBaseView& view, CImageView* imageView)
{
    if (Is3DView(view))
        return true;
    if (imageView != nullptr)
        return imageView->FindLinkedView() != nullptr;
    return IsSectionView(view) && views::GetSectionServices().GetLinked3DViewOfSection(view) != nullptr;
}

void Adapt3DViewMenu(HMENU popup, CBaseView& view)
{
    AttachResource(popup, k3DDirectionMenu, ID_3DVIEW_DIRECTION_MENU);
    if (!view.IsActionAvailable(kWindowLevelAction)) {
        // MF_BYCOMMAND also finds items in submenus, so these need not lie at the top level.
        // Deleting a command that the menu lacks just fails and changes nothing.
        for (const UINT command : {ID_GRAY_MODE, ID_INVERT_VIEW, ID_WLPRESET_MENU})
            DeleteMenu(popup, command, MF_BYCOMMAND);
    }
    if (!view.IsActionAvailable(kLutWindowLevelAction))
        DeleteMenu(popup, ID_LUT_WL_MODE, MF_BYCOMMAND);
    AttachResource(popup, kRotationCentreMenu, ID_3DVIEW_ROTATION_CENTER_MENU);
    AttachResource(popup, kVolumeRenderingMenu, ID_3DVIEW_VR_MENU);

    C3DView* rendering = Is3DView(view) ? view.As3DView() : nullptr;
    // Bit 0 of the display flags decides whether the masking submenu is offered. The view must
    // also be a 3D view with a C3DView behind it; otherwise the item is removed.
    const bool showsVolume = rendering != nullptr && (GetThreeDViewServices().GetDisplayFlags(*rendering) & 1U) != 0;
    if (!showsVolume) {
        DeleteMenu(popup, ID_MASKING_MENU, MF_BYCOMMAND);
        return;
    }
    AttachResource(popup, kMaskingMenu, ID_MASKING_MENU);
    // This local menu owns its handle until Detach below, so the early returns destroy it through
    // the CMenu destructor.
    CMenu roiMasks;
    roiMasks.CreatePopupMenu();
    views::GetThreeDViewServices().Build3DViewRoiMaskMenu(view, roiMasks);
    HMENU parent = nullptr;
    int position = 0;
    // Searched only now, after the masking submenu has been attached, so that an item inside that
    // submenu is found too.
    if (!FindCommand(popup, ID_VLMRND_ROI_MASK, parent, position))
        return;
    // With no masks to list, the item is removed so that it does not open an empty submenu.
    if (roiMasks.GetMenuItemCount() == 0) {
        DeleteMenu(parent, static_cast<UINT>(position), MF_BYPOSITION);
        return;
    }
    std::wstring text;
    CMenu::FromHandle(parent)->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    // ModifyMenuW replaces the item as a whole, which is why its text was read first and is passed
    // back in. Detach hands the submenu over to the popup, which then destroys it.
    ModifyMenuW(parent, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP,
                reinterpret_cast<UINT_PTR>(roiMasks.Detach()), text.c_str());
}

// The series, fusion and subtraction submenus at the top of the popup.
void InsertSeriesMenus(HMENU popup, CBaseView& view)
{
    using SeriesRef = views::StudyBrowserServices::SeriesRef;
    // The print composer's cells get no series submenus.
    if (frames::ToViewType(view.GetViewType()) == frames::ViewType::Print)
        return;
    // A linked pair matters twice: inside a registration area it gets no series submenus at all,
    // and elsewhere the series are listed as for a section view.
    CSegment* segment = view.GetSegment();
    const bool linkedPair = segment != nullptr && segment->IsLinkedPair();
    if (linkedPair && GetWorkingAreaServices().GetEmbeddedKind(view) == kRegistrationAreaKind)
        return;

    const SeriesRef series = views::GetViewSeriesObjectOrSlice(view, true, true);
    SeriesRef fused;
    SeriesRef third;
    const bool fusionView = views::GetFusionServices().IsFusionView(view);
    if (fusionView)
        views::GetFusionServices().GetFusionSeries(view, fused, third);
    const views::StudyBrowserServices::PictureProvider pictures = [&view] { return view.GetWaitingAnimation(); };

    bool separatorInserted = false;
    // Set with |=, which calls `insert` even if the flag is already true; a short-circuiting ||
    // would drop the second submenu.
    bool fusionInserted = false;
    // Each submenu goes in at position 0, so the calls below run from bottom to top: when all
    // three are inserted, the popup starts with the series, fusion and subtraction submenus, then
    // the separator. The candidates are taken by value, so adding the empty entry leaves the
    // caller's list alone.
    const auto insert = [&](std::vector<SeriesRef> candidates, bool emptyEntry, const SeriesRef& chosen,
                            UINT baseCommand, UINT titleId) {
        // The empty entry joins only a list that has series; otherwise a submenu offering nothing
        // but "no series" would appear.
        if (emptyEntry && !candidates.empty())
            candidates.insert(candidates.begin(), SeriesRef());
        CMenu submenu;
        submenu.CreatePopupMenu();
        // A null chosen series checks the "no series" entry.
        std::vector<SeriesRef> chosenList;
        chosenList.push_back(chosen);
        if (!views::GetStudyBrowserServices().BuildSeriesMenu(submenu, candidates, chosenList, baseCommand, pictures) ||
            submenu.GetMenuItemCount() == 0)
            return false;
        // The separator waits for the first submenu that has items, so a popup without any gets no
        // stray line. Later submenus go in above it.
        if (!separatorInserted) {
            InsertMenuW(popup, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            separatorInserted = true;
        }
        return views::InsertPopupWithTitle(popup, 0, MF_BYPOSITION, submenu.Detach(), titleId);
    };

    views::SeriesRefList candidates;
    // The subtraction submenu needs an already fused series to find partners for, and 3D views do
    // not offer it.
    if (fusionView && !Is3DView(view) && fused != nullptr) {
        views::ListFusionPartners(fused, candidates);
        fusionInserted |= insert(candidates, true, third, ID_MENUITEM_SERIES_SUBFUSION, IDS_SELECT_SUBTRACTION_SERIES);
    }
    if (fusionView) {
        views::ListFusableSeries(series, candidates);
        fusionInserted |= insert(candidates, true, fused, ID_MENUITEM_SERIES_FUSION, IDS_SELECT_FUSION_SERIES);
    }
    // The series submenu offers the series that a section view of a linked pair, or else an image
    // view, can show.
    views::ListSeriesForViewType(frames::ToKind(linkedPair ? frames::ViewType::Section : frames::ViewType::Image),
                                 candidates);
    // This list gets no empty entry, as a view's base series can be replaced here but not removed.
    // The title speaks of the base series only if a fusion or subtraction submenu stands beside it
    // to be told apart from.
    insert(candidates, false, series, ID_MENUITEM_SERIES,
           fusionInserted ? IDS_SELECT_BASE_SERIES : IDS_PROMPT_SELECT_SERIES);
}

// The stop item, point-selection locating and the apply items above a separator at the top.
void InsertTopItems(HMENU popup, CBaseView& view, int code)
{
    CViewContextMenu::StopItem stop;
    const bool hasStop = CViewContextMenu::FindStopItem(code, view, stop);
    const bool apply =
        view.GetChangedMarks() != 0 && frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::Image);
    // Unlike the apply item, this one is not limited to image views.
    const bool applyAll = view.GetModifiedMarks() != 0;
    // Leaving before the separator goes in keeps a popup without top items from starting with a
    // line.
    if (!hasStop && !apply && !applyAll)
        return;
    // Each goes in at the top, so the last inserted reads first.
    InsertMenuW(popup, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    const auto insertTop = [popup](UINT command, const std::wstring& text) {
        InsertMenuW(popup, 0, MF_BYPOSITION | MF_STRING, command, text.c_str());
    };
    if (applyAll)
        insertTop(ID_APPLY_TO_ALL, LoadStringText(IDS_APPLY_TO_ALL));
    if (apply)
        insertTop(ID_APPLY, LoadStringText(IDS_APPLY));
    // FindStopItem rejects codes below 2, so `hasStop` is needed here to keep codes such as 0 out.
    if (hasStop && code <= kPointSelectionActionLast)
        insertTop(ID_AUTO_LOCATE_POINT_SELECTION, LoadStringText(IDS_AUTO_LOCATE_POINT_SELECTION_));
    if (hasStop)
        insertTop(stop.command, stop.text);
}

}

// True means that the popup now owns `sub` and will destroy it; after false it is still the
// caller's. The item keeps its place and its text but opens the submenu instead of sending the
// command.
bool CViewContextMenu::AttachSubmenu(HMENU popup, HMENU sub, UINT command)
{
    HMENU parent = nullptr;
    int position = 0;
    if (sub == nullptr || !FindCommand(popup, command, parent, position))
        return false;
    std::wstring text;
    CMenu::FromHandle(parent)->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    return ModifyMenuW(parent, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                       text.c_str()) != FALSE;
}

// `item` is filled only when true is returned. The measurement codes are handled first, from the
// current tool, and do not fall through to the general table.
bool CViewContextMenu::FindStopItem(int code, CBaseView& view, StopItem& item)
{
    if (code >= kMeasurementActionFirst && code <= kMeasurementActionLast) {
        MeasurementManagerServices& measurements = GetMeasurementManagerServices();
        CMeasurementManager* manager = measurements.GetMeasurementManager();
        if (manager == nullptr)
            return false;
        const int type = measurements.GetCurrentTool(*manager);
        const auto row = std::find_if(kMeasurementStopRows.begin(), kMeasurementStopRows.end(),
                                      [type](const MeasurementStopRow& r) { return r.type == type; });
        if (row == kMeasurementStopRows.end())
            return false;
        item.command = row->command;
        item.text = LoadStringText(row->stringId);
        return true;
    }
    // Code 39, for instance, falls into the row 38 to 41 and gives the freehand mask item. Code 7
    // finds the rotate row, whose text is replaced by the section wording in a section view, and
    // 104 takes its text from the command's own string.
    const auto row = std::find_if(kStopRows.begin(), kStopRows.end(),
                                  [code](const StopRow& r) { return code >= r.firstCode && code <= r.lastCode; });
    if (row == kStopRows.end())
        return false;
    item.command = row->command;
    if (row->stringId == 0)
        item.text = TextBeforeFirstLineBreak(row->command);
    else if (row->command == ID_ROTATE && IsSectionView(view))
        item.text = LoadStringText(IDS_STOP_SECTION_ROTATE_);
    else
        item.text = LoadStringText(row->stringId);
    return true;
}

// False means that there is no popup to show: no view, a menu resource that did not load, or one
// without a first submenu. Each call starts from a fresh resource, so changes made for an earlier
// state do not pile up.
bool CViewContextMenu::BuildPopupMenu()
{
    if (m_view == nullptr)
        return false;
    CBaseView& view = *m_view;
    const int code = view.GetActionCode(0, POINT{0, 0});

    m_menu.DestroyMenu();
    // The old popup was part of the menu just destroyed. Clearing the pointer keeps a failed load
    // from leaving a dead handle behind.
    m_popup = nullptr;
    if (!m_menu.LoadMenu(m_menuId))
        return false;
    // The popup is a submenu of `m_menu` and lives only as long as that does; it must not be
    // destroyed on its own.
    HMENU popup = ::GetSubMenu(m_menu.GetSafeHmenu(), 0);
    if (popup == nullptr)
        return false;
    m_popup = popup;

    auto* imageView = dynamic_cast<CImageView*>(&view);
    // A non-null image implies a non-null `imageView`, which the dereference in the subtraction
    // step relies on.
    const auto image = imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
    const bool sliceReferences = image != nullptr && image->HasSliceReferences();

    if (m_menuId == kImageViewMenu || m_menuId == kSectionViewMenu) {
        if (image != nullptr && !sliceReferences)
            InsertSubtractionItems(popup, *imageView, *image);
        // Images that refer to slices show their own cut lines.
        HMENU parent = nullptr;
        int position = 0;
        // Removing the submenu here also makes the search in the next block fail, so
        // UpdateCutLinesMenu is not called for such images.
        if (sliceReferences && FindSubmenuStartingWith(popup, ID_NONE_CUT_LINES, parent, position))
            DeleteMenu(parent, static_cast<UINT>(position), MF_BYPOSITION);
    }

    if (m_menuId == kImageViewMenu || m_menuId == kSectionViewMenu || m_menuId == kPrintCellMenu) {
        HMENU parent = nullptr;
        int position = 0;
        if (FindSubmenuStartingWith(popup, ID_NONE_CUT_LINES, parent, position))
            view.UpdateCutLinesMenu(CMenu::FromHandle(::GetSubMenu(parent, position)), m_menuId != kPrintCellMenu);
        InsertSyncCancelItem(popup, view);
    }

    const bool threeDMenus = m_menuId == kImageViewMenu || m_menuId == kSectionViewMenu || m_menuId == k3DViewMenu;
    // The cropping and transform items are placeholders in the resource: they either get their
    // submenu or are deleted, so that they do not remain as plain commands without a 3D view to
    // act on.
    if (threeDMenus && HasLinked3DView(view, imageView)) {
        AttachResource(popup, kCroppingMenu, ID_CROPPING_MENU);
        AttachResource(popup, kVolumeTransformMenu, ID_VOLUME_TRAFO_MENU);
    } else {
        DeleteMenu(popup, ID_CROPPING_MENU, MF_BYCOMMAND);
        DeleteMenu(popup, ID_VOLUME_TRAFO_MENU, MF_BYCOMMAND);
    }
    if (m_menuId == k3DViewMenu)
        Adapt3DViewMenu(popup, view);

    // Both steps insert at the very top, so their order decides the layout: the stop and apply
    // items, added second, stand above the series submenus.
    InsertSeriesMenus(popup, view);
    InsertTopItems(popup, view, code);
    // The view comes last, when all items and submenus are in place, so its own update works on
    // the complete menu.
    view.UpdateContextMenu(CMenu::FromHandle(popup));
    return true;
}
