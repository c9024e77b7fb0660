// The tooltip with the name of the structure under the cursor while contours are selected: a
// structure whose contour (a stand-in's) lies on the view's plane is found within the selection
// sensitivity, its name shown in a tracking tooltip 20 pixels below the cursor, cut to 255
// characters, and the tooltip hidden once the mouse leaves the view.
#include "tests/views/shutter/HookViewScene.h"

#include "frames/generic/ViewModes.h"
#include "imagedata/Graph.h"
#include "imagedata/ViewSettings.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "views/base/ViewMouseHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shuttertest {
namespace {

class StructureTooltip : public HookViewScene {
protected:
    void SetUp() override
    {
        HookViewScene::SetUp();
        ASSERT_TRUE(SelectInPane());
        view->planeGeometry = &geometry;
        SetAction(frames::VM_ROI_MANIPULATE);
    }

    // A structure whose one polygon runs across the image at normalised height 0.5, from 0.2 to
    // 0.8: view pixels (70, 100) to (130, 100).
    utility::intrusive_ptr<IStructure> AddStructure(const std::wstring& name)
    {
        utility::intrusive_ptr<IStructure> structure(new NamedStructure(name));
        zolib::Polygon3 polygon;
        polygon.AddPoint(geometry.ImageToPatient(zolib::Point2{0.2, 0.5}));
        polygon.AddPoint(geometry.ImageToPatient(zolib::Point2{0.8, 0.5}));
        structures->contours.push_back({structure, nullptr, {zolib::Polygon3{}, polygon}});
        return structure;
    }

    void CursorAt(POINT client)
    {
        const POINT screen = ScreenOf(client);
        ::SetCursorPos(screen.x, screen.y);
    }

    std::wstring TooltipText() const
    {
        std::vector<wchar_t> buffer(1024, L'\0');
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = view->GetSafeHwnd();
        tool.uId = reinterpret_cast<UINT_PTR>(view->GetSafeHwnd());
        tool.lpszText = buffer.data();
        ::SendMessageW(view->TooltipWindow(), TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
        return std::wstring(buffer.data());
    }
};

TEST_F(StructureTooltip, ShowsTheFirst255CharactersOfTheNameBelowTheCursorAndHidesWhenTheMouseLeaves)
{
    std::wstring name = L"Liver segment ";
    while (name.size() < 300)
        name += static_cast<wchar_t>(L'a' + name.size() % 26);
    ASSERT_EQ(name.size(), 300u);
    const utility::intrusive_ptr<IStructure> structure = AddStructure(name);
    view->SetCurrentView();
    CursorAt(POINT{100, 102});
    view->UpdateStructureTooltip();

    ASSERT_NE(view->TooltipWindow(), nullptr);
    EXPECT_EQ(view->HoveredStructure(), structure.get());
    EXPECT_TRUE(::IsWindowVisible(view->TooltipWindow()));
    RECT place{};
    ASSERT_TRUE(::GetWindowRect(view->TooltipWindow(), &place));
    const POINT cursor = ScreenOf(POINT{100, 102});
    EXPECT_EQ(place.left, cursor.x);
    EXPECT_EQ(place.top, cursor.y + 20);
    EXPECT_EQ(TooltipText(), name.substr(0, 255));
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(view->TooltipWindow(), GWL_STYLE));
    EXPECT_EQ(style & (TTS_ALWAYSTIP | TTS_NOPREFIX), TTS_ALWAYSTIP | TTS_NOPREFIX);
    EXPECT_EQ(::SendMessageW(view->TooltipWindow(), TTM_GETMAXTIPWIDTH, 0, 0), 500);

    // The cursor moves along the contour: the tooltip follows, the text stays.
    CursorAt(POINT{120, 99});
    view->UpdateStructureTooltip();
    ASSERT_TRUE(::GetWindowRect(view->TooltipWindow(), &place));
    EXPECT_EQ(place.left, ScreenOf(POINT{120, 99}).x);
    EXPECT_EQ(place.top, ScreenOf(POINT{120, 99}).y + 20);

