/*
 * Runs IsWellFormedUid over a table of texts, each paired with the verdict expected of it.
 */
#include "dicom/net/WellFormedUid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WellFormedUid, AcceptsOnlyDigitsAndDotsInWellFormedComponents)
{
    // 2 characters and 62 digits: exactly 64.
    const std::string longest = "1." + std::string(62, '2');
    const struct {
        // A std::string keeps its length, so the row with a null inside is tested with all six
        // characters, not cut to "1.2".
        std::string uid;
        bool wellFormed;
    } cases[] = {
        {"1.2.840.10008.1.2.1", true},
        {"0.1", true},          // a lone zero is a component
        {longest, true},        // 64 characters
        {longest + "3", false}, // 65
        {"", false},
        {"1.02", false}, // leading zero
        {"1..2", false},
        {".1", false},
        {"1.", false},
        {"../../x", false},
        {"1.2/../3", false},
        {std::string("1.2\0.3", 6), false},
        {"1.2\\1.3", false},
        {"1.2*", false},
    };
    for (const auto& c : cases) {
        // Names the failing row, as all rows share one EXPECT_EQ.
        SCOPED_TRACE(c.uid);
        EXPECT_EQ(zodcm::net::IsWellFormedUid(c.uid), c.wellFormed);
    }
}

}
