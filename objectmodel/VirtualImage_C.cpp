/*
 * Holds the identity of an object that has not been read yet, together with what eventually
 * replaces it. The identity, series and stored object are set at construction and stay until
 * destruction, so they are read without a lock. The replacement is an image or a stored object,
 * never both; the two setters swap it under the mutex and the getters copy it out under the same
 * mutex.
 */
#include "objectmodel/VirtualImage_C.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"

#include <utility>

namespace odm {

VirtualImage_C::VirtualImage_C(std::string sopClassUid, std::string sopInstanceUid, std::int32_t instanceNumber,
                               utility::intrusive_ptr<SeriesBase_C> series, std::shared_ptr<const void> seriesReference,
                               utility::intrusive_ptr<LocalStudies::IDicomObject> object)
    : m_sopClassUid(std::move(sopClassUid)),
      m_sopInstanceUid(std::move(sopInstanceUid)),
      m_instanceNumber(instanceNumber),
      m_seriesReference(std::move(seriesReference)),
      m_series(std::move(series)),
      m_object(std::move(object))
{
}

// Without the explicit resets the members would go in reverse order of declaration, the stored
// object before the series.
VirtualImage_C::~VirtualImage_C()
{
    // In a fixed order: the series, the stored object, the store's series handle, then the
    // replacement.
    m_series.reset();
    m_object.reset();
    m_seriesReference.reset();
    m_replacementImage.reset();
    m_replacementObject.reset();
}

bool VirtualImage_C::IsPending() const
{
    // Both pointers are tested under one lock, so a setter halfway through its swap is never seen.
    std::lock_guard lock(m_lock);
    return !m_replacementImage && !m_replacementObject;
}

utility::intrusive_ptr<Image> VirtualImage_C::GetReplacementImage() const
{
    std::lock_guard lock(m_lock);
    // The reference is copied before the lock is released, so the image stays alive for the caller
    // even if it is replaced at once.
    return m_replacementImage;
}

utility::intrusive_ptr<LocalStudies::IDicomObject> VirtualImage_C::GetReplacementObject() const
{
    std::lock_guard lock(m_lock);
    return m_replacementObject;
}

void VirtualImage_C::SetReplacementImage(utility::intrusive_ptr<Image> image)
{
    // The released replacements may be the last references to their objects; they go after
    // the lock, so that nothing they destroy runs under it.
    utility::intrusive_ptr<Image> previousImage;
    utility::intrusive_ptr<LocalStudies::IDicomObject> previousObject;
    {
        std::lock_guard lock(m_lock);
        previousImage = std::exchange(m_replacementImage, std::move(image));
        // Clearing the other kind keeps at most one replacement set. A null image therefore
        // empties both, and IsPending is true again.
        previousObject = std::exchange(m_replacementObject, nullptr);
    }
}

void VirtualImage_C::SetReplacementObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object)
{
    utility::intrusive_ptr<Image> previousImage;
    utility::intrusive_ptr<LocalStudies::IDicomObject> previousObject;
    {
        std::lock_guard lock(m_lock);
        previousObject = std::exchange(m_replacementObject, std::move(object));
        previousImage = std::exchange(m_replacementImage, nullptr);
    }
}

}
