// The manager draws the linked stored measurements shown on a view, last added first, and the one
// of the view's edit on top, once; with the views recording what they paint, each measurement
// drawn leaves a record of itself and its shapes under the path that says what it was drawn as.
// Read here from the view's draw context after a drawing into a memory DC, and probed in its
// pixels.
#include "frames/generic/DrawContextSwitch.h"
#include "tests/measurements/manager/draw/DrawScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawmeasurementstest {
namespace {

class MeasurementDrawRecords : public DrawScene {
protected:
    void SetUp() override
    {
        DrawScene::SetUp();
        frames::EnableDrawContext();
    }
};

// The client points of a shape's two ends ("ends" of a line record).
std::vector<std::pair<int, int>> EndsOf(const Json::Value& line)
{
    return {{line["ends"][0]["x"].asInt(), line["ends"][0]["y"].asInt()},
            {line["ends"][1]["x"].asInt(), line["ends"][1]["y"].asInt()}};
}

TEST_F(MeasurementDrawRecords, ThreeShownMeasurementsAreRecordedLastAddedFirst)
{
    const MeasurementPtr stored[] = {MakeDistance({150, 150}, {350, 150}), MakeDistance({150, 256}, {350, 256}),
                                     MakeEllipse({200, 330}, {320, 420})};
    stored[1]->Lock();
    for (const MeasurementPtr& measurement : stored)
        manager->AddMeasurement(measurement);

    const Drawn drawn = Draw();
    drawn.Save("manager-draws-three-measurements.png");
    const Json::Value records = drawn.Records(kStored);
    ASSERT_EQ(records.size(), 3u);
    struct Expected {
        const MeasurementPtr& measurement;
        const char* type;
        bool locked;
    };
    const Expected expected[] = {
        {stored[2], "ELLIPSE", false}, {stored[1], "DISTANCE", true}, {stored[0], "DISTANCE", false}};
    for (Json::ArrayIndex index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const Json::Value& record = records[index];
        EXPECT_FALSE(UidOf(*expected[index].measurement).empty());
        EXPECT_EQ(record["UID"].asString(), UidOf(*expected[index].measurement));
        EXPECT_EQ(record["type"].asString(), expected[index].type);
        ASSERT_TRUE(record["locked"].isBool());
        EXPECT_EQ(record["locked"].asBool(), expected[index].locked);
        ASSERT_TRUE(record["drawPrimitives"].isArray());
        EXPECT_FALSE(record["drawPrimitives"].empty());
    }
    // Each record holds the shapes of its own measurement: the distances' lines on their rows.
    const std::vector<Json::Value> lower = ShapesOf(records[1], "LINE");
    const std::vector<Json::Value> upper = ShapesOf(records[2], "LINE");
    ASSERT_FALSE(lower.empty());
    ASSERT_FALSE(upper.empty());
    EXPECT_EQ(EndsOf(lower[0]), (std::vector<std::pair<int, int>>{{150, 256}, {350, 256}}));
    EXPECT_EQ(EndsOf(upper[0]), (std::vector<std::pair<int, int>>{{150, 150}, {350, 150}}));
    EXPECT_EQ(ShapesOf(records[0], "ELLIPSE").size(), 1u);
    // Nothing is being edited.
    for (const char* path : {kHighlighted, kEditing, kCurrent})
        EXPECT_FALSE(drawn.context.isMember(path)) << path;

    // And on the DC: both lines and the ellipse's outline at its top, in the line colour.
    EXPECT_EQ(drawn.surface->At(250, 150), kLineColour);
    EXPECT_EQ(drawn.surface->At(250, 256), kLineColour);
    EXPECT_GT(drawn.surface->Count(kLineColour, RECT{250, 326, 270, 335}), 0);
}

TEST_F(MeasurementDrawRecords, OnlyLinkedMeasurementsShownOnTheViewAreDrawn)
{
    const auto shown = MakeDistance({150, 150}, {350, 150});
    const auto unlinked = MakeDistance({150, 256}, {350, 256});
    unlinked->SetLinkState(kMeasurementNotLinked);
    std::vector<Call> log;
    const utility::intrusive_ptr<LoggingKind> hidden(new LoggingKind("hidden", log));
    hidden->SetVisibleMask(-1);
    for (const MeasurementPtr& measurement : {MeasurementPtr(shown), MeasurementPtr(unlinked), MeasurementPtr(hidden)})
        manager->AddMeasurement(measurement);

    const Drawn drawn = Draw();
    EXPECT_EQ(drawn.Uids(kStored), std::vector<std::string>{UidOf(*shown)});
    EXPECT_EQ(drawn.surface->At(250, 150), kLineColour);
    EXPECT_EQ(drawn.surface->Count(kLineColour, RECT{140, 240, 360, 270}), 0);
    // The one not shown is asked and left alone.
    EXPECT_EQ(log, (std::vector<Call>{Call{"hidden", "visible", 0}}));

    // Linked again, the distance is drawn again.
    unlinked->SetLinkState(kMeasurementLinked);
    EXPECT_EQ(Draw().Uids(kStored), (std::vector<std::string>{UidOf(*unlinked), UidOf(*shown)}));
}

// What the edit of the view is in a case of the table below.
enum class Edit { Selected, WorkingCopy, Creating, OtherView };

TEST_F(MeasurementDrawRecords, TheMeasurementOfTheEditIsDrawnOnceOnTopWithItsFlags)
{
    // A stored one beside the edited one, and the flags the manager adds: 0x1000 creating, 0x2000
    // selected, 0x4000 working copy, 0x10000 and 0x20000 the value ratio's regions A and B. The
    // hit state's own bits among those are replaced; its other bits (1 segment, 2 point, 4 label)
    // are kept.
    struct Case {
        const char* name;
        Edit edit;
        std::int32_t hitState;
        int actionCode;
        bool editedIsRegionA; // the stored measurement of the edit is region A
        bool otherIsRegionB;
        std::vector<Call> editedCalls; // the calls of the edited measurement ("S") or its copy ("W")
        const char* path;              // where its record goes
        std::int32_t otherFlags;       // the flags the other stored one is drawn with
    };
    const Case cases[] = {
        {"selected",
         Edit::Selected,
         0x1 | 0x1000 | 0x4000,
         0,
         false,
         false,
         {{"S", "visible", 0x2001}, {"S", "prepare", 0x2001}, {"S", "draw", 0x2001}, {"S", "marks", 0x2001}},
         kHighlighted,
         0},
        {"selected while the mouse drags",
         Edit::Selected,
         0x2,
         21,
         false,
         false,
         {{"S", "visible", 0x2002}, {"S", "prepare", 0x2002}, {"S", "draw", 0x2002}},
         kHighlighted,
         0},
        {"selected, measuring without a drag",
         Edit::Selected,
         0x2,
         20,
         false,
         false,
         {{"S", "visible", 0x2002}, {"S", "prepare", 0x2002}, {"S", "draw", 0x2002}, {"S", "marks", 0x2002}},
         kHighlighted,
         0},
        {"selected region A, the other region B",
         Edit::Selected,
         0x4,
         0,
         true,
         true,
         {{"S", "visible", 0x2004}, {"S", "prepare", 0x12004}, {"S", "draw", 0x12004}, {"S", "marks", 0x12004}},
         kHighlighted,
         0x20000},
        {"working copy",
         Edit::WorkingCopy,
         0x2 | 0x2000,
         0,
         false,
         false,
         {{"W", "visible", 0x4002}, {"W", "prepare", 0x4002}, {"W", "draw", 0x4002}, {"W", "marks", 0x4002}},
         kEditing,
         0},
        // The value ratio knows the stored measurement, not its copy.
        {"working copy of region A",
         Edit::WorkingCopy,
         0x1,
         0,
         true,
         false,
         {{"W", "visible", 0x4001}, {"W", "prepare", 0x14001}, {"W", "draw", 0x14001}, {"W", "marks", 0x14001}},
         kEditing,
         0},
        {"working copy while the mouse drags",
         Edit::WorkingCopy,
         0x2,
         21,
         false,
         false,
         {{"W", "visible", 0x4002}, {"W", "prepare", 0x4002}, {"W", "draw", 0x4002}},
         kEditing,
         0},
        // Visibility is asked with the hit state as it stands.
        {"creating",
         Edit::Creating,
         0x1000 | 0x2000 | 0x4000 | 0x4,
         21,
         false,
         false,
         {{"W", "visible", 0x7004}, {"W", "prepare", 0x1004}, {"W", "draw", 0x1004}, {"W", "extra", 0x1004}},
         kCurrent,
         0},
        {"creating without the creation bit",
         Edit::Creating,
         0x2,
         0,
         false,
         false,
         {{"W", "visible", 0x2}, {"W", "prepare", 0x1002}, {"W", "draw", 0x1002}, {"W", "extra", 0x1002}},
         kCurrent,
         0},
        // The edit of another view leaves the stored measurement to the first pass.
        {"selected on another view",
         Edit::OtherView,
         0x2,
         0,
         false,
         false,
         {{"S", "visible", 0}, {"S", "prepare", 0}, {"S", "draw", 0}},
         kStored,
         0},
    };
    editingtest::StandInView* other = MakeStandIn(frames::ToKind(frames::ViewType::Image));
    ASSERT_NE(other, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->GetEditState().Clear();
        manager->RemoveAllMeasurements(Measurement::Matches::All);
        std::vector<Call> log;
        const utility::intrusive_ptr<LoggingKind> stored(new LoggingKind("S", log));
        const utility::intrusive_ptr<LoggingKind> beside(new LoggingKind("O", log));
        manager->AddMeasurement(beside);
        if (c.edit != Edit::Creating)
            manager->AddMeasurement(stored);
        const utility::intrusive_ptr<LoggingKind> copy = stored->CloneAs("W");
        CMeasurementManager::EditState& edit = manager->GetEditState();
        switch (c.edit) {
        case Edit::Selected:
            edit.SetSelected(Key(), stored, c.hitState);
            break;
        case Edit::WorkingCopy:
            edit.SetWorkingCopy(Key(), copy, c.hitState);
            edit.SetSelected(Key(), stored, c.hitState);
            break;
        case Edit::Creating:
            edit.SetWorkingCopy(Key(), copy, c.hitState);
            break;
        case Edit::OtherView:
            edit.SetSelected(CMeasurementManager::ViewKeyOf(other), stored, c.hitState);
            break;
        }
        regions.regionA = c.editedIsRegionA ? stored.get() : nullptr;
        regions.regionB = c.otherIsRegionB ? beside.get() : nullptr;
        lineView->actionCode = c.actionCode;

        const Drawn drawn = Draw();
        std::vector<Call> edited;
        std::vector<Call> others;
        for (const Call& call : log)
            (call.measurement == "O" ? others : edited).push_back(call);
        EXPECT_EQ(edited, c.editedCalls);
        EXPECT_EQ(others, (std::vector<Call>{
                              {"O", "visible", 0}, {"O", "prepare", c.otherFlags}, {"O", "draw", c.otherFlags}}));

        // One record of the edited measurement, under its path; the other one's under the
        // stored path, before the edited one's when both are there. A working copy keeps the
        // stored measurement's UID.
        std::vector<std::string> expectedStored{UidOf(*beside)};
        if (c.path == kStored)
            expectedStored.insert(expectedStored.begin(), UidOf(*stored));
        EXPECT_EQ(drawn.Uids(kStored), expectedStored);
        for (const char* path : {kHighlighted, kEditing, kCurrent}) {
            SCOPED_TRACE(path);
            EXPECT_EQ(drawn.Uids(path),
                      path == c.path ? std::vector<std::string>{UidOf(*stored)} : std::vector<std::string>{});
        }
    }
    regions.regionA = nullptr;
    regions.regionB = nullptr;
}

TEST_F(MeasurementDrawRecords, AMeasurementOfTheEditThatTheViewDoesNotShowIsNotDrawn)
{
    std::vector<Call> log;
    const utility::intrusive_ptr<LoggingKind> stored(new LoggingKind("S", log));
    stored->SetVisibleMask(0);
    manager->AddMeasurement(stored);
    const struct {
        const char* name;
        bool copy;
        bool selected;
        std::vector<Call> calls;
    } rows[] = {
        {"selected", false, true, {{"S", "visible", 0x2000}}},
        {"working copy", true, true, {{"W", "visible", 0x4000}}},
        // The stored one is then asked in the first pass.
        {"creating", true, false, {{"S", "visible", 0}, {"W", "visible", 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        CMeasurementManager::EditState& edit = manager->GetEditState();
        edit.Clear();
        if (row.copy)
            edit.SetWorkingCopy(Key(), stored->CloneAs("W"), 0);
        if (row.selected)
            edit.SetSelected(Key(), stored, 0);
        const Drawn drawn = Draw();
        EXPECT_EQ(log, row.calls);
        for (const char* path : kPaths)
            EXPECT_TRUE(drawn.Records(path).empty()) << path;
    }
}

TEST_F(MeasurementDrawRecords, TheWorkingCopyIsDrawnInPlaceOfTheStoredMeasurement)
{
    const auto beside = MakeDistance({150, 150}, {350, 150});
    const auto stored = MakeDistance({150, 256}, {350, 256});
    manager->AddMeasurement(beside);
    manager->AddMeasurement(stored);
    // The whole line is dragged 40 pixels down in the copy.
    MeasurementPtr copy;
    stored->Clone(copy);
    bool changed = false;
    std::int32_t hit = 0;
    ASSERT_TRUE(copy->HitTest(POINT{250, 256}, view, changed, hit));
    hit = measurements::kHitSegment;
    ASSERT_TRUE(copy->Drag(POINT{250, 296}, view, hit));
    CMeasurementManager::EditState& edit = manager->GetEditState();
    edit.SetWorkingCopy(Key(), copy, measurements::kHitSegment);
    edit.SetSelected(Key(), stored, measurements::kHitSegment);

    const Drawn drawn = Draw();
    drawn.Save("manager-draws-working-copy.png");
    EXPECT_EQ(drawn.Uids(kStored), std::vector<std::string>{UidOf(*beside)});
    const Json::Value editing = drawn.Records(kEditing);
    ASSERT_EQ(editing.size(), 1u);
    EXPECT_EQ(editing[0]["UID"].asString(), UidOf(*stored));
    const std::vector<Json::Value> lines = ShapesOf(editing[0], "LINE");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(EndsOf(lines[0]), (std::vector<std::pair<int, int>>{{150, 296}, {350, 296}}));
    EXPECT_FALSE(drawn.context.isMember(kHighlighted));
    // The stored line is nowhere on the DC; the copy's is.
    EXPECT_EQ(drawn.surface->Count(kLineColour, RECT{160, 250, 340, 262}), 0);
    EXPECT_EQ(drawn.surface->At(250, 296), kLineColour);
}

TEST_F(MeasurementDrawRecords, AMeasurementBeingCreatedIsRecordedWithItsRubberBand)
{
    // A distance pressed at (150, 200) with the mouse now at (330, 260): its line follows the
    // mouse. An ellipse pressed at (180, 300) with the mouse at (300, 380): the band from its
    // corner to the mouse.
    const utility::intrusive_ptr<CMeasurementDistance> distance(new CMeasurementDistance(nullptr));
    measurementtest::CreationDriver distanceDriver(*distance, view);
    distanceDriver.Press({150, 200});
    distanceDriver.MoveTo({330, 260});
    ASSERT_TRUE(distanceDriver.IsCreating());
    distance->SetColor(kLineColour);
    manager->GetEditState().SetWorkingCopy(Key(), distance, distanceDriver.GetFlags());
    Drawn drawn = Draw();
    drawn.Save("manager-draws-distance-being-created.png");
    Json::Value current = drawn.Records(kCurrent);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0]["UID"].asString(), UidOf(*distance));
    EXPECT_EQ(current[0]["type"].asString(), "DISTANCE");
    const std::vector<Json::Value> lines = ShapesOf(current[0], "LINE");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(EndsOf(lines[0]), (std::vector<std::pair<int, int>>{{150, 200}, {330, 260}}));
    EXPECT_TRUE(drawn.Records(kStored).empty());

    const utility::intrusive_ptr<CMeasurementEllipse> ellipse(new CMeasurementEllipse(nullptr));
    measurementtest::CreationDriver ellipseDriver(*ellipse, view);
    ellipseDriver.PlaceCursor({180, 300});
    const std::int32_t flags = ellipse->BeginCreation(view);
    ellipseDriver.PlaceCursor({300, 380});
    ellipse->SetColor(kLineColour);
    manager->GetEditState().SetWorkingCopy(Key(), ellipse, flags);
    drawn = Draw();
    current = drawn.Records(kCurrent);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0]["type"].asString(), "ELLIPSE");
    const std::vector<Json::Value> bands = ShapesOf(current[0], "ELLIPSE");
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0]["rect"]["left"].asInt(), 180);
    EXPECT_EQ(bands[0]["rect"]["top"].asInt(), 300);
    EXPECT_EQ(bands[0]["rect"]["right"].asInt(), 300);
    EXPECT_EQ(bands[0]["rect"]["bottom"].asInt(), 380);
    EXPECT_EQ(drawn.surface->At(240, 300), kLineColour);
}

