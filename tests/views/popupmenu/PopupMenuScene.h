#pragma once
// The scene of the popup-menu tests: a view whose type, mouse action, available actions and
// pending marks the test sets; stand-ins for the menus' later services (a series-menu builder
// that records what it is asked for, the 3D view's ROI-mask menu and flags, fusion views) and for
// the measurement manager's current type; and the items of a built menu read back as rows.
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/ThreeDViews.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/StringTable.h"
#include "views/base/CBaseView.h"
#include "tests/views/ViewNeighbourFakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace popuptest {

// The English pack's menus the tests build.
inline constexpr unsigned kBaseViewMenu = 235;
inline constexpr unsigned kImageViewMenu = 236;
inline constexpr unsigned kSectionViewMenu = 238;
inline constexpr unsigned kMeasurementMenu = CBaseView::kMeasurementMenu;
inline constexpr unsigned k3DViewMenu = 643;

class MenuTestView : public CBaseView {
public:
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }
    std::uint32_t GetViewType() override { return viewType; }
    int GetActionCode(UINT, POINT) override { return actionCode; }
    bool IsActionAvailable(int code) override { return unavailableActions.count(code) == 0; }
    // The address stands for the 3D view while the view answers as one; it is never read through.
    C3DView* As3DView() override { return answersAs3DView ? reinterpret_cast<C3DView*>(this) : nullptr; }

    void SetMarks(std::uint32_t changed, std::uint32_t modified)
    {
        m_changedMarks = changed;
        m_modifiedMarks = modified;
    }
    void UsePane(CMultipleViewPane* pane) { m_pane = pane; }

    std::uint32_t viewType = 0x3;
    int actionCode = 0;
    std::set<int> unavailableActions;
    bool answersAs3DView = false;
};

// What one call of the series-menu builder was given.
struct SeriesMenuCall {
    std::size_t candidates = 0;
    std::size_t nullCandidates = 0;
    std::size_t chosen = 0;
    UINT baseCommand = 0;
    bool hadPictures = false;
};

class StandInMenuServices : public viewstest::ViewNeighbours {
public:
    bool BuildSeriesMenu(CMenu& menu, const std::vector<SeriesRef>& candidates, const std::vector<SeriesRef>& chosen,
                         UINT baseCommand, const PictureProvider& pictures) override
    {
        SeriesMenuCall call;
        call.candidates = candidates.size();
        for (const SeriesRef& candidate : candidates)
            call.nullCandidates += candidate == nullptr ? 1 : 0;
        call.chosen = chosen.size();
        call.baseCommand = baseCommand;
        call.hadPictures = static_cast<bool>(pictures);
        seriesMenuCalls.push_back(call);
        for (int index = 0; index < itemsPerSeriesMenu; ++index)
            menu.AppendMenu(MF_STRING, baseCommand + static_cast<UINT>(index), L"Series");
        return itemsPerSeriesMenu > 0;
    }
    void Build3DViewRoiMaskMenu(CBaseView&, CMenu& menu) override
    {
        for (int index = 0; index < roiMaskItems; ++index)
            menu.AppendMenu(MF_STRING, kFirstRoiMask + static_cast<UINT>(index), L"ROI");
    }
    CBaseView* GetLinked3DViewOfSection(CBaseView&) override { return linked3DView; }
    bool GetMeasurementTypeAndCount(CMeasurement&, int& type, int& count) override
    {
        type = measurementType;
        count = measurementCount;
        return true;
    }
    bool IsValueRatioCollecting() override { return valueRatioCollecting; }

    static constexpr UINT kFirstRoiMask = 52000;
    std::vector<SeriesMenuCall> seriesMenuCalls;
    int itemsPerSeriesMenu = 0;
    int roiMaskItems = 0;
    CBaseView* linked3DView = nullptr;
    int measurementType = -1;
    int measurementCount = 0;
    bool valueRatioCollecting = false;
};

// The views' services as far as the menus ask them: whether a view is a fusion view. Installed
// for the scope of the object, the answers of "none" restored after it.
class FusionViewScope {
public:
    FusionViewScope() = default;
    FusionViewScope(const FusionViewScope&) = delete;
    FusionViewScope& operator=(const FusionViewScope&) = delete;

    void SetFusionView(bool fusion) { m_answers.fusionView = fusion; }

private:
    struct Answers final : views::FusionStandIn {
        bool IsFusionView(CBaseView&) override { return fusionView; }
        bool fusionView = false;
    };
    Answers m_answers;
    app::ServiceOverride<views::FusionServices> m_override = views::OverrideFusionServices(m_answers);
};

