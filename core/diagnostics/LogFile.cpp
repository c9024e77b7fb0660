#include "core/diagnostics/LogFile.h"

#include "core/diagnostics/QuietNetworkLog.h"

#include "platform/base/KnownFolders.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/oflog/appender.h"
#include "dcmtk/oflog/layout.h"
#include "dcmtk/oflog/logger.h"
#include "dcmtk/oflog/oflog.h"
#include "dcmtk/ofstd/ofconsol.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <ostream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eventlog {

namespace {

constexpr std::size_t kLineBufferSize = 65536;
// Lock files of every program version in one place, so versions sharing a log share its lock.
constexpr char kLockFolder[] = "Morvask Software/Quenry/Locks";
constexpr char kLockPrefix[] = "LOG-ROTATE-MUTEX-";
constexpr char kDefaultFileName[] = "Quenry.log";

double MonotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

std::uint64_t TickCount()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * 1000 + std::uint64_t(now.tv_nsec) / 1000000;
}

// UTF-8 path bytes to UTF-16LE code units; a byte that is not valid UTF-8 stands for itself.
std::string Utf16LittleEndian(const std::string& text)
{
    std::string out;
    auto put = [&out](std::uint32_t unit) {
        out += char(unit & 0xFF);
        out += char(unit >> 8);
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::uint32_t code = b;
        std::size_t length = 1;
        if (b >= 0xC0 && b < 0xF8) {
            length = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            code = b & (0x7F >> length);
            bool valid = i + length <= text.size();
            for (std::size_t k = 1; valid && k < length; ++k) {
                const auto c = static_cast<unsigned char>(text[i + k]);
                valid = (c & 0xC0) == 0x80;
                code = code << 6 | (c & 0x3F);
            }
            if (!valid) {
                code = b;
                length = 1;
            }
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            put(0xD800 | (code >> 10));
            put(0xDC00 | (code & 0x3FF));
        } else {
            put(code);
        }
        i += length;
    }
    return out;
}

std::string Sha1Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1)
        return {};
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned i = 0; i < length; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

// The full path with symbolic links and "." and ".." resolved where they exist, plus a
// trailing separator for a directory: every spelling of one file gives one text.
std::string NormalisedName(const std::filesystem::path& fileName)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(fileName, error), error);
    if (error)
        full = fileName;
    std::string text = full.string();
    if (std::filesystem::is_directory(full, error) && (text.empty() || text.back() != '/'))
        text += '/';
    return text;
}

int OpenForAppend(const std::filesystem::path& name)
{
    return ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
}

// The length of the well-formed UTF-8 sequence starting at `text[i]` (no overlong form, no
// surrogate, nothing above U+10FFFF), 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range of the byte after the lead
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// Appends `text` to `line` from `used` up to `end`, each control character written as an escape:
// C0 and DEL as "\n", "\r", "\t" or "\x1B", the C1 characters U+0080 to U+009F in UTF-8 as
// "\u009B", and a byte 0x80 to 0x9F outside any well-formed UTF-8 sequence, which an 8-bit
// terminal takes as a C1 control itself, as "\x9B". Other text, well-formed or not, is kept as it
// is; an escape that does not fit whole is left out with the rest. Returns the new end.
std::size_t AppendEscaped(std::string_view text, char* line, std::size_t used, std::size_t end)
{
    char escape[8];
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const char* out = &text[i];
        std::size_t length = 1;
        std::size_t consumed = 1;
        if (byte == '\n' || byte == '\r' || byte == '\t') {
            escape[0] = '\\';
            escape[1] = byte == '\n' ? 'n' : byte == '\r' ? 'r' : 't';
            out = escape;
            length = 2;
        } else if (byte < 0x20 || byte == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(byte));
            out = escape;
            length = 4;
        } else if (byte >= 0x80) {
            consumed = Utf8SequenceLength(text, i);
            if (consumed == 0) {
                consumed = 1;
                if (byte <= 0x9F) {
                    std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(byte));
                    out = escape;
                    length = 4;
                }
            } else if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
                std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(static_cast<unsigned char>(text[i + 1])));
                out = escape;
                length = 6;
            } else {
                length = consumed;
            }
        }
        if (end - used < length)
            break;
        std::memcpy(line + used, out, length);
        used += length;
        i += consumed;
    }
    return used;
}

} // namespace

