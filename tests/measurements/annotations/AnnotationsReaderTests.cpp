// Reading a study's "ANNOTATIONS" dataset into the store, on datasets built in memory: the class
// each stored type name makes, items skipped or dropped, the dataset's character set, the block
// the creator holds, datasets and items handed on with their elements as UN, and datasets or items
// that cannot be read.
#include "core/dicomtext/ConvertFromIR.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/CMeasurementAngle.h"
#include "measurements/objects/CMeasurementAnnotation.h"
#include "measurements/objects/CMeasurementDistance.h"
#include "measurements/objects/CMeasurementEllipseMarker.h"
#include "measurements/objects/CMeasurementRectangle.h"
#include "measurements/objects/CMeasurementUnknown.h"
#include "tests/measurements/annotations/AnnotationsScene.h"
#include "tests/measurements/stored/StoredMeasurementSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace annotations_reader_tests {

using annotationstest::Held;
using annotationstest::kRoot;
using annotationstest::MeasurementPtr;

// The toolkit drops the trailing blanks of a text as it takes the text; while this lives it
// keeps them, as a toolkit that keeps values as it is given them hands them on.
class TextsKeptAsGiven {
public:
    // The flag is one setting for the whole process, so its value is saved here and put back by
    // the destructor. That also covers a scope left early, as when an ASSERT returns from the
    // test.
    TextsKeptAsGiven() : m_before(dcmEnableAutomaticInputDataCorrection.get())
    {
        dcmEnableAutomaticInputDataCorrection.set(OFFalse);
    }
    ~TextsKeptAsGiven() { dcmEnableAutomaticInputDataCorrection.set(m_before); }
    // A copy would write the saved value back a second time, possibly after other code had set the
    // flag anew.
    TextsKeptAsGiven(const TextsKeptAsGiven&) = delete;
    TextsKeptAsGiven& operator=(const TextsKeptAsGiven&) = delete;

private:
    OFBool m_before;
};

// Gives the UID that AppendBareItem stores for the same number, so the two must build the string
// alike. Widening char by char is enough because a UID has only digits and dots: number 3 gives
// kRoot followed by "1.3".
std::wstring UidOf(int number)
{
    const std::string uid = kRoot + "1." + std::to_string(number);
    return std::wstring(uid.begin(), uid.end());
}

// GoogleTest makes a new fixture object for each test, so a test starts with an empty manager and
// a dataset holding an empty sequence. Tests append items, call Read and compare what the manager
// holds; those that try several cases use a manager of their own for each.
class AnnotationsReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        annotationstest::RegisterStoredKinds();
        // Fills in `block` as well as returning the sequence. A fatal failure in SetUp keeps the
        // test body from running, so the tests use `sequence` without checking it again.
        sequence = annotationstest::MakeAnnotations(dataset, block);
        ASSERT_NE(sequence, nullptr);
    }

    // A measurement item with the UID numbered `number` and nothing else of its own yet, in the
    // sequence's block.
    DcmItem& AppendBareItem(int number)
    {
        // The sequence takes ownership on append, so the item is not deleted here, and the
        // reference returned stays good only while the sequence keeps the item.
        auto* item = new DcmItem();
        EXPECT_TRUE(sequence->append(item).good());
        // The item is still empty when its block is looked up. The elements below are written with
        // `block`, so the answer for the item has to be the dataset's own block.
        DcmTagKey itemBlock;
        EXPECT_TRUE(PrivateTags::FindOwnInItem(*item, itemBlock));
        EXPECT_EQ(itemBlock, block);
        const std::string uid = kRoot + "1." + std::to_string(number);
        EXPECT_TRUE(
            measurements::PutOwnString(*item, block, measurements::ownoffset::kInstanceUid, EVR_UI, uid.c_str()));
        return *item;
    }
    // The same with its type name.
    DcmItem& AppendItem(const std::string& typeName, int number)
    {
        DcmItem& item = AppendBareItem(number);
        // An empty name still puts an element, with an empty value. That is a different case from
        // AppendBareItem, which leaves the element out: the first is read as an unknown
        // measurement, the second ends the reading.
        EXPECT_TRUE(measurements::PutOwnString(item, block, annotationstest::kTypeOffset, EVR_LT, typeName.c_str()));
        return item;
    }

    // Adds to what the manager already holds and does not clear it first, so a second call in one
    // test appends.
    HRESULT Read() { return manager.ReadAnnotations(dataset, nullptr, converter); }

    // The UIDs of the measurements the manager holds, in its order.
    std::vector<std::wstring> HeldUids()
    {
        // Comparing the whole list checks the number and the order of the measurements as well as
        // which ones were read.
        std::vector<std::wstring> uids;
        for (const MeasurementPtr& measurement : Held(manager))
            uids.push_back(measurement->GetUID());
        return uids;
    }

    DcmDataset dataset;
    DcmTagKey block;
    // Points into `dataset`, which owns it. A copy of the dataset has a sequence of its own, so
    // items appended through this pointer later do not reach copies made before.
    DcmSequenceOfItems* sequence = nullptr;
    CMeasurementManager manager;
    dcmcs::ConvertIRToUTF16x<wchar_t> converter;
};

