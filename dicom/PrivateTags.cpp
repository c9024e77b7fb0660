/*
 * Finds private blocks in DICOM items and gives their elements the types that the private
 * dictionary knows. The named lookups first register their dictionary rows, once per process, then
 * search the creator elements of the group and leave the block number in the caller's key, or
 * FFFF,FFFF when there is none. A block that is found is then repaired: elements read without a
 * usable VR are rebuilt by ConvertElement and replaced in place. Dataset lookups do not add a
 * block, while item lookups reserve the first free one.
 */
#include "dcmtk/config/osconfig.h"

#include "dicom/PrivateTags.h"

#include "dicom/ToolkitParse.h"

#include "dcmtk/dcmdata/dcdict.h"
#include "dcmtk/dcmdata/dcdicent.h"
#include "dcmtk/dcmdata/dcistrmb.h"
#include "dcmtk/dcmdata/dcitem.h"
#include "dcmtk/dcmdata/dcsequen.h"
#include "dcmtk/dcmdata/dctag.h"
#include "dcmtk/dcmdata/dcvr.h"
#include "dcmtk/dcmdata/dcvrsv.h"
#include "dcmtk/dcmdata/dcvruv.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace PrivateTags {

namespace {

// Means that a row has no upper limit for its number of values; AddDictionaryEntries turns it into
// the toolkit's DcmVariableVM.
constexpr std::int32_t kAnyVM = -1;

// Lower and upper bounds are the same, so a row covers one tag. The element is given as the offset
// within a block, without the block number, because the block may differ from object to object:
// offset 0x20 is element 0x1020 in block 0x10 and 0x1120 in block 0x11.
constexpr DictionaryEntry Own(std::uint16_t offset, const char* vr, std::int32_t maxVM, const char* name,
                              const char* keyword)
{
    return {kOwnGroup, offset, kOwnGroup, offset, vr, name, keyword, 1, maxVM, kOwnCreator, 0, 0, kOwnCreator};
}

// These rows allow exactly one value, so there is no maximum to pass.
constexpr DictionaryEntry RT(std::uint16_t offset, const char* vr, const char* name, const char* keyword)
{
    return {kOwnGroup, offset, kOwnGroup, offset, vr, name, keyword, 1, 1, kRTCreator, 0, 0, kRTCreator};
}

constexpr DictionaryEntry Anatomy(std::uint16_t offset, const char* vr, const char* name, const char* keyword)
{
    return {kAnatomyModellingGroup, offset, kAnatomyModellingGroup, offset, vr, name, keyword, 1, 1,
            kAnatomyModellingCreator, 0, 0, kAnatomyModellingCreator};
}

// Group and creator are given per row, as the rows belong to several blocks. Creator names must be
// spelled as the objects hold them, double blanks included, since the comparison is exact.
constexpr DictionaryEntry Vendor(std::uint16_t group, std::uint16_t element, const char* vr, std::int32_t maxVM,
                                 const char* name, const char* keyword, const char* creator)
{
    return {group, element, group, element, vr, name, keyword, 1, maxVM, "DICOM", 0, 0, creator};
}

// The retired rows keep offsets 0x01 to 0x03 readable beside 0x11 to 0x13, so elements stored
// under either set get their types. Offsets must stay unique and below 0x100, as a lookup has just
// the low byte of the element to go by. A changed VR changes how existing objects are read.
const DictionaryEntry kOwnDictionary[] = {
    Own(0x11, "LO", 1, "Worklist ID", "WorklistID"),
    Own(0x01, "LO", 1, "Worklist ID (retired)", "RETIRED_WorklistID"),
    Own(0x12, "UI", kAnyVM, "Worklist Item Instance UID", "WorklistItemInstanceUID"),
    Own(0x02, "UI", kAnyVM, "Worklist Item Instance UID (retired)", "WorklistItemInstanceUID_RET"),
    Own(0x13, "DT", 1, "Worklist Item Valid To", "WorklistItemValidTo"),
    Own(0x03, "DT", 1, "Worklist Item Valid To (retired)", "WorklistItemValidTo_RET"),
    Own(0x20, "UI", kAnyVM, "Entity Instance UID", "EntityInstanceUID"),
    Own(0x21, "SQ", 1, "Entities Sequence", "EntitiesSequence"),
    Own(0x22, "LO", kAnyVM, "Entity ID", "EntityID"),
    Own(0x23, "LT", kAnyVM, "Entity Revision", "EntityRevision"),
    Own(0x24, "LT", kAnyVM, "Entity Name", "EntityName"),
    Own(0x25, "LT", kAnyVM, "Entity Full Name", "EntityFullName"),
    Own(0x26, "LT", kAnyVM, "Entity Description", "EntityDescription"),
    Own(0x27, "LO", kAnyVM, "Entity Options", "EntityOptions"),
    Own(0x28, "LO", kAnyVM, "Entity Allow Mask", "EntityAllowMask"),
    Own(0x29, "LO", kAnyVM, "Entity Deny Mask", "EntityDenyMask"),
    Own(0x2A, "LO", kAnyVM, "Entity Members", "EntityMembers"),
    Own(0x2B, "LO", kAnyVM, "Entity Acl", "EntityAcl"),
    Own(0x2C, "LO", kAnyVM, "Entity Destination ID", "EntityDestinationID"),
    Own(0x2D, "OB", kAnyVM, "Entity Data", "EntityData"),
    Own(0x2E, "LT", kAnyVM, "Entity Type", "EntityType"),
    Own(0x2F, "OB", kAnyVM, "Entity Color", "EntityColor"),
    Own(0x30, "OB", kAnyVM, "Entity Font", "EntityFont"),
    Own(0x31, "FL", kAnyVM, "Entity Points FL", "EntityPointsFL"),
    Own(0x32, "FD", kAnyVM, "Entity Points FD", "EntityPointsFD"),
    Own(0x33, "UL", kAnyVM, "Entity Points UL", "EntityPointsUL"),
    Own(0x34, "DT", kAnyVM, "Entity Date Time", "EntityDateTime"),
    Own(0x35, "UI", kAnyVM, "Entity Class UID", "EntityClassUID"),
    Own(0x36, "UI", kAnyVM, "Entity Reference UID", "EntityReferenceUID"),
    Own(0x37, "UI", kAnyVM, "Entity Study UID", "EntityStudyUID"),
    Own(0x38, "SQ", 1, "Extra Entities Sequence", "ExtraEntitiesSequence"),
    Own(0x39, "LO", kAnyVM, "Entity Member Of", "EntityMemberOf"),
};

// These offsets, 0x81 to 0x98, share the group of the rows above but have a creator of their own.
// They therefore lie in a separate block, and an offset used in both tables would not clash.
const DictionaryEntry kRTDictionary[] = {
    RT(0x81, "SQ", "RT ROI Observations Sequence", "RTROIObservationsSequence"),
    RT(0x82, "IS", "Observation Number", "ObservationNumber"),
    RT(0x83, "IS", "Referenced ROI Number", "ReferencedROINumber"),
    RT(0x84, "SH", "ROI Observation Label", "ROIObservationLabel"),
    RT(0x85, "ST", "ROI Observation Description", "ROIObservationDescription"),
    RT(0x86, "CS", "RT ROI Interpreted Type", "RTROIInterpretedType"),
    RT(0x87, "PN", "ROI Interpreter", "ROIInterpreter"),
    RT(0x88, "SQ", "ROI Contour Sequence", "ROIContourSequence"),
    RT(0x89, "IS", "ROI Display Color", "ROIDisplayColor"),
    RT(0x8A, "SQ", "Contour Sequence", "ContourSequence"),
    RT(0x8B, "SQ", "Contour Image Sequence", "ContourImageSequence"),
    RT(0x8C, "CS", "Contour Geometric Type", "ContourGeometricType"),
    RT(0x8D, "IS", "Number Of Contour Points", "NumberOfContourPoints"),
    RT(0x8E, "DS", "Contour Data", "ContourData"),
    RT(0x8F, "SH", "Structure Set Label", "StructureSetLabel"),
    RT(0x90, "LO", "Structure Set Name", "StructureSetName"),
    RT(0x91, "DA", "Structure Set Date", "StructureSetDate"),
    RT(0x92, "TM", "Structure Set Time", "StructureSetTime"),
    RT(0x93, "SQ", "RT Referenced Study Sequence", "RTReferencedStudySequence"),
    RT(0x94, "SQ", "RT Referenced Series Sequence", "RTReferencedSeriesSequence"),
    RT(0x95, "SQ", "Structure Set ROI Sequence", "StructureSetROISequence"),
    RT(0x96, "IS", "ROI Number", "ROINumber"),
    RT(0x97, "LO", "ROI Name", "ROIName"),
    RT(0x98, "CS", "ROI Generation Algorithm", "ROIGenerationAlgorithm"),
};

// Flags are CS text and numbers are DS text here, so a reader gets strings to parse and not binary
// values.
const DictionaryEntry kAnatomyModellingDictionary[] = {
    Anatomy(0x00, "SQ", "AM ROI Private Attribute Sequence", "AMROIPrivateAttributeSequence"),
    Anatomy(0x02, "CS", "bIsCompletedFlag", "bIsCompletedFlag"),
    Anatomy(0x04, "DS", "lVisualizationType", "lVisualizationType"),
    Anatomy(0x06, "DS", "lOpacity", "lOpacity"),
    Anatomy(0x08, "DS", "lClosureType", "lClosureType"),
    Anatomy(0x0A, "CS", "bHelperVisible", "bHelperVisible"),
    Anatomy(0x0C, "CS", "bSlicedVisible", "bSlicedVisible"),
    Anatomy(0x0E, "CS", "bVisible", "bVisible"),
    Anatomy(0x10, "DS", "dVoxelSize", "dVoxelSize"),
    Anatomy(0x12, "DS", "lTriangulationAlgorithm", "lTriangulationAlgorithm"),
};

// The VRs an element can have when its reader did not know the real type. OB is among them because
// it may be nothing but untyped bytes; whether such an element really changes is decided by
// IsOtherVR.
bool IsReadWithoutVR(DcmEVR vr)
{
    return vr == EVR_UN || vr == EVR_OB || vr == EVR_UNKNOWN || vr == EVR_UNKNOWN2B;
}

// The element's value as text: the raw bytes for UN (padding included), otherwise all values
// with padding removed. False when the value cannot be read.
bool ValueAsText(DcmElement& element, OFString& text)
{
    // The bytes of a UN value carry no terminator, so the text is bounded by the element's length.
    if (element.ident() == EVR_UN) {
        Uint8* bytes = nullptr;
        if (element.getUint8Array(bytes).bad())
            return false;
        text.assign(bytes == nullptr ? "" : reinterpret_cast<const char*>(bytes), element.getLength());
        return true;
    }
    return element.getOFStringArray(text, OFTrue).good();
}

// Finds the VR by offset and creator. The entry belongs to the dictionary and is protected by the
// read lock alone, so its VR is read out before the unlock. EVR_UNKNOWN for an offset without a
// row makes the callers leave the element as it is.
DcmEVR DictionaryVR(std::uint16_t group, std::uint16_t offset, const char* creator)
{
    const DcmDataDictionary& dictionary = dcmDataDict.rdlock();
    const DcmDictEntry* entry = dictionary.findEntry(DcmTagKey(group, offset), creator);
    const DcmEVR vr = entry == nullptr ? EVR_UNKNOWN : entry->getEVR();
    dcmDataDict.rdunlock();
    return vr;
}

// Whether a creator element typed as text holds `wanted` as its one value, read where the value
// lies (the blanks and NULs around it are padding): a reader of a stored object looks for its
// block in thousands of items, and a copy of every creator's text costs as much as the read.
// None when only the copying reader can tell: UN, a value that is not text, or several values.
std::optional<bool> IsCreatorInPlace(DcmElement& element, std::string_view wanted)
{
    if (element.ident() == EVR_UN)
        return std::nullopt;
    // Receives a pointer into the element's own value, so the view built on it holds only while
    // the element is unchanged.
    char* value = nullptr;
    Uint32 length = 0;
    if (element.getString(value, length).bad() || value == nullptr)
        return std::nullopt;
    std::string_view text(value, length);
    // The backslash separates the values of a DICOM text element, so its presence means more than
    // one value.
    if (text.find('\\') != std::string_view::npos)
        return std::nullopt;
    // Only the ends are trimmed: " AB " and "AB" followed by a NUL both become "AB", while "A  B"
    // keeps its two blanks and differs from "A B".
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text == wanted;
}

// DictionaryVR for the elements of the own block, each offset looked up once: the own entries
// are added once and never change, and a reader of a stored object asks for the same few offsets
// of thousands of items. An offset the dictionary does not know (yet) is asked again next time.
DcmEVR OwnDictionaryVR(std::uint16_t offset)
{
    // Each slot holds the VR plus one; 0 (as the slots start) is "not looked up".
    static std::array<std::atomic<int>, 256> known{};
    // The offsets passed in lie within one block, 0 to 255; the mask keeps the index inside the
    // array whatever comes.
    std::atomic<int>& cached = known[offset & 0xFF];
    // Two threads may both miss and look up the same offset, but they store the same value, so no
    // lock is needed. Without the added one, the VR whose enum value is 0 would look like an empty
    // slot.
    if (const int vr = cached.load(std::memory_order_acquire); vr != 0)
        return static_cast<DcmEVR>(vr - 1);
    const DcmEVR vr = DictionaryVR(kOwnGroup, offset, kOwnCreator);
    if (vr != EVR_UNKNOWN)
        cached.store(static_cast<int>(vr) + 1, std::memory_order_release);
    return vr;
}

// Whether the dictionary's VR would change an element read without its VR: not where the
// dictionary does not know the offset, and not for OB, which such an element already is as far
// as its bytes go.
bool IsOtherVR(DcmEVR wanted, const DcmElement& element)
{
    // A UN element that the dictionary calls UI gives true; one that the dictionary also calls UN
    // gives false, which spares a pointless rebuild.
    return wanted != EVR_UNKNOWN && wanted != EVR_OB && wanted != element.getVR();
}

// This tag is the mark for "no block"; NeedsRepair and RepairBlock both test for it and then do
// nothing.
void SetNotFound(DcmTagKey& key)
{
    key.set(0xFFFF, 0xFFFF);
}

template <class T>
std::vector<T> RawValues(const Uint8* bytes, Uint32 length)
{
    // The division drops an incomplete last value: 7 bytes read as Uint16 give 3 values and the
    // seventh byte is left out. Copying avoids reading through a pointer that may not be aligned
    // for T. The bytes keep their order; nothing is swapped.
    std::vector<T> values(length / sizeof(T));
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!values.empty())
        std::memcpy(values.data(), bytes, values.size() * sizeof(T));
    return values;
}

