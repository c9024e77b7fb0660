/*
 * Checks how the stored main toolbar text is parsed into buttons and how a button list is written
 * back as text. Read stores a text, drops the cache and fetches the list. Simplify then reduces
 * the buttons to their command and shown names, so that whole lists can be compared with
 * EXPECT_EQ. The settings cache sits between writer and reader, so a test that wants the stored
 * text parsed has to reset the cache first.
 */
#include "settings/MainToolbarButtons.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/FakeCommandTable.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr const wchar_t* kToolBars = L"Settings\\ToolBars";
// kOpen and kClose are the two required commands: when a stored list lacks one, the reader appends
// it, open before close.
constexpr UINT kOpen = 32987, kClose = 33012, kEnlarge = 32906, kReduce = 32907;

class MainToolbarButtonsTest : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
    qvtest::CommandTableScope m_commands;
};

// A button as command and the names whose flag is set, "*" standing for all 21 names.
struct Button {
    UINT command;
    std::set<std::string> scopes;
    bool operator==(const Button&) const = default;
};

std::vector<Button> Simplify(const Settings::MainToolbarButtons& buttons)
{
    std::vector<Button> simple;
    for (const auto& button : buttons) {
        std::set<std::string> scopes;
        for (const auto& [name, shown] : button.Scopes) {
            if (shown)
                scopes.insert(name);
        }
        // 21 is the size of the whole name table, so a button with every flag set becomes "*". A
        // stored "All" stays the single name "All", and the two do not compare equal.
        if (scopes.size() == 21)
            scopes = {"*"};
        simple.push_back({button.Command, scopes});
    }
    return simple;
}

std::vector<Button> Read(const wchar_t* text)
{
    // Without the reset a list cached by an earlier call would be returned. A null text writes
    // nothing, so the call then reads whatever the store already holds.
    Settings::ResetCache();
    if (text != nullptr)
        Profile::WriteString(kToolBars, L"Main Toolbar", text);
    Settings::MainToolbarButtons buttons;
    Settings::GetMainToolbarButtons(buttons);
    return Simplify(buttons);
}

TEST_F(MainToolbarButtonsTest, StoredTextsBecomeButtons)
{
    const std::set<std::string> all{"All"};
    struct Case {
        const char* name;
        const wchar_t* text;
        std::vector<Button> buttons;
    };
    const std::vector<Button> defaults = {{kOpen, {"*"}},    {kClose, {"*"}},   {0, {"*"}},
                                          {33336, {"*"}},    {32905, {"*"}},    {33335, {"*"}},
                                          {0, {"*"}},        {kEnlarge, {"*"}}, {kReduce, {"*"}},
                                          {32939, {"*"}}};
    // Entries are split at "|", the command from its scopes at ";" and the scopes at ":". An
    // unknown scope name widens the button to All, as in "CT:XY", and an entry without scopes is
    // dropped. Required commands get All whatever was stored: "ID_CLOSE_PAT;CT" gives close for
    // All, then the appended open. An unknown command becomes 0, the separator's number, and
    // repeated commands stay separate buttons.
    const Case cases[] = {
        {"nothing stored", nullptr, defaults},
        {"empty text", L"", defaults},
        {"a required command for one modality", L"ID_CLOSE_PAT;CT", {{kClose, all}, {kOpen, all}}},
        {"an unknown scope name", L"ID_ENLARGE_VIEW;CT:XY", {{kEnlarge, all}, {kOpen, all}, {kClose, all}}},
        {"an unknown name before a known one", L"ID_ENLARGE_VIEW;XY:CT", {{kEnlarge, all}, {kOpen, all}, {kClose, all}}},
        {"no scope list", L"ID_ENLARGE_VIEW|ID_REDUCE_VIEW;", {{kOpen, all}, {kClose, all}}},
        {"a hidden command", L"ID_SAVE_STUDIES;All|ID_REDUCE_VIEW;MR", {{kReduce, {"MR"}}, {kOpen, all}, {kClose, all}}},
        {"an unknown command", L"ID_NOTHING;CT", {{0, {"CT"}}, {kOpen, all}, {kClose, all}}},
        {"empty entries", L"||ID_REDUCE_VIEW;MR||", {{kReduce, {"MR"}}, {kOpen, all}, {kClose, all}}},
        {"All beside other names", L"ID_REDUCE_VIEW;CT:All:MR", {{kReduce, all}, {kOpen, all}, {kClose, all}}},
        {"separators and duplicates", L";;ID_OPEN_STUDY;MG|SEPARATOR;All|ID_REDUCE_VIEW;CT::MR|ID_REDUCE_VIEW;US",
         {{kOpen, all}, {0, all}, {kReduce, {"CT", "MR"}}, {kReduce, {"US"}}, {kClose, all}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.text), c.buttons);
    }
}

TEST_F(MainToolbarButtonsTest, WriterStoresNamesAndScopesWithVersion)
{
    // The separator is written with All although its flag is false, while the unset US of the
    // first button is left out.
    Settings::MainToolbarButtons buttons = {
        {kEnlarge, {{"CT", true}, {"MR", true}, {"US", false}}},
        {0, {{"All", false}}},
        {4242, {{"All", true}}}, // no name: left out
        {kReduce, {}},
    };
    Settings::SaveMainToolbarButtons(buttons);
    EXPECT_EQ(Profile::ReadRegistryString(kToolBars, L"Main Toolbar", L""),
              L"ID_ENLARGE_VIEW;CT:MR|SEPARATOR;All|ID_REDUCE_VIEW;");
    EXPECT_EQ(Profile::ReadRegistryInt(kToolBars, L"MainToolbarVersion", 0), 23u);

    // The cache holds the list as given until the next reset.
    Settings::MainToolbarButtons cached;
    Settings::GetMainToolbarButtons(cached);
    // This includes command 4242, which the stored text does not contain.
    EXPECT_EQ(Simplify(cached), Simplify(buttons));
}

TEST_F(MainToolbarButtonsTest, WrittenListReadsBackAfterAReset)
{
    // Both required commands are present with All, so the reader has nothing to append and the
    // lists can match exactly.
    Settings::MainToolbarButtons buttons = {
        {kOpen, {{"All", true}}},
        {kClose, {{"All", true}}},
        {0, {{"All", true}}},
        {kEnlarge, {{"CT", true}, {"MR", true}}},
        {kReduce, {{"XA", true}}},
    };
    Settings::SaveMainToolbarButtons(buttons);
    EXPECT_EQ(Read(nullptr), Simplify(buttons));
}

TEST_F(MainToolbarButtonsTest, ScopeNamesAndFixedLists)
{
    const auto& names = Settings::GetModalityNameTable();
    ASSERT_EQ(names.size(), 21u);
    EXPECT_EQ(names.at(0), "CR");
    EXPECT_EQ(names.at(7), "IVUS");
    EXPECT_EQ(names.at(20), "All");
    EXPECT_EQ(Settings::GetRequiredMainToolbarCommands(), (std::vector<UINT>{kOpen, kClose}));
}

}