TEST_F(AnnotationsReader, EachNameMakesItsClassMatchedWithItsFullLengthAndIntervalItemsMakeNothing)
{
    struct Case {
        std::string name;
        // The sign decides whether the loops below expect a measurement, so a type listed for a
        // made class must not be negative.
        std::int32_t type; // -1: nothing is added
        // A reference is enough, as type_info objects live as long as the program. The
        // typeid(void) of the interval row only fills the place: the loop skips that row before
        // comparing.
        const std::type_info& made;
    };
    const Case cases[] = {
        {"DISTANCE", frames::DISTANCE, typeid(CMeasurementDistance)},
        {"INTERVAL", -1, typeid(void)},
        {"ANGLE", frames::ANGLE, typeid(CMeasurementAngle)},
        {"distance", frames::UNKNOWN, typeid(CMeasurementUnknown)},
        {"DISTANCE ", frames::UNKNOWN, typeid(CMeasurementUnknown)},
        {" DISTANCE", frames::UNKNOWN, typeid(CMeasurementUnknown)},
        {"DISTANC", frames::UNKNOWN, typeid(CMeasurementUnknown)},
        {"TEXT", frames::TEXT, typeid(CMeasurementAnnotation)},
        {"RECTANGLE", frames::RECTANGLE, typeid(CMeasurementRectangle)},
        // A name that starts with another is not that other.
        {"ELLIPSE_MARKER", frames::ELLIPSE_MARKER, typeid(CMeasurementEllipseMarker)},
        {"FUTURE_KIND", frames::UNKNOWN, typeid(CMeasurementUnknown)},
        {"", frames::UNKNOWN, typeid(CMeasurementUnknown)},
    };
    std::vector<std::wstring> expected;
    {
        // The guard has to surround the appending, because the blank would be lost as the text is
        // stored: "DISTANCE " would become "DISTANCE" and make a distance instead of an unknown
        // measurement. It ends before the reading, which runs with the usual setting.
        const TextsKeptAsGiven kept;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // The index of the case is its UID number. Case 1 is the interval, so the UIDs
            // expected are 0 and then 2 to 11: eleven measurements from twelve items.
            AppendItem(cases[i].name, static_cast<int>(i));
            if (cases[i].type >= 0)
                expected.push_back(UidOf(static_cast<int>(i)));
        }
    }
    ASSERT_EQ(Read(), S_OK);
    // Fatal on purpose: the loop below indexes `held` by position and would run past its end if a
    // measurement were missing.
    ASSERT_EQ(HeldUids(), expected);
    const std::vector<MeasurementPtr> held = Held(manager);
    // Moves on only for cases that make a measurement, so it falls behind `i` after the interval:
    // "ANGLE" is case 2 but held[1].
    std::size_t next = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].type < 0)
            continue;
        SCOPED_TRACE("[" + cases[i].name + "]");
        const CMeasurement& measurement = *held[next++];
        EXPECT_EQ(measurement.GetType(), cases[i].type);
        // Through a reference to a polymorphic class, typeid gives the class of the object itself,
        // so an object of a derived class would not pass for its base.
        EXPECT_EQ(typeid(measurement), cases[i].made);
    }
}

