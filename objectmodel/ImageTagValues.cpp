// The image's lookup of attribute values by extended tag, with its two caches: values, and the
// private blocks that private tags resolved to.
#include "objectmodel/Image.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcelem.h"
#include "dcmtk/dcmdata/dcitem.h"
#include "dcmtk/dcmdata/dcsequen.h"
#include "dcmtk/dcmdata/dctag.h"
#include "dcmtk/dcmdata/dcvr.h"

#include "dicom/PrivateTags.h"
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/CDcmTagEx.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace odm {

struct Image::TagValueCache {
    struct Value {
        std::unique_ptr<DcmElement> element; // null: the attribute is absent
        std::int32_t vr = CDcmTagEx::kUnspecifiedVr;
    };
    // The block a private tag's creator holds; (0xFFFF, 0xFFFF) when the creator is absent.
    struct Block {
        std::uint16_t group = 0xFFFF;
        std::uint16_t block = 0xFFFF;
        bool Resolved() const { return !(group == 0xFFFF && block == 0xFFFF); }
    };

    std::map<CDcmTagEx, Value, CDcmTagEx::CacheOrder> values;
    std::map<CDcmTagEx, Block, CDcmTagEx::CacheOrder> privateBlocks;
    // Values a later read under another VR replaced. Callers may still hold them (the lookup
    // hands out plain pointers), so they live as long as the image.
    std::vector<std::unique_ptr<DcmElement>> replaced;
};

void Image::TagValueCacheDeleter::operator()(TagValueCache* cache) const
{
    delete cache;
}

namespace {

// The item in which a functional-group attribute is looked for: this frame's item of the
// per-frame groups when it holds the group, else the shared groups' item, else the top level.
DcmItem& SearchItem(DcmItem& dataset, const DcmTagKey& functionalGroup, std::int32_t frameIndex)
{
    const auto groupItem = [&](DcmItem* container) -> DcmItem* {
        DcmItem* item = nullptr;
        if (container != nullptr && container->findAndGetSequenceItem(functionalGroup, item, 0, OFFalse).good())
            return item;
        return nullptr;
    };
    DcmItem* frameItem = nullptr;
    if (frameIndex >= 0 &&
        dataset.findAndGetSequenceItem(DCM_PerFrameFunctionalGroupsSequence, frameItem, frameIndex, OFFalse).good()) {
        if (DcmItem* found = groupItem(frameItem))
            return *found;
    }
    DcmItem* sharedItem = nullptr;
    if (dataset.findAndGetSequenceItem(DCM_SharedFunctionalGroupsSequence, sharedItem, 0, OFFalse).good()) {
        if (DcmItem* found = groupItem(sharedItem))
            return *found;
    }
    return dataset;
}

std::unique_ptr<DcmElement> CopyOf(DcmElement& element)
{
    return std::unique_ptr<DcmElement>(static_cast<DcmElement*>(element.clone()));
}

bool IsUntyped(DcmEVR vr)
{
    return vr == EVR_UNKNOWN || vr == EVR_UNKNOWN2B || vr == EVR_OB || vr == EVR_UN;
}

}

DcmElement* Image::GetTagValue(const CDcmTagEx& tag, const utility::intrusive_ptr<LocalStudies::IDataset>& dataset)
{
    std::lock_guard guard(m_tagLock);
    if (m_tagValues == nullptr)
        m_tagValues.reset(new TagValueCache);
    TagValueCache& cache = *m_tagValues;

    const auto cached = cache.values.find(tag);
    if (cached != cache.values.end() && (!tag.IsPrivate() || cached->second.vr == tag.GetVr()))
        return cached->second.element.get();

    utility::intrusive_ptr<LocalStudies::IDataset> source = dataset;
    if (source == nullptr && m_object != nullptr)
        source = m_object->GetDataset(true);
    DcmDataset* top = source != nullptr ? source->GetDcmDataset() : nullptr;
    if (top == nullptr)
        return nullptr;

    DcmItem& item = tag.HasFunctionalGroup() ? SearchItem(*top, tag.GetFunctionalGroup(), GetFrameIndex()) : *top;

    std::unique_ptr<DcmElement> value;
    if (!tag.IsPrivate()) {
        DcmElement* element = nullptr;
        if (item.findAndGetElement(tag.GetTag(), element, OFFalse).good() && element != nullptr)
            value = CopyOf(*element);
    } else {
        auto block = cache.privateBlocks.find(tag);
        if (block == cache.privateBlocks.end()) {
            DcmTagKey key;
            TagValueCache::Block resolved;
            if (PrivateTags::FindBlockInDataset(item, key, tag.GetPrivateCreator().c_str(), tag.GetGroup()))
                resolved = {key.getGroup(), key.getElement()};
            block = cache.privateBlocks.emplace(tag, resolved).first;
        }
        if (block->second.Resolved()) {
            // The tag names its element by the offset within the block: a caller may give the
            // offset alone or the element as one block would number it.
            const DcmTagKey key(tag.GetGroup(),
                                static_cast<Uint16>(block->second.block << 8 | (tag.GetElement() & 0xFF)));
            DcmElement* element = nullptr;
            if (item.findAndGetElement(key, element, OFFalse).good() && element != nullptr) {
                const auto wanted = static_cast<DcmEVR>(tag.GetValidVr());
                const DcmEVR stored = element->ident();
                if (wanted == EVR_UNKNOWN || wanted == stored) {
                    value = CopyOf(*element);
                } else if (IsUntyped(stored)) {
                    DcmTag typed(key, DcmVR(wanted));
                    typed.setPrivateCreator(tag.GetPrivateCreator().c_str());
                    value = PrivateTags::ConvertElement(*element, typed);
                }
            }
        }
    }

    if (cached != cache.values.end()) {
        if (cached->second.element != nullptr)
            cache.replaced.push_back(std::move(cached->second.element));
        cache.values.erase(cached);
    }
    DcmElement* result = value.get();
    cache.values[tag] = TagValueCache::Value{std::move(value), tag.GetVr()};
    return result;
}

}
