/*
 * Turns a presentation state's data set into overlay planes and sorts them into sets. Load creates
 * one set per graphic layer, walks the overlay groups, puts each plane into the set of the layer
 * it names or else into the own set, and finally drops layer sets without planes. Drawing code
 * then asks for the containers of a frame. MovePlaneToSeparateSet takes a plane out of those sets,
 * after which it is reached only through the separate-set methods. The instance methods share the
 * base class's lock.
 */
#include "objectmodel/COverlayPRObject.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcelem.h"
#include "dcmtk/dcmdata/dcitem.h"
#include "dcmtk/dcmdata/dcsequen.h"

#include <map>

#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/LutDataValues.h"
#include "objectmodel/CIELabToColor.h"
#include "platform/base/Utf8.h"

namespace odm {

namespace {

// Overlay groups have even numbers, so stepping by 2 from 6000 to 601E visits at most 16 groups.
constexpr std::uint16_t kFirstOverlayGroup = 0x6000;
constexpr std::uint16_t kLastOverlayGroup = 0x601E;

// The value at `position` of an integer element, whatever its integer value representation.
bool ReadInteger(DcmItem& data, const DcmTagKey& tag, std::int32_t& value, unsigned long position = 0)
{
    DcmElement* element = nullptr;
    if (data.findAndGetElement(tag, element).bad() || element == nullptr)
        return false;
    OFCondition status = EC_IllegalCall;
    // DCMTK's integer getters work only on elements of a matching type, so the getter is chosen by
    // the element's actual representation. The default branch serves signed 32-bit values and
    // integer strings, and fails for types that cannot give one.
    switch (element->ident()) {
    case EVR_US: {
        Uint16 v = 0;
        status = element->getUint16(v, position);
        value = v;
        break;
    }
    case EVR_SS: {
        Sint16 v = 0;
        status = element->getSint16(v, position);
        value = v;
        break;
    }
    case EVR_UL: {
        Uint32 v = 0;
        status = element->getUint32(v, position);
        // Larger values would turn negative in the signed result, 0x80000000 becoming -2147483648,
        // so they are refused.
        if (v > static_cast<Uint32>(INT32_MAX))
            return false;
        value = static_cast<std::int32_t>(v);
        break;
    }
    default: {
        Sint32 v = 0;
        status = element->getSint32(v, position);
        value = v;
        break;
    }
    }
    // A failed getter has still overwritten `value`, so callers must go by the return value.
    return status.good();
}

bool ReadText(DcmItem& data, const DcmTagKey& tag, std::wstring& text)
{
    OFString value;
    if (data.findAndGetOFString(tag, value).bad())
        return false;
    text = platform::Utf8ToWide(std::string_view(value.c_str(), value.length()));
    return true;
}

// The value of the Overlay Data element the data set holds, in the byte order OverlayPlane's
// heldData describes. False without the element or its value.
bool ReadHeldBytes(DcmItem& data, const DcmTagKey& tag, std::vector<std::uint8_t>& bytes)
{
    DcmElement* element = nullptr;
    if (data.findAndGetElement(tag, element).bad() || element == nullptr)
        return false;
    const ImageDataLut::LutDataValues values = ImageDataLut::GetLutDataValues(*element);
    if (values.Empty())
        return false;
    // The bytes are copied, so the plane does not depend on the element afterwards.
    bytes.assign(values.Data(), values.Data() + values.length);
    return true;
}

// Finds the first plane of `group` in set order. The two indexes locate it only when the result is
// not null.
OverlaySet* FindSetWithPlane(std::vector<OverlaySet>& sets, std::int32_t group, std::size_t& index,
                             std::size_t& planeIndex)
{
    for (index = 0; index < sets.size(); ++index)
        for (planeIndex = 0; planeIndex < sets[index].planes.size(); ++planeIndex)
            if (sets[index].planes[planeIndex].group == group)
                return &sets[index];
    return nullptr;
}

}

COverlayPRObject::COverlayPRObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object)
    : COverlay(std::move(object), true)
{
}

COverlayPRObject::~COverlayPRObject() = default;