TEST_F(MeasurementDrawRecords, WhileTheMouseDragsThePointsBeingMovedAreNotMarked)
{
    // The selected distance with its second end under the mouse.
    const auto distance = MakeDistance({200, 256}, {300, 256});
    manager->AddMeasurement(distance);
    bool changed = false;
    std::int32_t hit = 0;
    ASSERT_TRUE(distance->HitTest(POINT{300, 256}, view, changed, hit));
    ASSERT_EQ(hit, measurements::kHitPoint);
    manager->GetEditState().SetSelected(Key(), distance, hit);

    const struct {
        int actionCode;
        bool marked;
    } rows[] = {{0, true}, {20, true}, {21, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.actionCode);
        lineView->actionCode = row.actionCode;
        const Drawn drawn = Draw();
        ASSERT_EQ(drawn.Records(kHighlighted).size(), 1u);
        EXPECT_FALSE(ShapesOf(drawn.Records(kHighlighted)[0], "LINE").empty());
        EXPECT_EQ(drawn.CountEditMarks(), row.marked ? 1 : 0);
        // The red circle of radius five around the end.
        EXPECT_EQ(drawn.surface->Count(kMarkColour, RECT{295, 251, 305, 261}) > 0, row.marked);
        if (row.marked && row.actionCode == 20)
            drawn.Save("manager-draws-selected-with-marks.png");
    }
}

}
}
