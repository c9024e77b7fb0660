// Reading measurement items that another writer made: each case is a text dump turned into a
// private object by DCMTK's dump2dcm, in explicit VR, in implicit VR and with its own elements as
// UN, whose first stored item is read by the measurement the type-name factory makes for it.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementAnnotation.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementUnknown.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/stored/StoredMeasurementSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace measurement_item_reader_tests {

using storedmeasurementtest::Encoding;

// Checks how a measurement is loaded from an item built as text. A case takes the baseline lines,
// replaces, adds or drops some, and ReadItem turns them into a file, finds the first stored item,
// keeps a copy of it, makes a measurement from the type name and loads it. The check then looks at
// the status and the measurement. The cases run in three encodings, and the result must be the
// same in each, also where the private elements arrive without their VR.
const std::string kUid = "1.2.826.0.1.3680043.10.543.178.10";
// The start expected of a UID that the reader generates itself when the stored one is empty.
constexpr const char* kUidRoot = "1.3.6.1.4.1.32473.2.5.4.";

// The group item of a SLICE group on an image that is not open: two points, no labels.
std::string SliceGroupLines(const std::string& kind = "SLICE")
{
    // The item names its private creator again, since a private block is reserved separately in
    // each item of a sequence. The four floats are the two points (0.25, 0.5) and (0.75, 0.5). The
    // kind is a parameter so that a case can add a group that does not fit the first.
    return "(fffe,e000) na (Item)\n"
           "(7eff,0010) LO [ZODTK]\n"
           "(7eff,102e) LT [" +
           kind +
           "]\n"
           "(0020,000e) UI [1.2.826.0.1.3680043.10.543.178.20]\n"
           "(0008,1155) UI [1.2.826.0.1.3680043.10.543.178.20.1]\n"
           "(0008,1160) IS [0]\n"
           "(7eff,1031) FL 0.25\\0.5\\0.75\\0.5\n"
           "(fffe,e00d) na (ItemDelimitationItem)\n";
}

// The lines of one measurement item by tag: a distance with its own block, UID, colour 255, 128,
// 0 and one group. A case changes or drops lines.
using ItemLines = std::map<std::string, std::string>;

// The map sorts by the tag's text. With fixed-width lower-case hexadecimal digits that is also the
// ascending tag order DICOM asks for, so an added line such as (0028,0030) falls into its place by
// itself.
ItemLines BaselineItem()
{
    // The colour's four bytes are red, green, blue and a zero. No switches, calibration, font or
    // label are given, so these cases start from what a measurement has by itself.
    return {
        {"(7eff,0010)", "(7eff,0010) LO [ZODTK]\n"},
        {"(7eff,102e)", "(7eff,102e) LT [DISTANCE]\n"},
        {"(7eff,1020)", "(7eff,1020) UI [" + kUid + "]\n"},
        {"(7eff,102f)", "(7eff,102f) OB ff\\80\\00\\00\n"},
        {"(7eff,1021)",
         "(7eff,1021) SQ (Sequence)\n" + SliceGroupLines() + "(fffe,e0dd) na (SequenceDelimitationItem)\n"},
    };
}

// The keys only sort and address the lines; the text of the dump comes from the values alone.
std::string Join(const ItemLines& lines)
{
    std::string text;
    for (const auto& [tag, line] : lines)
        text += line;
    return text;
}

// Reads one item from lines in a chosen encoding and keeps everything a test may compare: the
// file, the item, its copy and the measurement.
class MeasurementItemReader : public grouptest::StackFixture {
protected:
    // The item belongs to the file object, so the two must stay together for as long as the item
    // is used. Members are destroyed in reverse order, so the measurement goes before the file.
    struct Read {
        std::unique_ptr<DcmFileFormat> file;
        DcmItem* item = nullptr;
        // The item as it was before the measurement read it.
        std::unique_ptr<DcmItem> original;
        // Null when the type name makes no measurement; nothing is loaded then.
        utility::intrusive_ptr<CMeasurement> measurement;
        // Starts at a value that none of the tests expects, so a load that did not take place
        // cannot pass for a result.
        std::int32_t status = -1;
    };