struct logger::impl {
    explicit impl(logger& owner) : streamBuffer(owner), stream(&streamBuffer) {}

    std::recursive_mutex lock; // Guards every member below; re-entered by the stream's prints.
    std::filesystem::path fileName;
    std::vector<char> lineBuffer;
    std::vector<char> messageBuffer; // Print's formatted message, before it is escaped
    int descriptor = -1;
    bool milliseconds = false;
    logstreambuf streamBuffer;
    std::ostream stream;
    double lastCheck = -1;
    std::uint64_t sizeLimit = 0;
    std::uint32_t keptFiles = 0;
    std::uint64_t knownSize = 0;
    int rotationLock = -1; // flock'ed descriptor of the lock file; -1 when none

    void CloseAll()
    {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = -1;
        if (rotationLock >= 0)
            ::close(rotationLock);
        rotationLock = -1;
    }

    void Rotate()
    {
        std::error_code error;
        if (fileName.empty() || !std::filesystem::is_regular_file(fileName, error) || keptFiles == 0)
            return;
        const std::string base = fileName.string();
        auto numbered = [&base](std::uint32_t n) { return base + "." + std::to_string(n); };
        // Renaming before deleting lets the oldest file go even while another process still
        // holds it open.
        char doomed[32];
        std::snprintf(doomed, sizeof doomed, ".$%llX", static_cast<unsigned long long>(TickCount()));
        const std::string oldest = numbered(keptFiles - 1);
        if (::rename(oldest.c_str(), (base + doomed).c_str()) == 0)
            ::unlink((base + doomed).c_str());
        for (std::uint32_t d = keptFiles - 1; d >= 1; --d)
            ::rename(numbered(d - 1).c_str(), numbered(d).c_str());
        ::rename(base.c_str(), numbered(0).c_str());
    }

    void CheckRotation()
    {
        if (descriptor < 0)
            return;
        const double now = MonotonicSeconds();
        if ((sizeLimit == 0 || knownSize <= sizeLimit) && lastCheck >= 0 && now - lastCheck <= 1.0)
            return;
        lastCheck = now;
        const bool locked = rotationLock >= 0 && ::flock(rotationLock, LOCK_EX) == 0;
        // Reopening by name follows a rotation made by another process.
        ::close(descriptor);
        descriptor = OpenForAppend(fileName);
        knownSize = 0;
        struct stat info {};
        if (descriptor >= 0 && ::fstat(descriptor, &info) == 0)
            knownSize = std::uint64_t(info.st_size);
        if (descriptor >= 0 && sizeLimit > 0 && knownSize > sizeLimit) {
            ::close(descriptor);
            Rotate();
            descriptor = OpenForAppend(fileName);
            knownSize = 0;
        }
        if (locked)
            ::flock(rotationLock, LOCK_UN);
    }

