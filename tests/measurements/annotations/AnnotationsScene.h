#pragma once
// What the tests of reading a study's stored annotations share: the measurement kinds' stored
// names registered, "ANNOTATIONS" datasets built in memory around measurement items, the
// measurements a manager holds, and an item's bytes as the toolkit writes them.
#include "dicom/PrivateTags.h"
#include "measurements/OwnPrivateElements.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/BoxMeasurementTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/LineMeasurementTypes.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcostrmb.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace annotationstest {

using MeasurementPtr = utility::intrusive_ptr<CMeasurement>;

inline const std::string kRoot = "1.2.826.0.1.3680043.10.543.4401.";

constexpr std::uint16_t kTypeOffset = measurements::ownoffset::kType;
constexpr std::uint16_t kEntitiesOffset = measurements::ownoffset::kEntities;

// The program's kinds answer for their stored names from its start.
inline void RegisterStoredKinds()
{
    measurements::RegisterLineMeasurementTypes();
    measurements::RegisterBoxMeasurementTypes();
}

// The dataset's "ANNOTATIONS" type name and its empty measurement sequence, in the block the
// creator gets (the first free one unless another maker's creator is put first); the sequence.
inline DcmSequenceOfItems* MakeAnnotations(DcmItem& dataset, DcmTagKey& block)
{
    if (!PrivateTags::FindOwnInItem(dataset, block) ||
        !measurements::PutOwnString(dataset, block, kTypeOffset, EVR_LT, "ANNOTATIONS"))
        return nullptr;
    return measurements::InsertOwnSequence(dataset, block, kEntitiesOffset);
}

// The measurements the manager holds, in its order.
inline std::vector<MeasurementPtr> Held(CMeasurementManager& manager)
{
    std::vector<MeasurementPtr> held;
    manager.GetContainer().ForEachAll([&held](CMeasurement& measurement) { held.emplace_back(&measurement); });
    return held;
}

// The item as the toolkit writes it in explicit VR little endian; empty when it fails.
inline std::vector<std::uint8_t> ItemBytes(const DcmItem& constItem)
{
    DcmItem& item = const_cast<DcmItem&>(constItem); // the toolkit's writer is not const
    const Uint32 size = item.calcElementLength(EXS_LittleEndianExplicit, EET_ExplicitLength);
    std::vector<std::uint8_t> bytes(size);
    DcmOutputBufferStream stream(bytes.data(), static_cast<offile_off_t>(bytes.size()));
    item.transferInit();
    const OFCondition written = item.write(stream, EXS_LittleEndianExplicit, EET_ExplicitLength, nullptr);
    item.transferEnd();
    return written.good() && stream.filled() == static_cast<offile_off_t>(size) ? bytes : std::vector<std::uint8_t>();
}

}