// A sequence that knows its value length before it reads its items, as one read from a file
// does; the toolkit opens that constructor only to its own parser.
class SizedSequence : public DcmSequenceOfItems {
public:
    SizedSequence(const DcmTag& tag, Uint32 length) : DcmSequenceOfItems(tag, length) {}
};

std::unique_ptr<DcmElement> ParseSequence(const DcmTag& tag, const Uint8* bytes, Uint32 length)
{
    auto sequence = std::make_unique<SizedSequence>(tag, length);
    // An empty value is a valid sequence without items, so there is nothing to parse.
    if (length == 0)
        return sequence;
    // The stream reads from the caller's bytes, and setEos tells it that no more will follow, so a
    // value cut short is reported by the read instead of passing as input still to come.
    DcmInputBufferStream stream;
    stream.setBuffer(bytes, length);
    stream.setEos();
    // The items are read as implicit little endian, whatever the coding of the dataset around
    // them. That coding stores no VR, so the elements inside the items get theirs from the
    // dictionary. The read has to stand between transferInit and transferEnd, which set up and
    // close the toolkit's transfer state.
    const OFCondition status = DicomServices::GuardedParse([&] {
        sequence->transferInit();
        const OFCondition condition = sequence->read(stream, EXS_LittleEndianImplicit, EGL_noChange, 4096);
        sequence->transferEnd();
        return condition;
    });
    // The whole value is in the buffer: a read that wants more met a value cut short, which
    // is no sequence (an empty one would hide the items that were lost).
    if (status.bad())
        return nullptr;
    return sequence;
}

