#pragma once
// The root of the class library's objects and their run-time classes: a class's name, its base
// and, for classes that can be made by name, its factory.
#include "platform/base/Types.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

class CArchive;
class CObject;

// One record per class, in static storage, constant-initialised (no order problems between
// units). Records only point to each other; nothing here owns memory.
struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;   // null for CObject
    CObject* (*m_pfnCreateObject)();      // null: the class cannot be made by name

    // True when this class is `base` or derives from it.
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // A new object of this class, owned by the caller; null when the class has no factory.
    [[nodiscard]] CObject* CreateObject() const;

    // The class of `name` among the creatable classes the process registered (exact,
    // case-sensitive match); null when there is none.
    static const CRuntimeClass* FromName(const char* name);
    // A new object of the creatable class `name`, owned by the caller; null for an unknown name.
    [[nodiscard]] static CObject* CreateObject(const char* name);
};

// Adds `runtimeClass` to the process-wide list of classes that can be made by name. Units call
// it from their static initialisation; registering a class twice keeps one entry. A class
// without a factory is refused (false).
bool AfxClassInit(const CRuntimeClass* runtimeClass);

class CObject {
public:
    static const CRuntimeClass kRuntimeClass;

    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;

    virtual const CRuntimeClass* GetRuntimeClass() const { return &kRuntimeClass; }
    // Stores the object's data into `archive` or loads it back; nothing by default.
    virtual void Serialize(CArchive& archive);
    bool IsKindOf(const CRuntimeClass* runtimeClass) const { return GetRuntimeClass()->IsDerivedFrom(runtimeClass); }
};

// The run-time class of `T`: its own `kRuntimeClass` record. A class that declares none shares
// its base's.
template <class T>
constexpr const CRuntimeClass* RuntimeClassOf()
{
    return &T::kRuntimeClass;
}

namespace platform {

template <class T>
CObject* CreateObjectOf()
{
    return new T();
}

}

// A new object of `runtimeClass` as a `T`; null when the class is null, cannot be made by name,
// or makes objects that are no `T`.
template <class T>
std::unique_ptr<T> CreateObjectAs(const CRuntimeClass* runtimeClass)
{
    if (runtimeClass == nullptr)
        return nullptr;
    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    auto* made = dynamic_cast<T*>(object.get());
    if (made == nullptr)
        return nullptr;
    static_cast<void>(object.release());
    return std::unique_ptr<T>(made);
}

// As CreateObjectAs, but a class that cannot be made is a fault of the program's: it raises
// std::invalid_argument saying "the <what> cannot be created".
template <class T>
std::unique_ptr<T> CreateObjectOrThrow(const CRuntimeClass* runtimeClass, const std::string& what)
{
    std::unique_ptr<T> made = CreateObjectAs<T>(runtimeClass);
    if (made == nullptr)
        throw std::invalid_argument("the " + what + " cannot be created");
    return made;
}

// The record of `T`, whose base in the class tree is `Base`, for a class that cannot be made by
// name:  const CRuntimeClass CMyWnd::kRuntimeClass = RuntimeClassFor<CMyWnd, CWnd>("CMyWnd");
template <class T, class Base>
constexpr CRuntimeClass RuntimeClassFor(const char* name)
{
    static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<CObject, Base>);
    return CRuntimeClass{name, RuntimeClassOf<Base>(), nullptr};
}

// The same for a class that can be made by name (it has a public default constructor).
template <class T, class Base>
constexpr CRuntimeClass CreatableRuntimeClassFor(const char* name)
{
    static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<CObject, Base>);
    return CRuntimeClass{name, RuntimeClassOf<Base>(), &platform::CreateObjectOf<T>};
}