// The frames' 3D-view answers: the display flags the test sets, of every view that answers as a
// 3D view. Installed for the scope of the object, the answers of "none" restored after it.
class ThreeDViewScope {
public:
    ThreeDViewScope()
    {
        auto threeD = std::make_unique<ThreeD>();
        m_threeD = threeD.get();
        SetThreeDViewServices(std::move(threeD));
    }
    ~ThreeDViewScope() { SetThreeDViewServices(nullptr); }
    ThreeDViewScope(const ThreeDViewScope&) = delete;
    ThreeDViewScope& operator=(const ThreeDViewScope&) = delete;

    void SetDisplayFlags(std::uint32_t flags) { m_threeD->flags = flags; }

private:
    struct ThreeD final : ThreeDViewStandIn {
        std::uint32_t GetDisplayFlags(C3DView&) override { return flags; }
        std::uint32_t flags = 0;
    };
    ThreeD* m_threeD = nullptr;
};

// The measurement manager: a current measurement type, one active measurement on one view, and a
// record of what the menus asked of it. Its objects belong to a later folder: addresses that are
// never read through stand for them.
class StandInMeasurements : public MeasurementManagerStandIn {
public:
    CMeasurementManager* GetMeasurementManager() override
    {
        return hasManager ? reinterpret_cast<CMeasurementManager*>(&m_manager) : nullptr;
    }
    int GetCurrentTool(CMeasurementManager&) override { return currentType; }
    std::shared_ptr<CMeasurement> GetActiveMeasurementOf(CMeasurementManager&, IFrameView& view) override
    {
        if (activeOwner != &view)
            return nullptr;
        return std::shared_ptr<CMeasurement>(m_keepAlive, reinterpret_cast<CMeasurement*>(m_keepAlive.get()));
    }
    void EndCurrentMeasurement(CMeasurementManager&, IFrameView* view) override
    {
        ++endedMeasurements;
        if (view == nullptr || view == activeOwner)
            activeOwner = nullptr;
    }
    bool CanStartValueRatio(CMeasurementManager&) override { return valueRatioCandidate; }
    bool IsValueRatioCompleteFor(CMeasurement&, IFrameView&) override { return valueRatioComplete; }
    void EndCurrentUnlessHit(CMeasurementManager&, IFrameView&, POINT) override { ++endUnlessHit; }

    bool hasManager = true;
    int currentType = 14;
    CBaseView* activeOwner = nullptr;
    bool valueRatioCandidate = false;
    bool valueRatioComplete = false;
    int endedMeasurements = 0;
    int endUnlessHit = 0;

private:
    int m_manager = 0;
    std::shared_ptr<int> m_keepAlive = std::make_shared<int>(0);
};

// Installs both stand-ins for the scope of a test and restores the answers of "none" after it.
class MenuServicesScope {
public:
    MenuServicesScope()
    {
        auto services = std::make_unique<StandInMenuServices>();
        menus = services.get();
        m_viewNeighbours.emplace(std::move(services));
        auto manager = std::make_unique<StandInMeasurements>();
        measurements = manager.get();
        SetMeasurementManagerServices(std::move(manager));
    }
    ~MenuServicesScope()
    {
        m_viewNeighbours.reset();
        SetMeasurementManagerServices(nullptr);
    }
    MenuServicesScope(const MenuServicesScope&) = delete;
    MenuServicesScope& operator=(const MenuServicesScope&) = delete;

    StandInMenuServices* menus = nullptr;
    StandInMeasurements* measurements = nullptr;

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
};

// One item of a menu as the tests compare it: its command (0 for a separator, kPopupItem for a
// submenu), its text and, for a submenu, the command of its first item.
inline constexpr UINT kPopupItem = 0xFFFFFFFF;
struct MenuRow {
    UINT command = 0;
    std::wstring text;
    UINT firstSubCommand = 0;
};

inline std::vector<MenuRow> RowsOf(HMENU menu)
{
    std::vector<MenuRow> rows;
    const int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        MenuRow row;
        CMenu::FromHandle(menu)->GetMenuString(static_cast<UINT>(index), row.text, MF_BYPOSITION);
        if (HMENU sub = GetSubMenu(menu, index)) {
            row.command = kPopupItem;
            row.firstSubCommand = GetMenuItemCount(sub) > 0 ? GetMenuItemID(sub, 0) : 0;
        } else if ((GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION) & MF_SEPARATOR) == 0) {
            row.command = GetMenuItemID(menu, index);
        }
        rows.push_back(row);
    }
    return rows;
}

// Whether an item with the command lies anywhere in the menu.
inline bool HasCommand(HMENU menu, UINT command)
{
    return GetMenuState(menu, command, MF_BYCOMMAND) != static_cast<UINT>(-1);
}

// The submenu the item of that text opens, searched at the top level; null when none.
inline HMENU SubmenuTitled(HMENU menu, const std::wstring& text)
{
    const int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        std::wstring itemText;
        CMenu::FromHandle(menu)->GetMenuString(static_cast<UINT>(index), itemText, MF_BYPOSITION);
        if (itemText == text)
            return GetSubMenu(menu, index);
    }
    return nullptr;
}

}