// A second thread that arrives during the first call waits until all rows are in, so a caller
// never goes on to look up in a half-filled dictionary.
void RegisterOnce(std::once_flag& once, const DictionaryEntry* table, std::size_t rows)
{
    std::call_once(once, [&] { AddDictionaryEntries(table, rows); });
}

}

// None of the Register functions below adds these rows; they take effect once the table and its
// size are given to AddDictionaryEntries.
const DictionaryEntry VendorDictionary[] = {
    Vendor(0x0019, 0x0005, "US", 1, "Brightness", "Brightness", "SIEMENS SMS-AX  VIEW 1.0"),
    Vendor(0x0019, 0x0006, "US", 1, "Contrast", "Contrast", "SIEMENS SMS-AX  VIEW 1.0"),
    Vendor(0x0019, 0x009E, "DS", kAnyVM, "loglutcontrolpoints", "loglutcontrolpoints", "GEMS_DL_IMG_01"),
    Vendor(0x0019, 0x009F, "DS", kAnyVM, "explutSUBcontrolpoints", "explutSUBcontrolpoints", "GEMS_DL_IMG_01"),
    Vendor(0x0019, 0x00A1, "DS", 1, "Subwindowcenter", "Subwindowcenter", "GEMS_DL_IMG_01"),
    Vendor(0x0019, 0x00A2, "DS", 1, "Subwindowwidth", "Subwindowwidth", "GEMS_DL_IMG_01"),
    Vendor(0x0019, 0x00AD, "DS", kAnyVM, "explutNOSUBcontrolpoints", "explutNOSUBcontrolpoints", "GEMS_DL_IMG_01"),
    Vendor(0x7053, 0x0000, "DS", 1, "SUVScaleFactor", "SUVScaleFactor", "Philips PET Private Group"),
    Vendor(0x0009, 0x100D, "DT", 1, "GE private scan Date and Time", "GEScanDateTime", "GEMS_PETD_01"),
    Vendor(0x7E01, 0x1010, "SQ", 1, "HOLOGIC Private Sequence 10", "HOLOGICPrivateSequence10", "HOLOGIC, Inc."),
    Vendor(0x7E01, 0x1011, "SQ", 1, "HOLOGIC Private Sequence 11", "HOLOGICPrivateSequence11", "HOLOGIC, Inc."),
};
const std::size_t VendorDictionarySize = std::size(VendorDictionary);

