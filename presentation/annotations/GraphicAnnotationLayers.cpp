#include "presentation/annotations/GraphicAnnotationLayers.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "platform/base/Utf8.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/ViewKindSettings.h"
#include "views/base/CBaseView.h"
#include "views/image/DPView.h"

#include <mutex>
#include <set>

namespace presentation {
namespace {

// The active layer is the store's two texts (name, description) and two numbers (kind, order).
// The four are read and written together under the store's lock.
GraphicLayerKey ReadActiveLayer(const CImageGraphicAnnotations& store)
{
    const std::lock_guard guard(store.GetLock());
    GraphicLayerKey key;
    store.GetTexts(key.name, key.description);
    store.GetNumbers(key.kind, key.order);
    return key;
}

void WriteActiveLayer(CImageGraphicAnnotations& store, const GraphicLayerKey& key)
{
    const std::lock_guard guard(store.GetLock());
    store.SetTexts(key.name, key.description);
    store.SetNumbers(key.kind, key.order);
}

// A key names a layer that can be highlighted only with a description and a kind. So neither
// the empty key nor the store's defaults (kind 0, no description) count as an active layer, and
// nor does a presentation-state layer without a name.
bool CanBeActive(const GraphicLayerKey& key)
{
    return !key.description.empty() && key.kind != GraphicLayerKey::kNoLayer;
}

bool IsActiveIn(const GraphicLayerKey& active, const GraphicLayerKey& key)
{
    return CanBeActive(active) && active.IsSameLayer(key);
}

const std::wstring& LabelOf(const GraphicLayerEntry& item)
{
    static const std::wstring kNoLabel;
    return item.texts.empty() ? kNoLabel : item.texts.front();
}

// The lines follow the label as (title, text) pairs.
DescriptionLines LinesOf(const GraphicLayerEntry& item)
{
    DescriptionLines lines;
    for (std::size_t index = 1; index + 1 < item.texts.size(); index += 2)
        lines.emplace_back(item.texts[index], item.texts[index + 1]);
    return lines;
}

// The store keeps its objects as plain annotation items; the layers hold only drawable ones.
CGraphicAnnotationObject* AsObject(const utility::intrusive_ptr<CGraphicAnnotationItem>& item)
{
    return dynamic_cast<CGraphicAnnotationObject*>(item.get());
}

// A view nested in another one (the magnifier's) shows and picks annotations only when the
// setting lets it.
bool IsNestedWithoutAnnotations(const CBaseView& view)
{
    return view.GetHostView() != nullptr && !Settings::GetMammoShowMeasurementsInMagnifier();
}

// Compound items pass from the store of a replaced image to the store of its replacement
// (CImageGraphicAnnotations::MergeFrom), and both stores then hold them, each under its own
// lock. So a held item is never changed: it is copied, with a copy of each group item that is to
// take objects, and the copy, holding the objects, replaces it. Each item and group is copied
// once for all the objects it takes.
utility::intrusive_ptr<CCompoundObjectItem> CopyWithObjects(const CCompoundObjectItem* held,
                                                            const std::vector<AnnotationObjectPtr>& objects)
{
    utility::intrusive_ptr<CCompoundObjectItem> copy(new CCompoundObjectItem);
    if (held != nullptr)
        copy->groups = held->groups;
    std::set<std::int32_t> copiedGroups;
    for (const AnnotationObjectPtr& object : objects) {
        utility::intrusive_ptr<CGroupObjectItem>& group = copy->groups[object->graphicGroupId];
        if (copiedGroups.insert(object->graphicGroupId).second && group != nullptr) {
            utility::intrusive_ptr<CGroupObjectItem> own(new CGroupObjectItem);
            own->objects = group->objects;
            group = std::move(own);
        }
        static_cast<void>(copy->Add(object));
    }
    return copy;
}

// Appends the objects to the layer's entry, made without label or lines when new; nothing is
// filed when there are no objects.
void AppendToLayer(CImageGraphicAnnotations& store, const GraphicLayerKey& key,
                   const std::vector<AnnotationObjectPtr>& objects)
{
    if (objects.empty())
        return;
    const std::lock_guard guard(store.GetLock());
    const CImageGraphicAnnotations::GroupKey groupKey = key.ToGroupKey();
    GraphicLayerEntry item;
    if (!store.GetGroupItem(groupKey, item))
        item.texts.emplace_back();
    item.objects.insert(item.objects.end(), objects.begin(), objects.end());
    store.SetGroupItem(groupKey, std::move(item));
}

// The store files compound items by unsigned number: an object without an instance ID (-1) lies
// under 0xFFFFFFFF.
std::uint32_t CompoundIdOf(const CGraphicAnnotationObject& object)
{
    return static_cast<std::uint32_t>(object.compoundGraphicInstanceId);
}

// The number as signed decimal text, as the layers of a finding have always been named.
std::wstring FindingDescription(std::uint32_t finding)
{
    return std::to_wstring(static_cast<std::int32_t>(finding));
}

}

CImageGraphicAnnotations::GroupKey GraphicLayerKey::ToGroupKey() const
{
    return {kind, order, name, description};
}

GraphicLayerKey GraphicLayerKey::FromGroupKey(const CImageGraphicAnnotations::GroupKey& key)
{
    return {key.firstText, key.secondText, key.first, key.second};
}

void CGroupObjectItem::Add(const AnnotationObjectPtr& object)
{
    objects.push_back(object);
}

bool CCompoundObjectItem::Add(const AnnotationObjectPtr& object)
{
    if (object == nullptr)
        return false;
    utility::intrusive_ptr<CGroupObjectItem>& group = groups[object->graphicGroupId];
    if (group == nullptr)
        group = utility::intrusive_ptr<CGroupObjectItem>(new CGroupObjectItem);
    group->Add(object);
    return true;
}

bool GraphicAnnotationLayers::AddAnnotationObject(const std::wstring& layerName, std::int32_t layerOrder,
                                                  const AnnotationObjectPtr& object)
{
    return AddAnnotationObjects(layerName, layerOrder, {object}) == 1;
}

std::size_t GraphicAnnotationLayers::AddAnnotationObjects(const std::wstring& layerName, std::int32_t layerOrder,
                                                          const std::vector<AnnotationObjectPtr>& objects)
{
    std::map<std::uint32_t, std::vector<AnnotationObjectPtr>> byCompound;
    for (const AnnotationObjectPtr& object : objects)
        if (object != nullptr)
            byCompound[CompoundIdOf(*object)].push_back(object);
    const std::lock_guard guard(m_store.GetLock());
    std::set<std::uint32_t> refused;
    for (const auto& [id, taken] : byCompound) {
        const utility::intrusive_ptr<CGraphicAnnotationItem> held = m_store.GetCompoundItem(id);
        const auto heldCompound = utility::dynamic_pointer_cast<CCompoundObjectItem>(held);
        // An item of another kind under the number cannot take the objects.
        if (held != nullptr && heldCompound == nullptr)
            refused.insert(id);
        else
            m_store.SetCompoundItem(id, CopyWithObjects(heldCompound.get(), taken));
    }
    // The layer lists the objects the index took, in the order they came.
    std::vector<AnnotationObjectPtr> filed;
    filed.reserve(objects.size());
    for (const AnnotationObjectPtr& object : objects)
        if (object != nullptr && !refused.contains(CompoundIdOf(*object)))
            filed.push_back(object);
    AppendToLayer(m_store, {layerName, layerName, GraphicLayerKey::kPresentationStateLayer, layerOrder}, filed);
    return filed.size();
}

void GraphicAnnotationLayers::AddToLayer(const GraphicLayerKey& key, const AnnotationObjectPtr& object)
{
    // Nothing is filed for a null object, as for a finding's.
    if (object != nullptr)
        AppendToLayer(m_store, key, {object});
}

void GraphicAnnotationLayers::AddFindingObject(const std::string& label, std::uint32_t finding, std::int32_t rank,
                                               const AnnotationObjectPtr& object, const DescriptionLines& lines)
{
    if (object == nullptr)
        return;
    const GraphicLayerKey key{
        {},
        FindingDescription(finding),
        GraphicLayerKey::kFindingLayer,
        static_cast<std::int32_t>(static_cast<std::int64_t>(GraphicLayerKey::kNoLayerOrder) - rank)};
    const CImageGraphicAnnotations::GroupKey groupKey = key.ToGroupKey();
    const std::lock_guard guard(m_store.GetLock());
    GraphicLayerEntry item;
    if (!m_store.GetGroupItem(groupKey, item)) {
        item.texts.push_back(platform::Utf8ToWide(label));
        for (const auto& [title, text] : lines) {
            item.texts.push_back(title);
            item.texts.push_back(text);
        }
    }
    item.objects.emplace_back(object);
    m_store.SetGroupItem(groupKey, std::move(item));
}

void GraphicAnnotationLayers::Draw(AnnotationGraphics& graphics, CBaseView& view, const std::string& labelFilter)
{
    Draw(m_store, graphics, view, labelFilter);
}

void GraphicAnnotationLayers::Draw(const CImageGraphicAnnotations& store, AnnotationGraphics& graphics, CBaseView& view,
                                   const std::string& labelFilter)
{
    if (IsNestedWithoutAnnotations(view))
        return;
    // Labels are kept as wide text made from UTF-8; the filter is compared the same way.
    const std::wstring filter = platform::Utf8ToWide(labelFilter);
    const std::lock_guard guard(store.GetLock());
    const GraphicLayerKey active = ReadActiveLayer(store);
    for (const CImageGraphicAnnotations::GroupKey& groupKey : store.GetGroupKeys()) {
        GraphicLayerEntry item;
        if (!store.GetGroupItem(groupKey, item))
            continue;
        const GraphicLayerKey key = GraphicLayerKey::FromGroupKey(groupKey);
        if (!labelFilter.empty() && (key.kind == GraphicLayerKey::kPresentationStateLayer || LabelOf(item) != filter))
            continue;
        const bool highlight = IsActiveIn(active, key);
        for (const auto& held : item.objects)
            if (CGraphicAnnotationObject* object = AsObject(held))
                object->Draw(graphics, view, highlight);
    }
}

bool GraphicAnnotationLayers::HitTestFindings(POINT point, CBaseView& view, DescriptionLines& lines, bool& changed)
{
    // The overlays switch is read as the view's drawer reads it, of the view's own frame with
    // the touch-screen frame's own keys: a view picks only the findings it shows.
    if (dynamic_cast<DPView*>(&view) != nullptr || IsNestedWithoutAnnotations(view) ||
        !Settings::GetOverlaysVisibile(view.GetFrame(), Settings::TouchMode::OwnKeys))
        return false;
    const std::lock_guard guard(m_store.GetLock());
    const GraphicLayerKey active = ReadActiveLayer(m_store);
    if (view.HitTestClientPoint(point) == S_OK) {
        for (const CImageGraphicAnnotations::GroupKey& groupKey : m_store.GetGroupKeys()) {
            GraphicLayerEntry item;
            if (!m_store.GetGroupItem(groupKey, item))
                continue;
            for (const auto& held : item.objects) {
                CGraphicAnnotationObject* object = AsObject(held);
                if (object == nullptr || !object->HitTest(point, view))
                    continue;
                const GraphicLayerKey hit = GraphicLayerKey::FromGroupKey(groupKey);
                // The highlight moves when another layer that can be highlighted is hit, or when
                // it goes; a layer that cannot be highlighted replacing none changes nothing.
                changed = (CanBeActive(active) || CanBeActive(hit)) && !active.IsSameLayer(hit);
                WriteActiveLayer(m_store, hit);
                DescriptionLines found = LinesOf(item);
                if (found.empty())
                    return false;
                lines = std::move(found);
                return true;
            }
        }
    }
    if (CanBeActive(active)) {
        WriteActiveLayer(m_store, GraphicLayerKey{});
        changed = true;
    }
    return false;
}

bool GraphicAnnotationLayers::ClearActiveLayer()
{
    const std::lock_guard guard(m_store.GetLock());
    if (!CanBeActive(ReadActiveLayer(m_store)))
        return false;
    WriteActiveLayer(m_store, GraphicLayerKey{});
    return true;
}

bool GraphicAnnotationLayers::SetActiveFinding(std::uint32_t finding, bool select)
{
    const std::wstring description = FindingDescription(finding);
    const std::lock_guard guard(m_store.GetLock());
    for (const CImageGraphicAnnotations::GroupKey& groupKey : m_store.GetGroupKeys()) {
        if (groupKey.secondText != description)
            continue;
        WriteActiveLayer(m_store, select ? GraphicLayerKey::FromGroupKey(groupKey) : GraphicLayerKey{});
        return true;
    }
    return false;
}

bool GraphicAnnotationLayers::IsActiveLayer(const GraphicLayerKey& key) const
{
    return IsActiveIn(ReadActiveLayer(m_store), key);
}

GraphicLayerKey GraphicAnnotationLayers::GetActiveLayer() const
{
    return ReadActiveLayer(m_store);
}

}
