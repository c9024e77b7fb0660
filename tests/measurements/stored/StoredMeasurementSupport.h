#pragma once
// What the tests of stored measurements share: private objects that hold measurement items in
// their top-level own sequence (7EFF,1021), made by DCMTK's dump2dcm from a text dump in either
// VR encoding or saved by DCMTK from an item of the test; an element-by-element comparison of two
// items; and the "LockLoadedMeasurements" setting switched on for a test.
#include "dicom/PrivateTags.h"
#include "measurements/OwnPrivateElements.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/CommandOutput.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcostrmb.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace storedmeasurementtest {

constexpr const char* kRawDataStorage = "1.2.840.10008.5.1.4.1.1.66";

// How the measurement item reaches the reader: in explicit VR; in implicit VR, which the program
// reads with its own dictionary and so with every VR known; or with its own elements as UN (the
// group sequence among them), as an archive or converter that does not know the program's
// private elements hands them on in explicit VR.
enum class Encoding { ExplicitVR, ImplicitVR, UnknownVR };

inline const char* EncodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::ExplicitVR:
        return "explicit VR";
    case Encoding::ImplicitVR:
        return "implicit VR";
    case Encoding::UnknownVR:
        return "own elements as UN";
    }
    return "?";
}

inline std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

// The first item of the object's own top-level sequence; null when there is none.
inline DcmItem* FirstStoredItem(DcmFileFormat& file)
{
    DcmDataset& data = *file.getDataset();
    DcmTagKey block;
    if (!PrivateTags::FindBlockInDataset(data, block, PrivateTags::kOwnCreator, PrivateTags::kOwnGroup))
        return nullptr;
    DcmSequenceOfItems* sequence = measurements::FindSequence(data, measurements::OwnElement(block, 0x21));
    return sequence != nullptr && sequence->card() > 0 ? sequence->getItem(0) : nullptr;
}

// The element's value as little-endian implicit VR encodes it (a sequence with its items, every
// length explicit): the bytes a writer that does not know the element keeps under UN. Empty when
// the toolkit cannot encode it.
inline std::vector<Uint8> EncodedValue(DcmElement& element)
{
    constexpr Uint32 kHeader = 8; // tag and 32-bit length
    const Uint32 length = element.getLength(EXS_LittleEndianImplicit, EET_ExplicitLength);
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) + kHeader + 16);
    DcmOutputBufferStream stream(buffer.data(), static_cast<offile_off_t>(buffer.size()));
    element.transferInit();
    const OFCondition written = element.write(stream, EXS_LittleEndianImplicit, EET_ExplicitLength, nullptr);
    element.transferEnd();
    void* data = nullptr;
    offile_off_t size = 0;
    stream.flushBuffer(data, size);
    if (written.bad() || size != static_cast<offile_off_t>(length + kHeader))
        return {};
    return std::vector<Uint8>(buffer.begin() + kHeader, buffer.begin() + static_cast<std::ptrdiff_t>(size));
}

// Every element of the item's own block but the creator becomes a UN element holding its
// encoded value; an item without an own block is left as it is. False when an element cannot be
// replaced.
inline bool TurnOwnElementsIntoUN(DcmItem& item)
{
    DcmTagKey block;
    if (!PrivateTags::FindBlockInDataset(item, block, PrivateTags::kOwnCreator, PrivateTags::kOwnGroup))
        return true;
    const Uint16 first = static_cast<Uint16>(block.getElement() << 8);
    std::vector<DcmTagKey> keys;
    for (DcmObject* object = item.nextInContainer(nullptr); object != nullptr; object = item.nextInContainer(object)) {
        const DcmTagKey tag = object->getTag();
        if (tag.getGroup() == block.getGroup() && tag.getElement() >= first && tag.getElement() <= (first | 0xFF))
            keys.push_back(tag);
    }
    for (const DcmTagKey& key : keys) {
        DcmElement* element = nullptr;
        if (item.findAndGetElement(key, element).bad() || element == nullptr)
            return false;
        const std::vector<Uint8> bytes = EncodedValue(*element);
        if (bytes.empty() && element->getLength() != 0)
            return false;
        auto unknown = std::make_unique<DcmOtherByteOtherWord>(DcmTag(key, EVR_UN));
        if (unknown->putUint8Array(bytes.data(), static_cast<unsigned long>(bytes.size())).bad() ||
            item.insert(unknown.get(), OFTrue).bad())
            return false;
        static_cast<void>(unknown.release()); // the item owns it now
    }
    return true;
}