// Adds the rows under the dictionary's write lock, so the caller must hold neither the read nor
// the write lock. The strings are not copied: the OFFalse below makes the entries keep the row's
// pointers, so the texts must live as long as the dictionary, as literals do. The rows themselves
// may go away afterwards. Each new entry is owned by the dictionary once added.
void AddDictionaryEntries(const DictionaryEntry* table, std::size_t rows)
{
    DcmDataDictionary& dictionary = dcmDataDict.wrlock();
    for (std::size_t i = 0; i < rows; ++i) {
        const DictionaryEntry& row = table[i];
        // The toolkit's dictionary holds one name per entry, and dumps and name lookups use
        // keyword-style names; the keyword goes there.
        auto* entry = new DcmDictEntry(row.group, row.element, row.upperGroup, row.upperElement, DcmVR(row.vr),
                                       row.keyword, row.minimumVM, row.maximumVM == -1 ? DcmVariableVM : row.maximumVM,
                                       row.version, OFFalse, row.privateCreator);
        // A restriction matters for a row that spans a range, where it can limit the match to odd
        // or even numbers. The casts need row values that the toolkit's enum has.
        entry->setGroupRangeRestriction(static_cast<DcmDictRangeRestriction>(row.groupRestriction));
        entry->setElementRangeRestriction(static_cast<DcmDictRangeRestriction>(row.elementRestriction));
        dictionary.addEntry(entry);
    }
    dcmDataDict.wrunlock();
}

