// Reading 10,000 stored text annotations, one group and its label each, from a private object
// loaded from a file: LoadFromItem of a new annotation for every item, kept as the store keeps
// what it read until the round is over (their release is teardown, outside both clocks), beside
// DCMTK walking the same sequence and reading the same elements (measurement, group and label
// elements, with the creator and character set every reader looks at) into locals, in the same
// loop. The groups lie on an image that is not open, as they do before their series is loaded.
// The ratio counter is the reads over the walk; the target is 2. A read adds to the walk the
// measurement itself (made with a UID and its type's settings), the copy of its item it keeps
// for writing back, the decoding of its texts and the search for the group's image.
#include "bench/imagedata/AlternateTiming.h"
#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/ConvertToIR.h"
#include "dicom/PrivateTags.h"
#include "measurements/OwnPrivateElements.h"
#include "measurements/objects/CMeasurementAnnotation.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "studies/Study_C.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace storedmeasurementsbench {

constexpr int kItems = 10000;
const std::string kRoot = "1.2.826.0.1.3680043.10.543.178.9.";

DcmTagKey Own(Uint16 offset)
{
    return measurements::OwnElement(DcmTagKey(0x7EFF, 0x0010), offset);
}

// The item of a text annotation with its label, on a slice of a series that is not open.
std::unique_ptr<DcmItem> MakeAnnotationItem(dcmcs::ConvertUTF16xToIR<wchar_t>& writer,
                                            dcmcs::ConvertIRToUTF16x<wchar_t>& reader)
{
    utility::intrusive_ptr<CMeasurementAnnotation> annotation(new CMeasurementAnnotation(nullptr));
    annotation->SetStorageMode(kStoredOnImages);
    DcmSequenceOfItems groups(DcmTag(0x7EFF, 0x1021, EVR_SQ));
    DcmTagKey block;
    DcmItem* groupItem = measurements::AppendOwnItem(groups, block);
    if (groupItem == nullptr || !measurements::PutOwnString(*groupItem, block, 0x2E, EVR_LT, "SLICE") ||
        groupItem->putAndInsertString(DCM_SeriesInstanceUID, (kRoot + "1").c_str()).bad() ||
        groupItem->putAndInsertString(DCM_ReferencedSOPInstanceUID, (kRoot + "1.1").c_str()).bad() ||
        groupItem->putAndInsertString(DCM_ReferencedFrameNumber, "0").bad() ||
        !measurements::PutOwnFloats(*groupItem, block, 0x31, {0.25f, 0.5f}))
        return nullptr;
    auto group = std::make_unique<CMeasurementPointGroup>(0);
    if (group->ReadItem(groupItem, reader, *annotation) != CMeasurementPointGroup::kStatusNotFound)
        return nullptr;
    annotation->AddGroup(std::move(group));
    annotation->SetLabelText(L"Cyst, left lobe");
    std::unique_ptr<DcmItem> item;
    if (annotation->SaveToItem(item, writer) != 0)
        return nullptr;
    return item;
}

// A private object whose own sequence holds `count` copies of the item, each with a UID of its
// own, written to a file and loaded again.
std::unique_ptr<DcmFileFormat> MakeLoadedObject(const DcmItem& item, int count)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    DcmTagKey block;
    if (data.putAndInsertString(DCM_SOPClassUID, "1.3.6.1.4.1.32473.1.10").bad() ||
        data.putAndInsertString(DCM_SOPInstanceUID, (kRoot + "2").c_str()).bad() ||
        !PrivateTags::FindOwnInItem(data, block))
        return nullptr;
    DcmSequenceOfItems* sequence = measurements::InsertOwnSequence(data, block, 0x21);
    if (sequence == nullptr)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        auto* copy = new DcmItem(item);
        if (sequence->append(copy).bad() ||
            copy->putAndInsertString(DcmTag(Own(0x20), EVR_UI), (kRoot + "3." + std::to_string(i + 1)).c_str()).bad())
            return nullptr;
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qv-stored-measurements-" + std::to_string(::getpid()) + ".dcm");
    if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
        return nullptr;
    auto loaded = std::make_unique<DcmFileFormat>();
    const bool good = loaded->loadFile(path.c_str()).good();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return good ? std::move(loaded) : nullptr;
}

// The elements every reader of an own item looks at first: its creator, and its character set
// when it names one.
bool WalkItemHeader(DcmItem& item)
{
    OFString creator;
    OFString characterSet;
    static_cast<void>(item.findAndGetOFStringArray(DCM_SpecificCharacterSet, characterSet));
    const bool read = item.findAndGetOFString(DcmTagKey(0x7EFF, 0x0010), creator).good();
    benchmark::DoNotOptimize(creator.length() + characterSet.length());
    return read;
}

// What the walk reads of a label item.
bool WalkLabel(DcmItem& label)
{
    OFString kind;
    OFString text;
    OFString anchor;
    const bool read = WalkItemHeader(label) && label.findAndGetOFString(Own(0x2E), kind).good() &&
                      label.findAndGetOFStringArray(Own(0x26), text).good() &&
                      label.findAndGetOFString(Own(0x22), anchor).good();
    DcmSequenceOfItems* offsets = nullptr;
    DcmSequenceOfItems* anchors = nullptr;
    static_cast<void>(label.findAndGetSequence(Own(0x21), offsets));
    static_cast<void>(label.findAndGetSequence(Own(0x38), anchors));
    benchmark::DoNotOptimize(text.length() + anchor.length() + kind.length());
    return read;
}