    // The mouse leaves the view: the hooks' leave check makes it leave, and the tooltip hides.
    ::SetCursorPos(500, 500);
    ViewLeaveTimerProc(nullptr, WM_TIMER, GetViewLeaveTimerId(), 0);
    EXPECT_NE(CBaseView::GetCurrentView(), view.get());
    EXPECT_FALSE(::IsWindowVisible(view->TooltipWindow()));
    EXPECT_EQ(view->HoveredStructure(), nullptr);
}

TEST_F(StructureTooltip, AStructureIsHitOnlyWithinTheSelectionSensitivity)
{
    const utility::intrusive_ptr<IStructure> first = AddStructure(L"Aorta");
    const utility::intrusive_ptr<IStructure> second = AddStructure(L"Spine");
    const struct {
        const char* name;
        POINT point;
        int sensitivity; // 0: the default of 5 pixels
        bool hit;
    } cases[] = {
        {"on the line", {100, 100}, 0, true},     {"5 pixels off", {100, 105}, 0, true},
        {"6 pixels off", {100, 106}, 0, false},   {"6 pixels off with a sensitivity of 6", {100, 106}, 6, true},
        {"beyond the end", {140, 100}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<bitmapviewtest::StoredSetting> setting;
        if (c.sensitivity != 0)
            setting =
                std::make_unique<bitmapviewtest::StoredSetting>(L"RoiSelectMouseMoveSensitivityPx", c.sensitivity);
        CBitmapView::StructureContourHit hit;
        EXPECT_EQ(view->HitTestStructureContour(c.point, hit), c.hit);
        // The first structure in order wins; its second polygon is the one on the line.
        EXPECT_EQ(hit.structure.get(), c.hit ? first.get() : nullptr);
        EXPECT_EQ(hit.index, c.hit ? 1 : -1);
    }
    view->planeGeometry = nullptr;
    EXPECT_FALSE(view->HitTestStructureContour(POINT{100, 100})) << "no plane geometry, no structures";
}

TEST_F(StructureTooltip, AContourThatShowsAsOnePixelIsHitOnlyNearThatPixel)
{
    // A contour of one point, and one far smaller than a view pixel: both show at view pixel
    // (100, 100) and have no edge of their own there.
    const struct {
        const char* name;
        std::vector<zolib::Point2> points;
    } contours[] = {
        {"one point", {{0.5, 0.5}}},
        {"below a pixel", {{0.5, 0.5}, {0.5001, 0.5}, {0.5001, 0.5001}}},
    };
    const struct {
        POINT point;
        bool hit;
    } presses[] = {{{100, 100}, true}, {{103, 104}, true}, {{100, 106}, false}, {{20, 180}, false}};
    for (const auto& contour : contours) {
        SCOPED_TRACE(contour.name);
        const utility::intrusive_ptr<IStructure> structure(new NamedStructure(L"Node"));
        zolib::Polygon3 polygon;
        for (const zolib::Point2& point : contour.points)
            polygon.AddPoint(geometry.ImageToPatient(point));
        structures->contours = {{structure, nullptr, {polygon}}};
        for (const auto& press : presses) {
            SCOPED_TRACE(testing::Message() << press.point.x << ", " << press.point.y);
            CBitmapView::StructureContourHit hit;
            EXPECT_EQ(view->HitTestStructureContour(press.point, hit), press.hit);
        }
    }
}

TEST_F(StructureTooltip, NoTooltipForAnotherToolAViewThatIsNotCurrentOrAHandleUnderTheCursor)
{
    AddStructure(L"Aorta");
    CursorAt(POINT{100, 100});
    const struct {
        const char* name;
        bool current;
        int code;
        bool handle;
    } cases[] = {
        {"not the current view", false, frames::VM_ROI_MANIPULATE, false},
        {"another tool", true, frames::VM_MEASURE, false},
        {"a contour handle under the cursor", true, frames::VM_ROI_MANIPULATE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.current)
            view->SetCurrentView();
        else if (CBaseView::GetCurrentView() == view.get())
            view->LeaveCurrentView();
        SetAction(c.code);
        structures->handleUnderCursor = c.handle;
        view->UpdateStructureTooltip();
        EXPECT_EQ(view->HoveredStructure(), nullptr);
        EXPECT_TRUE(view->TooltipWindow() == nullptr || !::IsWindowVisible(view->TooltipWindow()));
    }
}

TEST_F(StructureTooltip, ZoomAndViewSettingsLookForTheStructureUnderTheCursorAgain)
{
    const utility::intrusive_ptr<IStructure> structure = AddStructure(L"Aorta");
    view->SetCurrentView();
    const struct {
        const char* name;
        void (*change)(HookView&);
    } cases[] = {
        {"a zoom", [](HookView& shown) { shown.SetZoom(2); }},
        {"a settings bag",
         [](HookView& shown) {
             const ImageData::ViewSettings none;
             shown.ApplyViewSettings(&none, false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The picture is already where the change leaves it; the cursor then lies on the contour
        // without the tooltip having been asked.
        c.change(*view);
        ImageData::Graph* graph = view->GetGraph(false);
        ASSERT_NE(graph, nullptr);
        const ImageData::Graph::Vector onContour =
            graph->NormalizedToView(ImageData::Graph::Vector{0.5, 0.5}, false, false);
        CursorAt(POINT{static_cast<LONG>(onContour.x), static_cast<LONG>(onContour.y)});
        ASSERT_EQ(view->HoveredStructure(), nullptr);
        c.change(*view);
        EXPECT_EQ(view->HoveredStructure(), structure.get());
        CursorAt(POINT{5, 5});
        view->UpdateStructureTooltip();
        ASSERT_EQ(view->HoveredStructure(), nullptr);
    }
}

TEST_F(StructureTooltip, HidingForGoodDestroysTheWindow)
{
    AddStructure(L"Aorta");
    view->SetCurrentView();
    CursorAt(POINT{100, 100});
    view->UpdateStructureTooltip();
    const HWND tooltip = view->TooltipWindow();
    ASSERT_NE(tooltip, nullptr);
    view->HideTooltip(true);
    EXPECT_EQ(view->TooltipWindow(), nullptr);
    EXPECT_FALSE(::IsWindow(tooltip));
    // The next name makes a new window.
    view->UpdateStructureTooltip();
    EXPECT_NE(view->TooltipWindow(), nullptr);
}

}
}
