#include "platform/base/FileAttributes.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

DWORD GetFileAttributesW(LPCWSTR path)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    const std::string file = platform::WideToUtf8(path);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        const int error = errno;
        SetLastError(error == EACCES ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(info.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}
