// The recorders of the shadowed drawing primitives: nesting by scope, one chain per thread, the
// member they attach to, and the keys of every shape's record.
#include "views/drawers/ShadowDrawing.h"

#include "platform/gdi/FaceName.h"
#include "platform/gdi/Text.h"
#include "tests/views/drawers/DrawerTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace shadowrecordertest {

using drawertest::PixelTarget;
using namespace ShadowDrawing;

constexpr COLORREF kGreen = RGB(0, 255, 0);

// The x coordinate doubles as the line's label: a record keeps it as its first end's x, so a test
// can tell which of several calls were recorded and in what order.
void DrawLine(CDC& dc, int x)
{
    CLine(POINT{x, 1}, POINT{x, 20}, kGreen, 1, LineStyle::Solid, EndType::None, EndType::None).Draw(&dc, MODE_OBJECT);
}

TEST(PrimitivesRecorder, OnlyTheInnermostRecorderRecordsAndTheOuterOneResumesAfterIt)
{
    PixelTarget target(40, 30);
    Json::Value outerRecords(Json::objectValue);
    Json::Value innerRecords(Json::objectValue);
    DrawLine(target.dc, 1);
    {
        CPrimitivesRecorder outer;
        outer.AttachTo(outerRecords, "drawPrimitives");
        DrawLine(target.dc, 2);
        {
            CPrimitivesRecorder inner;
            DrawLine(target.dc, 3); // the innermost recorder is not attached yet: no record
            inner.AttachTo(innerRecords, "drawPrimitives");
            DrawLine(target.dc, 4);
            DrawLine(target.dc, 5);
        }
        DrawLine(target.dc, 6);
    }
    DrawLine(target.dc, 7);
    // With both scopes closed, the chain must be empty again, not left pointing at a destroyed
    // recorder's target.
    EXPECT_EQ(CPrimitivesRecorder::CurrentTarget(), nullptr);

    // The parameter is const so that looking up a missing member yields null instead of inserting
    // one. A recorder that wrote nothing then gives an empty list.
    const auto xsOf = [](const Json::Value& records) {
        std::vector<int> xs;
        for (const Json::Value& record : records["drawPrimitives"])
            xs.push_back(record["ends"][0]["x"].asInt());
        return xs;
    };
    EXPECT_EQ(xsOf(outerRecords), (std::vector<int>{2, 6}));
    EXPECT_EQ(xsOf(innerRecords), (std::vector<int>{4, 5}));
}