    // The type name as a reader finds it without changing the item: a UN element holds its
    // text as raw bytes, padding included.
    static std::string ReadTypeName(DcmItem& item)
    {
        DcmTagKey block;
        DcmElement* element = nullptr;
        // The block number is looked up and not assumed, because the creator element decides which
        // block the private elements are in. With no such block or no type element the name is
        // empty.
        if (!PrivateTags::FindBlockInDataset(item, block, PrivateTags::kOwnCreator, PrivateTags::kOwnGroup) ||
            item.findAndGetElement(measurements::OwnElement(block, 0x2E), element).bad() || element == nullptr)
            return {};
        std::string name;
        // Without a VR the toolkit cannot know that the value is text, so the bytes are taken by
        // length; they need not end in a zero.
        if (element->ident() == EVR_UN) {
            Uint8* bytes = nullptr;
            if (element->getUint8Array(bytes).good() && bytes != nullptr)
                name.assign(reinterpret_cast<const char*>(bytes), element->getLength());
            // Values are padded to even length. For example, the five characters of ANGLE are
            // stored as six bytes, and the extra one would keep the name from matching.
            while (!name.empty() && (name.back() == ' ' || name.back() == '\0'))
                name.pop_back();
            return name;
        }
        OFString text;
        static_cast<void>(element->getOFStringArray(text));
        return text.c_str();
    }

    // The object made from the lines and its first item read by the measurement its type name
    // makes; no measurement when the name makes none. The item reaches LoadFromItem as the file
    // gave it, with any elements read without their VR still as they were.
    Read ReadItem(const ItemLines& lines, Encoding encoding)
    {
        Read read;
        // The counter gives each read its own file name, so that the reads of one test do not
        // overwrite each other.
        read.file = storedmeasurementtest::MakeObjectFromDump(raw.File("reader-" + std::to_string(++m_files) + ".dcm"),
                                                              Join(lines), encoding);
        read.item = read.file ? storedmeasurementtest::FirstStoredItem(*read.file) : nullptr;
        EXPECT_NE(read.item, nullptr);
        // EXPECT does not leave the function, so this return keeps the null item from being used
        // below; the caller's assertion on the measurement then fails.
        if (read.item == nullptr)
            return read;
        // Copied before the load, since the measurement gets the item itself and could change it.
        // The write-back test compares against this copy.
        read.original = std::make_unique<DcmItem>(*read.item);
        DcmTagKey block;
        // Guards the third encoding: if the elements arrived with their VR after all, its cases
        // would only repeat the explicit ones. The type name and the group sequence are looked at,
        // and a case that drops one of them is passed over.
        if (encoding == Encoding::UnknownVR &&
            PrivateTags::FindBlockInDataset(*read.item, block, PrivateTags::kOwnCreator, PrivateTags::kOwnGroup)) {
            // The toolkit read the own elements from the file without their VR.
            for (const std::uint16_t offset : {0x2E, 0x21}) {
                DcmElement* element = nullptr;
                if (read.item->findAndGetElement(measurements::OwnElement(block, offset), element).good()) {
                    EXPECT_EQ(element->ident(), EVR_UN) << std::hex << offset;
                }
            }
        }
        read.measurement = measurements::CreateStoredMeasurement(ReadTypeName(*read.item), nullptr);
        // The status is an output of the load, next to the item and the reader's converters.
        if (read.measurement)
            read.measurement->LoadFromItem(read.status, *read.item, converters.reader);
        return read;
    }

    // The tests loop over these three, so a further encoding added here is covered by all of them.
    static constexpr std::array<Encoding, 3> kEncodings{Encoding::ExplicitVR, Encoding::ImplicitVR,
                                                        Encoding::UnknownVR};

private:
    int m_files = 0;
};