TEST_F(AnnotationsReader, AnItemItsMeasurementCannotReadIsDroppedAndTheNextOneRead)
{
    // Items 1 and 5 carry only a UID and a type name, without any point groups, and that is enough
    // for them to be read.
    AppendItem("DISTANCE", 1);
    // The no-tool type is never a measurement of its own.
    AppendItem("NONE", 2);
    // A point group of a kind this program does not know.
    DcmItem& unknownGroup = AppendItem("ANGLE", 3);
    // The angle's own name is a known one, so the item gets as far as its groups. It is the name
    // of the group that makes the reading of this item fail.
    DcmSequenceOfItems* groups = measurements::InsertOwnSequence(unknownGroup, block, annotationstest::kEntitiesOffset);
    ASSERT_NE(groups, nullptr);
    DcmTagKey groupBlock;
    DcmItem* group = measurements::AppendOwnItem(*groups, groupBlock);
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(measurements::PutOwnString(*group, groupBlock, annotationstest::kTypeOffset, EVR_LT, "HOLOGRAM"));
    // Without its UID.
    DcmItem& noUid = AppendItem("ANGLE", 4);
    // AppendItem has just written the UID, so it is taken out again to leave an item that has a
    // type name but no UID.
    ASSERT_TRUE(
        noUid.findAndDeleteElement(measurements::OwnElement(block, measurements::ownoffset::kInstanceUid)).good());
    AppendItem("ANGLE", 5);

    // Dropping items 2, 3 and 4 does not make the call fail. Compare an item whose type name is
    // missing or not a text, which ends the reading with E_FAIL.
    ASSERT_EQ(Read(), S_OK);
    EXPECT_EQ(HeldUids(), (std::vector<std::wstring>{UidOf(1), UidOf(5)}));
}

TEST_F(AnnotationsReader, AnEmptySequenceIsReadAndAddsNothing)
{
    // A sequence that is there but has no items is a success; a dataset without the sequence gives
    // E_FAIL.
    EXPECT_EQ(Read(), S_OK);
    EXPECT_TRUE(HeldUids().empty());
}

TEST_F(AnnotationsReader, ReadingTheDatasetTwiceAddsEveryMeasurementTwice)
{
    AppendItem("DISTANCE", 1);
    AppendItem("INTERVAL", 2);
    AppendItem("TEXT", 3);
    ASSERT_EQ(Read(), S_OK);
    ASSERT_EQ(Read(), S_OK);
    // The reader does not look for a UID it already holds: the second pass is appended after the
    // first, and the interval is left out both times.
    EXPECT_EQ(HeldUids(), (std::vector<std::wstring>{UidOf(1), UidOf(3), UidOf(1), UidOf(3)}));
    const std::vector<MeasurementPtr> held = Held(manager);
    // The second pass makes new objects and does not hold the first ones again.
    EXPECT_NE(held[0], held[2]);
    EXPECT_NE(held[1], held[3]);
}

