/*
 * Runs tools from their settings up to a started program and checks what it receives, and how the
 * login dialog is used on the way. PutTool writes the settings, ReadTool builds a tool from them,
 * and m_logins plays the dialog: it hands out the prepared answers in order and records each
 * request. A helper program writes its arguments to a file, which the tests wait for and read
 * back. The null view is enough because the commands use only login macros.
 */
#include "app/tools/CExternalTool.h"

#include "ExternalToolTestSupport.h"
#include "tests/TestProgramPaths.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using namespace tooltest;

// The arguments the writer received, once its file is there (it renames it into place).
std::vector<std::wstring> WrittenArguments(const fs::path& file)
{
    // Waits up to about ten seconds (1000 times 10 ms). If the file never comes, the stream yields
    // nothing and the empty list fails the comparison instead of hanging the test.
    for (int i = 0; i < 1000 && !fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::wstring> arguments;
    std::string current;
    // Every argument ends with a null byte, so two in a row stand for an empty argument, which a
    // separator-based split could lose.
    for (const char c : bytes) {
        if (c != '\0') {
            current += c;
            continue;
        }
        // Widens byte by byte, which is right for ASCII arguments only.
        arguments.emplace_back(current.begin(), current.end());
        current.clear();
    }
    return arguments;
}

std::wstring Quoted(const fs::path& path)
{
    // Adds plain quotes without escaping, so the path itself must not contain one.
    return L"\"" + path.wstring() + L"\"";
}

using ExternalToolRun = ToolFixture;
using ExternalToolCredentials = ToolFixture;

}

TEST_F(ExternalToolRun, TheProgramReceivesTheArgumentsOfTheCommand)
{
    const fs::path writer = fs::absolute(qvtest::BesideThisProgram(QV_ARGUMENT_WRITER));
    for (const bool quoteParams : {true, false}) {
        SCOPED_TRACE(quoteParams);
        // A file for each setting, otherwise the second round could read the result of the first.
        const fs::path out = m_folder / (quoteParams ? "quoted" : "unquoted");
        PutTool(L"Writer", Quoted(writer) + L" " + Quoted(out) + L" %user% --acc=%user%,z \"%user%\" 100%% %pwd%", L"/none.png");
        CExternalTool tool = ReadTool(L"Writer", Options(quoteParams));
        // An answer holds acceptance, login, password and the remember tick, in this order.
        m_logins.answers = {{true, kAccession, L"", false}};
        ASSERT_TRUE(tool.Run(nullptr, false));
        // The empty password stands alone: quoting still passes it as an empty argument.
        std::vector<std::wstring> expected = {kAccession, L"--acc=" + kAccession + L",z", kAccession, L"100%"};
        // Unquoted, the empty password leaves only blanks in the command and no argument, so four
        // arguments arrive instead of five. The output path is used up by the writer and not
        // listed.
        if (quoteParams)
            expected.push_back(L"");
        EXPECT_EQ(WrittenArguments(out), expected);
    }
}

TEST_F(ExternalToolRun, AMissingProgramFailsWithoutAMessage)
{
    PutTool(L"Missing", L"qv-no-such-program-anywhere %user% x", L"/none.png");
    CExternalTool tool = ReadTool(L"Missing", Options(true, true, true));
    m_logins.answers = {{true, L"u", L"p", false}};
    // Boxes recorded earlier do not matter, only that the count stays the same.
    const std::size_t boxes = platform::RecordedMessageBoxCalls().size();
    EXPECT_FALSE(tool.Run(nullptr, false));
    EXPECT_EQ(platform::RecordedMessageBoxCalls().size(), boxes);
}