// A faulty element costs only itself: a bad colour, switch or calibration falls back to its
// default and the rest is still read. A missing UID, a foreign block, the no-tool type or groups
// of mixed kinds reject the whole item.
TEST_F(MeasurementItemReader, EachElementIsReadOnItsOwnTermsInBothEncodings)
{
    using Check = std::function<void(CMeasurement&, std::int32_t status)>;
    // An unusable calibration is treated as absent: the load still gives 3, the same as for the
    // baseline, and no recompute is left pending.
    const auto calibrationNone = [](CMeasurement& measurement, std::int32_t status) {
        EXPECT_EQ(status, 3);
        EXPECT_FALSE(measurement.HasOwnCalibration());
        EXPECT_FALSE(measurement.IsRecomputePending());
    };
    // Status 4 means that nothing was taken over. The object still exists, as the factory made it
    // before the load, but it has no groups and does not count as loaded.
    const auto rejected = [](CMeasurement& measurement, std::int32_t status) {
        EXPECT_EQ(status, 4);
        EXPECT_EQ(measurement.GetGroupCount(), 0);
        EXPECT_FALSE(measurement.IsLoaded());
    };
    // COLORREF holds red in the lowest byte, so the stored bytes 01 02 03 are expected as
    // 0x030201.
    const auto colour = [](COLORREF expected) {
        return [expected](CMeasurement& measurement, std::int32_t status) {
            EXPECT_EQ(status, 3);
            EXPECT_EQ(measurement.GetSettings().GetColor(), expected);
        };
    };
    // By the cases below, place 0 is SHOW_SIZE, 1 SHOW_PERIMETER, 4 SHOW_MEAN and 5 SHOW_DEV. A
    // switch that the item does not name stays on, and the lock stays off.
    const auto switches = [](std::array<bool, 6> expected, bool locked) {
        return [expected, locked](CMeasurement& measurement, std::int32_t) {
            EXPECT_EQ(measurement.GetSettings().GetSwitches(), expected);
            EXPECT_EQ(measurement.IsLocked(), locked);
        };
    };
    // Compared exactly: the values passed in, 0.5 and 0.25, have exact binary forms, so no
    // tolerance is needed.
    const auto calibration = [](double expectedX, double expectedY) {
        return [expectedX, expectedY](CMeasurement& measurement, std::int32_t status) {
            EXPECT_EQ(status, 3);
            double x = 0;
            double y = 0;
            ASSERT_TRUE(measurement.GetOwnCalibration(x, y));
            EXPECT_EQ(x, expectedX);
            EXPECT_EQ(y, expectedY);
        };
    };
    // Marks the length limit of one calibration part: these 64 characters are refused, while the
    // same number without its leading zero has 63 and is read as .555..., about 0.5556.
    const std::string longNumber = "0." + std::string(62, '5'); // 64 characters

    const struct Case {
        const char* name;
        // Applied to the baseline by tag: a text replaces or adds that line, and an empty optional
        // removes it.
        std::map<std::string, std::optional<std::string>> changes; // none: the line is dropped
        Check check;
    } cases[] = {
        {"the baseline",
         {},
         [](CMeasurement& measurement, std::int32_t status) {
             // With a group whose image is not open the load reports 3 and still takes everything
             // over, so 3 is the normal result in these tests.
             EXPECT_EQ(status, 3); // the group's image is not open
             EXPECT_TRUE(measurement.IsLoaded());
             EXPECT_EQ(measurement.GetUID(), std::wstring(kUid.begin(), kUid.end()));
             // From the bytes ff 80 00: red 255 is the low byte, green 128 the middle one and blue
             // 0 the high one.
             EXPECT_EQ(measurement.GetSettings().GetColor(), 0x0080FFu);
             ASSERT_EQ(measurement.GetGroupCount(), 1);
             EXPECT_EQ(measurement.GetGroup(0)->GetPointCount(), 2);
             // The baseline names neither a storage mode nor a link, so these are the values a
             // loaded measurement has without them.
             EXPECT_EQ(measurement.GetStorageMode(), kStoredOnImages);
             EXPECT_EQ(measurement.GetLinkState(), kMeasurementNotLinked);
             EXPECT_FALSE(measurement.HasOwnCalibration());
             EXPECT_FALSE(measurement.IsLocked());
             EXPECT_NE(measurement.GetStoredItem(), nullptr);
         }},
        // Three bytes never reach the reader as three: DCMTK pads an odd-length value to even
        // length with a zero byte, also when it reads a raw odd-length element, so the element
        // holds 01 02 03 00, four bytes, and reads as red 1, green 2, blue 3.
        {"three colour bytes", {{"(7eff,102f)", "(7eff,102f) OB 01\\02\\03\n"}}, colour(0x030201)},
        {"two colour bytes", {{"(7eff,102f)", "(7eff,102f) OB 01\\02\n"}}, colour(0x00FF00)},
        {"six colour bytes", {{"(7eff,102f)", "(7eff,102f) OB 01\\02\\03\\04\\05\\06\n"}}, colour(0x00FF00)},
        {"no colour", {{"(7eff,102f)", std::nullopt}}, colour(0x00FF00)},
        {"mean off and locked",
         {{"(7eff,1027)", "(7eff,1027) LO [SHOW_MEAN=0\\LOCKED=1]\n"}},
         switches({true, true, true, true, false, true}, true)},
        {"numbers that do not parse",
         {{"(7eff,1027)", "(7eff,1027) LO [SHOW_SIZE=on\\SHOW_DEV=0\\LOCKED=yes\\SHOW_MIN=2]\n"}},
         switches({false, true, true, true, true, false}, false)},
        {"locked by a number",
         {{"(7eff,1027)", "(7eff,1027) LO [LOCKED=7\\SHOW_PERIMETER=0]\n"}},
         switches({true, false, true, true, true, true}, true)},
        {"an own calibration",
         {{"(0028,0030)", "(0028,0030) DS [0.5/0.25]\n"}},
         [](CMeasurement& measurement, std::int32_t) {
             double x = 0;
             double y = 0;
             ASSERT_TRUE(measurement.GetOwnCalibration(x, y));
             EXPECT_EQ(x, 0.5);
             EXPECT_EQ(y, 0.25);
             // An accepted calibration changes the measured values, so the measurement is marked
             // for a recompute; the refused ones leave the mark off.
             EXPECT_TRUE(measurement.IsRecomputePending());
         }},
        // Each part is read as the C library reads a number: what follows the number is not
        // part of it.
        {"numbers followed by their unit",
         {{"(0028,0030)", "(0028,0030) DS [0.5mm/ 0.25mm]\n"}},
         calibration(0.5, 0.25)},
        {"numbers in exponent and hexadecimal form",
         {{"(0028,0030)", "(0028,0030) DS [2.5e-1/0x1p-1]\n"}},
         calibration(0.25, 0.5)},
        {"a part without a number reads as 0", {{"(0028,0030)", "(0028,0030) DS [mm/1]\n"}}, calibrationNone},
        {"a zero calibration", {{"(0028,0030)", "(0028,0030) DS [0/0]\n"}}, calibrationNone},
        {"a negative calibration", {{"(0028,0030)", "(0028,0030) DS [-1/2]\n"}}, calibrationNone},
        {"a calibration not a number", {{"(0028,0030)", "(0028,0030) DS [nan/1]\n"}}, calibrationNone},
        {"an infinite calibration", {{"(0028,0030)", "(0028,0030) DS [1/inf]\n"}}, calibrationNone},
        {"three calibration numbers", {{"(0028,0030)", "(0028,0030) DS [1/2/3]\n"}}, calibrationNone},
        {"a calibration with a backslash", {{"(0028,0030)", "(0028,0030) DS [0.5\\0.25]\n"}}, calibrationNone},
        {"a calibration part of 64 characters",
         {{"(0028,0030)", "(0028,0030) DS [" + longNumber + "/1]\n"}},
         calibrationNone},
        {"a calibration part of 63 characters",
         {{"(0028,0030)", "(0028,0030) DS [1/" + longNumber.substr(1) + "]\n"}},
         [](CMeasurement& measurement, std::int32_t) {
             double x = 0;
             double y = 0;
             ASSERT_TRUE(measurement.GetOwnCalibration(x, y));
             EXPECT_EQ(x, 1.0);
             // The only calibration compared with a tolerance, as a row of 62 fives has no exact
             // binary form.
             EXPECT_NEAR(y, 0.5556, 1e-4);
         }},
        {"a group of another kind",
         {{"(7eff,1021)", "(7eff,1021) SQ (Sequence)\n" + SliceGroupLines() + SliceGroupLines("VOLUME") +
                              "(fffe,e0dd) na (SequenceDelimitationItem)\n"}},
         rejected},
        {"no UID", {{"(7eff,1020)", std::nullopt}}, rejected},
        {"an empty UID",
         {{"(7eff,1020)", "(7eff,1020) UI []\n"}},
         [](CMeasurement& measurement, std::int32_t status) {
             // An empty UID is handled differently from a missing one: the element is there, so
             // the item is accepted and gets a new UID.
             EXPECT_EQ(status, 3);
             const std::string uid(measurement.GetUID().begin(), measurement.GetUID().end());
             // rfind with position 0 looks at the start only, so 0 means that the UID begins with
             // the root.
             EXPECT_EQ(uid.rfind(kUidRoot, 0), 0u) << uid;
             EXPECT_TRUE(DcmUniqueIdentifier::checkStringValue(uid.c_str(), "1").good()) << uid;
         }},
        {"no block", {{"(7eff,0010)", "(7eff,0010) LO [SOMEBODY ELSE]\n"}}, rejected},
        {"the no-tool type", {{"(7eff,102e)", "(7eff,102e) LT [NONE]\n"}}, rejected},
        {"no groups",
         {{"(7eff,1021)", std::nullopt}},
         [](CMeasurement& measurement, std::int32_t status) {
             // No group means no image that could be closed, so the status is 0 and not 3. A
             // measurement without groups still counts as loaded.
             EXPECT_EQ(status, 0);
             EXPECT_TRUE(measurement.IsLoaded());
             EXPECT_EQ(measurement.GetGroupCount(), 0);
         }},
    };
    for (const Encoding encoding : kEncodings) {
        for (const Case& testCase : cases) {
            SCOPED_TRACE(std::string(testCase.name) + ", " + storedmeasurementtest::EncodingName(encoding));
            // A fresh copy for each case, so that changes do not carry over to the next one.
            ItemLines lines = BaselineItem();
            for (const auto& [tag, line] : testCase.changes) {
                if (line)
                    lines[tag] = *line;
                else
                    lines.erase(tag);
            }
            Read read = ReadItem(lines, encoding);
            // Holds for the rejected cases too: even without a block, where the type name is
            // empty, the factory has to make an object that can refuse the item.
            ASSERT_TRUE(read.measurement);
            testCase.check(*read.measurement, read.status);
        }
    }
}

