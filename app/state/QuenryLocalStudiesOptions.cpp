/*
 * Answers the local study store's questions, mostly by passing each call straight on to the
 * settings, and keeps no state of its own. The store size is converted on the way: the settings
 * count megabytes, the store bytes. A few answers are fixed, and the user name comes from the
 * current-user lookup.
 */
#include "app/state/QuenryLocalStudiesOptions.h"

#include "app/core/CurrentUserName.h"
#include "settings/DicomSettings.h"

#include <limits>

namespace {

constexpr std::uint64_t kBytesPerMegabyte = 1048576;

}

std::wstring QuenryLocalStudiesOptions::GetBaseFolder()
{
    return {};
}

std::uint64_t QuenryLocalStudiesOptions::GetMaxSize()
{
    // Widened before the product, which would overflow 32 bits from 4096 megabytes on: 4096 gives
    // 4294967296 bytes.
    return std::uint64_t{Settings::GetLocalStudiesMaxSize()} * kBytesPerMegabyte;
}

void QuenryLocalStudiesOptions::SetMaxSize(std::uint64_t bytes)
{
    // Rounded up without the sum that would wrap near the top of the range; a size beyond what
    // the setting holds is stored as the largest it holds rather than wrapped to a small one.
    const std::uint64_t megabytes = bytes / kBytesPerMegabyte + (bytes % kBytesPerMegabyte != 0 ? 1 : 0);
    const std::uint64_t largest = std::numeric_limits<std::uint32_t>::max();
    // 1048577 bytes are stored as 2 megabytes, which GetMaxSize turns into 2097152; whole
    // megabytes convert without rounding, up to the largest value.
    Settings::SetLocalStudiesMaxSize(static_cast<std::uint32_t>(megabytes < largest ? megabytes : largest));
}

bool QuenryLocalStudiesOptions::GetDeleteLRU()
{
    return Settings::GetLocalStudiesDeleteLRU();
}

void QuenryLocalStudiesOptions::SetDeleteLRU(bool value)
{
    Settings::SetLocalStudiesDeleteLRU(value);
}

bool QuenryLocalStudiesOptions::GetDeleteLRUFirstTime()
{
    return Settings::GetLocalStudiesDeleteLRU1stTime();
}

void QuenryLocalStudiesOptions::SetDeleteLRUFirstTime(bool value)
{
    Settings::SetLocalStudiesDeleteLRU1stTime(value);
}

bool QuenryLocalStudiesOptions::GetFlushFileBuffers()
{
    return Settings::GetLocalStudiesFlushFileBuffers();
}

// The argument is ignored: every value gets the same setting.
bool QuenryLocalStudiesOptions::GetKeywords(std::int32_t)
{
    return Settings::GetKeywords();
}

bool QuenryLocalStudiesOptions::IsSingleUser()
{
    return true;
}

std::vector<std::wstring> QuenryLocalStudiesOptions::GetDicomDirPaths()
{
    return Settings::GetLocalStudiesPaths();
}

bool QuenryLocalStudiesOptions::IsTemporaryStore()
{
    return true;
}

std::wstring QuenryLocalStudiesOptions::GetUserName()
{
    return GetCurrentUserName();
}

bool QuenryLocalStudiesOptions::GetPatientIDIsRC()
{
    return Settings::GetPatientIDIsRC();
}