TEST_F(AnnotationsReader, ADatasetWithoutTheCreatorTheTypeNameOrTheSequenceAddsNothing)
{
    using Change = std::function<void(DcmItem & dataset, const DcmTagKey& block)>;
    // Where the creator lies in the fixture's dataset: nothing else reserves a block there, so the
    // program's own takes the first.
    const DcmTagKey creator(0x7EFF, 0x0010);
    const auto typeName = [](const DcmTagKey& block) {
        return measurements::OwnElement(block, annotationstest::kTypeOffset);
    };
    const auto entities = [](const DcmTagKey& block) {
        return measurements::OwnElement(block, annotationstest::kEntitiesOffset);
    };
    // The ASSERT macros return from the function they stand in without a value, so this lambda and
    // the changes below must return void. A failure in one ends that change, not the test.
    const auto putTypeName = [](DcmItem& dataset, const DcmTagKey& block, const char* name) {
        ASSERT_TRUE(measurements::PutOwnString(dataset, block, annotationstest::kTypeOffset, EVR_LT, name));
    };
    const struct Case {
        const char* what;
        Change change;
    } cases[] = {
        {"no creator", [&](DcmItem& d, const DcmTagKey&) { ASSERT_TRUE(d.findAndDeleteElement(creator).good()); }},
        {"another maker's creator",
         [&](DcmItem& d, const DcmTagKey&) { ASSERT_TRUE(d.putAndInsertString(creator, "OTHER MAKER").good()); }},
        {"no type name",
         [&](DcmItem& d, const DcmTagKey& b) { ASSERT_TRUE(d.findAndDeleteElement(typeName(b)).good()); }},
        {"another type name", [&](DcmItem& d, const DcmTagKey& b) { putTypeName(d, b, "CORRELATIONS"); }},
        {"the type name in small letters", [&](DcmItem& d, const DcmTagKey& b) { putTypeName(d, b, "annotations"); }},
        {"the type name and more", [&](DcmItem& d, const DcmTagKey& b) { putTypeName(d, b, "ANNOTATIONS2"); }},
        // Bytes (OB) are taken as an element handed on without its VR, and read as the text the
        // element is: numbers are not.
        {"the type name as numbers",
         [&](DcmItem& d, const DcmTagKey& b) {
             ASSERT_TRUE(measurements::PutOwnFloats(d, b, annotationstest::kTypeOffset, {1.0f, 2.0f}));
         }},
        {"no sequence",
         [&](DcmItem& d, const DcmTagKey& b) { ASSERT_TRUE(d.findAndDeleteElement(entities(b)).good()); }},
        {"the sequence as numbers",
         [&](DcmItem& d, const DcmTagKey& b) {
             // The sequence goes first, so that the numbers put next are the only element at this
             // tag.
             ASSERT_TRUE(d.findAndDeleteElement(entities(b)).good());
             ASSERT_TRUE(measurements::PutOwnFloats(d, b, annotationstest::kEntitiesOffset, {1.0f, 2.0f}));
         }},
        // Bytes that stop inside the first item's tag: no sequence, not an empty one.
        {"the sequence's bytes cut off",
         [&](DcmItem& d, const DcmTagKey& b) {
             ASSERT_TRUE(d.findAndDeleteElement(entities(b)).good());
             // An item header takes eight bytes, four of tag and four of length. With four bytes
             // in all, not even an empty item can be read from them.
             const std::uint8_t cutOff[] = {0xFE, 0xFF, 0x00, 0xE0};
             ASSERT_TRUE(measurements::PutOwnBytes(d, b, annotationstest::kEntitiesOffset, cutOff, sizeof cutOff));
         }},
    };
    // One good measurement lies in the sequence for all the cases, so an empty manager shows that
    // the reading was refused and not that there was nothing to read.
    AppendItem("DISTANCE", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy is a deep one: each case breaks its own dataset, and the fixture's stays whole
        // for the reading at the end.
        DcmDataset changed(dataset);
        c.change(changed, block);
        CMeasurementManager fresh;
        EXPECT_EQ(fresh.ReadAnnotations(changed, nullptr, converter), E_FAIL);
        EXPECT_TRUE(Held(fresh).empty());
    }
    // The unchanged dataset is read.
    ASSERT_EQ(Read(), S_OK);
    // Shows that the cases above failed through their changes, since the dataset they were copied
    // from can be read.
    EXPECT_EQ(HeldUids(), std::vector<std::wstring>{UidOf(1)});
}

