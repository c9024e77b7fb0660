#pragma once
// The displayed area module of a presentation state for one referenced image: the corners of
// the image area the state selects, how it is sized (scale to fit, true size, a magnification)
// and the presentation pixel spacing or aspect ratio, from one item of the Displayed Area
// Selection Sequence. The module checks the item and keeps its values; no view reads them. An
// image keeps one such module.
#include "objectmodel/PresentationState_C.h"

#include <cstdint>
#include <string>
#include <vector>

namespace presentation {

class CPresentationStateAreaSelection final : public PresentationState_C {
public:
    static constexpr std::int32_t kSizeModeNone = 0;
    static constexpr std::int32_t kSizeModeScaleToFit = 1; // "SCALE TO FIT"
    static constexpr std::int32_t kSizeModeTrueSize = 2;   // "TRUE SIZE"
    static constexpr std::int32_t kSizeModeMagnify = 3;    // "MAGNIFY"

    CPresentationStateAreaSelection(ObjectPtr object, std::string referencedImageUid, std::string referencedSeriesUid,
                                    std::string sopClassUid, std::vector<std::int32_t> referencedFrames,
                                    std::int32_t itemIndex);
    ~CPresentationStateAreaSelection() override;

    // The values of the module's item. False when the base read fails, the data set cannot be
    // had, the item does not exist or it lacks what its size mode needs; the values parsed
    // before the failure stay.
    [[nodiscard]] bool Read() override;
    bool IsExclusive() const override { return true; }
    // Records the image once it and the object are loaded; the display never changes, so the
    // answer is always false and nothing is queued.
    [[nodiscard]] bool ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache) override;

    // Presentation Pixel Spacing: row spacing, then column spacing (mm).
    const double* GetPixelSpacing() const noexcept { return pixelSpacing; }
    double GetMagnification() const noexcept { return magnification; }
    std::int32_t GetSizeMode() const noexcept { return sizeMode; }
    const std::uint32_t* GetAspectRatio() const noexcept { return aspectRatio; }
    // Column, then row; 1-based and possibly negative.
    const std::int32_t* GetTopLeftCorner() const noexcept { return topLeftCorner; }
    const std::int32_t* GetBottomRightCorner() const noexcept { return bottomRightCorner; }

private:
    double pixelSpacing[2] = {};
    double magnification = 0;
    std::int32_t sizeMode = kSizeModeNone;
    std::uint32_t aspectRatio[2] = {};
    std::int32_t topLeftCorner[2] = {};
    std::int32_t bottomRightCorner[2] = {};
};

}
