/*
 * Fills its containers lazily under one lock: the first picture request loads the rows of the
 * constant table, and the first name, identifier or group query builds the three lookup maps. The
 * two steps are independent, so asking for a name loads no picture, and a picture fetched by a
 * number outside the table gains no name or group.
 */
#include "ui/controls/drawing/CPoolEMFs.h"

#include "app/core/LanguagePacks.h"
#include "platform/gdiplus/GdiplusFlat.h"

#include <array>
#include <cstdint>
#include <variant>

namespace {

struct NamedPicture {
    UINT resourceId;
    // A text, or the identifier (below 65,536) of the interface text that is the name.
    std::variant<const wchar_t*, UINT> name;
    DWORD groupKey;
    int kind;
};

constexpr Gdiplus::ARGB kOpaqueBlack = 0xFF000000;
constexpr Gdiplus::ARGB kDarkLookBlack = 0xFFC8C8C8;

const std::array<NamedPicture, 1> kNamedPictures = {{
    {10148, L"IDR_MG_OVERVIEW", 0, 0},
}};

std::wstring NameOf(const NamedPicture& row)
{
    if (const auto* text = std::get_if<const wchar_t*>(&row.name))
        return *text;
    return LoadResourceStringPart(std::get<UINT>(row.name), -1);
}

}

namespace emf_utils {

CPoolEMFs& CPoolEMFs::Instance()
{
    // Never destroyed: the pictures are freed through the drawing layer, whose own tables may
    // be gone already when the process's statics are torn down.
    static CPoolEMFs* const pool = new CPoolEMFs;
    return *pool;
}

void CPoolEMFs::LoadTable()
{
    if (m_tableLoaded)
        return;
    // Set before the loop, so a row whose picture fails to load keeps its empty entry and is not
    // tried again.
    m_tableLoaded = true;
    for (const NamedPicture& row : kNamedPictures)
        if (!m_pictures.contains(row.resourceId))
            m_pictures.emplace(row.resourceId, std::make_unique<CEMF>(row.resourceId, row.kind));
}

CEMF& CPoolEMFs::GetPicture(UINT resourceId)
{
    const std::lock_guard lock(m_lock);
    LoadTable();
    auto found = m_pictures.find(resourceId);
    // An unlisted number gets its own entry here, loaded or not. Inserting it leaves the other
    // CEMF objects where they are, so references handed out earlier still hold.
    if (found == m_pictures.end())
        found = m_pictures.emplace(resourceId, std::make_unique<CEMF>(resourceId, 0)).first;
    return *found->second;
}

void CPoolEMFs::BuildMaps()
{
    if (m_mapsBuilt)
        return;
    m_mapsBuilt = true;
    for (const NamedPicture& row : kNamedPictures) {
        std::wstring name = NameOf(row);
        // Copied here first and moved on the next line; in the other order this map would be keyed
        // by a moved-from text. When two rows share a name, the first one keeps it.
        m_ids.emplace(name, row.resourceId);
        m_names.emplace(row.resourceId, std::move(name));
        m_groups[row.groupKey].insert(row.resourceId);
    }
}

const std::wstring& CPoolEMFs::GetName(UINT resourceId)
{
    static const std::wstring kNone;
    const std::lock_guard lock(m_lock);
    BuildMaps();
    const auto found = m_names.find(resourceId);
    // The reference may be used after the lock is released: m_names does not change once built,
    // and the fallback is static.
    return found != m_names.end() ? found->second : kNone;
}

int CPoolEMFs::GetId(const std::wstring& name)
{
    const std::lock_guard lock(m_lock);
    BuildMaps();
    const auto found = m_ids.find(name);
    return found != m_ids.end() ? static_cast<int>(found->second) : -1;
}

std::set<UINT> CPoolEMFs::GetGroup(DWORD groupKey)
{
    const std::lock_guard lock(m_lock);
    BuildMaps();
    const auto found = m_groups.find(groupKey);
    return found != m_groups.end() ? found->second : std::set<UINT>{};
}

void CPoolEMFs::AttributesRelease::operator()(GpImageAttributes* attributes) const noexcept
{
    GdipDisposeImageAttributes(attributes);
}

GpImageAttributes* CPoolEMFs::GetDarkLookRemap()
{
    const std::lock_guard lock(m_lock);
    if (m_darkLookRemap)
        return m_darkLookRemap.get();
    if (!m_useGdiPlus)
        m_useGdiPlus = std::make_unique<CUseGDIPlus>();
    GpImageAttributes* made = nullptr;
    if (GdipCreateImageAttributes(&made) != Gdiplus::Ok || made == nullptr)
        return nullptr;
    std::unique_ptr<GpImageAttributes, AttributesRelease> remap(made);
    const Gdiplus::ColorMap map{Gdiplus::Color(kOpaqueBlack), Gdiplus::Color(kDarkLookBlack)};
    if (GdipSetImageAttributesRemapTable(remap.get(), Gdiplus::ColorAdjustTypeDefault, TRUE, 1, &map) != Gdiplus::Ok)
        return nullptr;
    // Stored only once the colour table is set, so a failed attempt leaves the member null and the
    // next call tries again.
    m_darkLookRemap = std::move(remap);
    return m_darkLookRemap.get();
}

}