// The font is stored as the raw bytes of a LOGFONTW: 28 bytes of numbers and 32 UTF-16 units for
// the face, 28 + 64 = 92 in all. A block of another size is ignored as a whole, and the type's own
// font stays.
TEST_F(MeasurementItemReader, TheLabelFontIsTakenOnlyFromABlockOfItsOwnSize)
{
    // Height -13, weight 700, italic, pitch and family 0x22, then the face name.
    const auto fontLine = [](const std::u16string& face, std::size_t faceUnits, std::size_t size) {
        // Little-endian fields: F3 FF FF FF is -13, BC 02 00 00 at byte 16 is 700, the 1 at byte
        // 20 is the italic flag, and 0x22 at byte 27 is the last one before the face name.
        std::vector<unsigned> bytes = {0xF3, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0,    0,    0xBC, 0x02, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x22};
        for (std::size_t i = 0; i < faceUnits; ++i) {
            // Units past the end of the name are zero, which also terminates it. A name of 32
            // units fills the field and leaves no terminator.
            const char16_t unit = i < face.size() ? face[i] : u'\0';
            bytes.push_back(unit & 0xFF);
            bytes.push_back(unit >> 8);
        }
        // With 32 units the block already has 92 bytes, so this adds something only for the size
        // of 94; 31 units give 28 + 62 = 90 by themselves.
        bytes.resize(size, 0);
        std::string line = "(7eff,1030) OB ";
        // Room for two hexadecimal digits and the terminator, which is enough as no entry exceeds
        // 0xFF.
        char hex[4];
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
            line += (i > 0 ? "\\" : "") + std::string(hex);
        }
        return line + "\n";
    };
    // Fills the field without a terminator. The reader keeps the last unit for one, so 31 letters
    // remain.
    const std::u16string thirtyTwo(32, u'W');
    // The last character takes two units, at places 30 and 31. The terminator replaces the second,
    // and half a pair is no character, so the first has to go as well and 30 letters remain.
    const std::u16string withAPairAtTheEnd = std::u16string(30, u'W') + u"\U0001D49C"; // 32 units
    const struct Case {
        const char* name;
        std::string line;
        std::optional<std::u16string> face; // none: the type's font stays
    } cases[] = {
        {"a whole block", fontLine(u"S\u00E9goe", 32, 92), u"S\u00E9goe"},
        {"a face name without its terminator", fontLine(thirtyTwo, 32, 92), std::u16string(31, u'W')},
        {"a pair of units cut by the terminator", fontLine(withAPairAtTheEnd, 32, 92), std::u16string(30, u'W')},
        {"a block 2 bytes short", fontLine(u"Arial", 31, 90), std::nullopt},
        {"a block 2 bytes long", fontLine(u"Arial", 32, 94), std::nullopt},
    };
    // What the measurement's font must be when the block is refused: the font that fresh settings
    // of the same type start with.
    const LOGFONTW typeFont = CMeasurementSettings(frames::DISTANCE, nullptr).GetFont();
    for (const Encoding encoding : kEncodings) {
        for (const Case& testCase : cases) {
            SCOPED_TRACE(std::string(testCase.name) + ", " + storedmeasurementtest::EncodingName(encoding));
            ItemLines lines = BaselineItem();
            lines["(7eff,1030)"] = testCase.line;
            Read read = ReadItem(lines, encoding);
            ASSERT_TRUE(read.measurement);
            ASSERT_EQ(read.status, 3);
            const LOGFONTW& font = read.measurement->GetSettings().GetFont();
            if (!testCase.face) {
                EXPECT_EQ(std::u16string(font.lfFaceName), std::u16string(typeFont.lfFaceName));
                EXPECT_EQ(font.lfHeight, typeFont.lfHeight);
                // A refused block has no stored numbers to compare, so the checks below are for
                // accepted ones only.
                continue;
            }
            EXPECT_EQ(font.lfHeight, -13);
            EXPECT_EQ(font.lfWeight, 700);
            EXPECT_EQ(font.lfItalic, 1);
            EXPECT_EQ(font.lfPitchAndFamily, 0x22);
            EXPECT_EQ(std::u16string(font.lfFaceName), *testCase.face);
        }
    }
}

