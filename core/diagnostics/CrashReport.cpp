#include "core/diagnostics/CrashReport.h"

#include "platform/base/KnownFolders.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/ucontext.h>
#include <unistd.h>
#include <unwind.h>

namespace {

// Everything the handler needs is prepared by Install, so that the handler itself only formats
// into fixed buffers and writes: it runs on a thread whose state may be broken.
constexpr std::size_t kMaxNameLength = 260;
constexpr std::size_t kPathCapacity = 4096;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

std::mutex g_installLock; // Guards the installation below; the handler reads it afterwards.
bool g_installed = false;
char g_reportName[4 * kMaxNameLength + 1];
char g_reportPath[kPathCapacity];
char g_fallbackPath[kPathCapacity];
struct sigaction g_previous[std::size(kFatalSignals)];
std::atomic<DWORD> g_dumpType{0};
std::atomic<bool> g_reporting{false};
alignas(16) unsigned char g_alternateStack[64 * 1024];

// The platform's exception codes, which the report keeps so that reports read alike wherever
// the program runs.
constexpr DWORD kAccessViolation = 0xC0000005;
constexpr DWORD kAbort = 0x40000015; // the fatal-application-exit status that abort() raises

struct ExceptionName {
    DWORD code;
    const char* name;
};
constexpr ExceptionName kExceptionNames[] = {
    {0x80000001, "GUARD_PAGE"},
    {0x80000002, "DATATYPE_MISALIGNMENT"},
    {0x80000003, "BREAKPOINT"},
    {0x80000004, "SINGLE_STEP"},
    {0xC0000005, "ACCESS_VIOLATION"},
    {0xC0000006, "IN_PAGE_ERROR"},
    {0xC0000008, "INVALID_HANDLE"},
    {0xC000001D, "ILLEGAL_INSTRUCTION"},
    {0xC0000025, "NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "INVALID_DISPOSITION"},
    {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "FLT_DENORMAL_OPERAND"},
    {0xC000008E, "FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "FLT_INEXACT_RESULT"},
    {0xC0000090, "FLT_INVALID_OPERATION"},
    {0xC0000091, "FLT_OVERFLOW"},
    {0xC0000092, "FLT_STACK_CHECK"},
    {0xC0000093, "FLT_UNDERFLOW"},
    {0xC0000094, "INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "INT_OVERFLOW"},
    {0xC0000096, "PRIV_INSTRUCTION"},
    {0xC00000FD, "STACK_OVERFLOW"},
};

const char* NameOf(DWORD code)
{
    for (const ExceptionName& entry : kExceptionNames) {
        if (entry.code == code)
            return entry.name;
    }
    return "";
}

DWORD ExceptionCode(int signal, const siginfo_t& info)
{
    switch (signal) {
    case SIGSEGV:
        return kAccessViolation;
    case SIGBUS:
        return info.si_code == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGILL:
        return info.si_code == ILL_PRVOPC || info.si_code == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
    case SIGFPE:
        switch (info.si_code) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTSUB: return 0xC000008C;
        default: return 0xC0000090;
        }
    default:
        return kAbort;
    }
}

// A fixed buffer flushed to the report file: no allocation while reporting.
class ReportWriter {
public:
    explicit ReportWriter(int fd) : m_fd(fd) {}
    ~ReportWriter() { Flush(); }
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    [[gnu::format(printf, 2, 3)]] void Print(const char* format, ...)
    {
        char line[1200];
        va_list arguments;
        va_start(arguments, format);
        const int length = std::vsnprintf(line, sizeof line, format, arguments);
        va_end(arguments);
        if (length <= 0)
            return;
        Append(line, std::min(static_cast<std::size_t>(length), sizeof line - 1));
    }

private:
    void Append(const char* text, std::size_t length)
    {
        if (m_used + length > sizeof m_buffer)
            Flush();
        if (length > sizeof m_buffer)
            return;
        std::memcpy(m_buffer + m_used, text, length);
        m_used += length;
    }
    void Flush()
    {
        std::size_t done = 0;
        while (done < m_used) {
            const ssize_t wrote = ::write(m_fd, m_buffer + done, m_used - done);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
                break;
            done += static_cast<std::size_t>(wrote);
        }
        m_used = 0;
    }

    int m_fd;
    char m_buffer[8192];
    std::size_t m_used = 0;
};

int CreateReportFile()
{
    // Never follow a link planted at the report's name, and keep the report to the user: it
    // holds addresses and register values of the process.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
    int fd = g_reportPath[0] != '\0' ? ::open(g_reportPath, kFlags, 0600) : -1;
    if (fd < 0 && g_fallbackPath[0] != '\0')
        fd = ::open(g_fallbackPath, kFlags, 0600);
    return fd;
}

struct Frame {
    std::uintptr_t programCounter;
    std::uintptr_t stackAddress;
    bool exact; // the interrupted instruction itself, not a return address
};

struct FrameCollector {
    Frame frames[128];
    std::size_t count = 0;
};

_Unwind_Reason_Code CollectFrame(struct _Unwind_Context* context, void* argument)
{
    auto& collector = *static_cast<FrameCollector*>(argument);
    if (collector.count == std::size(collector.frames))
        return _URC_END_OF_STACK;
    int beforeInstruction = 0;
    const std::uintptr_t pc = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (pc == 0)
        return _URC_END_OF_STACK;
    collector.frames[collector.count++] = {pc, _Unwind_GetCFA(context), beforeInstruction != 0};
    return _URC_NO_REASON;
}

const char* BaseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void WriteFrame(ReportWriter& out, const Frame& frame)
{
    out.Print("%016llX: %016llX", static_cast<unsigned long long>(frame.stackAddress),
              static_cast<unsigned long long>(frame.programCounter));
    // A return address points after the call; look up the call itself, which may be the last
    // instruction of its function.
    const std::uintptr_t lookup = frame.exact ? frame.programCounter : frame.programCounter - 1;
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(lookup), &info) != 0) {
        if (info.dli_sname != nullptr && info.dli_saddr != nullptr) {
            int status = -1;
            char* readable = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            out.Print("  %.1016s+%llX", status == 0 && readable ? readable : info.dli_sname,
                      static_cast<unsigned long long>(frame.programCounter -
                                                      reinterpret_cast<std::uintptr_t>(info.dli_saddr)));
            std::free(readable);
        } else if (info.dli_fname != nullptr && info.dli_fname[0] != '\0') {
            out.Print("  %s!%016llX", BaseName(info.dli_fname),
                      static_cast<unsigned long long>(frame.programCounter -
                                                      reinterpret_cast<std::uintptr_t>(info.dli_fbase)));
        }
    }
    out.Print("\r\n");
}

void WriteStack(ReportWriter& out, const ucontext_t& context)
{
    FrameCollector collector;
    _Unwind_Backtrace(CollectFrame, &collector);
    // The walk starts in this handler; the crashing thread's own stack begins at the frame the
    // signal interrupted, which is the one at the faulting instruction.
    const auto faultPc = static_cast<std::uintptr_t>(context.uc_mcontext.gregs[REG_RIP]);
    std::size_t first = 0;
    while (first < collector.count && collector.frames[first].programCounter != faultPc)
        ++first;
    if (first == collector.count) {
        // A jump to a bad address leaves no frame there: start with the faulting address and
        // continue below the signal frame.
        Frame faultFrame{faultPc, static_cast<std::uintptr_t>(context.uc_mcontext.gregs[REG_RSP]), true};
        WriteFrame(out, faultFrame);
        first = 0;
        while (first < collector.count && !collector.frames[first].exact)
            ++first;
        ++first;
    }
    std::uintptr_t previousStack = 0;
    for (std::size_t i = first; i < collector.count; ++i) {
        if (i != first && collector.frames[i].stackAddress == previousStack)
            break;
        previousStack = collector.frames[i].stackAddress;
        WriteFrame(out, collector.frames[i]);
    }
}

void WriteReport(int signal, const siginfo_t& info, const ucontext_t& context)
{
    const int fd = CreateReportFile();
    if (fd < 0)
        return;
    {
        ReportWriter out(fd);
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        out.Print("%s catched unhandled exception: %02d/%02d/%04d %02d:%02d:%02d\r\n", g_reportName,
                  local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec);
        const DWORD code = ExceptionCode(signal, info);
        out.Print("\r\nException code: %08X %s\r\n", code, NameOf(code));
        const greg_t* registers = context.uc_mcontext.gregs;
        if (code == kAccessViolation) {
            // Bit 1 of the page-fault error code: the access was a write.
            out.Print("Access violation address: %08llX %s\r\n",
                      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(info.si_addr)),
                      (registers[REG_ERR] & 2) != 0 ? "WRITE" : "READ");
        }
        out.Print("Exception address: %08llX\r\n", static_cast<unsigned long long>(registers[REG_RIP]));
        const auto r = [&](int index) { return static_cast<unsigned long long>(registers[index]); };
        out.Print("\r\nRegisters:\r\n");
        out.Print("RIP=%016llX EFLAGS=%016llX\r\n", r(REG_RIP), r(REG_EFL));
        out.Print("RAX=%016llX RBX=%016llX\r\n", r(REG_RAX), r(REG_RBX));
        out.Print("RCX=%016llX RDX=%016llX\r\n", r(REG_RCX), r(REG_RDX));
        out.Print("RSI=%016llX RDI=%016llX\r\n", r(REG_RSI), r(REG_RDI));
        out.Print("RSP=%016llX RBP=%016llX\r\n", r(REG_RSP), r(REG_RBP));
        out.Print("R8=%016llX  R9=%016llX\r\n", r(REG_R8), r(REG_R9));
        out.Print("R10=%016llX R11=%016llX\r\n", r(REG_R10), r(REG_R11));
        out.Print("R12=%016llX R13=%016llX\r\n", r(REG_R12), r(REG_R13));
        out.Print("R14=%016llX R15=%016llX\r\n", r(REG_R14), r(REG_R15));
        out.Print("\r\nStack trace:\r\n");
        WriteStack(out, context);
    }
    ::close(fd);
}

