#pragma once
// The key of one displayable slice: nothing, an image, or the placeholder of an image not read
// yet. Keys are values; they order by kind (none before images before placeholders) and then by
// the address of the object held, so that two keys of one object are equal and every empty key
// is equivalent to every other.
#include "core/events/intrusive_ptr.h"

#include <compare>
#include <cstdint>
#include <variant>

namespace odm {

class Image;
class VirtualImage_C;

class VirtualSlice {
public:
    enum class Kind : std::int32_t { None = 0, Image = 1, VirtualImage = 2 };

    VirtualSlice() = default;
    // A null image or placeholder gives an empty key.
    explicit VirtualSlice(utility::intrusive_ptr<Image> image);
    explicit VirtualSlice(utility::intrusive_ptr<VirtualImage_C> virtualImage);

    // Empties the key in place (an assignment from an empty key makes GCC warn through the variant).
    void Clear();

    Kind GetKind() const { return static_cast<Kind>(m_held.index()); }
    bool IsEmpty() const { return GetKind() == Kind::None; }
    // The image held, or null.
    utility::intrusive_ptr<Image> GetImage() const;
    // The placeholder held, or null.
    utility::intrusive_ptr<VirtualImage_C> GetVirtualImage() const;

    friend bool operator==(const VirtualSlice& a, const VirtualSlice& b);
    friend std::strong_ordering operator<=>(const VirtualSlice& a, const VirtualSlice& b);

private:
    // The address of the object held; null for an empty key.
    const void* Address() const;

    std::variant<std::monostate, utility::intrusive_ptr<Image>, utility::intrusive_ptr<VirtualImage_C>> m_held;
};

}
