#pragma once
// Reads one image of a data set through the import's attribute readers, as the import's frame
// loop does: the per-object values, the provisional series, the frame split and, per frame,
// the functional groups and the image's attributes.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "studies/DatasetValues.h"
#include "studies/ImportReaders.h"
#include "tests/objectmodel/FakeDicomObject.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <string>
#include <vector>

namespace importtest {

inline const std::string kPydicomFiles = "/usr/lib/python3/dist-packages/pydicom/data/test_files/";

// Keeps the object and data set together with the values read from them, because values.data is a
// plain pointer into that data set and does not keep it alive.
struct ImportedObject {
    utility::intrusive_ptr<objectmodeltest::FakeDicomObject> object;
    utility::intrusive_ptr<LocalStudies::IDataset> dataset;
    ImportObjectValues values;
    utility::intrusive_ptr<odm::SeriesBase_C> provisional;
    FrameSplit split;
    std::vector<utility::intrusive_ptr<Slice_C>> images;
    ImageData::DicomPixelDescription pixels;
};

// An absent attribute and an empty one both come back as an empty string.
inline std::string TextOf(DcmItem* data, const DcmTagKey& tag)
{
    return DatasetValues::ReadTextValue(data, tag).value_or("");
}

// Reads every image of `data` (a copy is kept by the stand-in object). `encodingKind` stands
// for the transfer-syntax class of the pixel description.
inline ImportedObject ImportDataset(DcmDataset& data, std::int32_t encodingKind = 0)
{
    ImportedObject result;
    result.object = new objectmodeltest::FakeDicomObject(data);
    result.dataset = result.object->GetDataset(true);
    DcmItem* item = result.dataset->GetDcmDataset();
    ImportObjectValues& values = result.values;
    values.object = result.object;
    values.dataset = result.dataset;
    values.data = item;
    // The character set has to be known before the manufacturer and model name below are decoded
    // through values.text.
    values.text = ImportText(TextOf(item, DCM_SpecificCharacterSet));
    values.sopClassUid = TextOf(item, DCM_SOPClassUID);
    values.sopInstanceUid = TextOf(item, DCM_SOPInstanceUID);
    values.studyInstanceUid = TextOf(item, DCM_StudyInstanceUID);
    values.seriesInstanceUid = TextOf(item, DCM_SeriesInstanceUID);
    values.imageKeyUid = values.sopInstanceUid;
    values.encodingKind = encodingKind;
    // An object without a frame count is treated as a single frame.
    values.numberOfFrames = DatasetValues::ReadInteger(item, DCM_NumberOfFrames).value_or(1);
    values.manufacturer = values.text.Read(item, DCM_Manufacturer).value_or(L"");
    values.modelName = values.text.Read(item, DCM_ManufacturerModelName).value_or(L"");

    result.provisional = odm::SeriesBase_C::Create(nullptr);
    ImportReaders::ReadSeriesInformation(values, *result.provisional);
    result.split = ImportReaders::DecideFrameSplit(values);
    result.pixels.columns = DatasetValues::ReadInteger(item, DCM_Columns).value_or(0);
    result.pixels.rows = DatasetValues::ReadInteger(item, DCM_Rows).value_or(0);
    // Without bit attributes the description falls back to plain 8-bit values: 8 stored, 8
    // allocated, high bit 7.
    result.pixels.bitsStored = DatasetValues::ReadInteger(item, DCM_BitsStored).value_or(8);
    result.pixels.bitsAllocated = DatasetValues::ReadInteger(item, DCM_BitsAllocated).value_or(8);
    result.pixels.highBit = DatasetValues::ReadInteger(item, DCM_HighBit).value_or(7);
    // With 5 frames, a split gives five images of one frame, and no split gives one image of five
    // frames.
    result.pixels.frameCount = result.split.split ? 1 : values.numberOfFrames;
    const std::int32_t count = result.split.split ? values.numberOfFrames : 1;
    for (std::int32_t frame = 0; frame < count; ++frame) {
        auto image = Slice_C::Create(result.object, result.provisional);
        image->SetColumns(result.pixels.columns);
        image->SetRows(result.pixels.rows);
        image->SetFrameIndex(frame);
        // An unsplit object gets empty groups, since its one image stands for several frames at
        // once.
        const FrameGroups groups = result.split.split ? ImportReaders::PickFrameGroups(values, frame) : FrameGroups{};
        ImageData::DicomPixelDescription pixels = result.pixels;
        ImportReaders::ReadImageAttributes(values, result.split, groups, frame, pixels, *result.provisional, *image);
        // What the reader leaves in its copy becomes the start for the next frame, so
        // result.pixels ends as the last image left it.
        result.pixels = pixels;
        result.images.push_back(image);
    }
    return result;
}

inline DcmFileFormat LoadFile(const std::string& path)
{
    DcmFileFormat file;
    file.loadFile(path.c_str());
    // DCMTK may leave long values in the file until they are needed; loading them now makes the
    // returned data independent of the file.
    file.loadAllDataIntoMemory();
    return file;
}

}