// A Raw Data Storage object whose own sequence holds the item lines of one measurement item
// (each line as dcmdump prints it, without indentation), written by dump2dcm at `path` in the
// encoding and loaded again; for UN, written in explicit VR, its own elements turned into UN and
// saved again, so that the toolkit reads them back as UN from the file. Null when the tool, the
// conversion or the load fails.
inline std::unique_ptr<DcmFileFormat> MakeObjectFromDump(const std::string& path, const std::string& itemLines,
                                                         Encoding encoding)
{
    const std::string dumpPath = path + ".dump";
    {
        std::ofstream dump(dumpPath);
        dump << "(0008,0016) UI [" << kRawDataStorage << "]\n"
             << "(0008,0018) UI [1.2.826.0.1.3680043.10.543.178.1]\n"
             << "(7eff,0010) LO [ZODTK]\n"
             << "(7eff,1021) SQ (Sequence)\n"
             << "(fffe,e000) na (Item)\n"
             << itemLines << "(fffe,e00d) na (ItemDelimitationItem)\n"
             << "(fffe,e0dd) na (SequenceDelimitationItem)\n";
    }
    const std::string options = encoding == Encoding::ImplicitVR ? "+ti -e" : "+te";
    const std::string output =
        qvtest::CommandOutput("dump2dcm -q " + options + " " + Quoted(dumpPath) + " " + Quoted(path) + " 2>&1");
    EXPECT_EQ(output, "") << itemLines;
    // The program knows its own private elements from its start, as a reader of implicit VR
    // objects needs.
    PrivateTags::RegisterOwnDictionary();
    auto file = std::make_unique<DcmFileFormat>();
    const OFCondition loaded = file->loadFile(path.c_str());
    EXPECT_TRUE(loaded.good()) << loaded.text();
    if (loaded.bad() || encoding != Encoding::UnknownVR)
        return loaded.good() ? std::move(file) : nullptr;
    DcmItem* item = FirstStoredItem(*file);
    const bool turned = item != nullptr && TurnOwnElementsIntoUN(*item);
    EXPECT_TRUE(turned) << itemLines;
    const OFCondition saved = turned ? file->saveFile(path.c_str(), EXS_LittleEndianExplicit) : EC_IllegalCall;
    EXPECT_TRUE(saved.good()) << saved.text();
    auto unknown = std::make_unique<DcmFileFormat>();
    const OFCondition reloaded = saved.good() ? unknown->loadFile(path.c_str()) : saved;
    EXPECT_TRUE(reloaded.good()) << reloaded.text();
    return reloaded.good() ? std::move(unknown) : nullptr;
}

// A Raw Data Storage object holding a copy of the item in its own sequence, saved at `path` in
// explicit VR.
inline bool SaveObjectWithItem(const std::string& path, const DcmItem& item)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    DcmTagKey block;
    const bool put = data.putAndInsertString(DCM_SOPClassUID, kRawDataStorage).good() &&
                     data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.178.2").good() &&
                     PrivateTags::FindOwnInItem(data, block);
    DcmSequenceOfItems* sequence = put ? measurements::InsertOwnSequence(data, block, 0x21) : nullptr;
    if (sequence == nullptr || sequence->append(new DcmItem(item)).bad())
        return false;
    const OFCondition saved = file.saveFile(path.c_str(), EXS_LittleEndianExplicit);
    EXPECT_TRUE(saved.good()) << saved.text();
    return saved.good();
}

