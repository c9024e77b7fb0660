// The cursor the manager gives CT_small's view: by the tool while nothing is selected (the
// density area's with Ctrl and Shift), the pressed cursor while the tool's press is under way, the
// locked cursor over a locked selected measurement, the arrow while the label entry is open and
// none while measurements are hidden; each from the English pack.
#include "tests/measurements/manager/mouse/MouseScene.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/densityarea/DensityAreaScene.h"
#include "views/neighbours/Measurements.h"

#include <gtest/gtest.h>

#include <optional>

namespace mouse_cursor_tests {

using MeasurementPtr = CMeasurementManager::MeasurementPtr;

// The cast to WORD fits MAKEINTRESOURCEW, which carries a 16-bit id; the largest id used here,
// 10346, fits. LoadCursorW returns a shared handle: loading the same resource again gives the same
// handle, so tests can compare cursors with EXPECT_EQ, and the handle must not be destroyed.
HCURSOR PackCursor(UINT id)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(id)));
}

// A null module selects the system's predefined cursors. This handle is shared too, so it compares
// equal to any other load of IDC_ARROW.
HCURSOR Arrow()
{
    return ::LoadCursorW(nullptr, IDC_ARROW);
}

class MouseCursor : public mousetest::MouseScene {};

// The other tests build their expected cursors with PackCursor. If an id failed to load, the
// expected value would be null and could match a manager that also got null, so each id is proved
// loadable here.
TEST_F(MouseCursor, EveryCursorOfTheManagerLoadsFromTheEnglishPack)
{
    for (const UINT id : {142u, 481u, 482u, 976u, 1260u, 10346u}) {
        SCOPED_TRACE(id);
        const HCURSOR cursor = PackCursor(id);
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(cursor, &info));
        // GetIconInfo clears fIcon for a cursor and sets it for an icon.
        EXPECT_FALSE(info.fIcon);
        // GetIconInfo creates new bitmaps that the caller must delete. The colour bitmap is null
        // for a monochrome cursor.
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
}

TEST_F(MouseCursor, WithoutASelectionTheToolAndTheActionChooseTheCursor)
{
    struct Case {
        const char* name;
        std::int32_t tool;
        int action;
        bool pressed;
        UINT key;                   // 0: none held
        std::optional<UINT> cursor; // none: no cursor; 0: the arrow
    };
    const Case cases[] = {
        {"the distance tool", frames::DISTANCE, frames::VM_MEASURE, false, 0, 142},
        {"the distance tool while measuring", frames::DISTANCE, frames::VM_ACTIVE_MEASURE, false, 0, 142},
        {"the distance tool pressed", frames::DISTANCE, frames::VM_MEASURE, true, 0, 976},
        {"the angle tool", frames::ANGLE, frames::VM_MEASURE, false, 0, 142},
        {"the density area tool", frames::AREA, frames::VM_MEASURE, false, 0, 1260},
        {"the density area tool with Ctrl", frames::AREA, frames::VM_MEASURE, false, VK_CONTROL, 481},
        {"the density area tool with Shift", frames::AREA, frames::VM_MEASURE, false, VK_SHIFT, 482},
        {"the cardiothoracic ratio", frames::CTR, frames::VM_MEASURE, false, 0, std::nullopt},
        {"no tool", frames::NONE, frames::VM_MEASURE, false, 0, std::nullopt},
        {"the value ratio", frames::VALUE_RATIO, frames::VM_MEASURE, false, 0, 0u},
        {"another action", frames::DISTANCE, frames::VM_ZOOM, false, 0, std::nullopt},
        {"no action", frames::DISTANCE, 0, false, 0, std::nullopt},
    };
    // Each row sets the tool, the action and the pressed state anew, so the press of the third row
    // does not reach the fourth.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->SetMeasurementType(c.tool);
        mouseView->actionCode = c.action;
        mouseView->MarkActionInProgress(c.pressed);
        // Declared in the loop body, the held key lasts past the GetCursor call and ends with its
        // row, so Ctrl is not still held in the Shift row.
        std::optional<densityareatest::HeldKey> held;
        if (c.key != 0)
            held.emplace(mouseView->GetSafeHwnd(), c.key);
        // The empty optional is tested before it is read. The value ratio's 0 becomes the arrow
        // and is never loaded as a resource id, while 142 goes to PackCursor.
        const HCURSOR expected = !c.cursor ? nullptr : *c.cursor == 0 ? Arrow() : PackCursor(*c.cursor);
        EXPECT_EQ(manager->GetCursor(view), expected);
    }
    mouseView->MarkActionInProgress(false);
}

TEST_F(MouseCursor, OverALockedSelectedMeasurementTheLockShowsWhileMeasuringAndTheArrowOtherwise)
{
    // Choosing a tool ends any edit: the tool comes first.
    manager->SetMeasurementType(frames::DISTANCE);
    MeasurementPtr stored(new measurementtest::TestMeasurementKind(frames::DISTANCE));
    manager->AddMeasurement(stored);
    Measurement::WithMeasurementLocked(*stored, [](CMeasurement& held) { held.Lock(); });
    // The selection is written straight into the edit state under this view's key, so no mouse
    // pick is needed.
    manager->GetEditState().SetSelected(Key(), stored, measurements::kHitPoint);
    struct Case {
        int action;
        HCURSOR cursor;
    };
    // With the distance tool and VM_MEASURE an unselected view would show 142; the arrow expected
    // here shows that the selection overrides the tool.
    for (const Case c :
         {Case{frames::VM_ACTIVE_MEASURE, PackCursor(10346)}, Case{frames::VM_MEASURE, Arrow()}, Case{0, Arrow()}}) {
        SCOPED_TRACE(c.action);
        mouseView->actionCode = c.action;
        EXPECT_EQ(manager->GetCursor(view), c.cursor);
    }
    // Another view sees no selection there: its tool's cursor.
    editingtest::StandInView* other = MakeStandIn(frames::ToKind(frames::ViewType::Image));
    ASSERT_NE(other, nullptr);
    // The last row gave the selecting view the arrow, so null here shows that the selection counts
    // only for the view whose key it was stored under.
    EXPECT_EQ(manager->GetCursor(other), nullptr);
}

TEST_F(MouseCursor, TheOpenLabelEntryShowsTheArrowAndHiddenMeasurementsShowNone)
{
    class LabelEntryAnswers final : public views::MeasurementStandIn {
    public:
        bool QueryMeasurementLabel(CBaseView&, double& x, double& y, std::wstring& text, int& kind) override
        {
            x = 0.5;
            y = 0.5;
            text = L"Lesion";
            kind = frames::TEXT;
            return true;
        }
    } answers;
    manager->SetMeasurementType(frames::DISTANCE);
    mouseView->actionCode = frames::VM_MEASURE;
    {
        // The override lasts to the end of this block, so the entry is opened and closed while the
        // answers are in place.
        const auto override = views::OverrideMeasurementServices(answers);
        ASSERT_TRUE(mouseView->ShowLabelEntry());
        EXPECT_EQ(manager->GetCursor(view), Arrow());
        mouseView->CloseLabelEntry();
    }
    // Tool and action have not changed since the arrow was expected, so closing the entry alone
    // brings 142 back.
    EXPECT_EQ(manager->GetCursor(view), PackCursor(142));
    // It needs a name: an unnamed temporary would end with this statement, before the cursor is
    // asked for.
    const managertest::MeasurementsShown hidden(false);
    EXPECT_EQ(manager->GetCursor(view), nullptr);
}

}
