/*
 * Implements the lookups of the run-time class records and the process-wide list of creatable
 * classes. AfxClassInit fills the list, FromName searches it under the same mutex, and
 * CreateObject by name calls the factory of the record found. Kinship is tested separately, by
 * following the base pointers.
 */
#include "platform/mfc/core/CObject.h"

#include <cstring>
#include <mutex>
#include <vector>

const CRuntimeClass CObject::kRuntimeClass{"CObject", nullptr, nullptr};

namespace {

// The classes that can be made by name. Filled during static initialisation and read later,
// possibly from several threads.
struct CreatableClasses {
    std::mutex lock;   // Guards classes.
    std::vector<const CRuntimeClass*> classes;
};

CreatableClasses& Creatable()
{
    // Built on the first call, so units may register classes during static initialisation in
    // whatever order they start.
    static CreatableClasses creatable;
    return creatable;
}

}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (base == nullptr)
        return false;
    for (const CRuntimeClass* current = this; current != nullptr; current = current->m_pBaseClass) {
        // Records are compared by address, and a class counts as derived from itself.
        if (current == base)
            return true;
    }
    return false;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    CreatableClasses& creatable = Creatable();
    std::lock_guard guard(creatable.lock);
    for (const CRuntimeClass* runtimeClass : creatable.classes) {
        if (std::strcmp(runtimeClass->m_lpszClassName, name) == 0)
            return runtimeClass;
    }
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(const char* name)
{
    const CRuntimeClass* runtimeClass = FromName(name);
    // FromName has released the lock by now, so a factory may itself use the list.
    return runtimeClass != nullptr ? runtimeClass->CreateObject() : nullptr;
}

bool AfxClassInit(const CRuntimeClass* runtimeClass)
{
    if (runtimeClass == nullptr || runtimeClass->m_pfnCreateObject == nullptr || runtimeClass->m_lpszClassName == nullptr)
        return false;
    CreatableClasses& creatable = Creatable();
    std::lock_guard guard(creatable.lock);
    // Duplicates are found by address, so two records with one name both stay and FromName returns
    // the one registered first.
    for (const CRuntimeClass* known : creatable.classes) {
        if (known == runtimeClass)
            return true;
    }
    creatable.classes.push_back(runtimeClass);
    return true;
}

void CObject::Serialize(CArchive&) {}