// An element read from implicit VR without a dictionary entry has no VR, and DCMTK writes it
// as UN: the same element.
inline DcmEVR VRForComparison(DcmEVR vr)
{
    return vr == EVR_UNKNOWN ? EVR_UN : vr;
}

// The first difference between two items, element by element in tag order (tag, VR, length,
// value as DCMTK prints it, the items of sequences in turn); empty when there is none.
inline std::string FirstDifference(DcmItem& left, DcmItem& right, const std::string& where = "")
{
    DcmObject* a = left.nextInContainer(nullptr);
    DcmObject* b = right.nextInContainer(nullptr);
    for (; a != nullptr && b != nullptr; a = left.nextInContainer(a), b = right.nextInContainer(b)) {
        const DcmTag& tagA = a->getTag();
        const std::string at = where + std::string(tagA.toString().c_str());
        if (DcmTagKey(tagA) != DcmTagKey(b->getTag()))
            return at + ": the other item has " + b->getTag().toString().c_str() + " here";
        if (VRForComparison(a->ident()) != VRForComparison(b->ident())) {
            // An element kept as UN is the same element as a typed one with the same encoding.
            const bool eitherUN = VRForComparison(a->ident()) == EVR_UN || VRForComparison(b->ident()) == EVR_UN;
            if (eitherUN && EncodedValue(static_cast<DcmElement&>(*a)) == EncodedValue(static_cast<DcmElement&>(*b)))
                continue;
            return at + ": VR " + DcmVR(a->ident()).getVRName() + " against " + DcmVR(b->ident()).getVRName();
        }
        if (a->ident() == EVR_SQ) {
            auto& sequenceA = static_cast<DcmSequenceOfItems&>(*a);
            auto& sequenceB = static_cast<DcmSequenceOfItems&>(*b);
            if (sequenceA.card() != sequenceB.card())
                return at + ": " + std::to_string(sequenceA.card()) + " items against " +
                       std::to_string(sequenceB.card());
            DcmObject* itemA = nullptr;
            DcmObject* itemB = nullptr;
            for (unsigned long i = 0; i < sequenceA.card(); ++i) {
                itemA = sequenceA.nextInContainer(itemA);
                itemB = sequenceB.nextInContainer(itemB);
                std::string nested = FirstDifference(static_cast<DcmItem&>(*itemA), static_cast<DcmItem&>(*itemB),
                                                     at + "[" + std::to_string(i) + "].");
                if (!nested.empty())
                    return nested;
            }
            continue;
        }
        OFString valueA;
        OFString valueB;
        static_cast<void>(static_cast<DcmElement&>(*a).getOFStringArray(valueA));
        static_cast<void>(static_cast<DcmElement&>(*b).getOFStringArray(valueB));
        if (a->getLength() != b->getLength() || valueA != valueB)
            return at + ": [" + valueA.c_str() + "] against [" + valueB.c_str() + "]";
    }
    if (a != nullptr || b != nullptr)
        return where + (a != nullptr ? "the first" : "the second") + " item has more elements";
    return {};
}

// "LockLoadedMeasurements" in "Settings" is 1 while the object lives.
class LockLoadedMeasurements {
public:
    LockLoadedMeasurements()
    {
        EXPECT_TRUE(Profile::WriteInt(L"Settings", L"LockLoadedMeasurements", 1));
        Settings::ResetCache();
    }
    ~LockLoadedMeasurements()
    {
        Profile::WriteString(L"Settings", L"LockLoadedMeasurements", nullptr);
        Settings::ResetCache();
    }
    LockLoadedMeasurements(const LockLoadedMeasurements&) = delete;
    LockLoadedMeasurements& operator=(const LockLoadedMeasurements&) = delete;
};

}
