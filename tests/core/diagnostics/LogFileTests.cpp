#include "core/diagnostics/LogFile.h"

#include "platform/base/KnownFolders.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctypes.h"
#include "dcmtk/oflog/oflog.h"
#include "dcmtk/ofstd/ofconsol.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr char kWriterVariable[] = "QV_LOG_WRITER_CHILD";

// The writer half of the two-process tests: this test program started again with
// QV_LOG_WRITER_CHILD="<file>|<limit>|<kept>|<id>|<lines>" writes its lines and exits
// before the tests run.
const bool g_writerChild = [] {
    const char* spec = std::getenv(kWriterVariable);
    if (!spec)
        return false;
    std::stringstream in(spec);
    std::string file, limit, kept, id, lines;
    std::getline(in, file, '|');
    std::getline(in, limit, '|');
    std::getline(in, kept, '|');
    std::getline(in, id, '|');
    std::getline(in, lines, '|');
    eventlog::logger log;
    if (!log.Open(file, eventlog::logger::Mode::Append, eventlog::logger::Stamp::Milliseconds))
        _exit(2);
    log.SetRotation(std::stoull(limit), std::uint32_t(std::stoul(kept)));
    const int count = std::stoi(lines);
    for (int i = 0; i < count; ++i)
        log.Print(eventlog::kLevelNotify, "writer %s line %06d %s", id.c_str(), i, "payload-payload-payload");
    log.Close();
    _exit(0);
}();

// '#' in the pattern matches one digit, '+' one or more digits; other characters match themselves.
bool LooksLike(const std::string& text, const std::string& pattern)
{
    std::size_t t = 0;
    for (char p : pattern) {
        if (p == '#' || p == '+') {
            if (t >= text.size() || !std::isdigit(static_cast<unsigned char>(text[t])))
                return false;
            ++t;
            while (p == '+' && t < text.size() && std::isdigit(static_cast<unsigned char>(text[t])))
                ++t;
        } else if (t >= text.size() || text[t++] != p) {
            return false;
        }
    }
    return t == text.size();
}

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each test logs into a fresh private folder; the lock files go to a data root of its own.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::error_code error;
        const fs::path temp = platform::PrivateTempFolder(error);
        ASSERT_FALSE(error);
        m_folder = temp / ("logfile-" + std::to_string(getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder, error);
        ASSERT_TRUE(platform::CreatePrivateFolders(m_folder / "data", error));
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        m_file = m_folder / "test.log";
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(m_folder, error);
    }

    std::vector<fs::path> LogFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(m_folder))
            if (entry.path().filename().string().rfind("test.log", 0) == 0)
                files.push_back(entry.path());
        return files;
    }

    fs::path m_folder;
    fs::path m_file;
};

TEST_F(LogFile, LineCarriesTimeProcessAndLevel)
{
    eventlog::logger log;
    ASSERT_TRUE(log.Open(m_file, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Milliseconds));
    log.Print(eventlog::kLevelError, "value %d of %s", 42, "x");
    log.Print(eventlog::kLevelNotify, "ends with newline\n");
    ASSERT_TRUE(log.Open(m_file, eventlog::logger::Mode::Append, eventlog::logger::Stamp::Seconds));
    log.Print(eventlog::kLevelWarning, "no fraction");
    log.Close();
    const auto lines = Lines(ReadFile(m_file));
    ASSERT_EQ(lines.size(), 3u);
    const std::string pid = std::to_string(getpid());
    EXPECT_TRUE(LooksLike(lines[0], "####-##-## ##:##:##.### [" + pid + "]   ERROR: value 42 of x")) << lines[0];
    EXPECT_TRUE(LooksLike(lines[1], "####-##-## ##:##:##.### [+]  NOTIFY: ends with newline")) << lines[1];
    EXPECT_TRUE(LooksLike(lines[2], "####-##-## ##:##:## [+] WARNING: no fraction")) << lines[2];
}

