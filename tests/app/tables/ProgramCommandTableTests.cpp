/*
 * Checks the program's command table, first alone and then through the settings store that depends
 * on it. FindCommandId and GetCommandName translate between symbol names and command numbers; the
 * store uses them to turn toolbar lists kept as text into commands and back. The toolbar tests
 * write a text to the profile, read it as buttons, save those, and compare the resulting text.
 * Their fixture installs the table and clears the stored settings around each test.
 */
#include "app/tables/ProgramCommandTable.h"

#include "platform/registry/Registry.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/CommandTable.h"
#include "settings/MainToolbarButtons.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ToolbarState.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kToolBars = L"Settings\\ToolBars";

TEST(ProgramCommandTable, NamesAndNumbersAreTheProgramsCommandSymbols)
{
    const ProgramCommandTable& table = ProgramCommandTable::Get();
    struct Case {
        std::string name;
        UINT command; // 0: the name is none of the symbols
    };
    // Names match whole and by case. The entry built with length 15 is the 13 characters of
    // ID_OPEN_STUDY, a zero character and an X; a comparison that stopped at the zero would find
    // the command.
    const Case cases[] = {
        {"ID_OPEN_STUDY", ID_OPEN_STUDY},
        {"ID_VIEWS_GRID", ID_VIEWS_GRID},
        {"ID_PATIENT_PRINT", ID_PATIENT_PRINT},
        {"ID_APP_EXIT", ID_APP_EXIT},
        {"id_open_study", 0},
        {"ID_OPEN_STUDY ", 0},
        {std::string("ID_OPEN_STUDY\0X", 15), 0},
        {"ID_NOTHING", 0},
        {"", 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(table.FindCommandId(item.name), item.command);
        // 0 is the answer for a miss, so there is no name to translate back.
        if (item.command == 0)
            continue;
        std::string name;
        ASSERT_TRUE(table.GetCommandName(item.command, name));
        EXPECT_EQ(name, item.name);
    }
    for (const UINT command : {0u, 4242u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(command);
        // Preset to show that a failed look-up leaves the caller's string untouched.
        std::string name = "kept";
        EXPECT_FALSE(table.GetCommandName(command, name));
        EXPECT_EQ(name, "kept");
    }
}

// The settings store reads and writes the stored toolbar lists through the program's table, as
// in the viewer, from an empty profile.
class ToolbarListsByProgramNames : public ::testing::Test {
protected:
    // Deletes the whole settings key under HKEY_CURRENT_USER and then the cached copy, so that
    // neither can bring values from an earlier test into this one.
    void SetUp() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        Settings::ResetCache();
        Settings::SetCommandTable(&ProgramCommandTable::Get());
    }
    void TearDown() override
    {
        // Takes the table back out, so that later tests do not depend on this fixture, and then
        // clears what the test stored.
        Settings::SetCommandTable(nullptr);
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        Settings::ResetCache();
    }
};

// A button as its command and the scope names whose flag is set.
struct Button {
    UINT command;
    std::set<std::string> scopes;
    // Scopes are a set, so the order in which they were stored does not affect equality: CT:MR
    // equals MR:CT.
    bool operator==(const Button&) const = default;
    // GoogleTest finds this operator by argument type and uses it to print a readable button when
    // a comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const Button& button)
    {
        out << button.command << " for";
        for (const std::string& scope : button.scopes)
            out << ' ' << scope;
        return out;
    }
};

// Gives the toolbar in two forms: the full buttons through the parameter, ready to be saved again,
// and a reduced list to compare. The cache is reset first so that the read goes back to the stored
// text and not to values held from an earlier read or save.
std::vector<Button> StoredMainToolbar(Settings::MainToolbarButtons& buttons)
{
    Settings::ResetCache();
    Settings::GetMainToolbarButtons(buttons);
    std::vector<Button> simple;
    for (const auto& button : buttons) {
        // A separator comes through as command 0.
        Button item{button.Command, {}};
        for (const auto& [scope, shown] : button.Scopes) {
            // Scopes with a cleared flag are dropped, so such a scope and one that is absent
            // compare as equal.
            if (shown)
                item.scopes.insert(scope);
        }
        simple.push_back(std::move(item));
    }
    return simple;
}

TEST_F(ToolbarListsByProgramNames, AStoredMainToolbarReadsAsItsCommandsAndSavesBackUnchanged)
{
    const std::set<std::string> all{"All"};
    struct Case {
        const char* name;
        const wchar_t* stored;
        std::vector<Button> buttons;
        const wchar_t* saved; // null: as stored
    };
    // In the stored text "|" parts the buttons, ";" parts a command from its scopes, and ":" parts
    // the scopes: ID_VIEWS_GRID;CT:MR is one button shown for CT and MR.
    const Case cases[] = {
        {"a customised bar",
         L"ID_OPEN_STUDY;All|ID_CLOSE_PAT;All|SEPARATOR;All|ID_VIEWS_GRID;CT:MR|ID_PATIENT_PRINT;US",
         {{ID_OPEN_STUDY, all},
          {ID_CLOSE_PAT, all},
          {0, all},
          {ID_VIEWS_GRID, {"CT", "MR"}},
          {ID_PATIENT_PRINT, {"US"}}},
         nullptr},
        // An unknown name reads as a separator, which keeps its scopes.
        {"an unknown name",
         L"ID_OPEN_STUDY;All|ID_NOTHING;CT|ID_CLOSE_PAT;All",
         {{ID_OPEN_STUDY, all}, {0, {"CT"}}, {ID_CLOSE_PAT, all}},
         L"ID_OPEN_STUDY;All|SEPARATOR;CT|ID_CLOSE_PAT;All"},
        // The required commands join at the end.
        {"without the required commands",
         L"ID_REDUCE_VIEW;XA",
         {{ID_REDUCE_VIEW, {"XA"}}, {ID_OPEN_STUDY, all}, {ID_CLOSE_PAT, all}},
         L"ID_REDUCE_VIEW;XA|ID_OPEN_STUDY;All|ID_CLOSE_PAT;All"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        ASSERT_TRUE(Profile::WriteString(kToolBars, L"Main Toolbar", item.stored));
        Settings::MainToolbarButtons buttons;
        EXPECT_EQ(StoredMainToolbar(buttons), item.buttons);
        Settings::SaveMainToolbarButtons(buttons);
        // Reads the raw text, so the check does not depend on the code that parses it.
        EXPECT_EQ(Profile::ReadRegistryString(kToolBars, L"Main Toolbar", L""),
                  item.saved != nullptr ? item.saved : item.stored);
        Settings::MainToolbarButtons again;
        // The buttons must be the same even where saving changed the text: SEPARATOR;CT reads as
        // command 0 for CT, just as ID_NOTHING;CT did.
        EXPECT_EQ(StoredMainToolbar(again), item.buttons);
    }
}

TEST_F(ToolbarListsByProgramNames, TheDefaultMainToolbarSurvivesItsFirstSave)
{
    // Nothing stored: the default bar, every button shown for every scope; once saved, each reads
    // back as shown for "All".
    Settings::MainToolbarButtons defaults;
    // Called only to fill defaults. The reduced list is not compared, because before the first
    // save the scopes are not yet in the "All" form.
    StoredMainToolbar(defaults);
    Settings::SaveMainToolbarButtons(defaults);
    std::vector<Button> expected;
    for (const UINT command : Settings::GetDefaultMainToolbarCommands())
        expected.push_back({command, {"All"}});
    Settings::MainToolbarButtons saved;
    EXPECT_EQ(StoredMainToolbar(saved), expected);
}

TEST_F(ToolbarListsByProgramNames, TheStoredQuickAccessBarReadsAsItsCommandsAndSavesBackUnchanged)
{
    struct Case {
        const wchar_t* stored;
        std::vector<UINT> commands;
        const wchar_t* saved;
    };
    // A comma only parts two commands, while "|" is itself a separator and reads as command 0. In
    // the second case, dropping the unknown name with one of its bars leaves a single 0 and not
    // two in a row.
    const Case cases[] = {
        {L"ID_OPEN_STUDY,ID_VIEWS_GRID|ID_PATIENT_PRINT",
         {ID_OPEN_STUDY, ID_VIEWS_GRID, 0, ID_PATIENT_PRINT},
         L"ID_OPEN_STUDY,ID_VIEWS_GRID|ID_PATIENT_PRINT"},
        // An unknown name is left out, its separator with it.
        {L"ID_ENLARGE_VIEW|ID_NOTHING|ID_REDUCE_VIEW",
         {ID_ENLARGE_VIEW, 0, ID_REDUCE_VIEW},
         L"ID_ENLARGE_VIEW|ID_REDUCE_VIEW"},
    };
    for (const Case& item : cases) {
        // Narrows the text character by character, which is enough for these plain ASCII names.
        SCOPED_TRACE(std::string(item.stored, item.stored + std::wcslen(item.stored)));
        ASSERT_TRUE(Profile::WriteString(kToolBars, L"Quick Access Toolbar", item.stored));
        std::vector<UINT> commands;
        // The cache is not reset between the cases, so each read has to reflect the text just
        // written.
        ASSERT_TRUE(Settings::GetQuickAccessToolbarButtons(commands));
        EXPECT_EQ(commands, item.commands);
        // Reading gives unsigned commands and saving takes int, hence the converted copy.
        Settings::SaveQuickAccessToolbarButtons(std::vector<int>(commands.begin(), commands.end()));
        EXPECT_EQ(Profile::ReadRegistryString(kToolBars, L"Quick Access Toolbar", L""), item.saved);
    }
}

}
