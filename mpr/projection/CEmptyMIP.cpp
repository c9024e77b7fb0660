/*
 * Answers requests with a refusal: setup, slices, the result and its range report false, the sizes
 * report -1, and the two fill functions return the buffer unwritten. No argument is read or
 * changed, so a caller must look at the return value before it uses an output argument.
 */
#include "mpr/projection/CCalcMIP.h"

CEmptyMIP::~CEmptyMIP() = default;

bool CEmptyMIP::Init(std::int32_t, std::int32_t, std::int32_t, const std::int32_t*, double, double, std::int32_t,
                     std::int32_t, double, double)
{
    return false;
}

bool CEmptyMIP::AddSlice(std::int32_t, std::int32_t, const void*, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t, std::int32_t, void*, std::size_t, std::int32_t)
{
    return false;
}

bool CEmptyMIP::CopyResult(void*, ResultMirror)
{
    return false;
}

std::int32_t CEmptyMIP::GetHeight() const
{
    return -1;
}

std::int32_t CEmptyMIP::GetWidth() const
{
    return -1;
}

std::int32_t CEmptyMIP::GetBytesPerSample() const
{
    return -1;
}

bool CEmptyMIP::GetRange(std::uint32_t&, std::uint32_t&) const
{
    return false;
}

void* CEmptyMIP::FillNeutral(void* buffer, std::size_t) const
{
    return buffer;
}

void* CEmptyMIP::FillBackground(void* buffer, std::size_t) const
{
    return buffer;
}

void CEmptyMIP::FreeImage() {}