TEST_F(LogFile, OpeningWithoutAppendEmptiesTheFile)
{
    std::ofstream(m_file) << "old content\n";
    eventlog::logger log;
    ASSERT_TRUE(log.Open(m_file, eventlog::logger::Mode::Append, eventlog::logger::Stamp::Seconds));
    log.Print(eventlog::kLevelTrace, "kept");
    EXPECT_EQ(Lines(ReadFile(m_file)).size(), 2u);
    ASSERT_TRUE(log.Open(m_file, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
    log.Print(eventlog::kLevelTrace, "fresh");
    const auto lines = Lines(ReadFile(m_file));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fresh"), std::string::npos);
}

TEST_F(LogFile, ClosedLoggerPrintsNothing)
{
    eventlog::logger log;
    EXPECT_FALSE(log.Open(m_folder / "missing" / "x.log", eventlog::logger::Mode::Append, eventlog::logger::Stamp::Seconds));
    EXPECT_FALSE(log.IsOpen());
    log.Print(eventlog::kLevelError, "nowhere");
    log.GetStream() << "nowhere either\n";
    EXPECT_FALSE(fs::exists(m_folder / "missing"));
}

TEST_F(LogFile, OverlongMessageIsCutToOneLine)
{
    eventlog::logger log;
    ASSERT_TRUE(log.Open(m_file, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Milliseconds));
    const std::string huge(100000, 'x');
    log.Print(eventlog::kLevelTrace, "%s", huge.c_str());
    log.Print(eventlog::kLevelTrace, "after");
    const std::string text = ReadFile(m_file);
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[0].size(), 65536u);
    EXPECT_GT(lines[0].size(), 65000u);
    EXPECT_NE(lines[1].find("after"), std::string::npos);
}

// Text from files and peers reaches the log through every door; none may split a record, cut it
// short or hand a terminal a command.
TEST_F(LogFile, ControlCharactersAreWrittenEscapedOnOneLine)
{
    struct Case {
        const char* name;
        std::string text;
        const char* written;
    };
    const Case cases[] = {
        {"forged line", "IMAGES\\IM1\n2026-12-18 00:00:00.000 [1]   ERROR: forged", "IMAGES\\IM1\\n2026-12-18 00:00:00.000 [1]   ERROR: forged"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"escape and bell", "\x1b]0;title\x07\x1b[2J", "\\x1B]0;title\\x07\\x1B[2J"},
        {"NUL", std::string("before\0after", 12), "before\\x00after"},
        {"DEL and C1 CSI", "x\x7fy\xc2\x9b" "31mz", "x\\x7Fy\\u009B31mz"},
        {"plain UTF-8 stays", "P\xc3\xa9rez \xc2\xa0", "P\xc3\xa9rez \xc2\xa0"},
        // An 8-bit terminal takes a lone byte 0x80-0x9F as a C1 control: 0x9B starts a command.
        {"lone C1 bytes", "a\x9b" "31mb\x85" "c", "a\\x9B31mb\\x85c"},
        {"C1 byte after a letter", "\xc3\xa9\x9b" "2J", "\xc3\xa9\\x9B2J"},
        {"C1 byte cutting a sequence short", "\xe2\x9bx", "\xe2\\x9Bx"},
        {"continuation bytes of whole sequences stay", "\xe2\x9b\x84 \xf0\x9f\x98\x80", "\xe2\x9b\x84 \xf0\x9f\x98\x80"},
        {"overlong form is no sequence", "\xc1\x9b", "\xc1\\x9B"},
        {"final newline ends the line", "last\n", "last"},
    };
    eventlog::logger log;
    ASSERT_TRUE(log.Open(m_file, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        const std::string written = std::string("WARNING: ") + c.written;
        log.PrintText(eventlog::kLevelWarning, c.text);
        expected.push_back(written);
        // Through a C string the text ends at a NUL; the rest is escaped alike.
        log.Print(eventlog::kLevelWarning, "%s", c.text.c_str());
        expected.push_back(c.text.find('\0') == std::string::npos ? written : "WARNING: before");
        // The stream ends its lines at newlines and drops carriage returns, as before.
        if (c.text.find_first_of("\r\n") == std::string::npos) {
            log.GetStream() << "WARN: " << c.text << '\n';
            expected.push_back(written);
        }
    }
    const auto lines = Lines(ReadFile(m_file));
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(lines[i].find("] ") + 2), expected[i]);
}

TEST_F(LogFile, StreamLinesTakeTheirLevelFromTheirPrefix)
{
    struct Case {
        const char* written;
        const char* expected;
    };
    const Case cases[] = {
        {"TRACE: a", "  TRACE: a"},     {"DEBUG: b", " NOTIFY: b"},  {"INFO: c", " NOTIFY: c"},
        {"WARN: d", "WARNING: d"},      {"WARNING: e", "WARNING: e"}, {"ERROR: f", "  ERROR: f"},
        {"FATAL: g", "  FATAL: g"},     {"plain h", "  TRACE: plain h"}, {"WARN:i", "  TRACE: WARN:i"},
    };
    eventlog::logger log;
    ASSERT_TRUE(log.Open(m_file, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
    for (const Case& c : cases)
        log.GetStream() << c.written << "\r\n";
    log.GetStream() << "pending without newline" << std::flush;
    const auto lines = Lines(ReadFile(m_file));
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].written);
        const std::string& line = lines[i];
        const std::string tail = line.substr(line.find("] ") + 2);
        EXPECT_EQ(tail, cases[i].expected);
    }
    EXPECT_NE(lines.back().find("  TRACE: pending without newline"), std::string::npos);
}