void RegisterOwnDictionary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The same rows are also known in group 0x0009, where older objects kept them.
        static const std::vector<DictionaryEntry> oldGroup = [] {
            std::vector<DictionaryEntry> rows(std::begin(kOwnDictionary), std::end(kOwnDictionary));
            for (DictionaryEntry& row : rows) {
                // Both bounds move together; were just one changed, the row would describe a range
                // of groups instead of a single one.
                if (row.group == kOwnGroup)
                    row.group = row.upperGroup = 0x0009;
            }
            return rows;
        }();
        // Name, offset, VR and creator stay the same in both groups, so offset 0x20 gives the
        // keyword EntityInstanceUID in either.
        AddDictionaryEntries(oldGroup.data(), oldGroup.size());
        AddDictionaryEntries(kOwnDictionary, std::size(kOwnDictionary));
    });
}

void RegisterRTDictionary()
{
    // Each dictionary has a flag of its own, so registering one does not keep another from being
    // added. Later calls cost little more than a check of the flag, which is why every lookup can
    // make them.
    static std::once_flag once;
    RegisterOnce(once, kRTDictionary, std::size(kRTDictionary));
}

void RegisterAnatomyModellingDictionary()
{
    static std::once_flag once;
    RegisterOnce(once, kAnatomyModellingDictionary, std::size(kAnatomyModellingDictionary));
}

