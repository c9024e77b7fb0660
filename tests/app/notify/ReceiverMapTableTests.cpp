/*
 * Checks the root that the receivers' notification maps end in, then the table that lists the
 * codes of each receiver class. The table is held only against its own rules here, not against the
 * classes' real maps.
 */
#include "tests/app/ReceiverMapTable.h"

#include "app/notify/NotificationCode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(ReceiverMaps, TheRootMapIsEmptyAndNamesNoBase)
{
    const NotificationMap& root = CNotificationTarget::RootNotificationMap();
    EXPECT_EQ(root.base, nullptr);
    qvtest::ExpectOwnNotificationCodes("CNotificationTarget", root);
    const CNotificationTarget target;
    EXPECT_EQ(&target.GetNotificationMap(), &root);
}

// Every row names a class once and only codes that some sender may send: 0 to 138, none of
// the reserved ones.
TEST(ReceiverMaps, TheTableNamesEachClassOnceWithCodesInUse)
{
    // 62 and 63 are listed although the manager delivers them: the notification tests map them in
    // their own probes, but no class of the table may.
    const std::set<std::uint32_t> reserved{0, 62, 63, 100, 101, 106, 107, 117, 118, 119, 121, 122, 123, 124, 138};
    std::set<std::string_view> classes;
    for (const qvtest::ReceiverMapRow& row : qvtest::ReceiverMapRows()) {
        SCOPED_TRACE(std::string(row.className));
        EXPECT_TRUE(classes.insert(row.className).second) << "named twice";
        const std::set<std::uint32_t> unique(row.codes.begin(), row.codes.end());
        // The set drops repeats, so a row with the codes 3 and 3 would give 1 against 2.
        EXPECT_EQ(unique.size(), row.codes.size()) << "a code twice";
        for (const std::uint32_t code : row.codes) {
            EXPECT_LT(code, kNotificationCodeCount);
            EXPECT_FALSE(reserved.contains(code)) << code;
        }
    }
    EXPECT_EQ(classes.size(), 105u);
}

}