TEST_F(LogFile, RotationKeepsTheConfiguredNumberOfFiles)
{
    eventlog::logger log;
    ASSERT_TRUE(log.Open(m_file, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Milliseconds));
    log.SetRotation(1000, 3);
    for (int i = 0; i < 400; ++i)
        log.Print(eventlog::kLevelNotify, "line %d", i);
    log.Close();
    std::set<std::string> names;
    for (const fs::path& f : LogFiles())
        names.insert(f.filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"test.log", "test.log.0", "test.log.1", "test.log.2"}));
    EXPECT_LE(fs::file_size(m_file.string() + ".1"), 1200u);
    // The newest lines survive in order: the last line ends the current file, or the newest
    // rotated one when that very line filled the file and rotated it.
    auto newest = Lines(ReadFile(m_file));
    if (newest.empty())
        newest = Lines(ReadFile(m_file.string() + ".0"));
    ASSERT_FALSE(newest.empty());
    EXPECT_NE(newest.back().find("line 399"), std::string::npos);
}

TEST_F(LogFile, LockFileIsPrivateAndNamedByTheNormalisedPath)
{
    const fs::path lock = eventlog::logger::RotationLockPath(m_file);
    ASSERT_FALSE(lock.empty());
    EXPECT_EQ(eventlog::logger::RotationLockPath(m_folder / "." / "sub" / ".." / "test.log"), lock);
    EXPECT_NE(eventlog::logger::RotationLockPath(m_folder / "other.log"), lock);
    const std::string name = lock.filename().string();
    ASSERT_EQ(name.size(), 17u + 40u);
    EXPECT_EQ(name.substr(0, 17), "LOG-ROTATE-MUTEX-");
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 17), std::string::npos) << name;
    EXPECT_EQ(lock.string().rfind((m_folder / "data").string(), 0), 0u) << lock;
    struct stat info {};
    ASSERT_EQ(stat(lock.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Two processes share one log. Returns every line of every file.
class TwoWriters : public LogFile {
protected:
    std::vector<std::string> Run(std::uint64_t limit, std::uint32_t kept, int linesEach)
    {
        std::vector<pid_t> children;
        for (int id = 1; id <= 2; ++id) {
            std::string variable = std::string(kWriterVariable) + "=" + m_file.string() + "|" + std::to_string(limit) + "|" +
                                   std::to_string(kept) + "|" + std::to_string(id) + "|" + std::to_string(linesEach);
            std::vector<char*> env;
            for (char** e = environ; *e; ++e)
                env.push_back(*e);
            env.push_back(variable.data());
            env.push_back(nullptr);
            char self[] = "/proc/self/exe";
            char* argv[] = {self, nullptr};
            pid_t pid = -1;
            EXPECT_EQ(posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()), 0);
            children.push_back(pid);
        }
        for (pid_t pid : children) {
            int status = 0;
            EXPECT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::vector<std::string> all;
        for (const fs::path& f : LogFiles()) {
            const std::string text = ReadFile(f);
            EXPECT_TRUE(text.empty() || text.back() == '\n') << f;
            for (std::string& line : Lines(text))
                all.push_back(std::move(line));
        }
        return all;
    }

    static void ExpectWhole(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            ASSERT_TRUE(LooksLike(line, "####-##-## ##:##:##.### [+]  NOTIFY: writer # line ###### payload-payload-payload"))
                << line;
    }
};

TEST_F(TwoWriters, LoseNoLineWhileNothingIsDeleted)
{
    // About 100 bytes a line, 2 x 150 lines: some 30 000 bytes, below the 4 x 10 000 bytes
    // that must pass through the files before the oldest is deleted.
    const auto lines = Run(10000, 3, 150);
    ExpectWhole(lines);
    std::map<std::string, int> seen;
    for (const std::string& line : lines)
        ++seen[line.substr(line.find("writer "))];
    EXPECT_EQ(seen.size(), 300u);
    for (const auto& [text, count] : seen)
        EXPECT_EQ(count, 1) << text;
    EXPECT_FALSE(fs::exists(m_file.string() + ".3"));
}

TEST_F(TwoWriters, KeepAtMostTheConfiguredFilesWithWholeLines)
{
    // Some 2 x 600 x 100 bytes through files of 2 000: dozens of rotations, of which the current
    // file and the two newest rotated ones remain.
    const auto lines = Run(2000, 2, 600);
    ExpectWhole(lines);
    std::set<std::string> names;
    for (const fs::path& f : LogFiles())
        names.insert(f.filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"test.log", "test.log.0", "test.log.1"}));
    // Rotation drops the oldest lines only. The writers may run one after the other, so one of
    // them may have nothing left; what is left of a writer is an unbroken run of its lines that
    // ends with its last one.
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines.size(), 1200u);
    std::map<int, std::set<int>> kept;
    for (const std::string& line : lines) {
        const std::size_t at = line.find("writer ");
        ASSERT_NE(at, std::string::npos) << line;
        kept[std::stoi(line.substr(at + 7, 1))].insert(std::stoi(line.substr(at + 14, 6)));
    }
    for (const auto& [writer, numbers] : kept) {
        SCOPED_TRACE(writer);
        EXPECT_EQ(*numbers.rbegin(), 599);
        EXPECT_EQ(static_cast<int>(numbers.size()), 599 - *numbers.begin() + 1);
    }
}

