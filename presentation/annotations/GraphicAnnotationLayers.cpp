#include "presentation/annotations/GraphicAnnotationLayers.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "platform/base/Utf8.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/ViewKindSettings.h"
#include "views/base/CBaseView.h"
#include "views/image/DPView.h"

#include <mutex>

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
// lock. So a held item is never changed: it is copied, with a copy of the group item that is to
// take an object, and the copy replaces it.
utility::intrusive_ptr<CCompoundObjectItem> CopyForAdding(const CCompoundObjectItem& held, std::int32_t groupId)
{
    utility::intrusive_ptr<CCompoundObjectItem> copy(new CCompoundObjectItem);
    copy->groups = held.groups;
    const auto found = copy->groups.find(groupId);
    if (found != copy->groups.end() && found->second != nullptr) {
        utility::intrusive_ptr<CGroupObjectItem> group(new CGroupObjectItem);
        group->objects = found->second->objects;
        found->second = std::move(group);
    }
    return copy;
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
    if (object == nullptr)
        return false;
    const std::lock_guard guard(m_store.GetLock());
    // The store files compound items by unsigned number: an object without an instance ID (-1)
    // lies under 0xFFFFFFFF.
    const auto id = static_cast<std::uint32_t>(object->compoundGraphicInstanceId);
    const utility::intrusive_ptr<CGraphicAnnotationItem> held = m_store.GetCompoundItem(id);
    const auto heldCompound = utility::dynamic_pointer_cast<CCompoundObjectItem>(held);
    // An item of another kind under the number cannot take the object.
    if (held != nullptr && heldCompound == nullptr)
        return false;
    const utility::intrusive_ptr<CCompoundObjectItem> compound =
        heldCompound != nullptr ? CopyForAdding(*heldCompound, object->graphicGroupId)
                                : utility::intrusive_ptr<CCompoundObjectItem>(new CCompoundObjectItem);
    if (!compound->Add(object))
        return false;
    m_store.SetCompoundItem(id, compound);
    AddToLayer({layerName, layerName, GraphicLayerKey::kPresentationStateLayer, layerOrder}, object);
    return true;
}

void GraphicAnnotationLayers::AddToLayer(const GraphicLayerKey& key, const AnnotationObjectPtr& object)
{
    // Nothing is filed for a null object, as for a finding's.
    if (object == nullptr)
        return;
    const std::lock_guard guard(m_store.GetLock());
    const CImageGraphicAnnotations::GroupKey groupKey = key.ToGroupKey();
    GraphicLayerEntry item;
    if (!m_store.GetGroupItem(groupKey, item))
        item.texts.emplace_back();
    item.objects.emplace_back(object);
    m_store.SetGroupItem(groupKey, std::move(item));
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
