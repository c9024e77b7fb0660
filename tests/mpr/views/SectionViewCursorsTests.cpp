// The section view's cursor by action code, in the scene of the path tools: the table of the
// tools' cursors, the section lines' cursor first, the closing contours, the measurement drag and
// the orbit's handles.
#include "tests/mpr/views/SectionViewCprToolsScene.h"

#include "frames/generic/ViewModes.h"
#include "mpr/views/C3DOrbit.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/Sections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

namespace mprtest {
namespace {

using namespace frames;

// --- The cursor table ------------------------------------------------------------------------------

TEST_F(SectionViewCprTools, EveryActionShowsTheCursorOfItsRow)
{
    CImageView other;
    auto drawer = std::make_unique<CropFaceDrawer>();
    CropFaceDrawer* crop = drawer.get();
    ASSERT_TRUE(view->AddDrawer(std::move(drawer)));
    const auto arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    const struct {
        const char* what;
        int code;
        bool linked;
        int highlighted;
        int hovered;
        bool insert;
        bool roiToolMode;
        UINT key;
        WORD cursor; // 0: the system arrow
    } cases[] = {
        {"rotate, off the handles", VM_ROTATE, false, -1, -1, false, false, 0, 224},
        {"rotating, off the handles", VM_ACTIVE_ROTATE, false, -1, -1, false, false, 0, 224},
        {"browsing", VM_ACTIVE_SECT_PLANE_MOVE, false, -1, -1, false, false, 0, 352},
        {"shared browse cursor", VM_ACTIVE_MOVE_3D_MPR, false, -1, -1, false, false, 0, 352},
        {"freehand, alternative", VM_ROI_FREEHAND, false, -1, -1, false, false, 0, 482},
        {"freehand, ROI tool mode", VM_ROI_FREEHAND, false, -1, -1, false, true, 0, 481},
        {"freehand, ROI tool mode with Shift", VM_ACTIVE_ROI_FREEHAND, false, -1, -1, false, true, VK_SHIFT, 482},
        {"freehand, Ctrl", VM_ROI_FREEHAND, false, -1, -1, false, false, VK_CONTROL, 481},
        {"polygon", VM_ROI_POLYGON, false, -1, -1, false, false, 0, 263},
        {"polygon, ROI tool mode", VM_ACTIVE_ROI_POLYGON, false, -1, -1, false, true, 0, 262},
        {"magic wand", VM_ROI_GROWING, false, -1, -1, false, false, 0, 1269},
        {"magic wand, ROI tool mode", VM_ACTIVE_ROI_GROWING, false, -1, -1, false, true, 0, 1268},
        {"live wire", VM_ROI_SNAKE, false, -1, -1, false, false, 0, 10066},
        {"live wire, ROI tool mode", VM_ROI_SNAKE, false, -1, -1, false, true, 0, 10065},
        {"polygon, ROI tool mode with Shift", VM_ROI_POLYGON, false, -1, -1, false, true, VK_SHIFT, 263},
        {"magic wand, ROI tool mode with Shift", VM_ROI_GROWING, false, -1, -1, false, true, VK_SHIFT, 1269},
        {"live wire, ROI tool mode with Shift", VM_ACTIVE_ROI_SNAKE, false, -1, -1, false, true, VK_SHIFT, 10066},
        {"shutter without a tracker", VM_SHUTTER_RECTANGLE, false, -1, -1, false, false, 0, 142},
        {"crop face with a 3D view", VM_MOVE_CROPPING_CUBE, true, -1, -1, false, false, 0, 103},
        {"3D pan", VM_ACTIVE_3D_VOLUME_MOVE, true, -1, -1, false, false, 0, 17770},
        {"3D zoom", VM_ACTIVE_3D_VOLUME_ZOOM, true, -1, -1, false, false, 0, 17768},
        {"add, nothing near", VM_CPR_ADD_POINT, false, -1, -1, false, false, 0, 142},
        {"edit drag, nothing near", VM_ACTIVE_CPR_EDIT_POINT, false, -1, -1, false, false, 0, 976},
        {"add drag, nothing near", VM_ACTIVE_CPR_ADD_POINT, false, -1, -1, false, false, 0, 142},
        {"edit, nothing near", VM_CPR_EDIT_POINT, false, -1, -1, false, false, 0, 142},
        {"add, on a point", VM_CPR_ADD_POINT, false, 2, -1, false, false, 0, 229},
        {"add, on a point, inserting", VM_CPR_ADD_POINT, false, 2, -1, true, false, 0, 142},
        {"add drag, on a point", VM_ACTIVE_CPR_ADD_POINT, false, 2, -1, false, false, 0, 142},
        {"edit, on a segment", VM_CPR_EDIT_POINT, false, -1, 1, false, false, 0, 142},
        {"edit, on a point", VM_CPR_EDIT_POINT, false, 1, -1, false, false, 0, 229},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tool(c.code);
        view->linked = c.linked ? &other : nullptr;
        crop->face = c.linked ? 3 : -1;
        cpr.highlighted = c.highlighted;
        cpr.hovered = c.hovered;
        if (c.insert)
            view->OnControlKeyDown(0, 0);
        structures.roiToolMode = c.roiToolMode;
        if (c.key != 0)
            Key(c.key, true);
        view->UpdateCursor(true);
        const HCURSOR expected = c.cursor == 0 ? arrow : PackCursor(c.cursor);
        ASSERT_NE(expected, nullptr) << c.cursor << " is in the pack";
        EXPECT_EQ(::GetCursor(), expected) << c.cursor;
        if (c.key != 0)
            Key(c.key, false);
        if (c.insert)
            view->OnControlKeyUp(0, 0);
    }
    // The crop cursor needs both the linked 3D view and a highlighted face; the 3D pan and zoom
    // cursors need the linked view.
    const struct {
        const char* what;
        int code;
        bool linked;
        int face;
        WORD cursor;
    } withoutTheirView[] = {
        {"crop face without a 3D view", VM_MOVE_CROPPING_CUBE, false, 3, 103},
        {"crop tool without a face", VM_MOVE_CROPPING_CUBE, true, -1, 103},
        {"3D pan without a 3D view", VM_ACTIVE_3D_VOLUME_MOVE, false, -1, 17770},
        {"3D zoom without a 3D view", VM_ACTIVE_3D_VOLUME_ZOOM, false, -1, 17768},
    };
    for (const auto& c : withoutTheirView) {
        SCOPED_TRACE(c.what);
        Tool(c.code);
        view->linked = c.linked ? &other : nullptr;
        crop->face = c.face;
        ::SetCursor(arrow);
        view->UpdateCursor(true);
        EXPECT_NE(::GetCursor(), PackCursor(c.cursor));
    }
    view->linked = nullptr;
    // The probe shows no cursor of its own: the one shown stays.
    const HCURSOR shown = PackCursor(352);
    Tool(VM_ACTIVE_PROBE);
    ::SetCursor(shown);
    view->UpdateCursor(true);
    EXPECT_EQ(::GetCursor(), shown);
    // Without a CPR the path tools show the system arrow.
    cpr.present = false;
    Tool(VM_CPR_ADD_POINT);
    view->UpdateCursor(true);
    EXPECT_EQ(::GetCursor(), arrow);
    view->linked = nullptr;
}

// The section lines' cursor where a line gives one.
class LineCursor final : public views::SectionStandIn {
public:
    HCURSOR GetSectionLineCursor(CBaseView&, POINT) override { return cursor; }
    HCURSOR cursor = nullptr;
};

// The measurement tool's cursor.
class MeasurementCursor final : public views::MeasurementStandIn {
public:
    HCURSOR GetMeasurementCursor(CBaseView&) override { return cursor; }
    HCURSOR cursor = nullptr;
};

// Over a section line the line's cursor wins in the ready tools that start on the lines, and in the
// CPR path tools whatever lies near the path.
TEST_F(SectionViewCprTools, TheSectionLinesCursorTakesPrecedenceWhereALineGivesOne)
{
    LineCursor lines;
    lines.cursor = PackCursor(226);
    ASSERT_NE(lines.cursor, nullptr);
    const auto overridden = views::OverrideSectionServices(lines);
    for (const int code : {VM_UNKNOWN, VM_ROTATE, VM_SECT_PLANE_MOVE, VM_ACTIVE_SECTION_LINE, VM_CPR_ADD_POINT,
                           VM_ACTIVE_CPR_ADD_POINT, VM_CPR_EDIT_POINT, VM_ACTIVE_CPR_EDIT_POINT}) {
        SCOPED_TRACE(code);
        Tool(code);
        cpr.highlighted = code >= VM_CPR_ADD_POINT ? 1 : -1;
        view->UpdateCursor(true);
        EXPECT_EQ(::GetCursor(), lines.cursor);
    }
    // A drag of the rotate tool keeps the orbit's cursor.
    Tool(VM_ACTIVE_ROTATE);
    view->UpdateCursor(true);
    EXPECT_EQ(::GetCursor(), PackCursor(224));
}

// The measurement drag shows the measurement tool's cursor, while the view has a plane geometry.
TEST_F(SectionViewCprTools, TheMeasurementDragShowsTheMeasurementCursor)
{
    MeasurementCursor measurements;
    measurements.cursor = PackCursor(229);
    const auto overridden = views::OverrideMeasurementServices(measurements);
    Tool(VM_ACTIVE_MEASURE);
    view->UpdateCursor(true);
    EXPECT_EQ(::GetCursor(), measurements.cursor);
}

// A contour of more than two points that the mouse comes back to shows the closing cursor of its
// tool, whichever cursor of the pair it showed before.
TEST_F(SectionViewCprTools, BackAtTheFirstPointAContourShowsItsClosingCursor)
{
    const struct {
        const char* what;
        int tool;
        WORD closing;
    } cases[] = {
        {"polygon", VM_ROI_POLYGON, 202},
        {"live wire", VM_ROI_SNAKE, 10067},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tool(c.tool);
        const POINT corners[] = {
            {middle.x - 40, middle.y - 40}, {middle.x + 40, middle.y - 40}, {middle.x + 40, middle.y + 40}};
        for (const POINT corner : corners) {
            Move(corner);
            Press(corner);
            Release(corner);
        }
        Move(POINT{corners[0].x + 1, corners[0].y + 1});
        view->UpdateCursor(true);
        EXPECT_EQ(::GetCursor(), PackCursor(c.closing));
        Move(middle);
        view->UpdateCursor(true);
        EXPECT_NE(::GetCursor(), PackCursor(c.closing)) << "away from the first point";
        KeyPress(VK_ESCAPE);
        Tool(0);
    }
}

// The rotate tool's cursor follows the orbit's handle under the mouse.
TEST_F(SectionViewCprTools, TheRotateCursorNamesTheHandleUnderTheMouse)
{
    const C3DOrbit& orbit = view->GetOrbit();
    const POINT top{static_cast<LONG>(std::lround(orbit.GetCentre().x)),
                    static_cast<LONG>(std::lround(orbit.GetCentre().y - orbit.GetDiameter() / 2))};
    const POINT left{static_cast<LONG>(std::lround(orbit.GetCentre().x - orbit.GetDiameter() / 2)),
                     static_cast<LONG>(std::lround(orbit.GetCentre().y))};
    Tool(VM_ROTATE);
    for (const auto& [point, cursor] : {std::pair{top, WORD{225}}, std::pair{left, WORD{223}}}) {
        SCOPED_TRACE(cursor);
        Move(POINT{point.x + 2, point.y + 2});
        Move(point);
        view->UpdateCursor(true);
        ASSERT_NE(PackCursor(cursor), nullptr);
        EXPECT_EQ(::GetCursor(), PackCursor(cursor));
    }
}

}
}
