// The union of two backslash-separated value lists, as a study's modalities are merged with
// those of its series.
#include "browser/list/CStudiesListCtrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MergeMultiValue, JoinsEachValueOnceInByteOrderWithoutEmptyValues)
{
    struct Case {
        std::string a;
        std::string b;
        std::string merged;
    };
    const Case cases[] = {
        {"", "", ""},
        {"MR\\\\CT", "CT", "CT\\MR"}, // the empty value between the two backslashes goes
        {"CT\\MR", "MR\\US", "CT\\MR\\US"},
        {"MR\\", "", "MR"}, // a trailing backslash adds no empty last value
        {"", "\\PT\\", "PT"},
        {"\\\\", "\\", ""},
        {"US", "", "US"},
        {"", "US", "US"},
        {"mr\\MR", "Mr", "MR\\Mr\\mr"}, // bytes, not letters regardless of case
        // Bytes above 0x7F order after ASCII ones, as unsigned bytes.
        {"\xC3\x84", "Z", "Z\\\xC3\x84"},
        {"SR\\OT\\SR\\OT", "OT", "OT\\SR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " + " + c.b);
        EXPECT_EQ(MergeMultiValue(c.a, c.b), c.merged);
        EXPECT_EQ(MergeMultiValue(c.b, c.a), c.merged) << "the union does not depend on the order";
    }
}

}