TEST(PrimitivesRecorder, AttachingMakesTheMemberAnArrayUnlessItIsOneAlready)
{
    struct Case {
        const char* name;
        Json::Value member; // null here means the member is absent
        // The expected size after one line is drawn: 1 where the old member is replaced, 2 where
        // the new record joins the one already in the array.
        Json::ArrayIndex records;
    };
    Json::Value earlier(Json::arrayValue);
    earlier.append("earlier record");
    Json::Value nested(Json::objectValue);
    nested["a"] = 1;
    const Case cases[] = {
        {"absent", Json::Value(), 1},   {"string", Json::Value("text"), 1},
        {"number", Json::Value(42), 1}, {"object", nested, 1},
        {"array", earlier, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value object(Json::objectValue);
        object["other"] = "kept";
        if (!c.member.isNull())
            object["drawPrimitives"] = c.member;
        PixelTarget target(40, 30);
        {
            CPrimitivesRecorder recorder;
            recorder.AttachTo(object, "drawPrimitives");
            DrawLine(target.dc, 3);
        }
        const Json::Value& records = object["drawPrimitives"];
        // These two checks are fatal because the next lines index the array at c.records - 1,
        // which means something only if its type and size are right.
        ASSERT_TRUE(records.isArray());
        ASSERT_EQ(records.size(), c.records);
        // New records go to the end: in the "array" case the line is at index 1, behind the
        // earlier string at index 0.
        EXPECT_EQ(records[c.records - 1]["type"].asString(), "LINE");
        EXPECT_EQ(object["other"].asString(), "kept");
    }
}

// A recorder lives on its thread: one attached there sees nothing of what this thread draws, and
// this thread has no recorder of its own meanwhile.
TEST(PrimitivesRecorder, ARecorderOnAnotherThreadSeesNothingOfThisThreadsShapes)
{
    Json::Value otherRecords(Json::objectValue);
    // The two promises make the lifetimes overlap: `attached` tells this thread that the other
    // recorder is in place, and `drawn` keeps that recorder alive until this thread has finished
    // drawing.
    std::promise<void> attached;
    std::promise<void> drawn;
    std::thread other([&] {
        CPrimitivesRecorder recorder;
        recorder.AttachTo(otherRecords, "drawPrimitives");
        attached.set_value();
        // The wait is bounded so that the thread still ends, and the join below returns, if the
        // signal never comes.
        drawn.get_future().wait_for(std::chrono::seconds(30));
    });
    const bool ready = attached.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // A non-fatal check on purpose: an early return here would destroy a joinable std::thread,
    // which terminates the whole program.
    EXPECT_TRUE(ready);
    EXPECT_EQ(CPrimitivesRecorder::CurrentTarget(), nullptr);
    Json::Value ownRecords(Json::objectValue);
    {
        PixelTarget target(40, 30);
        CPrimitivesRecorder recorder;
        recorder.AttachTo(ownRecords, "drawPrimitives");
        DrawLine(target.dc, 3);
    }
    drawn.set_value();
    // Joining comes before otherRecords is read, so the two threads never touch it at the same
    // time.
    other.join();
    EXPECT_EQ(ownRecords["drawPrimitives"].size(), 1u);
    // Null rather than an empty array: attaching alone leaves no array behind when nothing is
    // recorded.
    EXPECT_TRUE(otherRecords["drawPrimitives"].isNull()) << otherRecords.toStyledString();
}

// Draws `draw` under a recorder of its own and answers the one record it made.
template <class Draw>
Json::Value RecordOf(Draw&& draw)
{
    PixelTarget target(60, 60);
    Json::Value records(Json::objectValue);
    {
        CPrimitivesRecorder recorder;
        recorder.AttachTo(records, "r");
        draw(target.dc);
    }
    // ASSERT_EQ cannot be used in a function that returns a value. If nothing was recorded, this
    // reports it and the caller gets a null value, which fails its own comparisons.
    EXPECT_EQ(records["r"].size(), 1u) << records.toStyledString();
    return records["r"][0];
}

Json::Value Rect(int left, int top, int right, int bottom)
{
    Json::Value rect(Json::objectValue);
    rect["left"] = left;
    rect["top"] = top;
    rect["right"] = right;
    rect["bottom"] = bottom;
    return rect;
}

TEST(ShadowDrawingRecords, LinesRecordTheirStyleWidthsAndBothEnds)
{
    const Json::Value record = RecordOf([](CDC& dc) {
        CLine line(POINT{3, 4}, POINT{50, 40}, RGB(1, 2, 3), 4, LineStyle::Dot, EndType::None, EndType::None);
        // The constructor was given no end shapes, so the names expected below can only come from
        // this call.
        line.SetEndTypes(EndType::Arrow, EndType::TShape);
        line.Draw(&dc, MODE_OBJECT | MODE_SHADOW);
    });
    Json::Value expected(Json::objectValue);
    expected["type"] = "LINE";
    expected["mode"] = "Object,Shadow";
    expected["style"] = "Dot";
    // A COLORREF holds red in its lowest byte, so RGB(1, 2, 3) is 0x030201. The u suffix matters:
    // Json::Value equality compares the stored type too, and a signed number would not equal an
    // unsigned one.
    expected["color"] = 0x030201u;
    expected["colorShadow"] = 0u;
    expected["width"] = 4;
    expected["endSize"] = 8;
    Json::Value end1(Json::objectValue);
    end1["x"] = 3;
    end1["y"] = 4;
    end1["endType"] = "Arrow";
    end1["color"] = 0x030201u;
    end1["width"] = 4;
    // Both ends share the line's colour and width, so only the position and the end type are
    // replaced in the copy.
    Json::Value end2 = end1;
    end2["x"] = 50;
    end2["y"] = 40;
    end2["endType"] = "TShape";
    expected["ends"].append(end1);
    expected["ends"].append(end2);
    EXPECT_EQ(record, expected) << record.toStyledString();
}

TEST(ShadowDrawingRecords, PolylinesRectanglesAndEllipsesRecordTheirGeometryAsGiven)
{
    const POINT points[] = {{1, 2}, {30, 4}};
    const Json::Value polyline =
        RecordOf([&](CDC& dc) { CPolyLine(points, 2, RGB(0, 0, 255), 2, LineStyle::DashDot).Draw(&dc, MODE_OBJECT); });
    EXPECT_EQ(polyline["type"].asString(), "POLYLINE");
    EXPECT_EQ(polyline["style"].asString(), "DashDot");
    EXPECT_EQ(polyline["color"].asUInt(), 0xFF0000u);
    EXPECT_EQ(polyline["width"].asInt(), 2);
    ASSERT_EQ(polyline["points"].size(), 2u);
    EXPECT_EQ(polyline["points"][1]["x"].asInt(), 30);
    EXPECT_EQ(polyline["points"][1]["y"].asInt(), 4);

    // A single point is still recorded, though nothing is painted.
    const POINT single[] = {{7, 8}};
    const Json::Value one =
        RecordOf([&](CDC& dc) { CPolyLine(single, 1, 0, 1, LineStyle::Solid).Draw(&dc, MODE_OBJECT | MODE_SHADOW); });
    ASSERT_EQ(one["points"].size(), 1u);
    EXPECT_EQ(one["points"][0]["x"].asInt(), 7);

    // A reversed box is kept as given; a mode with the fill bit names it even for a rectangle.
    const Json::Value rectangle = RecordOf([](CDC& dc) {
        // 9 is not a LineStyle enumerator, so the record has to fall back to "UNKNOWN".
        CRectangle(RECT{40, 30, 10, 5}, 0, 1, static_cast<LineStyle>(9))
            .Draw(&dc, MODE_OBJECT | MODE_SHADOW | MODE_FILL);
    });
    EXPECT_EQ(rectangle["type"].asString(), "RECTANGLE");
    EXPECT_EQ(rectangle["mode"].asString(), "Object,Shadow,Fill");
    EXPECT_EQ(rectangle["style"].asString(), "UNKNOWN");
    EXPECT_EQ(rectangle["rect"], Rect(40, 30, 10, 5));

    const Json::Value ellipse = RecordOf([](CDC& dc) {
        // Mode 9 is 1 + 8: the object bit, which gets its name, and a bit without one, which reads
        // "Unknown".
        CEllipse(RECT{1, 2, 3, 4}, 0, 1, LineStyle::Solid).Draw(&dc, 9);
    });
    EXPECT_EQ(ellipse["type"].asString(), "ELLIPSE");
    EXPECT_EQ(ellipse["mode"].asString(), "Object,Unknown");
    EXPECT_EQ(ellipse["rect"], Rect(1, 2, 3, 4));
}

TEST(ShadowDrawingRecords, TextsRecordTheirFontWithItalicAndUnderlineOnlyWhenSet)
{
    struct Case {
        const char* name;
        BYTE italic;
        BYTE underline;
    };
    const Case cases[] = {{"plain", 0, 0}, {"italic", 1, 0}, {"underlined", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LOGFONTW font{};
        font.lfHeight = -14;
        font.lfWeight = 700;
        font.lfOrientation = 900;
        font.lfItalic = c.italic;
        font.lfUnderline = c.underline;
        platform::SetFaceName(font, "DejaVu Sans");
        // A lone surrogate cannot be encoded and becomes U+FFFD.
        const std::wstring text = std::wstring(L"5 \u00B5m ") + static_cast<wchar_t>(0xD800);
        const Json::Value record = RecordOf([&](CDC& dc) {
            CText(RECT{0, 0, 50, 20}, text, DT_END_ELLIPSIS, font, RGB(9, 8, 7)).Draw(&dc, MODE_OBJECT);
        });

        Json::Value expectedFont(Json::objectValue);
        expectedFont["faceName"] = "DejaVu Sans";
        expectedFont["height"] = -14;
        expectedFont["weight"] = 700;
        expectedFont["orientation"] = 900;
        // An unset flag must leave its key out altogether. The whole record is compared, so a
        // recorded false would fail as well.
        if (c.italic != 0)
            expectedFont["italic"] = true;
        if (c.underline != 0)
            expectedFont["underline"] = true;
        Json::Value expected(Json::objectValue);
        expected["type"] = "TEXT";
        expected["mode"] = "Object";
        // The text is recorded as UTF-8: U+00B5 becomes C2 B5, and the replacement character
        // U+FFFD becomes EF BF BD.
        expected["text"] = "5 \xC2\xB5m \xEF\xBF\xBD";
        // CText was given only DT_END_ELLIPSIS. It adds DT_NOPREFIX itself, and the record shows
        // the combined flags.
        expected["format"] = static_cast<Json::UInt>(DT_END_ELLIPSIS | DT_NOPREFIX);
        expected["color"] = 0x070809u;
        expected["colorShadow"] = 0u;
        expected["rect"] = Rect(0, 0, 50, 20);
        expected["font"] = expectedFont;
        EXPECT_EQ(record, expected) << record.toStyledString();
    }
}

// Each of the two draws breaks just one condition: the first has a valid DC but mode 0, the second
// a valid mode but no DC. Either one leaving a record would turn the member into an array.
TEST(ShadowDrawingRecords, NothingIsRecordedForANullDcOrModeZero)
{
    PixelTarget target(20, 20);
    Json::Value records(Json::objectValue);
    {
        CPrimitivesRecorder recorder;
        recorder.AttachTo(records, "r");
        CRectangle(RECT{1, 1, 10, 10}, 0, 1, LineStyle::Solid).Draw(&target.dc, 0);
        CRectangle(RECT{1, 1, 10, 10}, 0, 1, LineStyle::Solid).Draw(nullptr, MODE_OBJECT);
    }
    EXPECT_TRUE(records["r"].isNull());
}

}