void OnFatalSignal(int signal, siginfo_t* info, void* rawContext)
{
    if (g_reporting.exchange(true)) {
        // Another thread is writing the report and will end the process.
        for (;;)
            ::pause();
    }
    const int savedErrno = errno;
    // From here on the signal takes its earlier course, also should reporting fault.
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        ::sigaction(kFatalSignals[i], &g_previous[i], nullptr);
    WriteReport(signal, *info, *static_cast<const ucontext_t*>(rawContext));
    errno = savedErrno;
    // A fault repeats when the instruction runs again and then meets the earlier action; a
    // signal that was sent (abort, kill) has to be sent again.
    if (info->si_code <= 0)
        ::raise(signal);
}

bool ToUtf8(std::wstring_view text, char* out, std::size_t capacity)
{
    std::size_t used = 0;
    for (const wchar_t c : text) {
        char encoded[4];
        std::size_t length;
        auto code = static_cast<char32_t>(c);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        if (code < 0x80) {
            encoded[0] = static_cast<char>(code);
            length = 1;
        } else if (code < 0x800) {
            encoded[0] = static_cast<char>(0xC0 | (code >> 6));
            encoded[1] = static_cast<char>(0x80 | (code & 0x3F));
            length = 2;
        } else if (code < 0x10000) {
            encoded[0] = static_cast<char>(0xE0 | (code >> 12));
            encoded[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            encoded[2] = static_cast<char>(0x80 | (code & 0x3F));
            length = 3;
        } else {
            encoded[0] = static_cast<char>(0xF0 | (code >> 18));
            encoded[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            encoded[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            encoded[3] = static_cast<char>(0x80 | (code & 0x3F));
            length = 4;
        }
        if (used + length + 1 > capacity)
            return false;
        std::memcpy(out + used, encoded, length);
        used += length;
    }
    out[used] = '\0';
    return true;
}

bool CopyPath(const std::filesystem::path& folder, const char* name, char* out)
{
    const std::string path = (folder / (std::string(name) + ".rpt")).string();
    if (path.size() + 1 > kPathCapacity)
        return false;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

}

bool CrashReport::Install(std::wstring_view name, std::wstring_view folder)
{
    const std::lock_guard lock(g_installLock);
    if (g_installed)
        return true;
    if (name.empty() || name.size() > kMaxNameLength || folder.size() > kMaxNameLength ||
        name.find(L'/') != std::wstring_view::npos || name == L"." || name == L"..")
        return false;
    char folderText[4 * kMaxNameLength + 1];
    if (!ToUtf8(name, g_reportName, sizeof g_reportName) || !ToUtf8(folder, folderText, sizeof folderText))
        return false;

    std::filesystem::path reportFolder;
    std::error_code error;
    if (folderText[0] == '/')
        reportFolder = folderText;
    else
        reportFolder = platform::EnsureUserDataFolder(folderText, error);
    // A folder that cannot be made leaves only the temporary folder.
    if (reportFolder.empty() || !CopyPath(reportFolder, g_reportName, g_reportPath))
        g_reportPath[0] = '\0';
    const std::filesystem::path temporary = platform::PrivateTempFolder(error);
    if (temporary.empty() || !CopyPath(temporary, g_reportName, g_fallbackPath))
        g_fallbackPath[0] = '\0';

    // Local time in the report without reading time-zone files while crashing.
    tzset();
    // A stack overflow leaves no stack to report on: give this thread a spare one.
    stack_t spare{};
    spare.ss_sp = g_alternateStack;
    spare.ss_size = sizeof g_alternateStack;
    ::sigaltstack(&spare, nullptr);

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        ::sigaction(kFatalSignals[i], &action, &g_previous[i]);
    g_installed = true;
    return true;
}

void CrashReport::SetDumpType(DWORD type)
{
    g_dumpType = type;
}

DWORD CrashReport::GetDumpType()
{
    return g_dumpType;
}

std::string CrashReport::GetReportPath()
{
    const std::lock_guard lock(g_installLock);
    return g_reportPath;
}
