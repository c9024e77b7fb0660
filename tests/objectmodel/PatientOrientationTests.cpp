/*
 * Runs a record of two patient directions, one for rows and one for columns, through parsing,
 * classification, turning and the display decisions based on it. Most tests walk a table of cases,
 * each starting from a fresh or unchanged record, so a failing row does not disturb the next.
 * Records come either from Init with codes or from FromDataset, which takes the value through a
 * real DICOM data set first. Oriented supplies the display state that the screen side, alignment
 * and hanging tests combine with the record.
 */
#include "objectmodel/PatientOrientation.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <gtest/gtest.h>

#include "imagedata/ImageProcessingType.h"

using P = PatientOrientation;

namespace {

// Patient Orientation written into a toolkit data set and read back as wide text, as the import
// hands it over.
PatientOrientation FromDataset(const char* value)
{
    DcmDataset data;
    // EXPECT is used here because the ASSERT macros return without a value and so cannot stand in
    // a function that returns one.
    EXPECT_TRUE(data.putAndInsertString(DCM_PatientOrientation, value).good());
    OFString text;
    // The array call yields both values joined by a backslash, such as L\P; fetching a single
    // string would give just the first value.
    EXPECT_TRUE(data.findAndGetOFStringArray(DCM_PatientOrientation, text).good());
    // Widens one char to one wchar_t, which is right for the plain ASCII letters used here but
    // would not decode a multibyte text.
    const std::wstring wide(text.begin(), text.end());
    PatientOrientation orientation;
    orientation.SetFromDicom(wide.c_str());
    return orientation;
}

ImageData::ImageProcessingType Oriented(std::int32_t code, std::uint32_t extraFlags = 0)
{
    ImageData::ImageProcessingType processing;
    processing.SetOrientation(&code, false, true);
    // The extra bits are added to whatever SetOrientation left in the flags, not put in their
    // place.
    processing.flags |= extraFlags;
    // Cleared last, so that a test that later finds changed set knows the call under test set it.
    processing.changed = false;
    return processing;
}

TEST(PatientOrientation, LettersCodesAndOpposites)
{
    // A letter's place in this string is its code minus one: L is code 1 and F is code 6.
    // Reordering the string would break both lookups below.
    const wchar_t letters[] = L"LRPAHF";
    for (std::uint32_t code = 1; code <= 6; ++code) {
        EXPECT_EQ(P::LetterToCode(letters[code - 1]), code);
        EXPECT_EQ(P::CodeToLetter(code, L'?'), letters[code - 1]);
        EXPECT_EQ(P::Opposite(P::Opposite(code)), code);
        EXPECT_NE(P::Opposite(code), code);
    }
    // The lookup is case sensitive: a small l is as unknown as X, and both give 0.
    EXPECT_EQ(P::LetterToCode(L'l'), 0u);
    EXPECT_EQ(P::LetterToCode(L'X'), 0u);
    EXPECT_EQ(P::CodeToLetter(0, L'?'), L'?');
    // Codes outside 1 to 6 return the caller's fallback character, here for 0 and for 7, the first
    // code past the end.
    EXPECT_EQ(P::CodeToLetter(7, L'-'), L'-');
    EXPECT_EQ(P::Opposite(P::kLeft), P::kRight);
    EXPECT_EQ(P::Opposite(P::kAnterior), P::kPosterior);
    EXPECT_EQ(P::Opposite(P::kFeet), P::kHead);
    EXPECT_EQ(P::Opposite(9), 0u);
}

TEST(PatientOrientation, ValuesFromDataSetsAreClassified)
{
    // The far side is the cross product of row and column direction. With x to the left, y to
    // posterior and z to the head, L\P gives x cross y = +z, so the head is far and the viewer
    // stands at the feet. Swapping the two values, P\L, reverses both sides. L\R is accepted as a
    // record, but both directions lie on one axis and span no plane, so the kind is unclassified
    // and both sides are 0.
    struct Case {
        const char* value;
        bool valid;
        std::uint32_t planeKind;
        std::uint32_t viewerSide;
        std::uint32_t farSide;
    };
    const Case cases[] = {
        {"L\\P", true, P::kTransverse, P::kFeet, P::kHead},
        {"P\\L", true, P::kTransverse, P::kHead, P::kFeet},
        {"R\\A", true, P::kTransverse, P::kFeet, P::kHead},
        {"A\\H", true, P::kSagittal, P::kLeft, P::kRight},
        {"H\\A", true, P::kSagittal, P::kRight, P::kLeft},
        {"F\\L", true, P::kCoronal, P::kPosterior, P::kAnterior},
        {"L\\F", true, P::kCoronal, P::kAnterior, P::kPosterior},
        {"L\\R", true, P::kUnclassified, 0, 0},
        {"LP\\FH", false, 0, 0, 0},
        {"L", false, 0, 0, 0},
        {"X\\P", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const PatientOrientation orientation = FromDataset(c.value);
        EXPECT_EQ(orientation.IsValid(), c.valid);
        // For rejected values the remaining fields are not compared, as the table holds plain
        // zeros for them.
        if (c.valid) {
            EXPECT_EQ(orientation.planeKind, c.planeKind);
            EXPECT_EQ(orientation.viewerSide, c.viewerSide);
            EXPECT_EQ(orientation.farSide, c.farSide);
        }
    }
    PatientOrientation missing;
    missing.SetFromDicom(nullptr);
    EXPECT_FALSE(missing.IsValid());
}

TEST(PatientOrientation, SettingKeepsAnEarlierRecordWhenACodeIsMissing)
{
    PatientOrientation orientation;
    orientation.Init(P::kLeft, P::kPosterior);
    // Set takes both codes or none: with the column missing, the valid row code kRight is not
    // stored either.
    orientation.Set(P::kRight, P::kNone);
    EXPECT_EQ(orientation.rowCode, P::kLeft);
    // Text that cannot be read as two single letters also leaves the earlier record in place, so
    // Clear is what a caller needs to drop it.
    orientation.SetFromDicom(L"LP\\FH");
    EXPECT_EQ(orientation.columnCode, P::kPosterior);
    orientation.Clear();
    EXPECT_FALSE(orientation.IsValid());
}

TEST(PatientOrientation, OrientationChangesTurnTheRecord)
{
    // Even codes turn the image and leave the viewer at the feet; odd codes mirror it and move the
    // viewer to the head. Code 2 is a quarter turn to the right: P at the bottom goes to the left
    // edge, so rows now run towards A, and R at the left goes to the top, so columns run towards
    // L. Code 0 and the unknown code 9 leave the record as it is.
    struct Case {
        std::int32_t operation;
        std::uint32_t row;
        std::uint32_t column;
        std::uint32_t viewerSide;
    };
    // Starting from rows L, columns P (transverse, viewed from the feet).
    const Case cases[] = {
        {1, P::kLeft, P::kAnterior, P::kHead},
        {2, P::kAnterior, P::kLeft, P::kFeet},
        {3, P::kPosterior, P::kLeft, P::kHead},
        {4, P::kRight, P::kAnterior, P::kFeet},
        {5, P::kRight, P::kPosterior, P::kHead},
        {6, P::kPosterior, P::kRight, P::kFeet},
        {7, P::kAnterior, P::kRight, P::kHead},
        {0, P::kLeft, P::kPosterior, P::kFeet},
        {9, P::kLeft, P::kPosterior, P::kFeet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        PatientOrientation orientation;
        orientation.Init(P::kLeft, P::kPosterior);
        orientation.ApplyOrientationChange(c.operation);
        EXPECT_EQ(orientation.rowCode, c.row);
        EXPECT_EQ(orientation.columnCode, c.column);
        // Turning or mirroring an image in its own plane cannot change which plane it is.
        EXPECT_EQ(orientation.planeKind, P::kTransverse);
        EXPECT_EQ(orientation.viewerSide, c.viewerSide);
    }
    PatientOrientation invalid;
    invalid.ApplyOrientationChange(4);
    EXPECT_FALSE(invalid.IsValid());
}

TEST(PatientOrientation, ScreenSidesFollowTheDisplayedOrientation)
{
    // Sides are 1 left, 2 right, 3 top, 4 bottom and 0 for not on an edge. Under code 2 the rows
    // run towards A and the columns towards L, so A is found at the right (2) and R at the top
    // (3). H is perpendicular to this plane and gives 0.
    struct Case {
        std::uint32_t code;
        std::int32_t orientation;
        int side;
    };
    // Rows L, columns P: R at the left edge, A at the top, L at the right, P at the bottom.
    const Case cases[] = {
        {P::kRight, 0, 1},    {P::kAnterior, 0, 3}, {P::kLeft, 0, 2},     {P::kPosterior, 0, 4},
        {P::kRight, 4, 2},    {P::kAnterior, 4, 4}, {P::kRight, 2, 3},    {P::kAnterior, 2, 2},
        {P::kRight, 1, 1},    {P::kAnterior, 1, 4}, {P::kHead, 0, 0},     {P::kNone, 0, 0},
    };
    PatientOrientation orientation;
    orientation.Init(P::kLeft, P::kPosterior);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " under " << c.orientation);
        EXPECT_EQ(orientation.ScreenSideOf(c.code, Oriented(c.orientation)), c.side);
    }
    EXPECT_EQ(PatientOrientation().ScreenSideOf(P::kRight, Oriented(0)), 0);
}

TEST(PatientOrientation, DefaultAlignmentPushesTowardsPosterior)
{
    // The side of P decides the value: P at the left gives 0x21, P at the right 0x41, and P at
    // neither gives 0x11. Rows A start with P at the left; code 4 turns it to the right, hence
    // 0x41. With flag 0x08 set the same turn is left out of the decision and the result stays
    // 0x21.
    struct Case {
        const char* name;
        std::uint32_t row;
        std::uint32_t column;
        std::int32_t orientation;
        std::uint32_t extraFlags;
        std::uint32_t alignment;
    };
    const Case cases[] = {
        {"rows towards anterior", P::kAnterior, P::kFeet, 0, 0, 0x21},
        {"rows towards posterior", P::kPosterior, P::kFeet, 0, 0, 0x41},
        {"anterior rows turned half round", P::kAnterior, P::kFeet, 4, 0, 0x41},
        {"filtered images keep the unrotated sides", P::kAnterior, P::kFeet, 4, 0x08, 0x21},
        {"anterior at the bottom, turned right", P::kLeft, P::kAnterior, 2, 0, 0x41},
        {"no anterior or posterior edge", P::kLeft, P::kFeet, 0, 0, 0x11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatientOrientation orientation;
        orientation.Init(c.row, c.column);
        EXPECT_EQ(orientation.DefaultAlignment(Oriented(c.orientation, c.extraFlags)), c.alignment);
    }
    EXPECT_EQ(PatientOrientation().DefaultAlignment(Oriented(0)), 0x11u);
}

TEST(PatientOrientation, HangingConventionTurnsMammogramsByLaterality)
{
    // The reverse argument inverts the left to right flip and nothing else: the turned L\P case
    // ends at 3 with the flip and at 2 without it, and with no record at all the flip alone gives
    // 5.
    struct Case {
        const char* name;
        const char* value;  // Patient Orientation; empty for none
        const wchar_t* laterality;
        bool reverse;
        std::int32_t orientation;
        bool changed;
    };
    const Case cases[] = {
        // Top L, left P, right breast: flip top to bottom, then left to right.
        {"top L, left P, R", "A\\R", L"R", false, 4, true},
        // Top H: nothing; left A, left breast: flip left to right.
        {"top H, left A, L", "P\\F", L"L", false, 5, true},
        // Top A: turn right, then (right breast) flip left to right; left R needs L.
        {"top A, left R, R", "L\\P", L"R", false, 3, true},
        {"the same reversed", "L\\P", L"R", true, 2, true},
        // Two flips top to bottom cancel, but the description is marked changed.
        {"top L, left F, R", "H\\R", L"R", false, 0, true},
        {"a laterality of two letters takes no part", "A\\R", L"RL", false, 0, false},
        {"no laterality", "A\\R", nullptr, false, 0, false},
        {"no record, reversed", "", L"R", true, 5, true},
        {"no record", "", L"R", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatientOrientation orientation;
        // An empty value leaves the record as constructed, without a trip through the data set.
        if (*c.value)
            orientation = FromDataset(c.value);
        ImageData::ImageProcessingType processing = Oriented(0);
        orientation.ApplyHangingConvention(processing, c.laterality, c.reverse);
        EXPECT_EQ(processing.orientation, c.orientation);
        // Compared apart from the orientation, since the flag can be set although the code ends
        // where it started.
        EXPECT_EQ(processing.changed, c.changed);
    }
}

}
