// The label box's pure geometry: the orientation table, the shadow distance, the frame around a
// text rectangle, the leader line's corner and the order of the image keys.
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelOrientation.h"
#include "tests/measurements/label/LabelScene.h"

#include <gtest/gtest.h>

namespace {

// A mirrored axis negates a vector's component but turns a fraction f into 1 - f. Code 4 shows
// both: x goes from 1 to -1 and from 0.25 to 0.75. The fraction 0.5 is its own mirror image, so
// for that axis only the vector reveals a flip.
struct OrientationRow {
    int code;
    zolib::Point2 vector;   // (1, 2) as shown
    zolib::Point2 fraction; // (0.25, 0.5) as shown
};

// The orientation table, worked by hand for the vector (1, 2) and the fraction (0.25, 0.5).
const OrientationRow kOrientationRows[] = {
    {0, {1, 2}, {0.25, 0.5}},
    {1, {1, -2}, {0.25, 0.5}},
    {2, {-2, 1}, {0.5, 0.25}},
    {3, {2, 1}, {0.5, 0.25}},
    {4, {-1, -2}, {0.75, 0.5}},
    {5, {-1, 2}, {0.75, 0.5}},
    {6, {2, -1}, {0.5, 0.75}},
    {7, {-2, -1}, {0.5, 0.75}},
    // Codes outside 0..7 behave as 0.
    {8, {1, 2}, {0.25, 0.5}},
    {-1, {1, 2}, {0.25, 0.5}},
};

// Each row is checked in both directions, the way back starting from the result of the way there.
// Exact comparison works because halves, quarters and small whole numbers have exact binary forms.
TEST(LabelOrientation, ShowsVectorsAndFractionsByTheTableAndMapsThemBack)
{
    for (const OrientationRow& row : kOrientationRows) {
        SCOPED_TRACE(row.code);
        const zolib::Point2 shown = LabelOrientation::VectorToView(row.code, {1, 2});
        EXPECT_EQ(shown, row.vector);
        EXPECT_EQ(LabelOrientation::VectorFromView(row.code, shown), zolib::Point2(1, 2));
        const zolib::Point2 shownFraction = LabelOrientation::FractionToView(row.code, {0.25, 0.5});
        EXPECT_EQ(shownFraction, row.fraction);
        EXPECT_EQ(LabelOrientation::FractionFromView(row.code, shownFraction), zolib::Point2(0.25, 0.5));
    }
}

TEST(LabelOrientation, BoxPointsOutsideTheBoxHaveNoFraction)
{
    // The box is 100 wide and 50 high, so the point (35, 60) lies at 25 / 100 = 0.25 across and 40
    // / 50 = 0.8 down before any turn.
    const RECT box{10, 20, 110, 70};
    // Fractions of a point seen through a quarter turn, and back to the point.
    const zolib::Point2 stored = LabelOrientation::FractionOfBoxPoint(2, box, {35, 60});
    EXPECT_EQ(LabelOrientation::BoxPointAtFraction(2, box, stored), zolib::Point2(35, 60));
    // x = 9 is one pixel left of the box, which is enough to get (0, 0) instead of a negative
    // fraction. In the other direction 1.5 exceeds 1 and gives (0, 0), not a point beyond the
    // edge.
    EXPECT_EQ(LabelOrientation::FractionOfBoxPoint(0, box, {9, 30}), zolib::Point2(0, 0));
    EXPECT_EQ(LabelOrientation::BoxPointAtFraction(0, box, {1.5, 0.5}), zolib::Point2(0, 0));
}

TEST(LabelShadow, DistanceIsATwentiethOfTheHeightAtLeastOne)
{
    // The sign of the height is ignored and the division is cut to a whole number: 60 / 20 = 3, 61
    // / 20 = 3 and 30 / 20 = 1. For 10 and 0 the quotient is 0, which is raised to 1.
    const std::pair<int, int> rows[] = {{60, 3}, {-30, 1}, {10, 1}, {-61, 3}, {0, 1}};
    for (const auto& [height, shadow] : rows)
        EXPECT_EQ(LabelShadowOffsetForHeight(height), shadow) << height;
}

TEST(LabelFrame, CoversTheShadowOfEachBackground)
{
    const RECT text{100, 50, 140, 70};
    struct Row {
        int background;
        RECT frame;
    };
    // The frame stays one pixel outside everything drawn. At distance 3 the simple background adds
    // 3 + 1 on the right and bottom only, the extended one on all four sides, and the two without
    // shadow text just 1 all round. The unknown code 7 is treated as simple.
    const Row rows[] = {
        {kLabelBackgroundSimple, {99, 49, 144, 74}},
        {kLabelBackgroundExtended, {96, 46, 144, 74}},
        {kLabelBackgroundSolid, {99, 49, 141, 71}},
        {kLabelBackgroundTransparent, {99, 49, 141, 71}},
        {7, {99, 49, 144, 74}},
    };
    for (const Row& row : rows) {
        const RECT frame = ComputeLabelFrame(text, 3, row.background);
        EXPECT_EQ(frame.left, row.frame.left) << row.background;
        EXPECT_EQ(frame.top, row.frame.top) << row.background;
        EXPECT_EQ(frame.right, row.frame.right) << row.background;
        EXPECT_EQ(frame.bottom, row.frame.bottom) << row.background;
    }
}

TEST(LabelLeaderLine, EndsOnTheRightOrBottomEdgeUnlessTheOtherIsStrictlyNearer)
{
    // The middle is (120, 60), and each axis is decided on its own. An anchor at (10, 200) is
    // nearer the left and the bottom edge, so its line ends at (100, 70). A tie goes to the right
    // or the bottom.
    const RECT frame{100, 50, 140, 70};
    struct Row {
        POINT anchor;
        POINT end;
    };
    const Row rows[] = {
        {{120, 60}, {140, 70}}, // the exact middle
        {{119, 59}, {100, 50}}, {{121, 61}, {140, 70}}, {{10, 200}, {100, 70}}, {{300, 0}, {140, 50}},
    };
    for (const Row& row : rows) {
        const POINT end = LabelLeaderLineEnd(frame, row.anchor);
        EXPECT_EQ(end.x, row.end.x) << row.anchor.x << "," << row.anchor.y;
        EXPECT_EQ(end.y, row.end.y) << row.anchor.x << "," << row.anchor.y;
    }
}

TEST(LabelImageKey, KeysWithoutImagesOrderBySopUidThenFrame)
{
    // Leaves the image unset, so the UID written into the key decides the order.
    const auto key = [](const char* uid, std::int32_t frame) {
        LabelImageKey made;
        made.sopInstanceUid = uid;
        made.frame = frame;
        return made;
    };
    // At the first difference '1' sorts before '9'. The larger frame number on the left also shows
    // that the UID outranks the frame.
    EXPECT_TRUE(key("1.2.10", 5) < key("1.2.9", 0)); // bytes, not numbers
    EXPECT_TRUE(key("1.2.9", 0) < key("1.2.9", 1));
    // A key must not sort before itself, or an ordered map could not find it again.
    EXPECT_FALSE(key("1.2.9", 1) < key("1.2.9", 1));
}

class LabelImageKeyImages : public labeltest::LabelScene {};

TEST_F(LabelImageKeyImages, AnImageAndItsReplacementOrderByFrameOtherImagesByUid)
{
    const labeltest::ImagePtr first = ImportFourFrames();
    const labeltest::ImagePtr second = ImportFile("CT_small.dcm");
    ASSERT_TRUE(first && second);
    // Leaves the key's own UID empty, so the order has to come from the image.
    const auto key = [](const labeltest::ImagePtr& image, std::int32_t frame) {
        LabelImageKey made;
        made.image = image;
        made.frame = frame;
        return made;
    };
    EXPECT_TRUE(key(first, 1) < key(first, 2));
    EXPECT_FALSE(key(first, 2) < key(first, 1));
    // Different images go by their UIDs, so that a key without an image sorts among them
    // consistently: with one whose UID lies between theirs, every pair orders as the UIDs do.
    const std::string firstUid = first->GetSopInstanceKey().uid;
    const std::string secondUid = second->GetSopInstanceKey().uid;
    // With equal UIDs the order of the two images would rest on the frame alone, and the checks
    // below would mean nothing.
    ASSERT_NE(firstUid, secondUid);
    const bool firstBefore = firstUid < secondUid;
    // The frames 3 and 0 are chosen so that the frame alone would always put `second` first. The
    // next check asks the opposite question, because exactly one of the two may sort first.
    EXPECT_EQ(key(first, 3) < key(second, 0), firstBefore);
    EXPECT_EQ(key(second, 0) < key(first, 3), !firstBefore);
    LabelImageKey between;
    // Appending a character puts this UID directly behind the smaller one. '~' sorts after digits
    // and dots, so it would pass the larger UID if that one merely continued the smaller; the next
    // line rules this out.
    between.sopInstanceUid = std::min(firstUid, secondUid) + "~";
    ASSERT_LT(between.sopInstanceUid, std::max(firstUid, secondUid));
    // Binding the temporary key to a const reference keeps it alive until the end of the test.
    const LabelImageKey& lower = firstBefore ? key(first, 0) : key(second, 0);
    const LabelImageKey& upper = firstBefore ? key(second, 0) : key(first, 0);
    EXPECT_TRUE(lower < between);
    EXPECT_TRUE(between < upper);
    EXPECT_TRUE(lower < upper);
    EXPECT_FALSE(upper < lower);

    // Once `second` replaces `first`, a key of either image is the same image's key.
    first->LinkReplacement(second);
    // By UID at most one of these two could hold, since the images swap sides. Both hold only if
    // the linked images count as one and the frame decides.
    EXPECT_TRUE(key(first, 0) < key(second, 1));
    EXPECT_TRUE(key(second, 0) < key(first, 1));
    // With equal frames, linked images do not sort one before the other.
    EXPECT_FALSE(key(first, 1) < key(second, 1));
}

TEST_F(LabelImageKeyImages, RebindingMovesOnlyTheFirstPlaceOfTheOldImage)
{
    const labeltest::ImagePtr oldImage = ImportFourFrames();
    const labeltest::ImagePtr newImage = ImportFile("CT_small.dcm");
    ASSERT_TRUE(oldImage && newImage);
    CMeasurementText box(0, L"Label", CMeasurementText::LABEL);
    LabelPosition kept;
    kept.hasOffset = true;
    kept.offset = {0.25, -0.5};
    // Keeps a zero offset, so it can be told apart from `kept` if the wrong place is moved.
    LabelPosition later;
    later.hasOffset = true;
    LabelImageKey firstKey;
    firstKey.image = oldImage;
    firstKey.frame = 1;
    firstKey.sopInstanceUid = "1.2.3";
    // Same image and UID, with only the frame differing. Frame 1 sorts before frame 3, which makes
    // `firstKey` the first place of the old image.
    LabelImageKey secondKey = firstKey;
    secondKey.frame = 3;
    box.GetImagePositions()[firstKey] = kept;
    box.GetImagePositions()[secondKey] = later;

    box.RebindImage(oldImage, newImage);

    // Still two places: the entry was moved to a new key, not copied beside the old one.
    ASSERT_EQ(box.GetImagePositions().size(), 2u);
    bool foundNew = false;
    for (const auto& [key, position] : box.GetImagePositions()) {
        if (key.image == newImage) {
            foundNew = true;
            // The moved place keeps its frame and offset, but the old image's UID "1.2.3" is
            // cleared from the key.
            EXPECT_EQ(key.frame, 1);
            EXPECT_TRUE(key.sopInstanceUid.empty());
            EXPECT_EQ(position.offset, kept.offset);
        } else {
            EXPECT_EQ(key.image, oldImage);
            // The second place stays with the old image, so a caller must not expect one call to
            // move every frame.
            EXPECT_EQ(key.frame, 3);
        }
    }
    EXPECT_TRUE(foundNew);
}

}
