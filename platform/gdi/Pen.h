#pragma once
// The pen object behind an HPEN. Internal to the drawing module.
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"

namespace platform {

class Pen final : public GdiObject {
public:
    explicit Pen(const LOGPEN& description) : m_description(description) {}
    DWORD GetType() const override { return OBJ_PEN; }
    const void* GetDescription() const override { return &m_description; }
    int GetDescriptionSize() const override { return sizeof m_description; }
    const LOGPEN& Description() const { return m_description; }
    bool IsNull() const { return m_description.lopnStyle == PS_NULL; }
    // Width in pixels, at least one.
    int Width() const { return m_description.lopnWidth.x > 1 ? m_description.lopnWidth.x : 1; }

private:
    const LOGPEN m_description;
};

}
