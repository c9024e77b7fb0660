#pragma once
// The object behind an HENHMETAFILE: its bytes, already checked to be one well-formed metafile,
// and a walk over their records. Internal to the drawing modules.
#include "platform/gdi/EnhMetaFileFunctions.h"
#include "platform/gdi/GdiObjects.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// One record of checked bytes: its type and all of its bytes, the type and size included.
struct EnhMetaRecord {
    DWORD type = 0;
    std::span<const BYTE> bytes;

    // Copies the record's first sizeof(T) bytes into `out`; false, and `out` untouched, for a
    // record too short to hold them.
    template <class T>
    [[nodiscard]] bool Read(T& out) const
    {
        if (bytes.size() < sizeof(T))
            return false;
        std::memcpy(&out, bytes.data(), sizeof(T));
        return true;
    }
};

class EnhMetaFile final : public GdiObject {
public:
    // Null unless the bytes pass the checks SetEnhMetaFileBits makes.
    static std::unique_ptr<EnhMetaFile> FromBytes(std::span<const BYTE> bytes);

    DWORD GetType() const override { return OBJ_ENHMETAFILE; }
    const void* GetDescription() const override { return nullptr; }
    int GetDescriptionSize() const override { return 0; }
    bool IsDeletedByDeleteObject() const override { return false; }

    // The header with the fields its record does not reach zeroed.
    const ENHMETAHEADER& Header() const { return m_header; }
    // How many bytes of ENHMETAHEADER the stored header record fills.
    UINT HeaderSize() const { return m_headerSize; }
    // Every record in order, the header first and EMR_EOF last.
    const std::vector<EnhMetaRecord>& Records() const { return m_records; }

private:
    EnhMetaFile() = default;

    std::vector<BYTE> m_bytes;
    ENHMETAHEADER m_header{};
    UINT m_headerSize = 0;
    std::vector<EnhMetaRecord> m_records; // views into m_bytes
};

// The metafile the handle names, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<const EnhMetaFile> LookUpEnhMetaFile(HENHMETAFILE metafile);

}
