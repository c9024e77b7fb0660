/*
 * Reads the attributes of the shutter shapes from a DICOM item and works out their fill colours. A
 * ReadFromDataset override takes the geometry or the overlay group first and then calls
 * ReadPresentation, whose values are optional and do not affect the result. Clone copies through
 * the concrete class, so a caller that holds only a base pointer still gets a complete shape.
 */
#include "objectmodel/CShutterBase.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcelem.h"
#include "dcmtk/dcmdata/dcitem.h"

#include "objectmodel/CIELabToColor.h"

namespace odm {

namespace {

// Writes value only on success, so a field keeps what it had when its element is missing or cannot
// be read as an integer. The position counts from 0 within a multi-valued element.
bool ReadInteger(DcmItem& data, const DcmTagKey& tag, std::int32_t& value, unsigned long position = 0)
{
    Sint32 read = 0;
    if (data.findAndGetSint32(tag, read, position).bad())
        return false;
    value = read;
    return true;
}

// The element at tag when it is present as an integer string; null otherwise.
DcmElement* FindIntegerString(DcmItem& data, const DcmTagKey& tag)
{
    DcmElement* element = nullptr;
    if (data.findAndGetElement(tag, element).bad() || element == nullptr || element->ident() != EVR_IS)
        return nullptr;
    return element;
}

}

std::optional<std::uint32_t> CShutterBase::GetPresentationColor(bool preferGrey) const
{
    if (preferGrey)
        return presentationGrey ? presentationGrey : presentationColor;
    return presentationColor ? presentationColor : presentationGrey;
}

void CShutterBase::ReadPresentation(DcmItem& data)
{
    Uint16 grey = 0;
    // Scales 16 bits to 8, rounding down, and repeats the byte in all three channels: 32768 gives
    // 127, hence 0x7F7F7F. The largest product, 65535 * 255, still fits 32 unsigned bits.
    if (data.findAndGetUint16(DCM_ShutterPresentationValue, grey).good())
        presentationGrey = static_cast<std::uint32_t>(grey * 255u / 65535u) * 0x010101u;
    DcmElement* lab = nullptr;
    if (data.findAndGetElement(DCM_ShutterPresentationColorCIELabValue, lab).good() && lab != nullptr &&
        lab->getVM() == 3) {
        Uint16 values[3];
        bool read = true;
        for (unsigned long i = 0; i < 3; ++i)
            read = read && lab->getUint16(values[i], i).good();
        // The three components count only together; if one cannot be read, presentationColor stays
        // as it was.
        if (read)
            presentationColor = CIELabToColor(values[0], values[1], values[2]);
    }
}

std::unique_ptr<CShutterBase> CRectangularShutter::Clone() const
{
    return std::make_unique<CRectangularShutter>(*this);
}

bool CRectangularShutter::ReadFromDataset(DcmItem& data)
{
    // The chain stops at the first edge that cannot be read, so the edges before it are already
    // stored when the result is false.
    const bool read = ReadInteger(data, DCM_ShutterLeftVerticalEdge, left) &&
                      ReadInteger(data, DCM_ShutterUpperHorizontalEdge, top) &&
                      ReadInteger(data, DCM_ShutterRightVerticalEdge, right) &&
                      ReadInteger(data, DCM_ShutterLowerHorizontalEdge, bottom);
    if (!read)
        return false;
    ReadPresentation(data);
    return true;
}

std::unique_ptr<CShutterBase> CCircularShutter::Clone() const
{
    return std::make_unique<CCircularShutter>(*this);
}

bool CCircularShutter::ReadFromDataset(DcmItem& data)
{
    if (!ReadInteger(data, DCM_RadiusOfCircularShutter, radius))
        return false;
    // The centre is given as (row, column).
    if (FindIntegerString(data, DCM_CenterOfCircularShutter) == nullptr ||
        !ReadInteger(data, DCM_CenterOfCircularShutter, centreY, 0) ||
        !ReadInteger(data, DCM_CenterOfCircularShutter, centreX, 1))
        return false;
    ReadPresentation(data);
    return true;
}

std::unique_ptr<CShutterBase> CPolygonalShutter::Clone() const
{
    return std::make_unique<CPolygonalShutter>(*this);
}

bool CPolygonalShutter::ReadFromDataset(DcmItem& data)
{
    if (DcmElement* element = FindIntegerString(data, DCM_VerticesOfThePolygonalShutter)) {
        // Clearing the lowest bit drops a trailing row that has no column: 7 values give a count
        // of 6, which is three vertices.
        const unsigned long count = element->getVM() & ~1ul;
        for (unsigned long i = 0; i < count; i += 2) {
            std::int32_t row = 0;
            std::int32_t column = 0;
            // A pair in which either number cannot be read is skipped, and the remaining vertices
            // are still taken.
            if (ReadInteger(data, DCM_VerticesOfThePolygonalShutter, row, i) &&
                ReadInteger(data, DCM_VerticesOfThePolygonalShutter, column, i + 1))
                vertices.emplace_back(column, row);
        }
    }
    ReadPresentation(data);
    return true;
}

std::unique_ptr<CShutterBase> CBitmapShutter::Clone() const
{
    return std::make_unique<CBitmapShutter>(*this);
}

bool CBitmapShutter::ReadFromDataset(DcmItem& data)
{
    Uint16 group = 0;
    if (data.findAndGetUint16(DCM_ShutterOverlayGroup, group).bad())
        return false;
    overlayGroup = group;
    ReadPresentation(data);
    return true;
}

}
