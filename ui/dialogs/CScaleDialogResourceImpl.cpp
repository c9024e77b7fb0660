#include "ui/dialogs/CScaleDialogResourceImpl.h"

#include "settings/CachedGetters.h"
#include "ui/dialogs/FlatDialogSwitch.h"
#include "ui/dialogs/ScaledDialogTemplate.h"

#include <optional>

namespace {

constexpr WORD kDialogType = 5;

// A number given in the pointer itself or as a text "#123", as the look-up reads them.
std::optional<WORD> ResourceNumber(LPCWSTR key)
{
    if (IS_INTRESOURCE(key))
        return static_cast<WORD>(reinterpret_cast<ULONG_PTR>(key));
    if (key[0] != L'#' || key[1] == L'\0')
        return std::nullopt;
    unsigned value = 0;
    for (const wchar_t* c = key + 1; *c != L'\0'; ++c) {
        if (*c < L'0' || *c > L'9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(*c - L'0');
        if (value > 0xFFFF)
            return std::nullopt;
    }
    return static_cast<WORD>(value);
}

// A null module is the program's in every look-up.
HMODULE ModuleOf(HMODULE module)
{
    return module != nullptr ? module : GetModuleHandleW(nullptr);
}

}

CScaleDialogResourceImpl::CScaleDialogResourceImpl()
{
    SetFlatDialogsEnabled(Settings::GetFlatDialog());
    platform::AddResourceFilter(this);
}

CScaleDialogResourceImpl::~CScaleDialogResourceImpl()
{
    platform::RemoveResourceFilter(this);
}

std::unique_ptr<CScaleDialogResource> CScaleDialogResourceImpl::Make()
{
    return std::make_unique<CScaleDialogResourceImpl>();
}

void CScaleDialogResourceImpl::SetTemplateModule(HMODULE module)
{
    RegisterModule(module);
}

void CScaleDialogResourceImpl::RegisterModule(HMODULE module)
{
    const HMODULE key = ModuleOf(module);
    std::lock_guard guard(m_lock);
    m_modules.insert(key);
}

void CScaleDialogResourceImpl::ExcludeTemplate(HMODULE module, LPCWSTR name)
{
    TemplateKey key = KeyOf(module, name);
    std::lock_guard guard(m_lock);
    m_excluded.insert(std::move(key));
}

CScaleDialogResourceImpl::TemplateKey CScaleDialogResourceImpl::KeyOf(HMODULE module, LPCWSTR name)
{
    TemplateKey key;
    key.module = ModuleOf(module);
    if (const std::optional<WORD> number = ResourceNumber(name)) {
        key.ordinal = *number;
        return key;
    }
    for (const wchar_t* c = name; *c != L'\0'; ++c)
        key.name.push_back(*c >= L'a' && *c <= L'z' ? static_cast<wchar_t>(*c - 32) : *c);
    return key;
}

bool CScaleDialogResourceImpl::TemplateKey::operator<(const TemplateKey& other) const
{
    if (module != other.module)
        return module < other.module;
    const bool named = !name.empty();
    const bool otherNamed = !other.name.empty();
    if (named != otherNamed)
        return otherNamed;
    if (!named)
        return ordinal < other.ordinal;
    if (name.size() != other.name.size())
        return name.size() < other.name.size();
    return name < other.name;
}

HRSRC CScaleDialogResourceImpl::Found(HMODULE module, LPCWSTR type, LPCWSTR name, HRSRC found)
{
    if (found == nullptr || type == nullptr || name == nullptr || ResourceNumber(type) != kDialogType)
        return found;
    TemplateKey key = KeyOf(module, name);
    std::lock_guard guard(m_lock);
    if (m_modules.contains(key.module) && !m_excluded.contains(key))
        m_cache.try_emplace({key.module, found});
    return found;
}

HGLOBAL CScaleDialogResourceImpl::Loaded(HMODULE module, HRSRC resource, LPCWSTR type, HGLOBAL loaded)
{
    // Only dialog templates ask for the screen and the lock; texts and pictures load as they are.
    if (loaded == nullptr || type == nullptr || ResourceNumber(type) != kDialogType)
        return loaded;
    const std::pair<HMODULE, HRSRC> entry{ModuleOf(module), resource};
    {
        std::lock_guard guard(m_lock);
        if (!m_cache.contains(entry))
            return loaded;
    }
    // The screen is asked outside the lock; the entry, once open, stays.
    const double pointSize = CurrentDialogPointSize();
    {
        std::lock_guard guard(m_lock);
        ScaledTemplates& sizes = m_cache.at(entry);
        if (const auto scaled = sizes.find(pointSize); scaled != sizes.end())
            return scaled->second.data();
    }
    // The size is known only for bytes of a loaded pack; a copy an earlier filter handed out is
    // passed on as it is.
    const auto stored = platform::ResourceBytesFrom(LockResource(loaded));
    if (!stored)
        return loaded;
    std::optional<std::vector<std::uint8_t>> scaled = ScaleDialogTemplate(*stored, pointSize, DefaultGuiFontTraits());
    if (!scaled)
        return loaded;

    // A thread that rewrote the same template meanwhile has handed its copy out already, so
    // that one is kept.
    std::lock_guard guard(m_lock);
    return m_cache[entry].try_emplace(pointSize, std::move(*scaled)).first->second.data();
}
