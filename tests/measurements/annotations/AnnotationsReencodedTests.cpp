// Reading a study's "ANNOTATIONS" object that was handed on by a program knowing none of this
// program's private elements: written in implicit VR by dump2dcm, read and written again in
// explicit VR by dcmconv, whose dictionary lacks them, and loaded by the toolkit.
#include "core/dicomtext/ConvertFromIR.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/manager/CMeasurementManager.h"
#include "tests/imagedata/PixelDataFiles.h"
#include "tests/measurements/annotations/AnnotationsScene.h"
#include "tests/measurements/stored/StoredMeasurementSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace annotations_reencoded_tests {

using annotationstest::Held;
using annotationstest::kRoot;
using annotationstest::MeasurementPtr;

// The object's dump: the dataset's type name after its sequence, as the tags order them, and
// three measurement items, one of them an interval.
std::string ObjectDump()
{
    std::string dump = "(0008,0016) UI [" + std::string(storedmeasurementtest::kRawDataStorage) + "]\n" +
                       "(0008,0018) UI [" + kRoot + "4.1]\n" + "(7eff,0010) LO [ZODTK]\n" +
                       "(7eff,1021) SQ (Sequence)\n";
    int number = 0;
    for (const char* name : {"DISTANCE", "INTERVAL", "TEXT"}) {
        dump += "(fffe,e000) na (Item)\n(7eff,0010) LO [ZODTK]\n(7eff,1020) UI [" + kRoot + "4.2." +
                std::to_string(++number) + "]\n(7eff,102e) LT [" + name + "]\n(fffe,e00d) na (ItemDelimitationItem)\n";
    }
    return dump + "(fffe,e0dd) na (SequenceDelimitationItem)\n(7eff,102e) LT [ANNOTATIONS]\n";
}

std::wstring UidOf(int number)
{
    const std::string uid = kRoot + "4.2." + std::to_string(number);
    return std::wstring(uid.begin(), uid.end());
}

TEST(AnnotationsReencoded, AnObjectHandedOnWithoutTheProgramsElementsIsReadAsItWasWritten)
{
    annotationstest::RegisterStoredKinds();
    PrivateTags::RegisterOwnDictionary(); // as the program does from its start
    const struct Case {
        const char* what;
        const char* lengths; // dump2dcm's option
        DcmEVR sequenceVR;   // of the own sequence as the toolkit loads it
    } cases[] = {
        // The converter keeps the sequence with its items as one value of bytes.
        {"the sequence's length given", "+e", EVR_UN},
        // The converter reads a sequence of undefined length as one, and so does the toolkit,
        // which leaves the elements of its items as UN.
        {"the sequence's length undefined", "-e", EVR_SQ},
    };
    const qvtest::ScratchFolder folder("annotations-reencoded");
    const std::string dumpPath = folder.File("object.dump");
    std::ofstream(dumpPath) << ObjectDump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string written = folder.File(std::string("written") + c.lengths + ".dcm");
        const std::string handedOn = folder.File(std::string("handed-on") + c.lengths + ".dcm");
        ASSERT_TRUE(qvtest::RunTool("dump2dcm -q +ti " + std::string(c.lengths) + " " +
                                    storedmeasurementtest::Quoted(dumpPath) + " " +
                                    storedmeasurementtest::Quoted(written)));
        ASSERT_TRUE(qvtest::RunTool("dcmconv -q +te " + storedmeasurementtest::Quoted(written) + " " +
                                    storedmeasurementtest::Quoted(handedOn)));
        DcmFileFormat file;
        ASSERT_TRUE(file.loadFile(handedOn.c_str()).good());
        DcmDataset& dataset = *file.getDataset();
        DcmElement* element = nullptr;
        ASSERT_TRUE(dataset.findAndGetElement(DcmTagKey(0x7EFF, 0x102E), element).good());
        ASSERT_EQ(element->ident(), EVR_UN);
        ASSERT_TRUE(dataset.findAndGetElement(DcmTagKey(0x7EFF, 0x1021), element).good());
        ASSERT_EQ(element->ident(), c.sequenceVR);

        dcmcs::ConvertIRToUTF16x<wchar_t> converter;
        CMeasurementManager manager;
        ASSERT_EQ(manager.ReadAnnotations(dataset, nullptr, converter), S_OK);
        const std::vector<MeasurementPtr> held = Held(manager);
        ASSERT_EQ(held.size(), 2u);
        EXPECT_EQ(held[0]->GetUID(), UidOf(1));
        EXPECT_EQ(held[0]->GetType(), frames::DISTANCE);
        EXPECT_EQ(held[1]->GetUID(), UidOf(3));
        EXPECT_EQ(held[1]->GetType(), frames::TEXT);
    }
}

}