// Searches without changing the dataset; the first creator element that matches wins. The key
// receives the number of the creator element, not of a data element: a creator found at element
// 0x0011 gives 0x11, and the data of that block lies at 0x1100 to 0x11FF. Elements outside 0x0010
// to 0x00FF cannot reserve a block and are passed over.
bool FindBlockInDataset(DcmItem& dataset, DcmTagKey& key, const char* creator, std::uint16_t group)
{
    key.setGroup(group);
    const std::string_view wanted(creator);
    // Walked from one element to the next: the toolkit finds an element by its index by counting
    // from the first.
    for (DcmObject* object = dataset.nextInContainer(nullptr); object != nullptr;
         object = dataset.nextInContainer(object)) {
        auto* element = static_cast<DcmElement*>(object);
        const DcmTagKey tag = element->getTag();
        if (tag.getGroup() != group || tag.getElement() < 0x0010 || tag.getElement() > 0x00FF)
            continue;
        // A match ends the search and a clear mismatch moves on to the next element. Only an
        // undecided answer falls through to the comparison below, which copies the text.
        if (const std::optional<bool> found = IsCreatorInPlace(*element, wanted)) {
            if (*found) {
                key.setElement(tag.getElement());
                return true;
            }
            continue;
        }
        OFString text;
        if (!ValueAsText(*element, text))
            continue;
        if (std::string_view(text.c_str(), text.length()) == wanted) {
            key.setElement(tag.getElement());
            return true;
        }
    }
    SetNotFound(key);
    return false;
}

// Repairs the block before the caller reads from it. This can replace and delete elements, so
// pointers into the block that were fetched earlier must not be used afterwards. The dictionary
// rows of the creator have to be registered by then, or no VR is found and the untyped elements
// stay as they are.
bool FindInDataset(DcmItem& dataset, DcmTagKey& key, const char* creator, std::uint16_t group)
{
    if (!FindBlockInDataset(dataset, key, creator, group))
        return false;
    RepairBlock(dataset, key, creator);
    return true;
}

bool FindOwnInDataset(DcmItem& dataset, DcmTagKey& key)
{
    // Comes before the search, because the repair that follows a match needs these rows.
    RegisterOwnDictionary();
    return FindInDataset(dataset, key, kOwnCreator, kOwnGroup);
}

// Looks in the same group as FindOwnInDataset; the creator alone tells the two blocks apart.
bool FindRTInDataset(DcmItem& dataset, DcmTagKey& key)
{
    RegisterRTDictionary();
    return FindInDataset(dataset, key, kRTCreator, kOwnGroup);
}

// The repair turns untyped elements of this block into CS or DS text or, at offset 0x00, into a
// sequence whose items can be walked.
bool FindAnatomyModellingInDataset(DcmItem& dataset, DcmTagKey& key)
{
    RegisterAnatomyModellingDictionary();
    return FindInDataset(dataset, key, kAnatomyModellingCreator, kAnatomyModellingGroup);
}

// Finds the creator's block or reserves one, so it can add an element to the item. Blocks are
// tried upward from 0x10: with 0x10 held by another creator and 0x11 free, the creator is written
// at 0x0011 and the key ends with element 0x11. The search stops at the first gap, while
// FindBlockInDataset looks at every creator element of the group.
bool FindInItem(DcmItem& item, DcmTagKey& key, const char* creator, std::uint16_t group)
{
    key.setGroup(group);
    const OFString wanted(creator);
    // Counted in 16 bits so that the step after 0xFF gives 0x100 and ends the loop; a single byte
    // would wrap to 0.
    for (std::uint16_t block = 0x10; block <= 0xFF; ++block) {
        key.setElement(block);
        DcmElement* reservation = nullptr;
        // The search does not descend into nested sequences, so a creator inside a sub-item does
        // not count as a reservation here.
        if (item.findAndGetElement(DcmTagKey(group, block), reservation).bad() || reservation == nullptr) {
            // The first gap is ours.
            if (item.putAndInsertString(DcmTag(group, block, EVR_LO), creator, OFTrue).bad())
                break;
            return true;
        }
        OFString text;
        if (reservation->getOFStringArray(text, OFTrue).bad()) {
            // Somebody's block whose creator we cannot read: writing ours over it would make
            // their elements of this block read as ours.
            continue;
        }
        if (text == wanted) {
            RepairBlock(item, key, creator);
            return true;
        }
    }
    // Reached when all 240 blocks from 0x10 to 0xFF are taken by others or unreadable, or when the
    // creator could not be written into the gap.
    SetNotFound(key);
    return false;
}

