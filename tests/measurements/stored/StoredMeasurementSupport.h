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
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace storedmeasurementtest {

constexpr const char* kRawDataStorage = "1.2.840.10008.5.1.4.1.1.66";

enum class Encoding { ExplicitVR, ImplicitVR };

inline const char* EncodingName(Encoding encoding)
{
    return encoding == Encoding::ExplicitVR ? "explicit VR" : "implicit VR";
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

// A Raw Data Storage object whose own sequence holds the item lines of one measurement item
// (each line as dcmdump prints it, without indentation), written by dump2dcm at `path` in the
// encoding and loaded again. Null when the tool or the load fails.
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
    const std::string options = encoding == Encoding::ExplicitVR ? "+te" : "+ti -e";
    const std::string output =
        qvtest::CommandOutput("dump2dcm -q " + options + " " + Quoted(dumpPath) + " " + Quoted(path) + " 2>&1");
    EXPECT_EQ(output, "") << itemLines;
    // The program knows its own private elements from its start, as a reader of implicit VR
    // objects needs.
    PrivateTags::RegisterOwnDictionary();
    auto file = std::make_unique<DcmFileFormat>();
    const OFCondition loaded = file->loadFile(path.c_str());
    EXPECT_TRUE(loaded.good()) << loaded.text();
    return loaded.good() ? std::move(file) : nullptr;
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
        if (VRForComparison(a->ident()) != VRForComparison(b->ident()))
            return at + ": VR " + DcmVR(a->ident()).getVRName() + " against " + DcmVR(b->ident()).getVRName();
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
                const std::string nested = FirstDifference(static_cast<DcmItem&>(*itemA), static_cast<DcmItem&>(*itemB),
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
