/*
 * Registers the vendors' private tags in the DCMTK dictionary and reads a table of them back
 * through the toolkit's own tag class, comparing VR and keyword. The registration must come before
 * the lookups, which search that process-wide dictionary. The program's identity strings are
 * compared at the end.
 */
#include "studies/RegisterPrivateDictionaries.h"

#include "dicom/ProgramIdentity.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctag.h"

#include <gtest/gtest.h>

namespace {

TEST(PrivateDictionaryRegistration, TheToolkitKnowsEveryVendorEntryUnderItsCreator)
{
    struct Row {
        std::uint16_t group;
        // A creator in element 0010 reserves elements 1000 to 10FF, so 0x1005 is its entry 05 in
        // block 10.
        std::uint16_t element; // in the first private block the creator reserves
        const char* creator;
        DcmEVR vr;
        const char* keyword; // the toolkit's dictionary holds one name per entry: the keyword
    };
    // VRs and keywords as the vendors' conformance statements give them.
    const Row rows[] = {
        {0x0019, 0x1005, "SIEMENS SMS-AX  VIEW 1.0", EVR_US, "Brightness"},
        {0x0019, 0x1006, "SIEMENS SMS-AX  VIEW 1.0", EVR_US, "Contrast"},
        {0x0019, 0x109E, "GEMS_DL_IMG_01", EVR_DS, "loglutcontrolpoints"},
        {0x0019, 0x109F, "GEMS_DL_IMG_01", EVR_DS, "explutSUBcontrolpoints"},
        {0x0019, 0x10A1, "GEMS_DL_IMG_01", EVR_DS, "Subwindowcenter"},
        {0x0019, 0x10A2, "GEMS_DL_IMG_01", EVR_DS, "Subwindowwidth"},
        {0x0019, 0x10AD, "GEMS_DL_IMG_01", EVR_DS, "explutNOSUBcontrolpoints"},
        {0x7053, 0x1000, "Philips PET Private Group", EVR_DS, "SUVScaleFactor"},
        {0x0009, 0x100D, "GEMS_PETD_01", EVR_DT, "GEScanDateTime"},
        {0x7E01, 0x1010, "HOLOGIC, Inc.", EVR_SQ, "HOLOGICPrivateSequence10"},
        {0x7E01, 0x1011, "HOLOGIC, Inc.", EVR_SQ, "HOLOGICPrivateSequence11"},
    };
    // A second call changes nothing.
    RegisterPrivateDictionaries();
    RegisterPrivateDictionaries();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keyword);
        // The creator decides the lookup: Siemens and GE entries share group 0019, and a private
        // number alone names no entry.
        DcmTag tag(row.group, row.element, row.creator);
        EXPECT_EQ(tag.getEVR(), row.vr);
        EXPECT_STREQ(tag.getTagName(), row.keyword);
    }
    EXPECT_EQ(zodcm::ProgramIdentity::Get().classUid, "1.3.6.1.4.1.32473.0.1.1.6.6");
    EXPECT_EQ(zodcm::ProgramIdentity::Get().versionName, "ZODTK166");
}

}
