#pragma once
// One module of a presentation state as the images it applies to see it. The presentation-state
// subsystem derives its modules from this class; the image only keeps them and asks the few
// questions below.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <cstdint>

namespace odm {
class Image;
}

// What the presentation-state container hands through to a module while applying it; its
// content belongs to that subsystem.
class PresentationStateContext;

class PresentationState_C : public counted_base<PresentationState_C> {
public:
    // Module kinds; a module carries its kind from its construction.
    static constexpr std::int32_t kKindWindowLevel = 1;
    static constexpr std::int32_t kKindDisplayedArea = 2;
    static constexpr std::int32_t kKindShutter = 3;
    static constexpr std::int32_t kKindRotation = 4;
    static constexpr std::int32_t kKindMaskSubtraction = 5;
    static constexpr std::int32_t kKindOverlay = 6;
    static constexpr std::int32_t kKindGraphicAnnotations = 7;

    explicit PresentationState_C(std::int32_t kind) noexcept : m_kind(kind) {}
    PresentationState_C(const PresentationState_C&) = delete;
    PresentationState_C& operator=(const PresentationState_C&) = delete;
    ~PresentationState_C() override = default;

    std::int32_t GetKind() const noexcept { return m_kind; }
    // True when an image keeps one module of this kind, a newer one replacing the older
    // (window/level, displayed area, rotation, mask subtraction).
    virtual bool IsKeptPerKind() const
    {
        return m_kind == kKindWindowLevel || m_kind == kKindDisplayedArea || m_kind == kKindRotation ||
               m_kind == kKindMaskSubtraction;
    }
    // Applies the module to `image`; overlay and shutter modules insert themselves into the
    // image's sets here. Called without the image lock held.
    [[nodiscard]] virtual bool Apply(const utility::intrusive_ptr<odm::Image>& image, PresentationStateContext* context) = 0;

private:
    std::int32_t m_kind;
};
