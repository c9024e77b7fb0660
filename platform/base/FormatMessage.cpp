#include "platform/base/FormatMessage.h"

#include "platform/base/LastError.h"

#include <algorithm>
#include <string>

namespace {

struct SystemErrorText {
    DWORD code;
    const wchar_t* text;
};

// One text for each code the layer sets, worded for the user who reads it in a message box.
constexpr SystemErrorText kSystemErrorTexts[] = {
    {ERROR_SUCCESS, L"The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified."},
    {ERROR_ACCESS_DENIED, L"Access is denied."},
    {ERROR_INVALID_HANDLE, L"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, L"Not enough memory is available to complete the operation."},
    {ERROR_INVALID_DATA, L"The data is invalid."},
    {ERROR_GEN_FAILURE, L"A device attached to the system is not functioning."},
    {ERROR_NOT_SUPPORTED, L"The request is not supported."},
    {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
    {ERROR_INSUFFICIENT_BUFFER, L"The data area passed to a system call is too small."},
    {ERROR_INVALID_LEVEL, L"The system call level is not correct."},
    {ERROR_MOD_NOT_FOUND, L"The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, L"The specified procedure could not be found."},
    {ERROR_NOT_LOCKED, L"The segment is already unlocked."},
    {ERROR_BUSY, L"The requested resource is in use."},
    {ERROR_ALREADY_EXISTS, L"Cannot create a file when that file already exists."},
    {ERROR_BAD_EXE_FORMAT, L"The file is not a valid program."},
    {ERROR_MORE_DATA, L"More data is available."},
    {ERROR_NO_MORE_ITEMS, L"No more data is available."},
    {ERROR_NOT_OWNER, L"The caller does not own the object it tried to release."},
    {ERROR_TOO_MANY_POSTS, L"Too many posts were made to a semaphore."},
    {ERROR_INVALID_ADDRESS, L"The address is not valid."},
    {ERROR_THREAD_WAS_SUSPENDED, L"The thread was suspended."},
    {ERROR_INVALID_MESSAGE, L"The window cannot act on the sent message."},
    {ERROR_CAN_NOT_COMPLETE, L"The function cannot be completed."},
    {ERROR_NOT_FOUND, L"Element not found."},
    {ERROR_INVALID_WINDOW_HANDLE, L"The window handle is invalid."},
    {ERROR_CANNOT_FIND_WND_CLASS, L"The window class cannot be found."},
    {ERROR_CLASS_ALREADY_EXISTS, L"The class already exists."},
    {ERROR_CLASS_DOES_NOT_EXIST, L"The class does not exist."},
    {ERROR_CLASS_HAS_WINDOWS, L"The class still has open windows."},
    {ERROR_CLIPBOARD_NOT_OPEN, L"The thread does not have a clipboard open."},
    {ERROR_INVALID_THREAD_ID, L"The thread identifier is invalid."},
    {ERROR_NO_SYSTEM_RESOURCES, L"Insufficient system resources exist to complete the service."},
    {ERROR_TIMEOUT, L"This operation returned because the timeout period expired."},
    {ERROR_INVALID_PRINTER_NAME, L"The printer name is invalid."},
    {ERROR_RESOURCE_DATA_NOT_FOUND, L"The specified image file did not contain a resource section."},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, L"The specified resource type cannot be found in the image file."},
    {ERROR_RESOURCE_NAME_NOT_FOUND, L"The specified resource name cannot be found in the image file."},
    {ERROR_INVALID_PIXEL_FORMAT, L"The pixel format is invalid."},
};

std::wstring SystemErrorTextOf(DWORD code)
{
    const auto* found = std::find_if(std::begin(kSystemErrorTexts), std::end(kSystemErrorTexts),
                                     [code](const SystemErrorText& entry) { return entry.code == code; });
    if (found != std::end(kSystemErrorTexts))
        return found->text;
    return L"Unknown error " + std::to_wstring(code) + L".";
}

}

DWORD FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, va_list*)
{
    constexpr DWORD known = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || (flags & ~known) != 0 || buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring text = SystemErrorTextOf(messageId);
    if (text.size() >= size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = L'\0';
    return static_cast<DWORD>(text.size());
}