TEST_F(ExternalToolRun, ShiftAsksAgainAndUntickingDeletesTheStoredLogin)
{
    const fs::path writer = fs::absolute(qvtest::BesideThisProgram(QV_ARGUMENT_WRITER));
    // Each login writes a file of its own, so that the runs do not race for one.
    PutTool(L"Writer", Quoted(writer) + L" \"" + (m_folder / "out-").wstring() + L"%user%\" %user%", L"/none.png", L"Writer");
    CExternalTool tool = ReadTool(L"Writer", Options());
    // One answer for two runs: a second dialog would find none left and count as cancelled, so the
    // second success rests on the remembered login.
    m_logins.answers = {{true, L"alice", L"pw", true}};
    ASSERT_TRUE(tool.Run(nullptr, false));
    ASSERT_TRUE(tool.Run(nullptr, false));
    EXPECT_EQ(m_logins.requests.size(), 1u) << "once per run";

    // The dialog opens with the stored login and the tick set. Accepting it unticked removes both
    // stored values, yet the new login still serves this run.
    m_logins.answers = {{true, L"bob", L"pw2", false}};
    ASSERT_TRUE(tool.Run(nullptr, true));
    ASSERT_EQ(m_logins.requests.size(), 2u) << "again with Shift";
    EXPECT_TRUE(m_logins.requests[1].remember) << "ticked while a login is stored";
    EXPECT_EQ(m_logins.requests[1].login, L"alice");
    EXPECT_EQ(tool.GetLogin(), L"bob");
    std::vector<BYTE> bytes;
    EXPECT_FALSE(Profile::ReadBinary(Section(L"Writer").c_str(), L"Login", bytes));
    EXPECT_FALSE(Profile::ReadBinary(Section(L"Writer").c_str(), L"Password", bytes));
    // The login "bob" makes the first argument the file "out-bob", which leaves the second as the
    // only one listed.
    EXPECT_EQ(WrittenArguments(m_folder / "out-bob"), std::vector<std::wstring>{L"bob"});
    EXPECT_EQ(WrittenArguments(m_folder / "out-alice"), std::vector<std::wstring>{L"alice"});
}

TEST_F(ExternalToolCredentials, AMacroNameIsAMacroWithOrWithoutPercentSigns)
{
    // Both spellings are cut to the same part "user", and the lookup goes by that name.
    for (const wchar_t* command : {L"%user%", L"user"}) {
        SCOPED_TRACE(std::string(command, command + std::wcslen(command)));
        PutTool(L"T", command, L"/none.png");
        CExternalTool tool = ReadTool(L"T", Options());
        EXPECT_EQ(tool.GetMacros(), std::set<std::wstring>{L"user"});
        m_logins.answers = {{true, L"alice", L"pw", false}};
        std::vector<ExternalToolCommandPiece> pieces;
        ASSERT_TRUE(tool.ExpandCommand(nullptr, pieces));
        ASSERT_EQ(pieces.size(), 1u);
        // The flag marks the text as an inserted value, which composing may quote, unlike the
        // command's own text.
        EXPECT_TRUE(pieces[0].verbatim);
        EXPECT_EQ(pieces[0].text, L"alice");
    }
}

TEST_F(ExternalToolCredentials, EachLoginMacroAsksWhenLoginsAreNotKept)
{
    PutTool(L"T", L"prog %user% %pwd% %user%", L"/none.png");
    struct Case {
        bool storePasswords;
        std::size_t asked;
    };
    // The command has three login macros. Without kept logins each one asks, which gives 3
    // requests; otherwise the first answer serves them all.
    for (const Case c : {Case{false, 3}, Case{true, 1}}) {
        SCOPED_TRACE(c.storePasswords);
        m_logins.requests.clear();
        // Three answers are ready in both rounds, so the number of requests shows the tool's
        // choice and not a shortage of answers.
        m_logins.answers.assign(3, {true, L"alice", L"pw", false});
        CExternalTool tool = ReadTool(L"T", Options(true, c.storePasswords));
        std::vector<ExternalToolCommandPiece> pieces;
        ASSERT_TRUE(tool.ExpandCommand(nullptr, pieces));
        EXPECT_EQ(m_logins.requests.size(), c.asked);
        EXPECT_EQ(ComposeExternalToolCommandLine(pieces, true), LR"(prog "alice" "pw" "alice")");
    }
}

TEST_F(ExternalToolCredentials, CancellingStopsTheRunAndKeepsTheLogin)
{
    PutTool(L"T", L"prog %user% %pwd%", L"/none.png", L"");
    CExternalTool tool = ReadTool(L"T", Options(true, false));
    // The first answer serves %user% and the second cancels at %pwd%. The pieces found up to then
    // are not handed out, but the login accepted first stays in the tool.
    m_logins.answers = {{true, L"alice", L"pw", false}, {false}};
    std::vector<ExternalToolCommandPiece> pieces;
    EXPECT_FALSE(tool.ExpandCommand(nullptr, pieces));
    EXPECT_TRUE(pieces.empty());
    EXPECT_EQ(tool.GetLogin(), L"alice");
    ASSERT_EQ(m_logins.requests.size(), 2u);
    EXPECT_EQ(m_logins.requests[1].caption, L"External Tools - Login") << "a tool without text is named by the command";
    EXPECT_FALSE(tool.Run(nullptr, false)) << "no dialog answer left: cancelled, nothing started";
}
