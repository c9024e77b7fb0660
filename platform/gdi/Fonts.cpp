#include "platform/gdi/Fonts.h"

#include "platform/base/LastError.h"

namespace {

class Font final : public platform::GdiObject {
public:
    explicit Font(const LOGFONTW& description) : m_description(description) {}
    DWORD GetType() const override { return OBJ_FONT; }
    const void* GetDescription() const override { return &m_description; }
    int GetDescriptionSize() const override { return sizeof m_description; }

private:
    const LOGFONTW m_description;
};

}

HFONT CreateFontIndirectW(const LOGFONTW* description)
{
    if (description == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HFONT>(platform::InsertGdiObject(std::make_unique<Font>(*description)));
}
