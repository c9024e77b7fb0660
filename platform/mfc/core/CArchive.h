#pragma once
// An archive over a memory file: it stores or loads primitive values little-endian, strings as
// UTF-16LE code units after their count, and objects of creatable classes by their run-time
// class name followed by their own Serialize data. Loading never reads beyond the file: a read
// past its end, a count or length the remaining bytes cannot hold, an unknown class or one not of
// the expected kind, a string with a lone surrogate, and nesting deeper than kMaxDepth raise
// CArchiveException.
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CRect.h"

#include <cstddef>
#include <string>

class CMemFile;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };
    // The deepest nesting of objects (and of containers that count themselves) a load accepts.
    static constexpr int kMaxDepth = 32;
    // The longest class name a load accepts.
    static constexpr std::size_t kMaxClassName = 255;

    // `bufferSize` is the store's write-back granularity; the archive writes through to the file.
    CArchive(CMemFile* file, UINT mode, int bufferSize = 4096);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_nMode == load ? TRUE : FALSE; }
    BOOL IsStoring() const { return m_nMode == store ? TRUE : FALSE; }
    CMemFile* GetFile() const { return m_pFile; }
    int GetBufferSize() const { return m_nBufSize; }
    // Bytes a load has not read yet.
    std::size_t GetRemaining() const;

    void Write(const void* data, UINT count);
    // Reads exactly `count` bytes or raises CArchiveException(endOfFile).
    void Read(void* data, UINT count);

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(int value);
    CArchive& operator<<(unsigned int value);
    CArchive& operator<<(double value);
    CArchive& operator<<(const std::wstring& text);
    CArchive& operator<<(const CRect& rect);
    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(int& value);
    CArchive& operator>>(unsigned int& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(std::wstring& text);
    // Rectangles whose width or height would not fit in 32 bits raise badIndex.
    CArchive& operator>>(CRect& rect);

    // A count of items each taking at least `minBytesPerItem` bytes: a count the remaining bytes
    // cannot hold raises badIndex.
    void WriteCount(std::size_t count);
    DWORD ReadCount(std::size_t minBytesPerItem);

    // The class's name; a loaded name must name a creatable class derived from `base`.
    void WriteClass(const CRuntimeClass* runtimeClass);
    const CRuntimeClass* ReadClass(const CRuntimeClass* base);
    // The object's class, then its Serialize data; a loaded object is new and the caller's.
    void WriteObject(const CObject* object);
    CObject* ReadObject(const CRuntimeClass* base);

    // One level of nesting for as long as it lives; deeper than kMaxDepth raises badSchema.
    class Nesting {
    public:
        explicit Nesting(CArchive& archive);
        ~Nesting() { --m_archive.m_nDepth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        CArchive& m_archive;
    };

private:
    CMemFile* m_pFile;
    UINT m_nMode;
    int m_nBufSize;
    int m_nDepth = 0;
};
