#pragma once
// The smallest view: a base view that answers the queries every view class must answer, counts
// the deferred updates and repaint requests it gets, and reaches the fields the tests set up.
#include "views/base/CBaseView.h"
#include "views/render/CViewRenderer.h"
#include "views/drawers/CDrawer.h"

#include <functional>
#include <memory>
#include <utility>

namespace viewstest {

class BaseViewStandIn : public CBaseView {
public:
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }
    std::uint32_t GetViewType() override { return 1; }

    bool ApplyDeferredUpdate(LoadedImageRequest request) override
    {
        ++deferredUpdates;
        lastUpdate = std::move(request);
        return applyAnswer;
    }
    bool ApplyDeferredReload() override
    {
        ++deferredReloads;
        return applyAnswer;
    }
    void CreateDrawers() override
    {
        ++drawerBuilds;
        if (makeDrawer)
            AddDrawer(makeDrawer());
    }
    void OnRepaintRequest() override
    {
        ++repaintRequests;
        CBaseView::OnRepaintRequest();
    }

    // A request waiting as a loader's completion leaves it: the timer runs and the view waits.
    void PlaceDeferredUpdate(DeferredUpdateRequest request)
    {
        const std::lock_guard lock(m_viewLock);
        m_deferredUpdate = std::move(request);
        m_deferredUpdateTimer = SetTimer(kDeferredUpdateTimer, 1, nullptr);
        m_waitingForData.store(true);
    }
    // The loading animation's timer, whose id is the window handle's value.
    void StartLoadingAnimationTimer()
    {
        m_loadingAnimationTimer = SetTimer(reinterpret_cast<UINT_PTR>(m_hWnd), 200, nullptr);
    }
    UINT_PTR LoadingAnimationTimer() const { return m_loadingAnimationTimer; }
    UINT_PTR DeferredUpdateTimer() const { return m_deferredUpdateTimer; }
    bool HasDeferredUpdate()
    {
        const std::lock_guard lock(m_viewLock);
        return !std::holds_alternative<std::monostate>(m_deferredUpdate);
    }
    void SetModifiedMarks(std::uint32_t marks) { m_modifiedMarks = marks; }
    void SetInvertValue(bool invert) { m_invert = invert; }
    void SetCurrentWindowLevel(const WindowLevelPreset& preset) { m_windowLevel = preset; }
    void SetAlignmentValue(std::uint32_t alignment) { m_alignment = alignment; }
    void SetPreviousWindowLevel(const WindowLevelPreset& preset) { m_previousWindowLevel = preset; }

    std::size_t DrawerCount() const { return m_drawers.size(); }
    // Puts a renderer in place as the first paint would.
    void UseRenderer(CViewRenderer* renderer) { m_renderer = renderer; }

    std::function<std::unique_ptr<views::CDrawer>()> makeDrawer;
    int drawerBuilds = 0;
    int deferredUpdates = 0;
    int deferredReloads = 0;
    int repaintRequests = 0;
    bool applyAnswer = true;
    LoadedImageRequest lastUpdate;
};

}
