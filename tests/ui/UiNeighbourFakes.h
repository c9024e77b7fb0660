/*
 * Forwards the interface library's questions about frames, views, waveforms, working areas and
 * fusion pages to function pointers that a test assigns. One object implements the service
 * interfaces, and the first call of Neighbours() builds it and passes it to each override
 * function. From then on a question travels from the library through a virtual method to the
 * matching pointer, or gets a neutral answer while that pointer is null. The object lives as long
 * as the process, so a pointer that one test leaves set also answers in the tests after it.
 */
#pragma once
// The later folders the interface library asks, answered by plain functions that a test sets:
// the one object of the test program answers every slot from its first use on, and an answer
// left null is the stand-in's. A test sets the functions it needs and clears them when it ends.
#include "ui/neighbours/BarsPanes.h"
#include "ui/neighbours/Frames.h"
#include "ui/neighbours/Options.h"
#include "ui/neighbours/Registration.h"
#include "ui/neighbours/ToolsPanel.h"
#include "ui/neighbours/Views.h"
#include "ui/neighbours/Waveforms.h"
#include "ui/neighbours/WorkingAreas.h"

#include <optional>
#include <string>

namespace uitest {

// The pointers are plain function pointers, so a lambda assigned to one must capture nothing. What
// a test wants to answer or record therefore has to sit in globals or statics, not in the
// fixture's members.
class UiNeighbours final : public ui::FrameStandIn,
                           public ui::BarsPaneStandIn,
                           public ui::ViewStandIn,
                           public ui::RegistrationStandIn,
                           public ui::WaveformStandIn,
                           public ui::WorkingAreaStandIn,
                           public ui::ToolsPanelStandIn,
                           public ui::OptionsStandIn {
public:
    using WindowTest = bool (*)(CWnd* window);
    using RangeSetter = void (*)(CWnd* view, int low, int high);

    // Each of these tests is independent of the others. Setting isFusionView, for instance, does
    // not make isBaseView true for the same window, so a test that needs both must set both.
    WindowTest isGenericFrame = nullptr;
    WindowTest isBaseView = nullptr;
    WindowTest isFusionView = nullptr;
    WindowTest isWaveformView = nullptr;
    WindowTest waveformDarkLook = nullptr;
    WindowTest isWorkingAreaFrame = nullptr;
    WindowTest isFusionPage = nullptr;
    CWnd* (*threadActiveView)() = nullptr;
    int (*viewTextFontHeight)(CWnd* view) = nullptr;
    std::optional<ViewObjectAttributes> (*viewContextAttributes)(CWnd* view) = nullptr;
    std::optional<WaveformAttributes> (*embeddedWaveform)(CWnd* view) = nullptr;
    std::optional<FusionColorTable> (*fusionColorMap)(CWnd* page) = nullptr;
    // The setters return nothing, so a test sees a range only if its function records it. While
    // they are null, the range is dropped silently.
    RangeSetter baseRange = nullptr;
    RangeSetter fusionRange = nullptr;
    std::wstring (*shortcutText)(UINT command) = nullptr;

    // The null check comes first and short-circuits, so an unset pointer means false and is never
    // called. The window arrives as a reference and is passed on by address, so the test's
    // function can compare it with a CWnd pointer it holds.
    bool IsGenericFrameWnd(CWnd& window) override { return isGenericFrame != nullptr && isGenericFrame(&window); }
    CWnd* GetThreadFrameActiveView() override { return threadActiveView != nullptr ? threadActiveView() : nullptr; }
    bool IsBaseView(CWnd& window) override { return isBaseView != nullptr && isBaseView(&window); }
    int GetViewTextFontHeight(CWnd& view) override
    {
        // Without a function the height is 0, so code under test that divides by or lays out with
        // the height needs one set.
        return viewTextFontHeight != nullptr ? viewTextFontHeight(&view) : 0;
    }
    std::optional<ViewObjectAttributes> GetViewContextAttributes(CWnd& view) override
    {
        // An empty optional says that there are no attributes, which differs from a structure
        // filled with default values.
        return viewContextAttributes != nullptr ? viewContextAttributes(&view) : std::nullopt;
    }
    bool IsFusionView(CWnd& window) override { return isFusionView != nullptr && isFusionView(&window); }
    void SetBaseRange(CWnd& view, int low, int high) override
    {
        if (baseRange != nullptr)
            baseRange(&view, low, high);
    }
    void SetFusionRange(CWnd& view, int low, int high) override
    {
        if (fusionRange != nullptr)
            fusionRange(&view, low, high);
    }
    bool IsWaveformView(CWnd& window) override { return isWaveformView != nullptr && isWaveformView(&window); }
    bool HasDarkLook(CWnd& view) override { return waveformDarkLook != nullptr && waveformDarkLook(&view); }
    bool IsWorkingAreaFrameWnd(CWnd& window) override
    {
        return isWorkingAreaFrame != nullptr && isWorkingAreaFrame(&window);
    }
    std::optional<WaveformAttributes> GetEmbeddedWaveformOfView(CWnd& view) override
    {
        return embeddedWaveform != nullptr ? embeddedWaveform(&view) : std::nullopt;
    }
    bool IsFusionPage(CWnd& window) override { return isFusionPage != nullptr && isFusionPage(&window); }
    std::optional<FusionColorTable> GetFusionColorMap(CWnd& page) override
    {
        return fusionColorMap != nullptr ? fusionColorMap(&page) : std::nullopt;
    }
    std::wstring GetShortcutText(UINT command) override
    {
        return shortcutText != nullptr ? shortcutText(command) : std::wstring{};
    }
};

// The test program's neighbours, answering every slot from the first call on.
inline UiNeighbours& Neighbours()
{
    // The member order matters: neighbours is built before the overrides that receive it and, as
    // members are destroyed in reverse, outlives them. Moving it below them would hand out an
    // object not yet constructed.
    struct Installed {
        UiNeighbours neighbours;
        app::ServiceOverride<ui::FrameServices> frames = ui::OverrideFrameServices(neighbours);
        app::ServiceOverride<ui::BarsPaneServices> bars = ui::OverrideBarsPaneServices(neighbours);
        app::ServiceOverride<ui::ViewServices> views = ui::OverrideViewServices(neighbours);
        app::ServiceOverride<ui::RegistrationServices> registration = ui::OverrideRegistrationServices(neighbours);
        app::ServiceOverride<ui::WaveformServices> waveforms = ui::OverrideWaveformServices(neighbours);
        app::ServiceOverride<ui::WorkingAreaServices> areas = ui::OverrideWorkingAreaServices(neighbours);
        app::ServiceOverride<ui::ToolsPanelServices> toolsPanel = ui::OverrideToolsPanelServices(neighbours);
        app::ServiceOverride<ui::OptionsServices> options = ui::OverrideOptionsServices(neighbours);
    };
    // Being a local static, it is built once, on the first call. Until some test calls
    // Neighbours(), none of these overrides is in place.
    static Installed installed;
    return installed.neighbours;
}

}
