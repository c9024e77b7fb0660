/*
 * Turns raw bytes into metafile objects in the GDI handle table, and reads or removes them by
 * handle. SetEnhMetaFileBits has FromBytes copy the bytes, split them into records and check the
 * header against them; a handle is made only when all of that holds. The records are views into
 * the object's own copy, so those bytes must not change or move afterwards.
 */
#include "platform/gdi/EnhMetaFile.h"

#include "platform/base/LastError.h"

#include <algorithm>

namespace platform {
namespace {

// Does no bounds check: the caller makes sure that four bytes remain at the offset.
DWORD ReadDword(std::span<const BYTE> bytes, std::size_t offset)
{
    DWORD value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The records of the bytes, each of a sound size; empty when one is not.
std::vector<EnhMetaRecord> SplitRecords(std::span<const BYTE> bytes)
{
    std::vector<EnhMetaRecord> records;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        if (bytes.size() - offset < sizeof(EMR))
            return {};
        const DWORD type = ReadDword(bytes, offset);
        const DWORD size = ReadDword(bytes, offset + offsetof(EMR, nSize));
        // The minimum also rules out a size of 0, which would keep the loop in place. Comparing
        // with what remains avoids an overflowing sum: at offset 88 of 100 bytes, a size of 20
        // exceeds the 12 left.
        if (size < sizeof(EMR) || size % 4 != 0 || size > bytes.size() - offset)
            return {};
        records.push_back({type, bytes.subspan(offset, size)});
        offset += size;
    }
    return records;
}

}

std::unique_ptr<EnhMetaFile> EnhMetaFile::FromBytes(std::span<const BYTE> bytes)
{
    if (bytes.size() < kEnhMetaHeaderMinimumSize)
        return nullptr;
    std::unique_ptr<EnhMetaFile> metafile(new EnhMetaFile);
    metafile->m_bytes.assign(bytes.begin(), bytes.end());
    // Split from the object's copy, not the caller's bytes, which may be gone while the records
    // are still in use.
    std::vector<EnhMetaRecord> records = SplitRecords(metafile->m_bytes);
    // The count comes first because SplitRecords answers bad bytes with an empty list, which has
    // no front or back.
    if (records.size() < 2 || records.front().type != EMR_HEADER || records.back().type != EMR_EOF)
        return nullptr;
    const EnhMetaRecord& first = records.front();
    if (first.bytes.size() < kEnhMetaHeaderMinimumSize || records.back().bytes.size() < sizeof(EMREOF))
        return nullptr;
    ENHMETAHEADER& header = metafile->m_header;
    // An 88-byte header leaves the last 20 bytes of m_header zero; a longer record than the
    // structure is cut at 108.
    metafile->m_headerSize = static_cast<UINT>(std::min(first.bytes.size(), sizeof(ENHMETAHEADER)));
    std::memcpy(&header, first.bytes.data(), metafile->m_headerSize);
    if (header.dSignature != ENHMETA_SIGNATURE || header.nBytes != bytes.size() || header.nRecords != records.size())
        return nullptr;
    metafile->m_records = std::move(records);
    return metafile;
}

std::shared_ptr<const EnhMetaFile> LookUpEnhMetaFile(HENHMETAFILE metafile)
{
    return LookUpGdiObjectOf<const EnhMetaFile>(metafile);
}

}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bytes)
{
    if (bytes == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::unique_ptr<platform::EnhMetaFile> metafile = platform::EnhMetaFile::FromBytes({bytes, size});
    if (!metafile) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return static_cast<HENHMETAFILE>(platform::InsertGdiObject(std::move(metafile)));
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header)
{
    const auto found = platform::LookUpEnhMetaFile(metafile);
    if (!found)
        return 0;
    const UINT full = found->HeaderSize();
    if (header == nullptr)
        return full;
    // A size of 200 copies 108 bytes, even when the stored record fills only 88.
    const UINT count = std::min<UINT>(size, sizeof(ENHMETAHEADER));
    std::memcpy(header, &found->Header(), count);
    return count;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile)
{
    if (!platform::LookUpEnhMetaFile(metafile))
        return FALSE;
    platform::RemoveGdiObject(metafile);
    return TRUE;
}
