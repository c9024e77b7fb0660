#pragma once
// The scene of the stack slider tests: copies of pydicom's CT_small written as one axial series
// 1 mm apart, slice k at z = -23.5 + k (so its plane is z + 23.5 - k = 0 and slice 0 reads
// "-23.5 mm"), shown in the image view of a pane through the pane's own image segment, with the
// slider as the only corner text, in the left or the right middle cell. The texts are pure green,
// which no grey picture holds; GDI+ is started for the scene; the cine clock stands still; clicks
// on a view that is not selected reach it.
#include "settings/GeneralSwitchSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/views/cine/CineClockScope.h"
#include "tests/views/drawers/CornerTextContainerScene.h"
#include "tests/views/drawers/CrossReferenceScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/views/drawers/ViewPointer.h"
#include "ui/controls/drawing/CUseGDIPlus.h"
#include "views/drawers/CInformationContainerDrawer.h"
#include "views/drawers/CMammoStackSliderDrawer.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/image/CImageView.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace stackslidertest {

using drawertest::PixelTarget;

inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr int kLeftColumn = 0;
inline constexpr int kRightColumn = 2;
// The slices of the stack most tests show.
inline constexpr int kSlices = 12;

// "MammoStackSliderSize" stored for a scope; missing again afterwards.
class SliderSizeScope {
public:
    explicit SliderSizeScope(int percent)
    {
        EXPECT_TRUE(Profile::WriteInt(L"Settings", L"MammoStackSliderSize", percent));
        Settings::ResetCache();
    }
    ~SliderSizeScope()
    {
        Profile::WriteString(L"Settings", L"MammoStackSliderSize", nullptr);
        Settings::ResetCache();
    }
    SliderSizeScope(const SliderSizeScope&) = delete;
    SliderSizeScope& operator=(const SliderSizeScope&) = delete;
};

class StackSliderScene : public crossreferencetest::CrossReferenceScene {
protected:
    static constexpr double kFirstLocation = -23.5;

    static crossreferencetest::SlicePlacement Slice(int k)
    {
        return {{-158.135803, -179.035797, kFirstLocation + 1.0 * k}, {1, 0, 0}, {0, 1, 0}};
    }

    const drawertest::FirstClickScope firstClick{false};

    ~StackSliderScene() override
    {
        if (a.view != nullptr && a.view->IsCinePlaying())
            a.view->StopCine(false);
    }

    // Ends the pane ShowStack made, with its views, when a row of a table ends: the next row
    // starts from no pane, however this one ended.
    class RowScope {
    public:
        explicit RowScope(StackSliderScene& scene) : m_scene(scene) {}
        ~RowScope() { m_scene.DropStack(); }
        RowScope(const RowScope&) = delete;
        RowScope& operator=(const RowScope&) = delete;

    private:
        StackSliderScene& m_scene;
    };

    // The slider in the middle cell of `column`, the only corner text of image views unless
    // `neighbours` names items for the top-left cell.
    void PutSliderIn(int column, const wchar_t* neighbours = nullptr)
    {
        drawertest::TemplatesScope::Cells cells{};
        cells[column][1] = L"16";
        if (neighbours != nullptr)
            cells[0][0] = neighbours;
        templates.emplace(Settings::kImageViewKind, cells);
    }

    // `count` slices written and shown with slice `first` current, the slider in the middle cell
    // of `column`, and the view painted; false with a failure when a step failed.
    [[nodiscard]] bool ShowStack(int count, int first = 0, int column = kLeftColumn)
    {
        PutSliderIn(column);
        if (!ShowInPane(a, WriteSeries(count, 301, &Slice), 0, static_cast<std::size_t>(first)))
            return false;
        slider = SliderOf(*a.view);
        EXPECT_NE(slider, nullptr);
        if (slider == nullptr)
            return false;
        Paint();
        return true;
    }

    // The stack's pane gone with its views: cine stopped first, and the segment given back to a
    // pane that a test took it from, so that the pane leaves its segment as it goes.
    void DropStack()
    {
        if (a.pane == nullptr)
            return;
        if (a.view != nullptr && a.view->IsCinePlaying())
            a.view->StopCine(false);
        a.pane->SetSegment(a.segment);
        std::erase_if(host->panes, [this](const auto& pane) { return pane.get() == a.pane; });
        a = {};
        slider = nullptr;
    }

    static views::CMammoStackSliderDrawer* SliderOf(CBaseView& view)
    {
        return drawertest::ChildOf<views::CMammoStackSliderDrawer>(view);
    }

    // The view painted on the headless screen.
    void Paint() const { drawertest::PaintNow(*a.view); }
    // The view painted into a memory picture of its client size.
    void PaintInto(PixelTarget& target) const
    {
        ASSERT_EQ(a.view->DrawContent(&target.dc, views::kDrawStateReady), S_OK);
    }
    // The slider alone at the place the last paint gave it, over a picture of the view's size
    // filled with `background`.
    void PaintAloneOver(PixelTarget& target, COLORREF background) const
    {
        target.dc.FillSolidRect(0, 0, target.Width(), target.Height(), background);
        slider->DrawAt(&target.dc, slider->GetRect());
    }

    int ClientHeight() const
    {
        RECT client{};
        a.view->GetClientRect(&client);
        return client.bottom - client.top;
    }
    int ClientWidth() const
    {
        RECT client{};
        a.view->GetClientRect(&client);
        return client.right - client.left;
    }

    // The row the view's cell shows in its segment.
    std::int32_t ShownRow() const { return a.segment->GetViewPosition(a.view).row; }

    // The knob's centre as a client point, and a point `spacings` image spacings below it.
    POINT KnobCentre() const
    {
        return POINT{static_cast<LONG>(std::lround(slider->GetKnobX())),
                     static_cast<LONG>(std::lround(slider->GetKnobY()))};
    }
    double Spacing(int count) const { return (slider->GetEndY() - slider->GetStartY()) / (count - 1); }
    POINT Below(POINT from, double spacings, int count) const
    {
        return POINT{from.x, static_cast<LONG>(std::lround(from.y + spacings * Spacing(count)))};
    }

    // Mouse messages at client points of the view, the cursor put there first.
    void Move(POINT point, UINT flags = 0) const { drawertest::Move(*a.view, point, flags); }
    void Press(POINT point) const { drawertest::Press(*a.view, point); }
    void Release(POINT point) const { drawertest::Release(*a.view, point); }

    const emf_utils::CUseGDIPlus gdiplus;
    const cinetest::CineClockScope cineClock;
    drawertest::TextSettingsScope textSettings{kGreen, 0};
    std::optional<drawertest::TemplatesScope> templates;
    views::CMammoStackSliderDrawer* slider = nullptr;
};

}
