#pragma once
// The process's vector pictures, loaded once by resource identifier and kept until the process
// ends, with the table of named pictures and the maps derived from it. Used by every interface
// thread: each operation takes the pool's lock, which is re-entrant so that one may call another.
#include "platform/base/Types.h"
#include "ui/controls/drawing/CEMF.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

class GpImageAttributes;

namespace emf_utils {

class CPoolEMFs {
public:
    // The one pool of the process.
    static CPoolEMFs& Instance();

    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(m_lock); }

    // The pooled picture of `resourceId`, loaded now when the pool has none (kind 0) and kept even
    // when loading failed. The first call loads every picture of the table first. The caller
    // holds the lock, and the picture is valid while it does.
    CEMF& GetPicture(UINT resourceId);

    // The table's name of the identifier, else an empty text.
    const std::wstring& GetName(UINT resourceId);
    // The identifier of the table's row with exactly that name, else -1.
    int GetId(const std::wstring& name);
    // The table's identifiers of the group key.
    std::set<UINT> GetGroup(DWORD groupKey);

    // The attributes that draw opaque black as the dark look's light grey, made on first use and
    // kept; null while they cannot be made. The caller holds the lock, as for the pictures.
    GpImageAttributes* GetDarkLookRemap();

private:
    CPoolEMFs() = default;
    void LoadTable();
    void BuildMaps();

    struct AttributesRelease {
        void operator()(GpImageAttributes* attributes) const noexcept;
    };

    std::recursive_mutex m_lock; // Guards every member below.
    std::map<UINT, std::unique_ptr<CEMF>> m_pictures;
    bool m_tableLoaded = false;
    bool m_mapsBuilt = false;
    std::map<UINT, std::wstring> m_names;
    std::map<std::wstring, UINT> m_ids;
    std::map<DWORD, std::set<UINT>> m_groups;
    // Keeps the drawing layer started for the remap below.
    std::unique_ptr<CUseGDIPlus> m_useGdiPlus;
    std::unique_ptr<GpImageAttributes, AttributesRelease> m_darkLookRemap;
};

}
