#include "workspace/layouts/LayoutRecordServices.h"

#include "frames/neighbours/ViewBase.h"
#include "platform/base/Utf8.h"
#include "settings/GeneralSwitchSettings.h"
#include "workspace/layouts/CLayoutInfo.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"

#include <new>

namespace {

// The layout records the frames keep, made, freed and read here, and the layout store's stored
// layouts, recent list, applying and monitor table.
class LayoutRecordServices : public LayoutStandIn {
public:
    // --- The stored layouts
    CLayoutInfo* FindByName(const std::string& name) override
    {
        CLayoutInfoManager* manager = CLayoutInfoManager::Get();
        if (manager == nullptr)
            return nullptr;
        // The store keeps every layout it reads or captures as the frames' record type.
        return dynamic_cast<CLayoutInfo*>(manager->FindByName(platform::Utf8ToWide(name)));
    }
    void AddRecent(CLayoutInfo& layout) override
    {
        if (CLayoutInfoManager* manager = CLayoutInfoManager::Get())
            manager->AddRecent(AsLayoutRecord(layout));
    }
    int GetCount(bool notHiddenOnly) override
    {
        const CLayoutInfoManager* manager = CLayoutInfoManager::Get();
        return manager != nullptr ? manager->GetCount(!notHiddenOnly) : 0;
    }
    void LoadLayouts() override
    {
        if (CLayoutInfoManager* manager = CLayoutInfoManager::Get()) {
            manager->ClearRecentLoaded();
            manager->LoadLayouts();
        }
    }
    void SaveOnClose() override
    {
        if (CLayoutInfoManager* manager = CLayoutInfoManager::Get())
            manager->SaveOnClose();
    }

    Layouts::LAYOUTINFO* NewLayoutInfo() override { return new (std::nothrow) Layouts::LAYOUTINFO(); }
    void DeleteLayoutInfo(Layouts::LAYOUTINFO* layout) override { delete layout; }
    std::size_t Read(Layouts::LAYOUTINFO& layout, std::span<const std::uint8_t> data, bool& error) override
    {
        // An empty span has no header, so the layout's reader refuses it like any bad header.
        const std::uint8_t* end = layout.Read(data.data(), data.size(), error);
        return static_cast<std::size_t>(end - data.data());
    }
    void SetBuiltIn(Layouts::LAYOUTINFO& layout) override { layout.builtIn = true; }

    // --- Applying
    void ApplyLayout(CLayoutInfo& layout, bool allowAutoPlace) override
    {
        if (CLayoutInfoManager* manager = CLayoutInfoManager::Get())
            manager->ApplyLayout(&AsLayoutRecord(layout), allowAutoPlace, LayoutContent{});
    }
    std::shared_ptr<CMonitorScreensConfig> GetLayoutScreensConfig(CLayoutInfo& layout,
                                                                  const std::function<bool()>& askChoseNo) override
    {
        CLayoutInfoManager* manager = CLayoutInfoManager::Get();
        if (manager == nullptr)
            return nullptr;
        manager->RefreshMonitors();
        auto config = std::make_shared<CMonitorScreensConfig>();
        // Without a question the screens without a monitor of their own share the last one, as
        // when the user answers No.
        CLayoutInfoManager::ScreenQuestion question = askChoseNo ? askChoseNo : [] { return true; };
        BuildScreenAssignment(AsLayoutRecord(layout), *config, std::move(question));
        return config;
    }
    std::shared_ptr<CLayoutInfo> CopyLayout(CLayoutInfo& layout) override
    {
        return std::shared_ptr<CLayoutInfo>(new (std::nothrow) CLayoutInfo(layout));
    }
    bool ApplyLayoutWithConfig(CLayoutInfo& layout, CMonitorScreensConfig& config) override
    {
        CLayoutInfoManager* manager = CLayoutInfoManager::Get();
        if (manager == nullptr)
            return false;
        std::unique_ptr<Layouts::LAYOUTINFO> copy = AsLayoutRecord(layout).Clone();
        if (copy == nullptr)
            return false;
        // The hanging protocols place their own series and keep the layout's display modes.
        return manager->ApplyLayoutToFrames(std::move(copy), config, false, true);
    }
    bool ApplyLayoutWithContent(Layouts::LAYOUTINFO& layout, const std::shared_ptr<CImageSelection>& selection,
                                odm::QuantitativeAnalysis& analysis) override
    {
        CLayoutInfoManager* manager = CLayoutInfoManager::Get();
        if (manager == nullptr)
            return false;
        LayoutContent content;
        if (selection != nullptr)
            content.primary = GetViewBaseServices().GetSelectionSubset(*selection);
        content.analysis = utility::intrusive_ptr<odm::QuantitativeAnalysis>(&analysis);
        return manager->ApplyLayout(&layout, Settings::GetAllowAutoPlaceSeriecIntLayout() != 0, content);
    }

    // --- Extra working-area windows
    bool FindFreeMonitorRect(RECT& rect) override
    {
        CLayoutInfoManager* manager = CLayoutInfoManager::Get();
        return manager != nullptr && manager->FindFreeMonitorRect(rect);
    }
    RECT GetMonitorRect(bool highest) override
    {
        RECT rect{};
        std::int32_t number = -1;
        std::int32_t row = -1;
        if (CLayoutInfoManager* manager = CLayoutInfoManager::Get())
            if (manager->PickMonitorNumber(highest, number, row))
                manager->GetMonitorRect(number, row, rect, nullptr, false);
        return rect;
    }

    // --- Filling
    // Mammography series are not told apart by the fill yet: every open series takes part.
    bool FillWithOpenSeries(bool /*skipMammography*/) override { return CLayoutInfoManager::FillLayoutWithSeries(); }
};

}

std::unique_ptr<LayoutServices> MakeLayoutRecordServices()
{
    return std::make_unique<LayoutRecordServices>();
}
