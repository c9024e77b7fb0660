#pragma once
// Overlay planes written with the DCMTK API into presentation states of MR_small made with
// dcmpsmk (EditedPresentationStates.h), and the planes' set pixels as a test knows them.
#include "tests/presentation/annotationmodule/EditedPresentationStates.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace overlaytest {

// One overlay plane of a state. Its bits are set where `set` answers true (plane row and column,
// 0-based); `bytes` cuts or pads the packed data to that length (by default it holds exactly
// rows x columns bits, padded to an even length).
struct PlaneSpec {
    Uint16 group = 0x6000;
    Uint16 rows = 64;
    Uint16 columns = 64;
    Sint16 originRow = 1;
    Sint16 originColumn = 1;
    std::function<bool(int row, int column)> set;
    std::optional<std::size_t> bytes;
    // The graphic layer it is activated in; empty: none.
    std::string layer;
    bool withType = true;
};

// The plane's bits packed as overlay data keeps them: pixel k of the row-major plane in bit
// k % 8 of byte k / 8.
inline std::vector<Uint8> PackedBits(const PlaneSpec& plane)
{
    const std::size_t pixels = std::size_t(plane.rows) * plane.columns;
    std::vector<Uint8> bytes((pixels + 7) / 8 + ((pixels + 7) / 8) % 2, 0);
    for (int row = 0; row < plane.rows; ++row)
        for (int column = 0; column < plane.columns; ++column)
            if (plane.set && plane.set(row, column)) {
                const std::size_t k = std::size_t(row) * plane.columns + std::size_t(column);
                bytes[k / 8] = static_cast<Uint8>(bytes[k / 8] | (1u << (k % 8)));
            }
    if (plane.bytes)
        bytes.resize(*plane.bytes, 0);
    return bytes;
}

// The element inserted into the data set, which then owns it; false (and the element gone) when
// either step fails.
template <class Element>
bool InsertElement(DcmDataset& data, std::unique_ptr<Element> element, const std::function<bool(Element&)>& fill)
{
    if (!fill(*element) || data.insert(element.get(), true).bad())
        return false;
    // The data set owns the element now.
    static_cast<void>(element.release());
    return true;
}

inline bool AddPlane(DcmDataset& data, const PlaneSpec& plane)
{
    const Uint16 g = plane.group;
    // OW holds words: the packed bytes two at a time, the first in the low byte.
    const std::vector<Uint8> bytes = PackedBits(plane);
    std::vector<Uint16> words(bytes.size() / 2);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<Uint16>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    const Sint16 corner[2] = {plane.originRow, plane.originColumn};
    bool done =
        data.putAndInsertUint16(DcmTagKey(g, 0x0010), plane.rows).good() &&
        data.putAndInsertUint16(DcmTagKey(g, 0x0011), plane.columns).good() &&
        InsertElement<DcmSignedShort>(data, std::make_unique<DcmSignedShort>(DcmTag(DcmTagKey(g, 0x0050), EVR_SS)),
                                      [&](DcmSignedShort& e) { return e.putSint16Array(corner, 2).good(); }) &&
        data.putAndInsertUint16(DcmTagKey(g, 0x0100), 1).good() &&
        data.putAndInsertUint16(DcmTagKey(g, 0x0102), 0).good() &&
        InsertElement<DcmOtherByteOtherWord>(
            data, std::make_unique<DcmOtherByteOtherWord>(DcmTag(DcmTagKey(g, 0x3000), EVR_OW)),
            [&](DcmOtherByteOtherWord& e) {
                return e.putUint16Array(words.data(), static_cast<unsigned long>(words.size())).good();
            });
    if (plane.withType)
        done = done && data.putAndInsertString(DcmTagKey(g, 0x0040), "G").good();
    if (!plane.layer.empty())
        done = done && data.putAndInsertString(DcmTagKey(g, 0x1001), plane.layer.c_str()).good();
    return done;
}

// A graphic layer the planes can be activated in, with its recommended grey when given.
inline bool AddLayer(DcmDataset& data, const std::string& name, std::optional<Uint16> grey)
{
    DcmItem* layer = editedstates::AppendItem(data, DCM_GraphicLayerSequence);
    return layer != nullptr && layer->putAndInsertString(DCM_GraphicLayer, name.c_str()).good() &&
           layer->putAndInsertString(DCM_GraphicLayerOrder, "1").good() &&
           (!grey || layer->putAndInsertUint16(DCM_GraphicLayerRecommendedDisplayGrayscaleValue, *grey).good());
}

// An edit adding the planes.
inline editedstates::Edit AddPlanes(std::vector<PlaneSpec> planes)
{
    return [planes = std::move(planes)](DcmDataset& data) {
        for (const PlaneSpec& plane : planes)
            if (!AddPlane(data, plane))
                return false;
        return true;
    };
}

// A block of 16 rows and 16 columns from row 8 and column 40 of MR_small, and a one-pixel
// diagonal through the top-left quarter: a shape whose set pixels cannot be mistaken for another.
inline bool InBlockOrDiagonal(int row, int column)
{
    return (row >= 8 && row < 24 && column >= 40 && column < 56) || (row == column && row < 32);
}

}
