#include "frames/docking/ClassNameLookup.h"

#include <cstring>

namespace frames {

bool IsOfClassNamed(const CObject* object, const char* className)
{
    return object != nullptr && IsClassNamed(object->GetRuntimeClass(), className);
}

bool IsClassNamed(const CRuntimeClass* type, const char* className)
{
    if (className == nullptr)
        return false;
    for (; type != nullptr; type = type->m_pBaseClass) {
        if (type->m_lpszClassName != nullptr && std::strcmp(type->m_lpszClassName, className) == 0)
            return true;
    }
    return false;
}

}
