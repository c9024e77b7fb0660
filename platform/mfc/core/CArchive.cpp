#include "platform/mfc/core/CArchive.h"

#include "platform/base/Utf16.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/core/CMemFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

template <class T>
void PutLittleEndian(CArchive& archive, T value)
{
    BYTE bytes[sizeof(T)];
    for (std::size_t index = 0; index < sizeof(T); ++index)
        bytes[index] = static_cast<BYTE>((static_cast<std::uint64_t>(value) >> (8 * index)) & 0xFF);
    archive.Write(bytes, sizeof(T));
}

template <class T>
T TakeLittleEndian(CArchive& archive)
{
    BYTE bytes[sizeof(T)];
    archive.Read(bytes, sizeof(T));
    std::uint64_t value = 0;
    for (std::size_t index = 0; index < sizeof(T); ++index)
        value |= static_cast<std::uint64_t>(bytes[index]) << (8 * index);
    return static_cast<T>(value);
}

}

CArchive::CArchive(CMemFile* file, UINT mode, int bufferSize)
    : m_pFile(file), m_nMode(mode == load ? load : store), m_nBufSize(bufferSize > 0 ? bufferSize : 4096)
{
    if (m_pFile == nullptr)
        throw CArchiveException(CArchiveException::genericException);
}

std::size_t CArchive::GetRemaining() const
{
    return m_pFile->GetLength() - m_pFile->GetPosition();
}

void CArchive::Write(const void* data, UINT count)
{
    if (m_nMode != store)
        throw CArchiveException(CArchiveException::readOnly);
    m_pFile->Write(data, count);
}

void CArchive::Read(void* data, UINT count)
{
    if (m_nMode != load)
        throw CArchiveException(CArchiveException::writeOnly);
    if (count > GetRemaining())
        throw CArchiveException(CArchiveException::endOfFile);
    if (m_pFile->Read(data, count) != count)
        throw CArchiveException(CArchiveException::endOfFile);
}

CArchive& CArchive::operator<<(BYTE value)
{
    Write(&value, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD value)
{
    PutLittleEndian(*this, value);
    return *this;
}

CArchive& CArchive::operator<<(int value)
{
    PutLittleEndian(*this, static_cast<std::uint32_t>(value));
    return *this;
}

CArchive& CArchive::operator<<(unsigned int value)
{
    PutLittleEndian(*this, static_cast<std::uint32_t>(value));
    return *this;
}

CArchive& CArchive::operator<<(double value)
{
    std::uint64_t bits = 0;
    static_assert(sizeof(bits) == sizeof(value));
    std::memcpy(&bits, &value, sizeof(bits));
    PutLittleEndian(*this, bits);
    return *this;
}

CArchive& CArchive::operator<<(const std::wstring& text)
{
    // Text that is not a code point (a lone surrogate, a value past U+10FFFF) is stored as U+FFFD,
    // so that everything stored here loads again.
    const std::u16string units = platform::WideToUtf16(text);
    WriteCount(units.size());
    for (const char16_t unit : units)
        PutLittleEndian(*this, static_cast<std::uint16_t>(unit));
    return *this;
}

CArchive& CArchive::operator<<(const CRect& rect)
{
    return *this << static_cast<int>(rect.left) << static_cast<int>(rect.top) << static_cast<int>(rect.right)
                 << static_cast<int>(rect.bottom);
}

CArchive& CArchive::operator>>(BYTE& value)
{
    Read(&value, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& value)
{
    value = TakeLittleEndian<std::uint16_t>(*this);
    return *this;
}

CArchive& CArchive::operator>>(int& value)
{
    value = static_cast<int>(TakeLittleEndian<std::uint32_t>(*this));
    return *this;
}

CArchive& CArchive::operator>>(unsigned int& value)
{
    value = TakeLittleEndian<std::uint32_t>(*this);
    return *this;
}

CArchive& CArchive::operator>>(double& value)
{
    const auto bits = TakeLittleEndian<std::uint64_t>(*this);
    std::memcpy(&value, &bits, sizeof(value));
    return *this;
}

CArchive& CArchive::operator>>(std::wstring& text)
{
    const DWORD count = ReadCount(sizeof(std::uint16_t));
    std::u16string units(count, u'\0');
    for (char16_t& unit : units)
        unit = static_cast<char16_t>(TakeLittleEndian<std::uint16_t>(*this));
    // A store never writes a lone surrogate: one here means damaged bytes, and the caller's text
    // stays as it was.
    if (!platform::IsWellFormedUtf16(units))
        throw CArchiveException(CArchiveException::genericException);
    text = platform::Utf16ToWide(units);
    return *this;
}

CArchive& CArchive::operator>>(CRect& rect)
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    *this >> left >> top >> right >> bottom;
    const long long width = static_cast<long long>(right) - left;
    const long long height = static_cast<long long>(bottom) - top;
    if (width < std::numeric_limits<int>::min() || width > std::numeric_limits<int>::max() ||
        height < std::numeric_limits<int>::min() || height > std::numeric_limits<int>::max())
        throw CArchiveException(CArchiveException::badIndex);
    rect = CRect{left, top, right, bottom};
    return *this;
}

void CArchive::WriteCount(std::size_t count)
{
    if (count > 0x7FFFFFFF)
        throw CArchiveException(CArchiveException::badIndex);
    *this << static_cast<unsigned int>(count);
}

DWORD CArchive::ReadCount(std::size_t minBytesPerItem)
{
    unsigned int count = 0;
    *this >> count;
    if (count > 0x7FFFFFFF || static_cast<std::uint64_t>(count) * std::max<std::size_t>(minBytesPerItem, 1) > GetRemaining())
        throw CArchiveException(CArchiveException::badIndex);
    return count;
}

void CArchive::WriteClass(const CRuntimeClass* runtimeClass)
{
    if (runtimeClass == nullptr || runtimeClass->m_lpszClassName == nullptr)
        throw CArchiveException(CArchiveException::badClass);
    const std::string name = runtimeClass->m_lpszClassName;
    if (name.size() > kMaxClassName)
        throw CArchiveException(CArchiveException::badClass);
    WriteCount(name.size());
    Write(name.data(), static_cast<UINT>(name.size()));
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* base)
{
    const DWORD length = ReadCount(1);
    if (length == 0 || length > kMaxClassName)
        throw CArchiveException(CArchiveException::badClass);
    std::string name(length, '\0');
    Read(name.data(), length);
    if (name.find('\0') != std::string::npos)
        throw CArchiveException(CArchiveException::badClass);
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name.c_str());
    if (runtimeClass == nullptr || runtimeClass->m_pfnCreateObject == nullptr ||
        (base != nullptr && !runtimeClass->IsDerivedFrom(base)))
        throw CArchiveException(CArchiveException::badClass);
    return runtimeClass;
}

void CArchive::WriteObject(const CObject* object)
{
    if (object == nullptr)
        throw CArchiveException(CArchiveException::badClass);
    WriteClass(object->GetRuntimeClass());
    const_cast<CObject*>(object)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* base)
{
    const Nesting level(*this);
    const CRuntimeClass* runtimeClass = ReadClass(base);
    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    if (object == nullptr)
        throw CArchiveException(CArchiveException::badClass);
    object->Serialize(*this);
    return object.release();
}

CArchive::Nesting::Nesting(CArchive& archive) : m_archive(archive)
{
    if (++m_archive.m_nDepth > kMaxDepth) {
        --m_archive.m_nDepth;
        throw CArchiveException(CArchiveException::badSchema);
    }
}
