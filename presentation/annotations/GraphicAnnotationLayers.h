#pragma once
// The graphic annotation layers of one image, over the store the image owns
// (CImageGraphicAnnotations): one presentation-state layer per graphic layer of the
// presentation states applied to the image, one finding layer per numbered finding of a CAD
// report, and the compound index of the presentation-state objects.
//
// How the layers lie in the store:
// - a layer key {kind, order, name, description} is the store's GroupKey {first = kind,
//   second = order, firstText = name, secondText = description}; the store orders its keys by
//   first, firstText, second, secondText, which is kind, name, order, description;
// - a layer's entry (GraphicLayerEntry) is the GroupItem under its key: texts[0] is the label
//   (UTF-8 held as wide text), texts[1], texts[2], ... the description lines in pairs; objects
//   are the layer's objects in the order they were added;
// - the active layer is the store's two texts (name, description) and two numbers (kind, order);
// - the compound index is the store's compound items: a CCompoundObjectItem per compound
//   graphic instance ID (-1 as 0xFFFFFFFF), holding a CGroupObjectItem per graphic group ID.
// Every operation runs under the store's lock (GetLock), objects drawing and hit-testing
// themselves included, so a thread that adds objects waits for a paint in progress.
#include "objectmodel/CImageGraphicAnnotations.h"
#include "platform/base/Types.h"
#include "presentation/annotations/CGraphicAnnotationObject.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CBaseView;

namespace presentation {

class AnnotationGraphics;

using DescriptionLines = std::vector<std::pair<std::wstring, std::wstring>>;
using GraphicLayerEntry = CImageGraphicAnnotations::GroupItem;

struct GraphicLayerKey {
    static constexpr std::int32_t kPresentationStateLayer = 0;
    static constexpr std::int32_t kFindingLayer = 1;
    static constexpr std::int32_t kNoLayer = 2;
    static constexpr std::int32_t kNoLayerOrder = 0x7FFFFFFE;

    std::wstring name;
    std::wstring description;
    std::int32_t kind = kNoLayer;
    std::int32_t order = kNoLayerOrder;

    // The same layer for highlighting: name, description and kind (the order is not compared).
    bool IsSameLayer(const GraphicLayerKey& other) const
    {
        return name == other.name && description == other.description && kind == other.kind;
    }
    CImageGraphicAnnotations::GroupKey ToGroupKey() const;
    static GraphicLayerKey FromGroupKey(const CImageGraphicAnnotations::GroupKey& key);
};

// The objects of one graphic group of a compound graphic.
class CGroupObjectItem : public counted_base<CGroupObjectItem> {
public:
    void Add(const AnnotationObjectPtr& object);
    std::vector<AnnotationObjectPtr> objects;
};

// The group items of one compound graphic instance, by graphic group ID.
class CCompoundObjectItem : public CGraphicAnnotationItem {
public:
    // Files the object under its graphic group ID; false when it cannot be taken.
    bool Add(const AnnotationObjectPtr& object);
    std::map<std::int32_t, utility::intrusive_ptr<CGroupObjectItem>> groups;
};

class GraphicAnnotationLayers {
public:
    explicit GraphicAnnotationLayers(CImageGraphicAnnotations& store) noexcept : m_store(store) {}

    // Files a presentation state's object in the compound index and in its layer (kind 0, name
    // and description `layerName`, order `layerOrder`); false when the index refuses it.
    bool AddAnnotationObject(const std::wstring& layerName, std::int32_t layerOrder, const AnnotationObjectPtr& object);
    // The same for many objects at once, each compound item and the layer entry replaced once:
    // the layer and each graphic group list the objects in the order given. Objects the index
    // refuses (null ones, those under an item of another kind) are left out; the number filed.
    std::size_t AddAnnotationObjects(const std::wstring& layerName, std::int32_t layerOrder,
                                     const std::vector<AnnotationObjectPtr>& objects);
    void AddToLayer(const GraphicLayerKey& key, const AnnotationObjectPtr& object);
    // Files a CAD finding's object in the finding's layer (made with the label and lines when
    // new); a null object is ignored.
    void AddFindingObject(const std::string& label, std::uint32_t finding, std::int32_t rank,
                          const AnnotationObjectPtr& object, const DescriptionLines& lines);

    // Draws every layer in key order, the active one highlighted; with a label filter only the
    // finding layers of that label.
    void Draw(AnnotationGraphics& graphics, CBaseView& view, const std::string& labelFilter);
    // The same for a store the caller holds read-only (the views' drawer does): drawing changes
    // nothing in the store, and its lock may be taken through a const store.
    static void Draw(const CImageGraphicAnnotations& store, AnnotationGraphics& graphics, CBaseView& view,
                     const std::string& labelFilter);
    // The layer of the first object hit becomes the active one; its lines and true when it has
    // lines. `changed` tells whether the active layer changed (left as it was when nothing was
    // hit and nothing was active).
    bool HitTestFindings(POINT point, CBaseView& view, DescriptionLines& lines, bool& changed);
    // No layer stays active; whether one was.
    bool ClearActiveLayer();
    // The first layer whose description is the finding's number becomes active (`select`) or
    // none does; false when no layer has that number.
    bool SetActiveFinding(std::uint32_t finding, bool select);
    bool IsActiveLayer(const GraphicLayerKey& key) const;

    GraphicLayerKey GetActiveLayer() const;

private:
    CImageGraphicAnnotations& m_store;
};

}