// Suits an item that is about to be written: unlike FindOwnInDataset it may add the creator
// element, after which the key names a block ready for use.
bool FindOwnInItem(DcmItem& item, DcmTagKey& key)
{
    RegisterOwnDictionary();
    return FindInItem(item, key, kOwnCreator, kOwnGroup);
}

// Tells, without changing anything, whether RepairBlock would try to convert an element. Both walk
// the same range with the same tests, so they have to be changed together. True does not promise
// that the value converts. Typed elements that merely lack their private creator, which
// RepairBlock fills in, are not reported.
bool NeedsRepair(DcmItem& container, const DcmTagKey& key, const char* creator)
{
    if (key.getGroup() == 0xFFFF && key.getElement() == 0xFFFF)
        return false;
    const std::uint16_t group = key.getGroup();
    // The block number becomes the high byte of the element: 0x10 gives the range 0x1000 to
    // 0x10FF.
    const std::uint16_t first = static_cast<std::uint16_t>(key.getElement() << 8);
    const std::uint16_t last = static_cast<std::uint16_t>(first | 0xFF);
    for (DcmObject* object = container.nextInContainer(nullptr); object != nullptr;
         object = container.nextInContainer(object)) {
        const DcmTag& tag = object->getTag();
        if (tag.getGroup() != group || tag.getElement() < first || tag.getElement() > last ||
            !IsReadWithoutVR(object->ident()))
            continue;
        const auto offset = static_cast<std::uint16_t>(tag.getElement() - first);
        // The cached lookup is indexed by offset alone, so it may serve just this one group and
        // creator; another creator's element at the same offset would get the wrong VR.
        const bool own = group == kOwnGroup && std::strcmp(creator, kOwnCreator) == 0;
        const DcmEVR wanted = own ? OwnDictionaryVR(offset) : DictionaryVR(group, offset, creator);
        if (IsOtherVR(wanted, *static_cast<DcmElement*>(object)))
            return true;
    }
    return false;
}

// Gives the elements of one block their dictionary types in place. An element read without its VR
// is replaced when the dictionary knows another VR and the value converts; otherwise it stays with
// its bytes unchanged. An element that already has a proper VR keeps it and gets the creator where
// none is recorded. Converted elements pass the tests as typed ones, so a repeated call leaves
// them alone.
void RepairBlock(DcmItem& container, const DcmTagKey& key, const char* creator)
{
    if (key.getGroup() == 0xFFFF && key.getElement() == 0xFFFF)
        return;
    const std::uint16_t group = key.getGroup();
    const std::uint16_t first = static_cast<std::uint16_t>(key.getElement() << 8);
    const std::uint16_t last = static_cast<std::uint16_t>(first | 0xFF);
    for (DcmObject* object = container.nextInContainer(nullptr); object != nullptr;
         object = container.nextInContainer(object)) {
        auto* element = static_cast<DcmElement*>(object);
        const DcmTag& tag = element->getTag();
        if (tag.getGroup() != group || tag.getElement() < first || tag.getElement() > last)
            continue;
        const DcmEVR vr = element->ident();
        if (IsReadWithoutVR(vr)) {
            const DcmEVR wanted = DictionaryVR(group, static_cast<std::uint16_t>(tag.getElement() - first), creator);
            if (!IsOtherVR(wanted, *element))
                continue;
            // VR and creator are set before the conversion, since ConvertElement picks the class
            // of the new element by the VR of this tag.
            DcmTag typed(tag.getGroup(), tag.getElement(), DcmVR(wanted));
            typed.setPrivateCreator(creator);
            std::unique_ptr<DcmElement> replacement = ConvertElement(*element, typed);
            if (!replacement)
                continue;
            // Same tag: the replacement takes the old element's place, which is deleted; the
            // walk goes on after the replacement.
            if (container.insert(replacement.get(), OFTrue).good())
                object = replacement.release(); // the container owns it now
            continue;
        }
        // The toolkit looks private tags up by creator as well as by number, so without one it
        // cannot find the name of this element.
        if (tag.getPrivateCreator() == nullptr) {
            // The tag is the element's own member; only its getter is const.
            const_cast<DcmTag&>(tag).setPrivateCreator(creator);
        }
    }
}

