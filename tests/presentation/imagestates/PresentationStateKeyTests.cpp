#include "presentation/states/PresentationStateKey.h"

#include <gtest/gtest.h>

#include <compare>
#include <string>
#include <vector>

namespace imagestatestest {

// The modules of one frame come kind by kind and, within a kind, newest first; a key without
// date or time is the oldest. `first` must sort strictly before `second`.
TEST(PresentationStateKeyOrder, FieldByField)
{
    struct Case {
        const char* what;
        PresentationStateKey first;
        PresentationStateKey second;
    };
    const std::vector<Case> cases = {
        {"kind before everything", {1, "1.9", 9, 100, 10}, {2, "1.1", 0, 200, 20}},
        {"later date first", {1, "1.9", 9, 200, 10}, {1, "1.1", 0, 100, 20}},
        {"a date before none", {1, "1.9", 9, 0, -1}, {1, "1.1", 0, -1, 20}},
        {"later time first on one date", {1, "1.9", 9, 100, 20}, {1, "1.1", 0, 100, 10}},
        {"a time before none", {1, "1.9", 9, 100, 0}, {1, "1.1", 0, 100, -1}},
        {"UID byte-wise", {1, "1.2.10", 9, 100, 10}, {1, "1.2.9", 0, 100, 10}},
        {"shorter UID first on a common prefix", {1, "1.2", 9, 100, 10}, {1, "1.2.0", 0, 100, 10}},
        {"item index last", {1, "1.2", 0, 100, 10}, {1, "1.2", 1, 100, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.first <=> c.second, std::strong_ordering::less);
        EXPECT_EQ(c.second <=> c.first, std::strong_ordering::greater);
        EXPECT_FALSE(c.first == c.second);
    }
    const PresentationStateKey key{3, "1.2.3", 2, 100, 10};
    EXPECT_EQ(key <=> PresentationStateKey(key), std::strong_ordering::equal);
    EXPECT_TRUE(key == PresentationStateKey(key));
}

}
