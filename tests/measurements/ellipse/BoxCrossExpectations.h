#pragma once
// What the box kinds' tests expect of the centre cross a highlighted box is drawn with, from the
// LINE records of its drawing: two lines, across and then down, in the plain line width, each
// reaching the half size to either side of the centre and ending one pixel past its far side; the
// draw flags that highlight a box (the cross, the doubled width) and those that do not; and the
// boxes of the mapped view whose cross half size the zoom or the box's smaller side limits; and
// whether a drawing record's rectangle is a given box.
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "platform/base/Types.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ellipsetest {

// A box in the view's client pixels, as a drawing record's "rect" gives it.
struct Box {
    LONG left, top, right, bottom;
};

inline bool SameRect(const Json::Value& record, const Box& box)
{
    const Json::Value& rect = record["rect"];
    return rect["left"].asInt() == box.left && rect["top"].asInt() == box.top && rect["right"].asInt() == box.right &&
           rect["bottom"].asInt() == box.bottom;
}

// The hot and active bits, and each of the two value-ratio region bits, highlight a box; a state
// bit alone does not.
struct HighlightRow {
    const char* name;
    std::int32_t flags;
    bool highlighted;
};
inline constexpr HighlightRow kHighlightRows[] = {
    {"plain", 0, false},
    {"a state bit alone", measurements::kHitSegment | measurements::kHitLabel, false},
    {"hot", LineDrawing::kDrawHot, true},
    {"active", LineDrawing::kDrawActive, true},
    {"value-ratio region 0x10000", 0x10000, true},
    {"value-ratio region 0x20000", 0x20000, true},
};

// A box of `width` x `height` client pixels about the mapped view's centre (256, 256), made at the
// zoom: the image is 200 z pixels wide, so its limit is trunc(2 z); the box's is its smaller side
// / 8; at least 1.
struct CrossHalfSizeRow {
    const char* name;
    double zoom;
    LONG width;
    LONG height;
    int halfSize;
};
inline constexpr CrossHalfSizeRow kCrossHalfSizeRows[] = {
    {"80 x 40 at zoom 8: the box binds", 8.0, 80, 40, 5},
    {"40 x 80 at zoom 8: the lower side is the width", 8.0, 40, 80, 5},
    {"80 x 40 at zoom 4: the box binds", 4.0, 80, 40, 5},
    {"80 x 40 at zoom 2: the image binds", 2.0, 80, 40, 4},
    {"16 x 16 at zoom 8", 8.0, 16, 16, 2},
    {"120 x 80 at zoom 0.2: at least 1", 0.2, 120, 80, 1},
    {"6 x 30 at zoom 8: no eighth, at least 1", 8.0, 6, 30, 1},
};

inline void ExpectCrossAt(const std::vector<Json::Value>& lines, POINT centre, int halfSize)
{
    ASSERT_EQ(lines.size(), 2u);
    const int ends[2][4] = {{centre.x - halfSize, centre.y, centre.x + halfSize + 1, centre.y},
                            {centre.x, centre.y - halfSize, centre.x, centre.y + halfSize + 1}};
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "across" : "down");
        const Json::Value& line = lines[k];
        EXPECT_EQ(line["ends"][0]["x"].asInt(), ends[k][0]);
        EXPECT_EQ(line["ends"][0]["y"].asInt(), ends[k][1]);
        EXPECT_EQ(line["ends"][1]["x"].asInt(), ends[k][2]);
        EXPECT_EQ(line["ends"][1]["y"].asInt(), ends[k][3]);
        EXPECT_EQ(line["width"].asInt(), 1);
    }
}

// The same half size on both lines, wherever the centre lies.
inline void ExpectCrossHalfSize(const std::vector<Json::Value>& lines, int halfSize)
{
    ASSERT_EQ(lines.size(), 2u);
    for (const Json::Value& line : lines) {
        const int length = line["ends"][1]["x"].asInt() - line["ends"][0]["x"].asInt() + line["ends"][1]["y"].asInt() -
                           line["ends"][0]["y"].asInt();
        EXPECT_EQ(length, 2 * halfSize + 1);
    }
}

}