// Builds a new element of the tag's VR from the raw bytes of the given one, which stays in its
// container. Null means that no conversion took place: the bytes could not be had, the VR is not
// handled, a sequence did not parse or the toolkit refused the value. The caller owns the result.
// Numbers are taken in the byte order they have in memory.
std::unique_ptr<DcmElement> ConvertElement(DcmElement& element, const DcmTag& tag)
{
    const Uint32 length = element.getLength();
    Uint8* bytes = nullptr;
    // An empty value is no failure: the pointer stays null, and the branches below make an empty
    // element of the wanted VR.
    if (length > 0 && (element.getUint8Array(bytes).bad() || bytes == nullptr))
        return nullptr;
    const DcmEVR vr = tag.getEVR();
    // A sequence has to be parsed into items and cannot be filled from an array, so it is handled
    // before a plain element is created.
    if (vr == EVR_SQ)
        return ParseSequence(tag, bytes, length);

    DcmElement* created = nullptr;
    if (DcmItem::newDicomElementWithVR(created, tag).bad() || created == nullptr)
        return nullptr;
    // Owned from here on, so that the early returns below free the element.
    std::unique_ptr<DcmElement> converted(created);
    OFCondition status = EC_Normal;
    switch (vr) {
    case EVR_AE: case EVR_AS: case EVR_CS: case EVR_DA: case EVR_DS: case EVR_DT: case EVR_IS:
    case EVR_LO: case EVR_LT: case EVR_PN: case EVR_SH: case EVR_ST: case EVR_TM: case EVR_UC:
    case EVR_UI: case EVR_UR: case EVR_UT:
        // The length is passed because raw bytes need not end with a NUL. An empty value has no
        // pointer to give, so an empty literal takes its place.
        status = converted->putString(length == 0 ? "" : reinterpret_cast<const char*>(bytes), length);
        break;
    case EVR_AT: case EVR_OW: case EVR_US: {
        const auto values = RawValues<Uint16>(bytes, length);
        status = converted->putUint16Array(values.data(), static_cast<unsigned long>(values.size()));
        break;
    }
    case EVR_SS: {
        const auto values = RawValues<Sint16>(bytes, length);
        status = converted->putSint16Array(values.data(), static_cast<unsigned long>(values.size()));
        break;
    }
    case EVR_FL: case EVR_OF: {
        // The type chosen for RawValues sets how many values come out: 12 bytes give three Float32
        // here, but one Float64, with 4 bytes left over, in the FD branch.
        const auto values = RawValues<Float32>(bytes, length);
        status = converted->putFloat32Array(values.data(), static_cast<unsigned long>(values.size()));
        break;
    }
    case EVR_OL: case EVR_UL: {
        const auto values = RawValues<Uint32>(bytes, length);
        status = converted->putUint32Array(values.data(), static_cast<unsigned long>(values.size()));
        break;
    }
    case EVR_SL: {
        const auto values = RawValues<Sint32>(bytes, length);
        status = converted->putSint32Array(values.data(), static_cast<unsigned long>(values.size()));
        break;
    }
    case EVR_FD: case EVR_OD: {
        const auto values = RawValues<Float64>(bytes, length);
        status = converted->putFloat64Array(values.data(), static_cast<unsigned long>(values.size()));
        break;
    }
    case EVR_OV: case EVR_UV: {
        const auto values = RawValues<Uint64>(bytes, length);
        // The 64-bit setter is called on the concrete class, not on the DcmElement base. The cast
        // is checked, so an element of another class gives null and the original is kept.
        auto* wide = dynamic_cast<DcmUnsigned64bitVeryLong*>(converted.get());
        if (wide == nullptr)
            return nullptr;
        status = wide->putUint64Array(values.data(), static_cast<unsigned long>(values.size()));
        break;
    }
    case EVR_SV: {
        const auto values = RawValues<Sint64>(bytes, length);
        auto* wide = dynamic_cast<DcmSigned64bitVeryLong*>(converted.get());
        if (wide == nullptr)
            return nullptr;
        status = wide->putSint64Array(values.data(), static_cast<unsigned long>(values.size()));
        break;
    }
    // Other VRs, OB and UN among them, have no conversion; RepairBlock then keeps the element it
    // has.
    default:
        return nullptr;
    }
    // A refused value discards the new element, so the caller never gets one that is only partly
    // filled.
    if (status.bad())
        return nullptr;
    return converted;
}

}
