#include "ui/dialogs/CScaleDialogResourceImpl.h"

CScaleDialogResourceImpl::CScaleDialogResourceImpl()
{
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
    std::lock_guard guard(m_lock);
    m_modules.insert(module);
}

void CScaleDialogResourceImpl::ExcludeTemplate(HMODULE, LPCWSTR) {}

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

HRSRC CScaleDialogResourceImpl::Found(HMODULE, LPCWSTR, LPCWSTR, HRSRC found)
{
    return found;
}

HGLOBAL CScaleDialogResourceImpl::Loaded(HMODULE, HRSRC, LPCWSTR, HGLOBAL loaded)
{
    return loaded;
}
