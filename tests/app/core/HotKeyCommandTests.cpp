#include "app/core/HotKeyDispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> StoredCommand(std::uint8_t kind, const std::string& name, const std::string& rest,
                                        bool terminated)
{
    std::vector<std::uint8_t> stored{kind};
    stored.insert(stored.end(), name.begin(), name.end());
    stored.push_back(0);
    stored.insert(stored.end(), rest.begin(), rest.end());
    if (terminated)
        stored.push_back(0);
    return stored;
}

TEST(HotKeyCommand, ALayoutCommandNamesItsLayoutByTheUidAfterItsName)
{
    struct HotKeyCommandCase {
        const char* what;
        std::vector<std::uint8_t> stored;
        std::uint8_t kind;
        const char* uid; // null: none
    };
    const HotKeyCommandCase cases[] = {
        {"layout", StoredCommand(2, "Apply layout", "1.3.6.1.4.1.32473.2.5.10.7", true), 2,
         "1.3.6.1.4.1.32473.2.5.10.7"},
        {"layout with an empty name", StoredCommand(2, "", "1.2.3", true), 2, "1.2.3"},
        {"another kind", StoredCommand(1, "Zoom", "1.2.3", true), 1, nullptr},
        {"UID without terminator", StoredCommand(2, "Apply layout", "1.2.3", false), 2, nullptr},
        {"name without terminator", {2, 'A', 'b'}, 2, nullptr},
        {"kind alone", {2}, 2, nullptr},
        {"empty", {}, 0, nullptr},
    };
    for (const HotKeyCommandCase& entry : cases) {
        const CHotKeyCMD command(entry.stored);
        EXPECT_EQ(command.GetType(), entry.kind) << entry.what;
        const char* uid = command.GetLayoutUid();
        if (entry.uid == nullptr)
            EXPECT_EQ(uid, nullptr) << entry.what;
        else
            EXPECT_STREQ(uid, entry.uid) << entry.what;
    }
}

}
