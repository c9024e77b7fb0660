#include "dicom/SopClassUids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(SopClassUids, PresentationStatesMatchOnlyWholeUids)
{
    using namespace std::string_literals;
    struct Case {
        std::string uid;
        bool presentationState;
        bool mammoCad;
    };
    const Case cases[] = {
        {"1.2.840.10008.5.1.4.1.1.11.1", true, false},
        {"1.2.840.10008.5.1.4.1.1.11.2", true, false},
        {"1.2.840.10008.5.1.4.1.1.11.3", true, false},
        {"1.2.840.10008.5.1.4.1.1.11.4", true, false},
        {"1.2.840.10008.5.1.4.1.1.11.5", true, false},
        {"1.2.840.10008.5.1.4.1.1.11.6", false, false},
        {"1.2.840.10008.5.1.4.1.1.11.10", false, false},
        {"1.2.840.10008.5.1.4.1.1.11.1.1", false, false},
        {"1.2.840.10008.5.1.4.1.1.11", false, false},
        {"1.2.840.10008.5.1.4.1.1.11.1 ", false, false},
        {"1.2.840.10008.5.1.4.1.1.11.1\0"s, false, false},
        {" 1.2.840.10008.5.1.4.1.1.11.1", false, false},
        {"", false, false},
        {"1.2.840.10008.5.1.4.1.1.88.50", false, true},
        {"1.2.840.10008.5.1.4.1.1.88.50\0"s, false, false},
        {"1.2.840.10008.5.1.4.1.1.88.50 ", false, false},
        {"1.2.840.10008.5.1.4.1.1.88.5", false, false},
        {"1.2.840.10008.5.1.4.1.1.88.59", false, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << '"' << item.uid << "\" of " << item.uid.size());
        EXPECT_EQ(IsPresentationStateSopClass(item.uid), item.presentationState);
        EXPECT_EQ(IsMammoCadSrSopClass(item.uid), item.mammoCad);
    }
    EXPECT_EQ(MammoCadSrSopClass.size(), 29u);
}

TEST(SopClassUids, TheSetIsTheSameWhateverTheInsertionOrder)
{
    const std::set<std::string> inserted = {
        "1.2.840.10008.5.1.4.1.1.11.2", "1.2.840.10008.5.1.4.1.1.11.1", "1.2.840.10008.5.1.4.1.1.11.5",
        "1.2.840.10008.5.1.4.1.1.11.3", "1.2.840.10008.5.1.4.1.1.11.4",
    };
    const std::set<std::string> constant(PresentationStateSopClasses.begin(), PresentationStateSopClasses.end());
    EXPECT_EQ(constant, inserted);
    EXPECT_TRUE(std::equal(inserted.begin(), inserted.end(), PresentationStateSopClasses.begin(),
                           PresentationStateSopClasses.end()));
}

}