TEST_F(AnnotationsReader, AnItemWithoutATextTypeNameEndsTheReadingAndKeepsTheMeasurementsBeforeIt)
{
    using Name = std::function<void(DcmItem & item, const DcmTagKey& block)>;
    const struct Case {
        const char* what;
        // Gets the third item, which has its UID but no type name yet, and puts there whatever the
        // case wants in its place.
        Name put;
    } cases[] = {
        {"no type name", [](DcmItem&, const DcmTagKey&) {}},
        {"the type name as numbers",
         [](DcmItem& item, const DcmTagKey& b) {
             ASSERT_TRUE(measurements::PutOwnFloats(item, b, annotationstest::kTypeOffset, {1.0f, 2.0f}));
         }},
        {"the type name as a sequence",
         [](DcmItem& item, const DcmTagKey& b) {
             ASSERT_NE(measurements::InsertOwnSequence(item, b, annotationstest::kTypeOffset), nullptr);
         }},
        {"the type name as a number",
         [](DcmItem& item, const DcmTagKey& b) {
             auto* element =
                 new DcmUnsignedShort(DcmTag(measurements::OwnElement(b, annotationstest::kTypeOffset), EVR_US));
             ASSERT_TRUE(element->putUint16(68).good());
             // Once inserted, the element belongs to the item. OFTrue would replace an element
             // already at the tag; here the item has none.
             ASSERT_TRUE(item.insert(element, OFTrue).good());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Deletes the items of the case before, while the sequence itself stays in the dataset, so
        // the pointer remains good.
        ASSERT_TRUE(sequence->clear().good());
        AppendItem("DISTANCE", 1);
        AppendItem("INTERVAL", 2);
        c.put(AppendBareItem(3), block);
        // A good item after the bad one: its absence from the result shows that the reading
        // stopped and did not skip.
        AppendItem("ANGLE", 4);
        CMeasurementManager fresh;
        // The call fails, yet what was read before the failure is not taken back. Item 2 is an
        // interval and makes nothing, item 3 ends the reading and item 4 is not reached, so only
        // UID 1 is held.
        EXPECT_EQ(fresh.ReadAnnotations(dataset, nullptr, converter), E_FAIL);
        std::vector<std::wstring> uids;
        for (const MeasurementPtr& measurement : Held(fresh))
            uids.push_back(measurement->GetUID());
        EXPECT_EQ(uids, std::vector<std::wstring>{UidOf(1)});
    }
}

TEST_F(AnnotationsReader, TheElementsLieInTheBlockTheCreatorHoldsInTheDatasetAndItsItems)
{
    // Another maker holds the first block and uses the same offsets in it.
    DcmDataset shifted;
    const DcmTagKey otherCreator(0x7EFF, 0x0010);
    ASSERT_TRUE(shifted.putAndInsertString(otherCreator, "OTHER MAKER").good());
    // In the other maker's block this is the offset of the type name. A reader that took the first
    // block for its own would find "CORRELATIONS" here and refuse the dataset.
    ASSERT_TRUE(shifted.putAndInsertString(DcmTag(0x7EFF, 0x102E, EVR_LT), "CORRELATIONS").good());
    DcmTagKey own;
    // Called only after the other maker has reserved the first block, which leaves the second for
    // this program: the type name then lies at (7EFF,112E) instead of (7EFF,102E).
    DcmSequenceOfItems* items = annotationstest::MakeAnnotations(shifted, own);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(own, DcmTagKey(0x7EFF, 0x0011));
    for (const char* name : {"DISTANCE", "TEXT"}) {
        auto* item = new DcmItem();
        ASSERT_TRUE(items->append(item).good());
        // Put before the item's block is looked up, so that the item has the same order of makers
        // as the dataset.
        ASSERT_TRUE(item->putAndInsertString(otherCreator, "OTHER MAKER").good());
        // A number where a reader with a fixed block would look for the item's type name. Taken
        // for the program's own, it would end the reading, as a type name given as numbers does.
        ASSERT_TRUE(item->putAndInsertString(DcmTag(0x7EFF, 0x102E, EVR_FL), "1.5").good());
        DcmTagKey itemBlock;
        ASSERT_TRUE(PrivateTags::FindOwnInItem(*item, itemBlock));
        ASSERT_EQ(itemBlock, own);
        ASSERT_TRUE(measurements::PutOwnString(*item, own, annotationstest::kTypeOffset, EVR_LT, name));
        ASSERT_TRUE(measurements::PutOwnString(*item, own, measurements::ownoffset::kInstanceUid, EVR_UI,
                                               (kRoot + "2." + name).c_str()));
    }
    ASSERT_EQ(manager.ReadAnnotations(shifted, nullptr, converter), S_OK);
    const std::vector<MeasurementPtr> held = Held(manager);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0]->GetType(), frames::DISTANCE);
    EXPECT_EQ(held[1]->GetType(), frames::TEXT);
}

// The element becomes a UN element holding its encoded value, as a writer that does not know it
// hands it on.
void TurnIntoUN(DcmItem& item, const DcmTagKey& key)
{
    // Still owned by the item. Its bytes have to be copied out before the insert below, which
    // replaces and deletes this element.
    DcmElement* element = nullptr;
    ASSERT_TRUE(item.findAndGetElement(key, element).good());
    const std::vector<Uint8> bytes = storedmeasurementtest::EncodedValue(*element);
    ASSERT_FALSE(bytes.empty());
    // Held by a unique_ptr until the insert has succeeded, so a failed step before that frees it.
    // Releasing it afterwards avoids a second delete.
    auto unknown = std::make_unique<DcmOtherByteOtherWord>(DcmTag(key, EVR_UN));
    ASSERT_TRUE(unknown->putUint8Array(bytes.data(), static_cast<unsigned long>(bytes.size())).good());
    ASSERT_TRUE(item.insert(unknown.get(), OFTrue).good());
    static_cast<void>(unknown.release()); // the item owns it now
}