std::vector<OverlayLayer> COverlayPRObject::ReadGraphicLayers(DcmItem& data)
{
    // Keyed by layer order, so the map does the sorting: items with orders 5, 2, 5 give two
    // layers, the second item and then the third.
    std::map<std::int32_t, OverlayLayer> byOrder;
    DcmSequenceOfItems* sequence = nullptr;
    if (data.findAndGetSequence(DCM_GraphicLayerSequence, sequence).good() && sequence != nullptr) {
        for (unsigned long i = 0; i < sequence->card(); ++i) {
            DcmItem* item = sequence->getItem(i);
            OverlayLayer layer;
            if (item == nullptr || !ReadText(*item, DCM_GraphicLayer, layer.name) ||
                !ReadInteger(*item, DCM_GraphicLayerOrder, layer.order))
                break;
            Uint16 grey = 0;
            // Scales 16 bits to 8, rounding down, and repeats the byte in all three channels:
            // 32768 * 255 / 65535 gives 127, hence 0x7F7F7F. The largest product, 65535 * 255,
            // fits in 32 bits.
            if (item->findAndGetUint16(DCM_GraphicLayerRecommendedDisplayGrayscaleValue, grey).good())
                layer.grey = static_cast<std::uint32_t>(grey * 255u / 65535u) * 0x010101u;
            DcmElement* lab = nullptr;
            if (item->findAndGetElement(DCM_GraphicLayerRecommendedDisplayCIELabValue, lab).good() && lab != nullptr &&
                lab->getVM() == 3) {
                Uint16 values[3] = {0, 0, 0};
                bool read = true;
                for (unsigned long k = 0; k < 3; ++k)
                    read = read && lab->getUint16(values[k], k).good();
                // The colour stays unset unless all three components were read, so a partial value
                // never yields a colour.
                if (read)
                    layer.colour = CIELabToColor(values[0], values[1], values[2]);
            }
            std::wstring description;
            if (ReadText(*item, DCM_GraphicLayerDescription, description))
                layer.description = description;
            byOrder[layer.order] = std::move(layer);
        }
    }
    std::vector<OverlayLayer> layers;
    layers.reserve(byOrder.size());
    for (auto& entry : byOrder)
        layers.push_back(std::move(entry.second));
    return layers;
}

bool COverlayPRObject::Load()
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_object)
        return false;
    const utility::intrusive_ptr<LocalStudies::IDataset> dataset = m_object->GetDataset(true);
    DcmDataset* data = dataset ? dataset->GetDcmDataset() : nullptr;
    if (data == nullptr)
        return false;
    // Only the layer sets start afresh; planes already in the own set stay there.
    m_layerSets.clear();
    for (OverlayLayer& layer : ReadGraphicLayers(*data))
        m_layerSets.emplace_back(m_object, std::move(layer), true);

    for (std::uint32_t g = kFirstOverlayGroup; g <= kLastOverlayGroup; g += 2) {
        const auto group = static_cast<std::uint16_t>(g);
        OverlayPlane plane;
        // Missing rows mark the end of the overlays, so groups must follow one another without a
        // gap: with 6000, 6002 and 6006 present, 6006 is not reached. At the first group the same
        // condition means there is nothing to load.
        if (!ReadInteger(*data, DcmTagKey(group, 0x0010), plane.rows)) {
            if (g == kFirstOverlayGroup)
                return false;
            break;
        }
        plane.hasRows = true;
        if (!ReadInteger(*data, DcmTagKey(group, 0x0011), plane.columns))
            return false;
        plane.hasColumns = true;
        if (!ReadText(*data, DcmTagKey(group, 0x0040), plane.type))
            return false;
        plane.hasType = true;
        // Overlay Origin holds the row first and the column second.
        if (!ReadInteger(*data, DcmTagKey(group, 0x0050), plane.originRow, 0) ||
            !ReadInteger(*data, DcmTagKey(group, 0x0050), plane.originColumn, 1))
            return false;
        plane.hasOrigin = true;
        plane.dataElement = m_object->GetElementData({group, 0x3000});
        if (plane.dataElement) {
            // The offset and length come from the first fragment, so there must be one before
            // Fragment(0) is called.
            if (plane.dataElement->m_fragments.empty())
                return false;
            plane.dataOffset = plane.dataElement->Fragment(0).offset;
            plane.dataLength = plane.dataElement->Fragment(0).length;
            plane.swapUnit = static_cast<std::int32_t>(plane.dataElement->m_unit);
        } else if (!ReadHeldBytes(*data, DcmTagKey(group, 0x3000), plane.heldData)) {
            return false;
        } else {
            // The store reads short values with the data set and leaves them no place in the
            // file: the plane keeps the bits themselves.
            plane.dataLength = static_cast<std::uint32_t>(plane.heldData.size());
        }
        if (!ReadInteger(*data, DcmTagKey(group, 0x0102), plane.bitPosition))
            return false;
        // These three attributes are optional: their absence only clears the flag, while a missing
        // one above ends the load.
        plane.hasDescription = ReadText(*data, DcmTagKey(group, 0x0022), plane.description);
        plane.hasSubtype = ReadText(*data, DcmTagKey(group, 0x0045), plane.subtype);
        plane.hasLabel = ReadText(*data, DcmTagKey(group, 0x1500), plane.label);
        plane.inPixelData = false;
        // The frame count and frame origin are fixed here, not read from the group; the sets'
        // all-frames flag makes the plane apply to every frame.
        plane.frameCount = 1;
        plane.hasFrameCount = true;
        plane.imageFrameOrigin = 1;
        plane.hasFrameOrigin = true;
        // The full group number is kept, 0x6002 for the second plane, and MovePlaneToSeparateSet
        // expects the same form.
        plane.group = g;

        // The own set is the fallback for a plane that names no layer or one that matches no set.
        // If two layers share a name, the one with the lower order gets the plane.
        OverlaySet* target = &m_ownSet;
        std::wstring layerName;
        if (ReadText(*data, DcmTagKey(group, 0x1001), layerName)) {
            for (OverlaySet& set : m_layerSets) {
                if (set.layer.name == layerName) {
                    target = &set;
                    break;
                }
            }
        }
        target->planes.push_back(std::move(plane));
    }
    // Done after the last group, since until then a later plane may still name an empty layer. A
    // load that returned false has skipped this step.
    std::erase_if(m_layerSets, [](const OverlaySet& set) { return set.planes.empty(); });
    return true;
}