// What the walk reads of a group item.
bool WalkGroup(DcmItem& group)
{
    OFString kind;
    OFString series;
    OFString sop;
    OFString frame;
    const Float32* points = nullptr;
    unsigned long pointCount = 0;
    bool read = WalkItemHeader(group) && group.findAndGetOFString(Own(0x2E), kind).good() &&
                group.findAndGetOFString(DCM_SeriesInstanceUID, series).good() &&
                group.findAndGetOFString(DCM_ReferencedSOPInstanceUID, sop).good() &&
                group.findAndGetOFString(DCM_ReferencedFrameNumber, frame).good() &&
                group.findAndGetFloat32Array(Own(0x31), points, &pointCount).good();
    DcmSequenceOfItems* labels = nullptr;
    DcmSequenceOfItems* values = nullptr;
    static_cast<void>(group.findAndGetSequence(Own(0x38), values));
    if (group.findAndGetSequence(Own(0x21), labels).good() && labels != nullptr) {
        for (DcmObject* label = labels->nextInContainer(nullptr); label != nullptr;
             label = labels->nextInContainer(label))
            read = WalkLabel(static_cast<DcmItem&>(*label)) && read;
    }
    benchmark::DoNotOptimize(points);
    benchmark::DoNotOptimize(series.length() + sop.length() + frame.length() + kind.length() + pointCount);
    return read;
}

// What the walk reads of a measurement item: its type name is the reader's caller's to read.
bool WalkMeasurement(DcmItem& item)
{
    OFString uid;
    OFString switches;
    OFString labelText;
    OFString spacing;
    const Uint8* colour = nullptr;
    const Uint8* font = nullptr;
    unsigned long colourSize = 0;
    unsigned long fontSize = 0;
    bool read = WalkItemHeader(item) && item.findAndGetOFString(Own(0x20), uid).good() &&
                item.findAndGetUint8Array(Own(0x2F), colour, &colourSize).good() &&
                item.findAndGetUint8Array(Own(0x30), font, &fontSize).good();
    static_cast<void>(item.findAndGetOFStringArray(Own(0x27), switches));
    static_cast<void>(item.findAndGetOFStringArray(Own(0x26), labelText));
    static_cast<void>(item.findAndGetOFStringArray(DCM_PixelSpacing, spacing));
    DcmSequenceOfItems* groups = nullptr;
    if (item.findAndGetSequence(Own(0x21), groups).good() && groups != nullptr) {
        for (DcmObject* group = groups->nextInContainer(nullptr); group != nullptr;
             group = groups->nextInContainer(group))
            read = WalkGroup(static_cast<DcmItem&>(*group)) && read;
    }
    benchmark::DoNotOptimize(colour);
    benchmark::DoNotOptimize(font);
    benchmark::DoNotOptimize(uid.length() + switches.length() + labelText.length() + spacing.length() + colourSize +
                             fontSize);
    return read;
}

void ReadStoredAnnotationsBesideTheToolkitWalk(benchmark::State& state)
{
    dcmcs::ConvertUTF16xToIR<wchar_t> writer;
    writer.SetCharacterSet("ISO_IR 192", true);
    dcmcs::ConvertIRToUTF16x<wchar_t> reader("ISO_IR 192");
    const std::unique_ptr<DcmItem> item = MakeAnnotationItem(writer, reader);
    const std::unique_ptr<DcmFileFormat> object = item ? MakeLoadedObject(*item, kItems) : nullptr;
    DcmSequenceOfItems* sequence = nullptr;
    if (object) {
        DcmTagKey block;
        DcmDataset& data = *object->getDataset();
        if (PrivateTags::FindOwnInDataset(data, block))
            sequence = measurements::FindSequence(data, measurements::OwnElement(block, 0x21));
    }
    if (sequence == nullptr || sequence->card() != kItems) {
        state.SkipWithError("the private object could not be made");
        return;
    }

    std::vector<utility::intrusive_ptr<CMeasurement>> measurements;
    measurements.reserve(kItems);
    QvBench::Alternate(
        state, "reads", "walk",
        [&] {
            // The annotations are kept, as the store keeps what it read, until the round is over.
            int read = 0;
            for (DcmObject* stored = sequence->nextInContainer(nullptr); stored != nullptr;
                 stored = sequence->nextInContainer(stored)) {
                utility::intrusive_ptr<CMeasurement> annotation(new CMeasurementAnnotation(nullptr));
                std::int32_t status = -1;
                annotation->LoadFromItem(status, static_cast<DcmItem&>(*stored), reader);
                read += status == CMeasurementPointGroup::kStatusNotFound ? 1 : 0;
                measurements.push_back(std::move(annotation));
            }
            return read == kItems;
        },
        [&] {
            int read = 0;
            for (DcmObject* stored = sequence->nextInContainer(nullptr); stored != nullptr;
                 stored = sequence->nextInContainer(stored))
                read += WalkMeasurement(static_cast<DcmItem&>(*stored)) ? 1 : 0;
            return read == kItems;
        },
        // Releasing what a round read is the store's teardown, timed by neither side.
        [&] { measurements.clear(); });
}

BENCHMARK(ReadStoredAnnotationsBesideTheToolkitWalk)->Unit(benchmark::kMillisecond);

}