TEST_F(LogFile, DicomToolkitOutputIsCaptured)
{
    eventlog::LogSwitches switches = eventlog::ParseLogSwitches({"prog", "--logfile", m_file.string()});
    ASSERT_TRUE(switches.enabled);
    ASSERT_TRUE(eventlog::StartLogging(switches, {}, 0, 0));
    OFLOG_WARN(DCM_dcmdataLogger, "toolkit warning " << 7);
    OFConsole::instance().lockCerr() << "ERROR: console error" << OFendl;
    OFConsole::instance().unlockCerr();
    eventlog::TheLogger().Close();
    const std::string text = ReadFile(m_file);
    EXPECT_NE(text.find(" NOTIFY: starting log..."), std::string::npos) << text;
    EXPECT_NE(text.find("WARNING: toolkit warning 7"), std::string::npos) << text;
    EXPECT_NE(text.find("  ERROR: console error"), std::string::npos) << text;
}

TEST(LogSwitches, RecogniseEverySpelling)
{
    for (const char* s : {"/log", "-log", "--log"})
        EXPECT_TRUE(eventlog::ParseLogSwitches({s}).enabled) << s;
    const auto dimse = eventlog::ParseLogSwitches({"-logdimse"});
    EXPECT_TRUE(dimse.enabled && dimse.dimse);
    const auto file = eventlog::ParseLogSwitches({"/logfile", "/tmp/x.log"});
    EXPECT_TRUE(file.enabled);
    EXPECT_EQ(file.file, "/tmp/x.log");
    EXPECT_FALSE(eventlog::ParseLogSwitches({"-logfile"}).enabled);
    EXPECT_FALSE(eventlog::ParseLogSwitches({"-logx"}).enabled);
}

}
