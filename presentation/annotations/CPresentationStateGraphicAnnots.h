#pragma once
// The graphic annotation module: one item of a presentation state's Graphic Annotation
// Sequence, read into drawing objects (its texts, then its graphics, then its compound
// graphics), which it files with the referenced image's annotations under the item's graphic
// layer when it is applied. The layer's colours come from the state's Graphic Layer Sequence;
// the objects' styles start from them. Any number of these modules apply to one image.
//
// Reading runs once, before the module is shared; afterwards the objects never change, so the
// image's layers and the module hold the same objects. The module's lock guards the list.
#include "objectmodel/PresentationState_C.h"
#include "platform/base/Types.h"
#include "presentation/annotations/CGraphicAnnotationObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DcmItem;

namespace presentation {

class GraphicFillStyle;
class GraphicLineStyle;
class GraphicTextStyle;

class CPresentationStateGraphicAnnots : public PresentationState_C {
public:
    // The layer colours start as the "MammoOverlayColor" (grey) and "OverlayColor" (display and
    // colour) settings, read here.
    CPresentationStateGraphicAnnots(ObjectPtr object, std::string referencedImageUid, std::string referencedSeriesUid,
                                    std::string sopClassUid, std::vector<std::int32_t> referencedFrames,
                                    std::int32_t itemIndex);
    ~CPresentationStateGraphicAnnots() override;

    // Reads the layer and the objects of the module's annotation item; false when the item is
    // missing, when a named layer has no Graphic Layer Sequence to look it up in, or when the
    // item holds no object.
    [[nodiscard]] bool Read() override;
    bool IsExclusive() const override { return false; }
    // Files every object with the image's annotations under the module's layer; false (nothing
    // filed) while the image or the state is not loaded. Queues no notification.
    [[nodiscard]] bool ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache) override;

    // Appends the object; the new number of objects.
    unsigned AddObject(AnnotationObjectPtr object);

    // The style of a text object item: the defaults in the layer's colour, then the first item
    // of its Text Style Sequence.
    std::unique_ptr<GraphicTextStyle> ReadTextStyle(const DcmItem& item) const;
    // The style of a graphic object item: the layer's colours, opaque, the view's thickness,
    // then the first item of its Line Style Sequence.
    std::unique_ptr<GraphicLineStyle> ReadLineStyle(const DcmItem& item) const;
    // The first item of the Fill Style Sequence; null without one.
    std::unique_ptr<GraphicFillStyle> ReadFillStyle(const DcmItem& item) const;

    // The keywords of the annotation items, compared without regard to case; `value` as read,
    // padding removed.
    static int ParseAnnotationUnits(const std::string& value);     // kUnits*; others kUnitsOther
    static int ParseGraphicType(const std::string& value);         // CGraphicObject::kType*; others 0
    static int ParseAlignment(const std::string& value);           // GraphicTextStyle::kAlign*; others centre
    static bool ParseYesNo(const std::string& value);              // "YES" and "Y"
    static int ParseLineDashingStyle(const std::string& value);    // GraphicLineStyle::kSolid, kDashed
    static int ParseFillMode(const std::string& value);            // GraphicFillStyle::kStippled, kSolid
    static int ParseShadowStyle(const std::string& value);         // GraphicLineStyle::kShadow*; others normal
    static int ParseCompoundGraphicType(const std::string& value); // none is recognised: 0

    const std::wstring& GetLayerName() const noexcept { return m_layerName; }
    std::int32_t GetLayerOrder() const noexcept { return m_layerOrder; }
    const std::wstring& GetLayerDescription() const noexcept { return m_layerDescription; }
    COLORREF GetLayerGreyColour() const noexcept { return LayerGreyColour; }
    COLORREF GetLayerDisplayColour() const noexcept { return LayerDisplayColour; }
    COLORREF GetLayerColour() const noexcept { return LayerColour; }
    // A copy of the list, taken under the lock.
    std::vector<AnnotationObjectPtr> GetObjects() const;

private:
    // The matching items of the Graphic Layer Sequence; false when the sequence is missing.
    [[nodiscard]] bool ReadLayer(const DcmItem& dataset);
    // `characterSet`: the annotation item's Specific Character Set, or the data set's.
    void ReadTextObjects(const DcmItem& annotation, const std::string& characterSet);
    void ReadGraphicObjects(const DcmItem& annotation);
    void ReadCompoundGraphics(const DcmItem& annotation);

    std::wstring m_layerName;
    std::int32_t m_layerOrder = -1;
    COLORREF LayerGreyColour;
    COLORREF LayerDisplayColour;
    COLORREF LayerColour;
    std::wstring m_layerDescription;
    std::vector<AnnotationObjectPtr> m_objects; // under GetLock()
};

}
