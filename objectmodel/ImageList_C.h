#pragma once
// An immutable ordered list of images. Views, thumbnail strips, volumes and measurements walk a
// series through such a list; its order is fixed once, when it is built, by CompareImages under
// one of the sort modes. Besides the images it knows where each image stands and whether every
// image has been fetched by the on-demand loader.
//
// Images and positions never change after construction and are read without a lock; only the
// cached load state is written later, under the list's own mutex.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/ImageReferenceKey.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace Section {
class ImageListHandle;
}

namespace odm {

class Image;

class ImageList_C : public counted_base<ImageList_C> {
public:
    using ImageVector = std::vector<utility::intrusive_ptr<Image>>;
    using const_iterator = ImageVector::const_iterator;

    // An empty list.
    ImageList_C();
    // The images in the order given (an entry may be null).
    explicit ImageList_C(ImageVector images);
    // Copies the images (an entry may be null) and sorts the copy under `sortMode`.
    ImageList_C(const ImageVector& images, std::int32_t sortMode);
    ImageList_C(const ImageList_C&) = delete;
    ImageList_C& operator=(const ImageList_C&) = delete;
    ~ImageList_C() override;

    std::size_t size() const noexcept { return m_images.size(); }
    bool empty() const noexcept { return m_images.empty(); }
    const_iterator begin() const noexcept { return m_images.begin(); }
    const_iterator end() const noexcept { return m_images.end(); }
    const ImageVector& GetImages() const noexcept { return m_images; }

    // The first image / the image at `index` / the image at size / 2; null when the list is
    // empty or the index is out of range.
    utility::intrusive_ptr<Image> GetFirst() const;
    utility::intrusive_ptr<Image> GetAt(std::int64_t index) const;
    utility::intrusive_ptr<Image> GetMiddle() const;

    // Where `image` stands in the list, or -1.
    std::int64_t IndexOf(const Image* image) const;
    std::int64_t IndexOf(const utility::intrusive_ptr<Image>& image) const { return IndexOf(image.get()); }

    // The reference keys (GetImageReferenceKey) of the images from `first` to `last`, both
    // included, in the list's order whichever of the two comes first; empty when either is not
    // in the list. Null entries between them give no key.
    std::vector<ImageReferenceKey> GetKeyRange(const Image* first, const Image* last) const;

    // (complete, status): complete while no image is still loading; status 3 when some image
    // has no stored object, else 0. A list once found complete is not scanned again.
    std::pair<bool, std::int32_t> GetLoadState() const;

    // The largest real (rescaled) pixel value over the images, and the smallest; empty entries
    // are skipped, and an image without pixel data counts as 65536.0 and -65536.0, so a list
    // without any image answers that widest range. A value that is not a number never replaces
    // the result, but stays the result when it comes first.
    double GetMaximumValue() const;
    double GetMinimumValue() const;

private:
    struct AddressLess {
        bool operator()(const Image* a, const Image* b) const noexcept
        {
            return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
        }
    };

    void BuildPositions();

    ImageVector m_images;
    std::map<const Image*, std::int64_t, AddressLess> m_positions;

    mutable std::mutex m_loadStateMutex;
    mutable bool m_loadStateComplete = false;
    mutable std::int32_t m_loadStateStatus = 0;
};

// The section cache's handle of a list: it keeps the list alive and names it by its address, so
// two handles of one list are equal keys. `study` is the study the list's series belongs to, as
// its holder knows it (the series itself does not); the handle belongs to no study without one.
// Null for a null list.
utility::intrusive_ptr<const Section::ImageListHandle> MakeImageListHandle(utility::intrusive_ptr<ImageList_C> list,
                                                                           const void* study = nullptr);
}