// The same text is stored as UTF-8 and as Latin-1. It decodes correctly when the bytes fit the
// character set that applies: the item's own if it names one, otherwise the object's.
TEST_F(MeasurementItemReader, ATextAnnotationsLabelIsDecodedWithTheItemsCharacterSet)
{
    // The object's texts are UTF-8; an item may name its own character set.
    const struct Case {
        const char* name;
        std::optional<std::string> characterSet;
        // Raw bytes, written as hexadecimal escapes. Such an escape runs on for as long as
        // hexadecimal digits follow, and the s after it ends it.
        std::string labelBytes;
        // The third case is the counter-check: without the item's own character set the byte E4 is
        // read as UTF-8, where it cannot stand alone, so the label must come out different.
        bool decoded; // false: the Latin-1 byte is no UTF-8
    } cases[] = {
        {"the object's character set", std::nullopt, "L\xC3\xA4sion", true},
        {"the item's own character set", "ISO_IR 100", "L\xE4sion", true},
        {"the item's own character set, read as the object's", std::nullopt, "L\xE4sion", false},
    };
    const std::wstring label = L"L\u00E4sion";
    for (const Encoding encoding : kEncodings) {
        for (const Case& testCase : cases) {
            SCOPED_TRACE(std::string(testCase.name) + ", " + storedmeasurementtest::EncodingName(encoding));
            ItemLines lines = BaselineItem();
            lines["(7eff,102e)"] = "(7eff,102e) LT [TEXT]\n";
            lines["(7eff,1026)"] = "(7eff,1026) LT [" + testCase.labelBytes + "]\n";
            if (testCase.characterSet)
                lines["(0008,0005)"] = "(0008,0005) CS [" + *testCase.characterSet + "]\n";
            Read read = ReadItem(lines, encoding);
            // The stored type TEXT makes the annotation class; the cast also fails on a null
            // measurement.
            ASSERT_NE(dynamic_cast<CMeasurementAnnotation*>(read.measurement.get()), nullptr);
            EXPECT_EQ(read.status, 3);
            EXPECT_EQ(read.measurement->GetLabelText() == label, testCase.decoded) << read.measurement->GetLabelText();
            std::wstring valueText;
            EXPECT_TRUE(read.measurement->GetValueText(valueText, 0, 0));
            // For an annotation the value text is the label itself, also when the label was
            // decoded wrongly.
            EXPECT_EQ(valueText, read.measurement->GetLabelText());
        }
    }
}

