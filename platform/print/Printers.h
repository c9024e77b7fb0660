#pragma once
// The spooler's side of printing: the list of printers, printer handles and their information,
// and a printer's settings with the driver's validation. Every call may come from any thread.
#include "platform/base/Types.h"
#include "platform/print/DevMode.h"

inline constexpr DWORD PRINTER_ENUM_DEFAULT = 0x00000001;
inline constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;
inline constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x00000004;
inline constexpr DWORD PRINTER_ENUM_NAME = 0x00000008;
inline constexpr DWORD PRINTER_ENUM_REMOTE = 0x00000010;
inline constexpr DWORD PRINTER_ENUM_SHARED = 0x00000020;
inline constexpr DWORD PRINTER_ENUM_NETWORK = 0x00000040;

inline constexpr DWORD PRINTER_ATTRIBUTE_QUEUED = 0x00000001;
inline constexpr DWORD PRINTER_ATTRIBUTE_DIRECT = 0x00000002;
inline constexpr DWORD PRINTER_ATTRIBUTE_DEFAULT = 0x00000004;
inline constexpr DWORD PRINTER_ATTRIBUTE_SHARED = 0x00000008;
inline constexpr DWORD PRINTER_ATTRIBUTE_NETWORK = 0x00000010;
inline constexpr DWORD PRINTER_ATTRIBUTE_HIDDEN = 0x00000020;
inline constexpr DWORD PRINTER_ATTRIBUTE_LOCAL = 0x00000040;

inline constexpr DWORD PRINTER_STATUS_PAUSED = 0x00000001;
inline constexpr DWORD PRINTER_STATUS_ERROR = 0x00000002;
inline constexpr DWORD PRINTER_STATUS_PENDING_DELETION = 0x00000004;
inline constexpr DWORD PRINTER_STATUS_PAPER_JAM = 0x00000008;
inline constexpr DWORD PRINTER_STATUS_PAPER_OUT = 0x00000010;
inline constexpr DWORD PRINTER_STATUS_MANUAL_FEED = 0x00000020;
inline constexpr DWORD PRINTER_STATUS_PAPER_PROBLEM = 0x00000040;
inline constexpr DWORD PRINTER_STATUS_OFFLINE = 0x00000080;
inline constexpr DWORD PRINTER_STATUS_IO_ACTIVE = 0x00000100;
inline constexpr DWORD PRINTER_STATUS_BUSY = 0x00000200;
inline constexpr DWORD PRINTER_STATUS_PRINTING = 0x00000400;
inline constexpr DWORD PRINTER_STATUS_OUTPUT_BIN_FULL = 0x00000800;
inline constexpr DWORD PRINTER_STATUS_NOT_AVAILABLE = 0x00001000;
inline constexpr DWORD PRINTER_STATUS_WAITING = 0x00002000;
inline constexpr DWORD PRINTER_STATUS_PROCESSING = 0x00004000;
inline constexpr DWORD PRINTER_STATUS_INITIALIZING = 0x00008000;
inline constexpr DWORD PRINTER_STATUS_WARMING_UP = 0x00010000;
inline constexpr DWORD PRINTER_STATUS_TONER_LOW = 0x00020000;
inline constexpr DWORD PRINTER_STATUS_NO_TONER = 0x00040000;
inline constexpr DWORD PRINTER_STATUS_PAGE_PUNT = 0x00080000;
inline constexpr DWORD PRINTER_STATUS_USER_INTERVENTION = 0x00100000;
inline constexpr DWORD PRINTER_STATUS_OUT_OF_MEMORY = 0x00200000;
inline constexpr DWORD PRINTER_STATUS_DOOR_OPEN = 0x00400000;
inline constexpr DWORD PRINTER_STATUS_SERVER_UNKNOWN = 0x00800000;
inline constexpr DWORD PRINTER_STATUS_POWER_SAVE = 0x01000000;

// The modes of DocumentPropertiesW.
inline constexpr DWORD DM_UPDATE = 1;
inline constexpr DWORD DM_COPY = 2;
inline constexpr DWORD DM_PROMPT = 4;
inline constexpr DWORD DM_MODIFY = 8;
inline constexpr DWORD DM_OUT_BUFFER = DM_COPY;
inline constexpr DWORD DM_IN_PROMPT = DM_PROMPT;
inline constexpr DWORD DM_IN_BUFFER = DM_MODIFY;

// One printer as level 2 describes it. Every pointer points into the buffer it was written to.
struct PRINTER_INFO_2W {
    LPWSTR pServerName;        // null: the printer is this machine's
    LPWSTR pPrinterName;
    LPWSTR pShareName;
    LPWSTR pPortName;          // a queue's device URI
    LPWSTR pDriverName;        // a queue's make and model
    LPWSTR pComment;
    LPWSTR pLocation;
    DEVMODEW* pDevMode;        // the printer's default settings
    LPWSTR pSepFile;
    LPWSTR pPrintProcessor;
    LPWSTR pDatatype;
    LPWSTR pParameters;
    void* pSecurityDescriptor; // always null
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};

struct PRINTER_DEFAULTSW {
    LPWSTR pDatatype;
    DEVMODEW* pDevMode;
    DWORD DesiredAccess;
};

// Flags holding PRINTER_ENUM_LOCAL or PRINTER_ENUM_CONNECTIONS list every printer (the scheduler's
// queues in its order, then the folder printers); other flags list none. Only level 2 is known.
// The records come first in the buffer, then the strings and settings they point to. `needed`
// is always written; a buffer smaller than that gives FALSE with ERROR_INSUFFICIENT_BUFFER.
BOOL EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                   DWORD* returned);
// `defaults` is not used: every handle may read the printer and its settings.
BOOL OpenPrinterW(LPWSTR printerName, HANDLE* printer, PRINTER_DEFAULTSW* defaults);
BOOL ClosePrinter(HANDLE printer);
// Level 2 with EnumPrintersW's buffer protocol. A printer that does not answer any more is
// described by its name with PRINTER_STATUS_NOT_AVAILABLE.
BOOL GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed);
// Mode 0 answers the size of the settings (220). DM_OUT_BUFFER writes the printer's defaults,
// with DM_IN_BUFFER merged into them the fields of `input` its dmFields names and the printer
// supports, corrected where the printer cannot do what they ask; `input` and `output` may be the
// same record. DM_IN_PROMPT shows the printer's settings prompt to the user and answers its
// IDOK or IDCANCEL (IDCANCEL when there is no prompt). Answers IDOK, or -1 with the last error.
LONG DocumentPropertiesW(HWND owner, HANDLE printer, LPWSTR deviceName, DEVMODEW* output,
                         DEVMODEW* input, DWORD mode);