std::vector<const OverlayTileContainer*> COverlayPRObject::GetTileContainers(std::int32_t frame)
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<const OverlayTileContainer*> containers;
    if (const OverlayTileContainer* own = m_ownSet.GetTileContainer(frame))
        containers.push_back(own);
    for (OverlaySet& set : m_layerSets)
        if (const OverlayTileContainer* container = set.GetTileContainer(frame))
            containers.push_back(container);
    return containers;
}

bool COverlayPRObject::HasOverlays()
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Separate sets are not counted: once the only plane has been moved, this returns false and
    // HasSeparateOverlays returns true.
    if (!m_ownSet.planes.empty())
        return true;
    for (const OverlaySet& set : m_layerSets)
        if (!set.planes.empty())
            return true;
    return false;
}

std::vector<const OverlayTileContainer*> COverlayPRObject::GetSeparateTileContainers(std::int32_t frame)
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<const OverlayTileContainer*> containers;
    for (OverlaySet& set : m_separateSets)
        if (const OverlayTileContainer* container = set.GetTileContainer(frame))
            containers.push_back(container);
    return containers;
}

bool COverlayPRObject::HasSeparateOverlays()
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const OverlaySet& set : m_separateSets)
        if (!set.planes.empty())
            return true;
    return false;
}

void COverlayPRObject::MovePlaneToSeparateSet(std::int32_t group, std::optional<std::uint32_t> grey,
                                              std::optional<std::uint32_t> colour)
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::size_t setIndex = 0;
    std::size_t planeIndex = 0;
    OverlaySet* source = FindSetWithPlane(m_layerSets, group, setIndex, planeIndex);
    const bool fromLayer = source != nullptr;
    if (!fromLayer) {
        for (planeIndex = 0; planeIndex < m_ownSet.planes.size(); ++planeIndex)
            if (m_ownSet.planes[planeIndex].group == group)
                break;
        // An unknown group changes nothing. Planes already in a separate set are not searched, so
        // they cannot be moved again.
        if (planeIndex == m_ownSet.planes.size())
            return;
        source = &m_ownSet;
    }
    OverlayLayer layer = source->layer;
    // Both values replace the layer's even when they are empty, so passing no grey or colour
    // removes the layer's recommended one.
    layer.grey = grey;
    layer.colour = colour;
    OverlaySet separate(m_object, std::move(layer), true);
    separate.pixelBitsAllocated = source->pixelBitsAllocated;
    // The plane is copied before it is erased from its source, since the erase destroys or shifts
    // the element.
    separate.planes.push_back(source->planes[planeIndex]);
    source->planes.erase(source->planes.begin() + static_cast<std::ptrdiff_t>(planeIndex));
    // A layer set left without planes is removed, as Load does; the own set is a member and stays.
    // `source` points into m_layerSets, so it must not be used after this erase.
    if (fromLayer && source->planes.empty())
        m_layerSets.erase(m_layerSets.begin() + static_cast<std::ptrdiff_t>(setIndex));
    m_separateSets.push_back(std::move(separate));
}

}