TEST_F(MeasurementItemReader, TheLockSettingLocksEveryLoadedMeasurement)
{
    // In force for as long as this object lives, so it must be made before the reads. The baseline
    // item has no LOCKED entry and loads unlocked without this setting.
    const storedmeasurementtest::LockLoadedMeasurements lockLoaded;
    for (const Encoding encoding : kEncodings) {
        SCOPED_TRACE(storedmeasurementtest::EncodingName(encoding));
        Read read = ReadItem(BaselineItem(), encoding);
        ASSERT_TRUE(read.measurement);
        EXPECT_EQ(read.status, 3);
        EXPECT_TRUE(read.measurement->IsLocked());
    }
}

// A type name the program has no class for must not lose data: a placeholder of the unknown type
// keeps the item and gives it back element by element. INTERVAL is different, as the factory makes
// no object for it.
TEST_F(MeasurementItemReader, AnUnknownTypeIsWrittenBackAsItWasReadAndAnIntervalMakesNothing)
{
    ItemLines unknown = BaselineItem();
    unknown["(7eff,102e)"] = "(7eff,102e) LT [FANCY_RULER]\n";
    // Elements of its own that this program does not know travel with it.
    unknown["(7eff,1099)"] = "(7eff,1099) LT [kept as it is]\n";
    // An unusable calibration and a switch, both of which a known type would interpret. Here they
    // have to come back exactly as stored, neither corrected nor dropped.
    unknown["(0028,0030)"] = "(0028,0030) DS [0/0]\n";
    unknown["(7eff,1027)"] = "(7eff,1027) LO [SHOW_DEV=0]\n";
    ItemLines interval = BaselineItem();
    interval["(7eff,102e)"] = "(7eff,102e) LT [INTERVAL]\n";
    ItemLines valueRatio = BaselineItem();
    valueRatio["(7eff,102e)"] = "(7eff,102e) LT [VALUE_RATIO]\n";
    for (const Encoding encoding : kEncodings) {
        SCOPED_TRACE(storedmeasurementtest::EncodingName(encoding));
        // VALUE_RATIO takes the same way as the invented name: it also ends up in the unknown
        // class.
        for (const ItemLines* lines : {&unknown, &valueRatio}) {
            Read read = ReadItem(*lines, encoding);
            ASSERT_TRUE(read.measurement);
            EXPECT_NE(dynamic_cast<CMeasurementUnknown*>(read.measurement.get()), nullptr);
            EXPECT_EQ(read.measurement->GetType(), frames::UNKNOWN);
            EXPECT_EQ(read.status, 3);
            std::unique_ptr<DcmItem> written;
            // Saving hands over a new item that the caller owns; 0 means success.
            ASSERT_EQ(read.measurement->SaveToItem(written, converters.writer), 0);
            ASSERT_NE(written, nullptr);
            // Compared with the copy made before the load, as the item that was read may have
            // changed since. An empty text means that no difference was found.
            EXPECT_EQ(storedmeasurementtest::FirstDifference(*written, *read.original), "");
            // And unchanged when saved again, through the object DCMTK writes.
            const std::string path = raw.File("written-back-" + std::to_string(lines == &unknown) + ".dcm");
            ASSERT_TRUE(storedmeasurementtest::SaveObjectWithItem(path, *written));
            DcmFileFormat again;
            // Read back from disk, so that a change made only by the toolkit's writing or reading
            // would show up too.
            ASSERT_TRUE(again.loadFile(path.c_str()).good());
            DcmItem* againItem = storedmeasurementtest::FirstStoredItem(again);
            ASSERT_NE(againItem, nullptr);
            EXPECT_EQ(storedmeasurementtest::FirstDifference(*againItem, *read.original), "");
        }
        Read skipped = ReadItem(interval, encoding);
        // The item itself was found, which ReadItem checks; it is the factory that returns nothing
        // for this name.
        EXPECT_FALSE(skipped.measurement);
    }
}

}
