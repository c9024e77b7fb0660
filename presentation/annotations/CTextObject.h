#pragma once
// A text of a graphic annotation: its text, bounding box and anchor (indices into the points),
// justification and text style. It is filed with its layer like every other object; how it
// draws and is hit is not built yet, so it draws nothing and is never hit.
#include "presentation/annotations/CGraphicAnnotationObject.h"
#include "presentation/annotations/GraphicTextStyle.h"

#include <memory>
#include <string>

namespace presentation {

class CTextObject : public CGraphicAnnotationObject {
public:
    static constexpr int kJustifyLeft = 1;
    static constexpr int kJustifyRight = 2;
    static constexpr int kJustifyCenter = 3;

    CTextObject() noexcept = default;

    std::wstring text;
    int boundingBoxUnits = kUnitsOther;
    int anchorUnits = kUnitsOther;
    std::int32_t boundingBoxTopLeftIndex = -1;
    std::int32_t boundingBoxBottomRightIndex = -1;
    std::int32_t anchorIndex = -1;
    int horizontalJustification = kJustifyLeft;
    bool anchorVisible = false;
    std::unique_ptr<GraphicTextStyle> textStyle;

protected:
    ~CTextObject() override = default;
};

}
