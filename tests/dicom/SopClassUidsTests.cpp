/*
 * Checks the SOP class predicates and the constant they are named after against DCMTK's own UID
 * macros. Matching has to be exact: a suffix, a space, a null character or a missing last digit
 * makes a UID a different one. The second test compares the constant list of presentation states
 * with a set built in another order.
 */
#include "dicom/SopClassUids.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcuid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(SopClassUids, PresentationStatesMatchOnlyWholeUids)
{
    using namespace std::string_literals;
    struct Case {
        // A std::string rather than a character pointer, because some cases end in a null
        // character. grey + "\0"s is one character longer than grey, which a pointer would hide.
        std::string uid;
        bool presentationState;
        bool mammoCad;
    };
    // The toolkit's names for the classes; the near misses are built from them.
    const std::string grey = UID_GrayscaleSoftcopyPresentationStateStorage;
    const std::string mammoCad = UID_MammographyCADSRStorage;
    const Case cases[] = {
        {grey, true, false},
        {UID_ColorSoftcopyPresentationStateStorage, true, false},
        {UID_PseudoColorSoftcopyPresentationStateStorage, true, false},
        {UID_BlendingSoftcopyPresentationStateStorage, true, false},
        {UID_XAXRFGrayscaleSoftcopyPresentationStateStorage, true, false},
        // The volumetric presentation states share the stem but are not of the five.
        {UID_GrayscalePlanarMPRVolumetricPresentationStateStorage, false, false},
        {UID_SegmentedVolumeRenderingVolumetricPresentationStateStorage, false, false},
        {grey + ".1", false, false},
        {UID_RETIRED_StandaloneVOILUTStorage, false, false},   // the stem alone
        {grey + " ", false, false},
        {grey + "\0"s, false, false},
        {" " + grey, false, false},
        {"", false, false},
        {mammoCad, false, true},
        {mammoCad + "\0"s, false, false},
        {mammoCad + " ", false, false},
        {mammoCad.substr(0, mammoCad.size() - 1), false, false},
        {UID_KeyObjectSelectionDocumentStorage, false, false},
    };
    for (const Case& item : cases) {
        // Prints the length too, as a trailing null or space can't be told from the text alone.
        SCOPED_TRACE(testing::Message() << '"' << item.uid << "\" of " << item.uid.size());
        EXPECT_EQ(IsPresentationStateSopClass(item.uid), item.presentationState);
        EXPECT_EQ(IsMammoCadSrSopClass(item.uid), item.mammoCad);
    }
    // Compares content and length, not addresses.
    EXPECT_EQ(MammoCadSrSopClass, std::string_view(UID_MammographyCADSRStorage));
}

TEST(SopClassUids, TheSetIsTheSameWhateverTheInsertionOrder)
{
    const std::set<std::string> inserted = {
        UID_ColorSoftcopyPresentationStateStorage, UID_GrayscaleSoftcopyPresentationStateStorage,
        UID_XAXRFGrayscaleSoftcopyPresentationStateStorage, UID_PseudoColorSoftcopyPresentationStateStorage,
        UID_BlendingSoftcopyPresentationStateStorage,
    };
    // Copying into a set sorts the values and drops duplicates, so this comparison looks at
    // membership alone.
    const std::set<std::string> constant(PresentationStateSopClasses.begin(), PresentationStateSopClasses.end());
    EXPECT_EQ(constant, inserted);
    // Compares the constant as it stands with the sorted set, so it must itself be in ascending
    // order. With both ends given, a duplicate or an extra entry fails as well.
    EXPECT_TRUE(std::equal(inserted.begin(), inserted.end(), PresentationStateSopClasses.begin(),
                           PresentationStateSopClasses.end()));
}

}
