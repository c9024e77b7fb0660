#pragma once
// The program's diagnostic log: one line per message ("<time> [<pid>] <level>: <text>"),
// appended to a file that several processes may share and rotated by size into numbered older
// files ("<name>.0" newest to "<name>.<N-1>" oldest). Rotation across processes is serialised
// by an exclusive lock on a lock file in the user's private data folder, named after the
// SHA1 of the normalised log path, so every process logging into one file takes the same lock.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace eventlog {

// Level names, seven characters, right-aligned. Print takes one of these.
inline constexpr char kLevelTrace[] = "  TRACE";
inline constexpr char kLevelNotify[] = " NOTIFY";
inline constexpr char kLevelWarning[] = "WARNING";
inline constexpr char kLevelError[] = "  ERROR";
inline constexpr char kLevelFatal[] = "  FATAL";

class logger;

// Collects the text written to the logger's stream and prints it line by line, choosing the
// level from the line's "TRACE: ", "DEBUG: ", "INFO: ", "WARN: ", "WARNING: ", "ERROR: " or
// "FATAL: " prefix (removed) and "  TRACE" for any other line.
class logstreambuf : public std::streambuf {
public:
    explicit logstreambuf(logger& owner);
    ~logstreambuf() override;

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    void Emit();

    logger& m_owner; // The logger owns this buffer.
    std::string m_pending;
};

class logger {
public:
    logger();
    ~logger();
    logger(const logger&) = delete;
    logger& operator=(const logger&) = delete;

    enum class Mode { Truncate, Append };
    enum class Stamp { Seconds, Milliseconds };

    // Closes any open file; without Append the file is emptied first. Returns false when the
    // file cannot be opened; the logger then stays closed and prints nothing.
    bool Open(const std::filesystem::path& fileName, Mode mode, Stamp stamp);
    void Close();
    bool IsOpen() const;

    // sizeLimit 0 means no limit; keptFiles older files are kept. Runs the rotation check.
    void SetRotation(std::uint64_t sizeLimit, std::uint32_t keptFiles);

    // `level` is one of the kLevel texts. A message too long for the 64 KiB line is cut. Control
    // characters of the message are written escaped ("\n", "\x1B"), one newline at its end
    // aside, so every message is one line of printable text whatever it holds.
    void Print(const char* level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The text as one message, as Print writes it; a NUL in it is written escaped too.
    void PrintText(const char* level, std::string_view text);

    // Text written here becomes log lines (see logstreambuf).
    std::ostream& GetStream();

    // The lock file that serialises rotation of `fileName` (for tests and diagnostics).
    static std::filesystem::path RotationLockPath(const std::filesystem::path& fileName);

    struct impl;

private:
    friend class logstreambuf;
    void PrintLine(const char* level, std::string_view text);

    std::unique_ptr<impl> m_impl;
};

// The process's logger, constructed on first use and destroyed at exit.
logger& TheLogger();

// Command-line switches that turn logging on: "/log", "-log", "--log"; "/logfile" (and the
// dash forms) followed by a path; "/logdimse" (and the dash forms), which also logs the DICOM
// network exchanges.
struct LogSwitches {
    bool enabled = false;
    bool dimse = false;
    std::filesystem::path file; // empty: the default file
};
LogSwitches ParseLogSwitches(const std::vector<std::string>& arguments);

// Opens the process's logger for the switches: the given file as given, else "Quenry.log" in
// `dataFolder` (the program's private data folder). Routes the DICOM toolkit's console and
// logger output into the log and prints "starting log...". Returns false when logging is off
// or the file cannot be opened.
bool StartLogging(const LogSwitches& switches, const std::filesystem::path& dataFolder, std::uint64_t maxSize,
                  std::uint32_t rotations);

}
