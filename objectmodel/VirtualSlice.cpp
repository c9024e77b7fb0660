/*
 * Implements a slice key as a variant whose active alternative is also its kind. The constructors
 * keep null pointers out, so an empty key has just one form. Equality and ordering both look at
 * the kind first and then at the held object's address, so they agree with each other and keys can
 * serve in ordered containers.
 */
#include "objectmodel/VirtualSlice.h"

#include "objectmodel/Image.h"
#include "objectmodel/VirtualImage_C.h"

#include <compare>
#include <functional>
#include <utility>

namespace odm {

VirtualSlice::VirtualSlice(utility::intrusive_ptr<Image> image)
{
    // Storing a null pointer would still select the image alternative, and IsEmpty would be false
    // for a key that holds nothing.
    if (image)
        m_held = std::move(image);
}

VirtualSlice::VirtualSlice(utility::intrusive_ptr<VirtualImage_C> virtualImage)
{
    if (virtualImage)
        m_held = std::move(virtualImage);
}

utility::intrusive_ptr<Image> VirtualSlice::GetImage() const
{
    const auto* image = std::get_if<utility::intrusive_ptr<Image>>(&m_held);
    return image != nullptr ? *image : nullptr;
}

utility::intrusive_ptr<VirtualImage_C> VirtualSlice::GetVirtualImage() const
{
    const auto* virtualImage = std::get_if<utility::intrusive_ptr<VirtualImage_C>>(&m_held);
    return virtualImage != nullptr ? *virtualImage : nullptr;
}

const void* VirtualSlice::Address() const
{
    if (const auto* image = std::get_if<utility::intrusive_ptr<Image>>(&m_held))
        return image->get();
    if (const auto* virtualImage = std::get_if<utility::intrusive_ptr<VirtualImage_C>>(&m_held))
        return virtualImage->get();
    return nullptr;
}

bool operator==(const VirtualSlice& a, const VirtualSlice& b)
{
    return a.GetKind() == b.GetKind() && a.Address() == b.Address();
}

std::strong_ordering operator<=>(const VirtualSlice& a, const VirtualSlice& b)
{
    // Kind decides before any address: an image key sorts before a placeholder key wherever the
    // two objects lie in memory.
    if (const auto byKind = a.GetKind() <=> b.GetKind(); std::is_neq(byKind))
        return byKind;
    // Addresses of unrelated objects are ordered through std::less, the one total order on them.
    const void* first = a.Address();
    const void* second = b.Address();
    if (first == second)
        return std::strong_ordering::equal;
    // The addresses differ here, so "not less" can only mean greater.
    return std::less<const void*>{}(first, second) ? std::strong_ordering::less : std::strong_ordering::greater;
}

void VirtualSlice::Clear()
{
    m_held.emplace<std::monostate>();
}
}
