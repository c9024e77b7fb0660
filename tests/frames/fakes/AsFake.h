#pragma once
// A fake object behind the pointer type the frames use for it: between related classes (a fake
// view and its roles) a class conversion, else the address of an unrelated fake that stands for
// an object of a later folder and is never read through the type it is given as.
#include <type_traits>

namespace framestest {

template <class T, class = void>
struct IsComplete : std::false_type {
};
template <class T>
struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {
};

template <class To, class From>
To* As(From* object)
{
    if constexpr (IsComplete<To>::value && IsComplete<From>::value) {
        if constexpr (std::is_base_of_v<std::remove_cv_t<To>, std::remove_cv_t<From>> ||
                      std::is_base_of_v<std::remove_cv_t<From>, std::remove_cv_t<To>>)
            return static_cast<To*>(object);
        else
            return reinterpret_cast<To*>(object);
    } else {
        return reinterpret_cast<To*>(object);
    }
}

}
