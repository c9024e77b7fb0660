/*
 * Walks from the object's run-time class up through its base classes and compares names exactly,
 * case included, so a derived object also matches.
 */
#include "frames/docking/ClassNameLookup.h"

#include <cstring>

namespace frames {

bool IsOfClassNamed(const CObject* object, const char* className)
{
    if (object == nullptr || className == nullptr)
        return false;
    for (const CRuntimeClass* type = object->GetRuntimeClass(); type != nullptr; type = type->m_pBaseClass) {
        if (type->m_lpszClassName != nullptr && std::strcmp(type->m_lpszClassName, className) == 0)
            return true;
    }
    return false;
}

}
