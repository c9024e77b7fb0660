#include "platform/print/Printers.h"

#include "platform/base/LastError.h"
#include "platform/print/DevModeValidation.h"
#include "platform/print/PrinterHandles.h"
#include "platform/print/PrinterSettingsPrompt.h"
#include "platform/print/PrinterSources.h"
#include "platform/window/MessageBox.h"

#include <cstring>

LONG DocumentPropertiesW(HWND owner, HANDLE printer, LPWSTR deviceName, DEVMODEW* output, DEVMODEW* input, DWORD mode)
{
    std::wstring name;
    if (printer) {
        const std::optional<std::wstring> named = platform::PrinterNameOf(printer);
        if (!named) {
            SetLastError(ERROR_INVALID_HANDLE);
            return -1;
        }
        name = *named;
    } else if (deviceName) {
        name = deviceName;
    }
    if ((mode & DM_OUT_BUFFER) && !output) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // The size of the record is read before anything else of it, and nothing is taken from
    // past the end of a record too short to hold even its list of fields.
    std::size_t inputBytes = 0;
    if (mode & DM_IN_BUFFER) {
        if (!input) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return -1;
        }
        WORD declared = 0;
        std::memcpy(&declared, reinterpret_cast<const BYTE*>(input) + offsetof(DEVMODEW, dmSize), sizeof(declared));
        inputBytes = std::min<std::size_t>(declared, sizeof(DEVMODEW));
        if (inputBytes < offsetof(DEVMODEW, dmFields) + sizeof(DWORD)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return -1;
        }
    }
    std::optional<platform::PrinterDescription> description = platform::ReadPrinter(name);
    if (!description) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return -1;
    }
    if ((mode & (DM_OUT_BUFFER | DM_IN_BUFFER | DM_IN_PROMPT)) == 0)
        return static_cast<LONG>(sizeof(DEVMODEW));

    DEVMODEW settings{};
    if (mode & DM_IN_BUFFER) {
        DEVMODEW asked{};
        std::memcpy(&asked, input, inputBytes);
        settings = platform::ValidatedDevMode(*description, asked, inputBytes);
    } else {
        settings = platform::DefaultDevMode(*description);
    }
    LONG answer = IDOK;
    if (mode & DM_IN_PROMPT) {
        answer = IDCANCEL;
        if (const platform::PrinterSettingsPrompt prompt = platform::CurrentPrinterSettingsPrompt()) {
            DEVMODEW shown = settings;
            answer = prompt(owner, *description, shown);
            if (answer == IDOK)
                settings = platform::ValidatedDevMode(*description, shown, sizeof(DEVMODEW));
            else
                answer = IDCANCEL;
        }
    }
    if (mode & DM_OUT_BUFFER)
        std::memcpy(output, &settings, sizeof(DEVMODEW));
    return answer;
}