TEST_F(AnnotationsReader, ItemsHandedOnWithTheirElementsAsUNAreReadAsTheyWereWritten)
{
    AppendItem("DISTANCE", 1);
    AppendItem("INTERVAL", 2);
    AppendItem("FUTURE_KIND", 3);
    AppendItem("TEXT", 4);
    for (unsigned long i = 0; i < sequence->card(); ++i) {
        ASSERT_TRUE(storedmeasurementtest::TurnOwnElementsIntoUN(*sequence->getItem(i)));
        DcmElement* name = nullptr;
        ASSERT_TRUE(sequence->getItem(i)
                        ->findAndGetElement(measurements::OwnElement(block, annotationstest::kTypeOffset), name)
                        .good());
        // Makes sure the change took place; otherwise the cases below could pass on elements that
        // still had their VRs.
        ASSERT_EQ(name->ident(), EVR_UN);
    }
    const DcmTagKey typeName = measurements::OwnElement(block, annotationstest::kTypeOffset);
    const struct Case {
        const char* what;
        std::function<void(DcmItem& dataset)> change;
    } cases[] = {
        {"only the items' elements", [](DcmItem&) {}},
        // A writer that keeps the sequence as one but knows none of the elements.
        {"the dataset's type name too", [&](DcmItem& d) { TurnIntoUN(d, typeName); }},
        {"the dataset's type name and sequence too",
         [](DcmItem& d) { ASSERT_TRUE(storedmeasurementtest::TurnOwnElementsIntoUN(d)); }},
        // A writer that hands on what it does not know as bytes.
        {"the dataset's type name as bytes",
         [&](DcmItem& d) {
             // Values have an even length in DICOM, so the eleven letters come with a blank after
             // them. Put as bytes, the blank is not removed on the way in, and the reader has to
             // accept the name with it.
             const std::string name = "ANNOTATIONS ";
             ASSERT_TRUE(measurements::PutOwnBytes(d, block, annotationstest::kTypeOffset,
                                                   reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The items are already changed in `dataset`, so the copy brings them along and the case
        // adds only its change to the dataset's own elements.
        DcmDataset handedOn(dataset);
        c.change(handedOn);
        CMeasurementManager fresh;
        ASSERT_EQ(fresh.ReadAnnotations(handedOn, nullptr, converter), S_OK);
        const std::vector<MeasurementPtr> held = Held(fresh);
        std::vector<std::wstring> uids;
        for (const MeasurementPtr& measurement : held)
            uids.push_back(measurement->GetUID());
        // The interval is still left out, which takes its type name being read from the UN value;
        // otherwise it would end the reading or appear as an unknown measurement.
        ASSERT_EQ(uids, (std::vector<std::wstring>{UidOf(1), UidOf(3), UidOf(4)}));
        EXPECT_EQ(held[0]->GetType(), frames::DISTANCE);
        // Checks the class, since an item of an unknown name has to be kept as a
        // CMeasurementUnknown also when its elements came as UN.
        EXPECT_NE(dynamic_cast<CMeasurementUnknown*>(held[1].get()), nullptr);
        EXPECT_EQ(held[2]->GetType(), frames::TEXT);
    }
}

// "Καρδιά" in ISO 8859-7 and in UTF-8.
const std::string kGreekIso = "\xCA\xE1\xF1\xE4\xE9\xDC";
const std::string kGreekUtf8 = "\xCE\x9A\xCE\xB1\xCF\x81\xCE\xB4\xCE\xB9\xCE\xAC";
// Six letters, each one wide character whether wchar_t has 16 or 32 bits. They take six bytes in
// the first form and twelve in the second, so bytes decoded with the wrong set do not give this
// text.
const std::wstring kGreek = L"\u039A\u03B1\u03C1\u03B4\u03B9\u03AC";

TEST_F(AnnotationsReader, TheDatasetsCharacterSetDecodesTheTextsOfEveryItem)
{
    const struct Case {
        const char* datasetCharacterSet; // null: none
        const char* callerCharacterSet;  // null: the default repertoire
        // Refers to one of the constants above, which outlive the table.
        const std::string& bytes;
    } cases[] = {
        {"ISO_IR 126", nullptr, kGreekIso},
        {nullptr, "ISO_IR 126", kGreekIso},
        {"ISO_IR 192", "ISO_IR 126", kGreekUtf8},
    };
    // The cases are the dataset's set alone, the caller's alone, and both at odds. In the last the
    // bytes are UTF-8 and the caller says ISO_IR 126, so the text comes out right only if the
    // dataset's set wins.
    for (const Case& c : cases) {
        // A null pointer must not reach std::string, so a missing set is traced under a word of
        // its own.
        SCOPED_TRACE(std::string(c.datasetCharacterSet ? c.datasetCharacterSet : "none") + " over " +
                     (c.callerCharacterSet ? c.callerCharacterSet : "default"));
        DcmDataset texts;
        DcmTagKey own;
        DcmSequenceOfItems* items = annotationstest::MakeAnnotations(texts, own);
        ASSERT_NE(items, nullptr);
        if (c.datasetCharacterSet != nullptr) {
            // Set on the dataset only. The items name no character set themselves, so the one
            // given here has to reach the texts nested inside them.
            ASSERT_TRUE(texts.putAndInsertString(DCM_SpecificCharacterSet, c.datasetCharacterSet).good());
        }
        // Two text annotations, each on an image that is not open, with the label in the item.
        for (int n = 1; n <= 2; ++n) {
            DcmTagKey itemBlock;
            DcmItem* item = measurements::AppendOwnItem(*items, itemBlock);
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(measurements::PutOwnString(*item, itemBlock, annotationstest::kTypeOffset, EVR_LT, "TEXT"));
            ASSERT_TRUE(measurements::PutOwnString(*item, itemBlock, measurements::ownoffset::kInstanceUid, EVR_UI,
                                                   (kRoot + "3." + std::to_string(n)).c_str()));
            // The label under test, as raw bytes in the encoding of the case; the toolkit is not
            // told here which encoding that is.
            ASSERT_TRUE(measurements::PutOwnString(*item, itemBlock, measurements::ownoffset::kDescription, EVR_LT,
                                                   c.bytes.c_str()));
            DcmSequenceOfItems* groups =
                measurements::InsertOwnSequence(*item, itemBlock, annotationstest::kEntitiesOffset);
            ASSERT_NE(groups, nullptr);
            DcmTagKey groupBlock;
            DcmItem* group = measurements::AppendOwnItem(*groups, groupBlock);
            ASSERT_NE(group, nullptr);
            ASSERT_TRUE(measurements::PutOwnString(*group, groupBlock, annotationstest::kTypeOffset, EVR_LT, "SLICE"));
            ASSERT_TRUE(group->putAndInsertString(DCM_SeriesInstanceUID, (kRoot + "3.9").c_str()).good());
            ASSERT_TRUE(group->putAndInsertString(DCM_ReferencedSOPInstanceUID, (kRoot + "3.9.1").c_str()).good());
            ASSERT_TRUE(group->putAndInsertString(DCM_ReferencedFrameNumber, "0").good());
            ASSERT_TRUE(
                measurements::PutOwnFloats(*group, groupBlock, measurements::ownoffset::kPointsFL, {0.5f, 0.5f}));
        }
        // Made anew for each case, so nothing a reading may do to the converter carries over to
        // the next.
        dcmcs::ConvertIRToUTF16x<wchar_t> caller(c.callerCharacterSet);
        CMeasurementManager fresh;
        ASSERT_EQ(fresh.ReadAnnotations(texts, nullptr, caller), S_OK);
        const std::vector<MeasurementPtr> held = Held(fresh);
        ASSERT_EQ(held.size(), 2u);
        for (const MeasurementPtr& measurement : held) {
            // With its image not open the measurement stays without a link, but it is kept and its
            // label is decoded all the same.
            EXPECT_EQ(measurement->GetLinkState(), kMeasurementNotLinked);
            // Checked on both items, so a character set applied to the first one only would show.
            EXPECT_EQ(measurement->GetLabelText(), kGreek);
        }
    }
}

}
