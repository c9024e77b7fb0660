#pragma once
// Private DICOM elements: the program's own private dictionaries and those of a few other makers,
// registered into the toolkit's global dictionary, and the lookup that turns an offset within a
// creator's block into a real tag.
//
// A private block: (gggg,00xx), xx in 0x10..0xFF, holds the creator text and reserves
// (gggg,xx00)..(gggg,xxFF). The lookups return the block number xx in the key's element;
// offset oo of the block is then (group, xx * 0x100 + oo). On failure the key is (0xFFFF, 0xFFFF).
// A lookup may change the data set or item it is given (repair, reservation): the caller holds
// whatever lock guards it.
#include <cstddef>
#include <cstdint>
#include <memory>

class DcmElement;
class DcmItem;
class DcmTag;
class DcmTagKey;

namespace PrivateTags {

// One row of a dictionary table. For the program's own tables `element` is only the offset
// within the block, so that the row matches that offset in whatever block the creator holds.
struct DictionaryEntry {
    std::uint16_t group;
    std::uint16_t element;
    std::uint16_t upperGroup;
    std::uint16_t upperElement;
    const char* vr; // the toolkit's VR name; a name it does not know registers as unknown
    const char* name;
    const char* keyword;
    std::int32_t minimumVM;
    std::int32_t maximumVM; // -1 means n
    const char* version;
    std::int32_t groupRestriction;   // 0, unspecified
    std::int32_t elementRestriction; // 0, unspecified
    const char* privateCreator;
};

inline constexpr const char* kOwnCreator = "ZODTK";
inline constexpr const char* kRTCreator = "QUENRY_RT";
inline constexpr const char* kAnatomyModellingCreator = "MDS NORDION OTP ANATOMY MODELLING";
inline constexpr std::uint16_t kOwnGroup = 0x7EFF;
inline constexpr std::uint16_t kAnatomyModellingGroup = 0x3005;

// Private elements of other makers, read on import and named in dumps; added once at start-up.
extern const DictionaryEntry VendorDictionary[];
extern const std::size_t VendorDictionarySize;

// Adds the rows to the toolkit's global dictionary under its write lock. The rows' texts are
// handed over without copying: the table must live as long as the process.
void AddDictionaryEntries(const DictionaryEntry* table, std::size_t rows);

// Each builds its table once and adds it once per process; later calls do nothing. The own
// dictionary is added for group 0x0009 and for group 0x7EFF.
void RegisterOwnDictionary();
void RegisterRTDictionary();
void RegisterAnatomyModellingDictionary();

// Finds the block that `creator` holds among the top-level elements of `dataset` in `group`,
// and repairs it. False with the key at (0xFFFF, 0xFFFF) when the creator is absent.
bool FindInDataset(DcmItem& dataset, DcmTagKey& key, const char* creator, std::uint16_t group);
// The same lookup without the repair: the data set is only read, so readers that share one
// data set (the images of one multi-frame object) may look up blocks at the same time.
bool FindBlockInDataset(DcmItem& dataset, DcmTagKey& key, const char* creator, std::uint16_t group);
bool FindOwnInDataset(DcmItem& dataset, DcmTagKey& key);
bool FindRTInDataset(DcmItem& dataset, DcmTagKey& key);
bool FindAnatomyModellingInDataset(DcmItem& dataset, DcmTagKey& key);

// For writers: finds the creator's block in the item, or reserves the first free one by
// writing the creator there. A reservation element that is present but cannot be read as text
// belongs to somebody else: it is left alone and the scan goes on. False, with the item
// unchanged, when no block is free.
bool FindInItem(DcmItem& item, DcmTagKey& key, const char* creator, std::uint16_t group);
bool FindOwnInItem(DcmItem& item, DcmTagKey& key);

// Rebuilds the block's elements that were read without their VR with their dictionary VR, and
// records the creator on the others. Nothing for the key (0xFFFF, 0xFFFF).
void RepairBlock(DcmItem& container, const DcmTagKey& key, const char* creator);
// Whether RepairBlock would give an element of the block another VR: one read without its VR
// (UN, none, or OB where the dictionary names another VR). Only reads the container, so that a
// reader of a block that came with its VRs can skip the repair's walk. False for the key
// (0xFFFF, 0xFFFF).
bool NeedsRepair(DcmItem& container, const DcmTagKey& key, const char* creator);

// A new element of the tag's VR filled from the raw value of `element`, or none when the VR
// cannot be filled that way or a sequence does not parse.
std::unique_ptr<DcmElement> ConvertElement(DcmElement& element, const DcmTag& tag);

}