    void Write(const char* text, std::size_t length)
    {
        CheckRotation();
        if (descriptor < 0)
            return;
        std::size_t done = 0;
        while (done < length) {
            const ssize_t written = ::write(descriptor, text + done, length - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;
            done += std::size_t(written);
        }
        if (done > 0 && sizeLimit > 0) {
            knownSize += done;
            if (knownSize >= sizeLimit)
                CheckRotation();
        }
    }
};

logger::logger() : m_impl(std::make_unique<impl>(*this)) {}

logger::~logger()
{
    // Text still pending in the stream becomes a last line while the file is open.
    m_impl->stream.flush();
    m_impl->streamBuffer.pubsync();
    const std::lock_guard guard(m_impl->lock);
    m_impl->CloseAll();
}

std::filesystem::path logger::RotationLockPath(const std::filesystem::path& fileName)
{
    std::error_code error;
    const std::filesystem::path folder = platform::EnsureUserDataFolder(kLockFolder, error);
    if (folder.empty())
        return {};
    const std::string hex = Sha1Hex(Utf16LittleEndian(NormalisedName(fileName)));
    if (hex.empty())
        return {};
    return folder / (kLockPrefix + hex);
}

bool logger::Open(const std::filesystem::path& fileName, Mode mode, Stamp stamp)
{
    const std::lock_guard guard(m_impl->lock);
    m_impl->CloseAll();
    m_impl->fileName.clear();
    if (mode == Mode::Truncate) {
        const int emptied = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (emptied >= 0)
            ::close(emptied);
    }
    const int descriptor = OpenForAppend(fileName);
    if (descriptor < 0)
        return false;
    m_impl->descriptor = descriptor;
    m_impl->milliseconds = stamp == Stamp::Milliseconds;
    m_impl->fileName = fileName;
    m_impl->lastCheck = -1;
    struct stat info {};
    m_impl->knownSize = ::fstat(descriptor, &info) == 0 ? std::uint64_t(info.st_size) : 0;
    // Without the lock file rotation still runs, unprotected against other processes.
    const std::filesystem::path lockPath = RotationLockPath(fileName);
    if (!lockPath.empty())
        m_impl->rotationLock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    return true;
}

void logger::Close()
{
    const std::lock_guard guard(m_impl->lock);
    m_impl->CloseAll();
    m_impl->fileName.clear();
}

bool logger::IsOpen() const
{
    const std::lock_guard guard(m_impl->lock);
    return m_impl->descriptor >= 0;
}

void logger::SetRotation(std::uint64_t sizeLimit, std::uint32_t keptFiles)
{
    const std::lock_guard guard(m_impl->lock);
    m_impl->sizeLimit = sizeLimit;
    m_impl->keptFiles = keptFiles;
    m_impl->lastCheck = -1;
    m_impl->CheckRotation();
}

std::ostream& logger::GetStream() { return m_impl->stream; }

void logger::Print(const char* level, const char* format, ...)
{
    const std::lock_guard guard(m_impl->lock);
    if (m_impl->descriptor < 0)
        return;
    std::vector<char>& message = m_impl->messageBuffer;
    if (message.empty())
        message.resize(kLineBufferSize);
    va_list arguments;
    va_start(arguments, format);
    const int wanted = std::vsnprintf(message.data(), message.size(), format, arguments);
    va_end(arguments);
    const std::size_t length = wanted > 0 ? std::min<std::size_t>(std::size_t(wanted), message.size() - 1) : 0;
    PrintText(level, std::string_view(message.data(), length));
}

void logger::PrintText(const char* level, std::string_view text)
{
    const std::lock_guard guard(m_impl->lock);
    if (m_impl->descriptor < 0)
        return;
    std::vector<char>& buffer = m_impl->lineBuffer;
    if (buffer.empty())
        buffer.resize(kLineBufferSize);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    std::size_t used = std::strftime(buffer.data(), buffer.size(), "%Y-%m-%d %H:%M:%S", &local);
    if (m_impl->milliseconds)
        used += std::size_t(std::snprintf(buffer.data() + used, buffer.size() - used, ".%03ld", now.tv_nsec / 1000000));
    used += std::size_t(std::snprintf(buffer.data() + used, buffer.size() - used, " [%d] %s: ", int(getpid()), level));
    // A newline that ends the message ends the line; every other control character is written
    // escaped, so text from files, peers or users can neither start a forged line nor reach a
    // terminal that shows the log as a command.
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    // Room for the message and the newline.
    used = AppendEscaped(text, buffer.data(), used, buffer.size() - 1);
    buffer[used++] = '\n';
    m_impl->Write(buffer.data(), used);
}

void logger::PrintLine(const char* level, std::string_view text) { PrintText(level, text); }

logstreambuf::logstreambuf(logger& owner) : m_owner(owner) {}

// The logger flushes before its implementation goes; nothing can be printed from here.
logstreambuf::~logstreambuf() = default;

logstreambuf::int_type logstreambuf::overflow(int_type character)
{
    if (traits_type::eq_int_type(character, traits_type::eof()))
        return traits_type::not_eof(character);
    const char c = traits_type::to_char_type(character);
    const std::lock_guard guard(m_owner.m_impl->lock);
    if (c == '\r')
        return character;
    m_pending += c;
    if (c == '\n')
        Emit();
    return character;
}

std::streamsize logstreambuf::xsputn(const char* text, std::streamsize count)
{
    for (std::streamsize i = 0; i < count; ++i)
        overflow(traits_type::to_int_type(text[i]));
    return count;
}

int logstreambuf::sync()
{
    const std::lock_guard guard(m_owner.m_impl->lock);
    if (!m_pending.empty())
        Emit();
    return 0;
}

void logstreambuf::Emit()
{
    struct Prefix {
        const char* text;
        const char* level;
    };
    static constexpr Prefix kPrefixes[] = {
        {"TRACE: ", kLevelTrace}, {"DEBUG: ", kLevelNotify},   {"INFO: ", kLevelNotify}, {"WARN: ", kLevelWarning},
        {"WARNING: ", kLevelWarning}, {"ERROR: ", kLevelError}, {"FATAL: ", kLevelFatal},
    };
    const char* level = kLevelTrace;
    std::size_t skip = 0;
    for (const Prefix& p : kPrefixes)
        if (m_pending.compare(0, std::strlen(p.text), p.text) == 0) {
            level = p.level;
            skip = std::strlen(p.text);
            break;
        }
    const std::string line = m_pending.substr(skip);
    m_pending.clear();
    m_owner.PrintLine(level, line);
}

logger& TheLogger()
{
    static logger instance;
    return instance;
}

LogSwitches ParseLogSwitches(const std::vector<std::string>& arguments)
{
    LogSwitches switches;
    auto is = [](const std::string& argument, const char* name) {
        return argument == std::string("/") + name || argument == std::string("-") + name ||
               argument == std::string("--") + name;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (is(a, "log")) {
            switches.enabled = true;
        } else if (is(a, "logdimse")) {
            switches.enabled = true;
            switches.dimse = true;
        } else if (is(a, "logfile") && i + 1 < arguments.size()) {
            switches.enabled = true;
            switches.file = arguments[++i];
        }
    }
    return switches;
}

namespace {

// Hands each formatted event of the DICOM toolkit's logger to the log's stream, which picks
// the level from the "%p: " prefix.
class LogStreamAppender : public dcmtk::log4cplus::Appender {
public:
    explicit LogStreamAppender(std::ostream& stream) : m_stream(stream) {}
    ~LogStreamAppender() override { destructorImpl(); }
    void close() override {}

protected:
    void append(const dcmtk::log4cplus::spi::InternalLoggingEvent& event) override
    {
        dcmtk::log4cplus::tostringstream text;
        layout->formatAndAppend(text, event);
        OFSTRINGSTREAM_GETOFSTRING(text, line);
        m_stream << line.c_str() << std::flush;
    }

private:
    std::ostream& m_stream; // The process's logger outlives the toolkit's loggers' use of it.
};

} // namespace

bool StartLogging(const LogSwitches& switches, const std::filesystem::path& dataFolder, std::uint64_t maxSize,
                  std::uint32_t rotations)
{
    if (!switches.enabled)
        return false;
    // A path given with the switch is the user's choice and used as given; the default file
    // lives in the private data folder, never in a folder other users can write.
    const std::filesystem::path file = switches.file.empty() ? dataFolder / kDefaultFileName : switches.file;
    if (file.empty() || (switches.file.empty() && dataFolder.empty()))
        return false;
    logger& log = TheLogger();
    if (!log.Open(file, logger::Mode::Append, logger::Stamp::Milliseconds))
        return false;
    log.SetRotation(maxSize, rotations);

    std::ostream& stream = log.GetStream();
    OFConsole::instance().setCout(&stream);
    OFConsole::instance().setCerr(&stream);
    dcmtk::log4cplus::SharedAppenderPtr appender(new LogStreamAppender(stream));
    appender->setLayout(OFunique_ptr<dcmtk::log4cplus::Layout>(new dcmtk::log4cplus::PatternLayout("%p: %m%n")));
    dcmtk::log4cplus::Logger root = dcmtk::log4cplus::Logger::getRoot();
    root.removeAllAppenders();
    root.addAppender(appender);
    if (switches.dimse)
        SetNetworkLogLevel(OFLogger::DEBUG_LOG_LEVEL);
    log.Print(kLevelNotify, "starting log...\n");
    return true;
}

}
