#pragma once
// The processing description of a view or an image: which subtraction masks apply, whether an
// anatomic background stays visible, which filter at which level, and the orientation. Each
// part remembers whether it was set explicitly, so that a selective merge copies only those.
#include <cstdint>
#include <memory>

namespace ImageData {
class SubtractionMasksGroup;

class ImageProcessingType {
public:
    static constexpr std::uint32_t kSubtractViewMasks = 0x01;    // with `masks`
    static constexpr std::uint32_t kSubtractImageMasks = 0x02;   // with the image's own masks
    static constexpr std::uint32_t kSubtractionFlags = kSubtractViewMasks | kSubtractImageMasks;
    static constexpr std::uint32_t kAnatomicBackground = 0x04;
    static constexpr std::uint32_t kFilterFlags = 0x18;
    static constexpr std::uint32_t kOriented = 0x20;             // orientation is not 0

    // Operations of ApplyOrientationOperation.
    enum class OrientationOperation { Reset = 0, TurnRight = 1, TurnLeft = 2, FlipLeftRight = 3, FlipTopBottom = 4 };

    ImageProcessingType();
    ImageProcessingType(const ImageProcessingType& other);
    ImageProcessingType& operator=(const ImageProcessingType& other);
    virtual ~ImageProcessingType();

    void Reset();
    // Subtraction with a copy of `group`; when the copy fails nothing changes.
    void UseViewMasks(const SubtractionMasksGroup& group);
    void UseImageMasks();
    void ClearSubtraction();
    // On with a group: that group; on without: the image's masks; off: none. A non-null
    // `background` then sets the anatomic background.
    void SetSubtraction(bool on, const SubtractionMasksGroup* group, const bool* background);
    void SetAnatomicBackground(bool on);
    void SetFilter(std::uint32_t kind, std::int32_t level);
    // The filter bits (flags AND 0x18) and the level.
    void GetFilter(std::uint32_t& kind, std::int32_t& level) const;
    // Null resets. With `compose`, a code set explicitly before is composed with `code` as an
    // operation (operation 0 resets only when `resetAllowed`); otherwise the code is taken.
    void SetOrientation(const std::int32_t* code, bool compose, bool resetAllowed);
    void ApplyOrientationOperation(OrientationOperation operation);
    void ResetOrientation();
    // Forget an explicitly set orientation or filter without marking a change.
    void ClearOrientationQuietly();
    void ClearFilterQuietly();
    // Null resets; not selective copies; selective applies only the parts `source` set
    // explicitly.
    void Merge(const ImageProcessingType* source, bool selective, bool resetAllowed);

    // Flags, and the orientation when it is not 0; masks, filter level and markers are not
    // compared.
    bool operator==(const ImageProcessingType& other) const;

    bool IsSubtracted() const { return (flags & kSubtractionFlags) != 0; }

    std::unique_ptr<SubtractionMasksGroup> masks;
    std::uint32_t flags = 0;
    std::int32_t orientation = 0;
    bool changed = false;
    std::int32_t filterLevel = 0;
    bool orientationSet = false;
    bool filterSet = false;
    bool subtractionSet = false;
    bool backgroundSet = false;

private:
    void TakeOrientation(std::int32_t code);
};

}
