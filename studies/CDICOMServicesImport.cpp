// The import of one object into the open studies: the per-object values, the classification,
// the image path with its frame loop, the placement of each image in a series, and the common end
// with the progress text.
#include "studies/CDICOMServices.h"

#include "dicom/STUDY.h"
#include "imagedata/DICOM.h"
#include "objectmodel/DicomObjectDatasetAdapter.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/PendingImagesGuard.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SignatureContainer.h"
#include "objectmodel/Slice_C.h"
#include "platform/resources/StringTable.h"
#include "settings/CachedGetters.h"
#include "settings/ThumbnailPaneSettings.h"
#include "studies/CEventHandler.h"
#include "studies/DatasetValues.h"
#include "studies/ImageDicomData.h"
#include "studies/ImportPixelDescription.h"
#include "studies/ImportReaders.h"
#include "studies/NonImageImport.h"
#include "studies/OpenStudies.h"
#include "studies/RequestedSeries.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyImportContext.h"
#include "studies/Study_C.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmdata/dcxfer.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <mutex>
#include <optional>

namespace {

// Pixel data alone does not send an object of this class down the image path: ImportObject does
// that only when the object also counts as a stored image. Otherwise it is routed with the
// non-image objects.
constexpr const char kRtDoseStorage[] = "1.2.840.10008.5.1.4.1.1.481.2";
constexpr const char kOwnScreenCaptureClass[] = "1.3.6.1.4.1.32473.1.13";
constexpr const wchar_t kScreenCaptureDescription[] = L"Screen capture";
// The marker element is read first; the video element is located only when the marker's text
// matches.
const DcmTagKey kVisusMarker(0x7FE1, 0x0011);
const DcmTagKey kVisusVideo(0x7FE1, 0x0012);

// Cuts spaces at both ends and nothing else, so "  1.2 " gives first = 2, last = 4 and a length of
// 3, that is "1.2". A text of spaces only becomes empty, which ImportObject treats as a missing
// UID.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    // Without this return, substr would be called with npos as its start and throw.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An absent value and an empty one look the same to the caller, which tests for empty() or
// compares the text.
std::string TrimmedText(DcmItem& item, const DcmTagKey& key)
{
    return DatasetValues::ReadTextValue(&item, key).value_or(std::string());
}

// An image storage class of the DICOM standard, as the toolkit lists them.
bool IsImageStorageClass(const std::string& uid)
{
    // Null entries of the table are skipped, because comparing a std::string with a null pointer
    // is undefined.
    for (int i = 0; i < numberOfDcmImageSOPClassUIDs; ++i)
        if (dcmImageSOPClassUIDs[i] != nullptr && uid == dcmImageSOPClassUIDs[i])
            return true;
    return false;
}

// Empties a series made for the import and not kept.
void DisposeSeries(utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    // A null series is accepted, and the caller's pointer is null afterwards, so a second call
    // does nothing. The explicit Clear matters while others still hold references: dropping this
    // one would not empty the series.
    if (series)
        series->Clear();
    series = nullptr;
}

// The icon image that stands in for a video played outside the program: its first item when
// it has the whole pixel module and its pixel data can be had.
DcmItem* StandInIcon(DcmItem& data, LocalStudies::IDicomObject& object,
                     utility::intrusive_ptr<LocalStudies::ElementValueLocation>& pixelData)
{
    DcmItem* icon = nullptr;
    if (data.findAndGetSequenceItem(DCM_IconImageSequence, icon, 0).bad() || icon == nullptr)
        return nullptr;
    // Only the presence of these eight attributes is checked here. Their values are read later by
    // ReadPixelModule and judged by DescribePixels.
    static const DcmTagKey kRequired[] = {DCM_SamplesPerPixel, DCM_PhotometricInterpretation, DCM_Rows, DCM_Columns,
                                          DCM_BitsAllocated,  DCM_BitsStored,                DCM_HighBit,
                                          DCM_PixelRepresentation};
    for (const DcmTagKey& key : kRequired)
        if (!icon->tagExists(key))
            return nullptr;
    // Looks up the pixel data inside item 0 of the icon sequence, not the pixel data of the object
    // itself. The output is written even when the next check rejects it; ImportImages then
    // overwrites it, because iconStandsIn stays false.
    pixelData = object.GetElementData({0x7FE0, 0x0010}, {{{0x0088, 0x0200}, 0}});
    if (!pixelData || pixelData->m_fragments.empty())
        return nullptr;
    return icon;
}

// The video stream of the vendor's private MPEG element: one piece of data longer than 4
// bytes that starts with "RIFF".
utility::intrusive_ptr<LocalStudies::ElementValueLocation> VendorVideoStream(DcmItem& data,
                                                                              LocalStudies::IDicomObject& object)
{
    if (TrimmedText(data, kVisusMarker) != "VISUS MPEG DATA")
        return nullptr;
    auto location = object.GetElementData({kVisusVideo.getGroup(), kVisusVideo.getElement()});
    // A stream in several pieces is refused, and so is one of 4 bytes or fewer, which would hold
    // nothing beyond the signature.
    if (!location || location->m_fragments.size() != 1 || location->m_fragments[0].length <= 4)
        return nullptr;
    utility::intrusive_ptr<LocalStudies::DicomDataFragment> head;
    const auto& range = location->m_fragments[0];
    // The order of the tests matters: head is checked for null and for its length before its bytes
    // are compared, so a failed or short read ends as "no vendor stream".
    if (!object.ReadFragment(location, range.offset, 4, 1, head) || !head || head->Length() < 4 ||
        std::memcmp(head->Data(), "RIFF", 4) != 0)
        return nullptr;
    return location;
}

// The stored range of the image's frame taken from the object's thumbnail, in stored values;
// false when the thumbnail has none.
bool StoredRangeFromThumbnail(LocalStudies::IDicomObject& object, std::int32_t frame, double slope, double intercept,
                              std::int32_t& smallest, std::int32_t& largest)
{
    // A zero slope would make the inversion below divide by zero.
    if (object.GetThumbnailCount() == 0 || slope == 0.0)
        return false;
    const auto thumbnail = object.FindThumbnail(frame, LocalStudies::DicomThumbnail::kPlain);
    if (!thumbnail || thumbnail->valueRangeStart > thumbnail->valueRangeEnd)
        return false;
    // Inverts value = stored * slope + intercept. With slope 2 and intercept -1000, a thumbnail
    // range of 0 to 1000 becomes the stored range 500 to 1000.
    const double low = (thumbnail->valueRangeStart - intercept) / slope;
    const double high = (thumbnail->valueRangeEnd - intercept) / slope;
    // A 32-bit integer ends near 2.147e9, and converting a double beyond it is undefined. The
    // bound of 2e9 keeps both casts below in range; a tiny slope can push the quotients past it.
    if (!std::isfinite(low) || !std::isfinite(high) || std::fabs(low) > 2e9 || std::fabs(high) > 2e9)
        return false;
    // The outputs are written only on success, so a caller's values survive a false return.
    // Truncation goes towards zero: -3.7 becomes -3.
    smallest = static_cast<std::int32_t>(std::trunc(low));
    largest = static_cast<std::int32_t>(std::trunc(high));
    return true;
}

// Both numbers are passed whatever the text uses; a format that takes only the first is fine,
// since surplus arguments are ignored. The casts to int match integer conversions in the format.
std::wstring FormatCount(unsigned id, std::uint32_t first, std::uint32_t second)
{
    const std::wstring format = LoadStringText(id);
    wchar_t buffer[256] = {};
    const int written = std::swprintf(buffer, std::size(buffer), format.c_str(), int(first), int(second));
    // The call returns a negative number when the result does not fit the buffer, and the
    // unformatted text is then returned instead of a cut one.
    return written > 0 ? std::wstring(buffer, std::size_t(written)) : format;
}

}

// What the image path reads once per object.
struct CDICOMServices::ImagePath {
    // Filled once by ImportImages and shared by all frames of the object; ImportFrame copies the
    // description before changing it.
    StudyImport::PixelSource pixels;
    FrameSplit split;
    bool storedImage = false;
    bool complete = true;
    // When false, the images are still built and checked but not placed in a series.
    bool requested = false;
    // A template that carries the series attributes. PlaceImage copies it for each new series and
    // does not insert it into the study; ImportObject disposes of it whether the images succeed or
    // fail.
    utility::intrusive_ptr<odm::SeriesBase_C> provisional;
    utility::intrusive_ptr<odm::SeriesBase_C> previous; // the series that took the previous frame
    bool ownScreenCapture = false;
    // The frames of a split object still to be placed after the current one; while there are,
    // the series that took the first frame counts the object as images still being added.
    std::int32_t framesToCome = 0;
    std::optional<odm::PendingImagesGuard> pending;
};

// Reads the identity, opens the study's import context, then takes either the image path or the
// route for other objects. The context must be released exactly once: a branch that releases it
// also sets the local pointer to null, and the common end releases it only when it is still set.
bool CDICOMServices::ImportObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object, bool stored,
                                  bool importFlag)
{
    if (!object)
        return false;
    utility::intrusive_ptr<LocalStudies::IDataset> dataset = object->GetDataset(true);
    if (!dataset || dataset->GetDcmDataset() == nullptr)
        return false;
    DcmDataset* const dcmData = dataset->GetDcmDataset();
    // The array form is used because the character set may have several values; it returns them
    // all joined, where the single-value call would return one component.
    OFString characterSet;
    if (dcmData->findAndGetOFStringArray(DCM_SpecificCharacterSet, characterSet).bad())
        characterSet.clear();
    ImportObjectValues values{.object = std::move(object),
                              .dataset = std::move(dataset),
                              .data = dcmData,
                              .text = ImportText(std::string(characterSet.c_str(), characterSet.length()))};
    DcmItem& data = *values.data;
    // The object's identity as the store read it (a UID of an unknown value representation
    // included).
    values.sopClassUid = Trimmed(values.object->GetSOPClassUID());
    values.sopInstanceUid = Trimmed(values.object->GetSOPInstanceUID());
    values.studyInstanceUid = Trimmed(values.object->GetStudyInstanceUID());
    values.seriesInstanceUid = Trimmed(values.object->GetSeriesInstanceUID());
    // The SOP class UID is not required. When it is empty, the object cannot match a known class,
    // and the presence of pixel data alone decides its path.
    if (values.sopInstanceUid.empty() || values.studyInstanceUid.empty() || values.seriesInstanceUid.empty()) {
        values.dataset = nullptr;
        values.object = nullptr;
        return false;
    }
    values.concatenationSourceUid = TrimmedText(data, DCM_SOPInstanceUIDOfConcatenationSource);
    values.concatenationUid = TrimmedText(data, DCM_ConcatenationUID);
    values.concatenationFrameOffset =
        static_cast<std::int32_t>(DatasetValues::ReadInteger(&data, DCM_ConcatenationFrameOffsetNumber).value_or(0));
    // Parts of one concatenation share an image key. Two instances 1.5.1 and 1.5.2 that both name
    // 1.5 as their source get the key 1.5 with kind 2. The source UID wins over the concatenation
    // UID (kind 3); an ordinary object uses its own UID (kind 1). The kind keeps equal texts of
    // different origin apart.
    if (!values.concatenationSourceUid.empty()) {
        values.imageKeyUid = values.concatenationSourceUid;
        values.imageKeyKind = 2;
    } else if (!values.concatenationUid.empty()) {
        values.imageKeyUid = values.concatenationUid;
        values.imageKeyKind = 3;
    } else {
        values.imageKeyUid = values.sopInstanceUid;
        values.imageKeyKind = 1;
    }
    values.manufacturer = values.text.Read(&data, DCM_Manufacturer).value_or(std::wstring());
    values.modelName = values.text.Read(&data, DCM_ManufacturerModelName).value_or(std::wstring());
    values.storeStudyState = values.object->GetStoreStudyState();

    // The reference gained here has to be matched by ReleaseImportContext on every path below.
    // `importFlag` selects the detached map.
    StudyImportContext* context = OpenImportContext(values.object, stored, importFlag);
    if (context == nullptr) {
        values.dataset = nullptr;
        values.object = nullptr;
        return false;
    }
    // An own reference, because the study is still used after the context has been released.
    values.study = context->study;
    // Asked once and kept, so that all steps of this import act on the same answer even if another
    // thread registers or withdraws a request meanwhile.
    const bool requested = IsRequested(values.studyInstanceUid, values.seriesInstanceUid);
    if (requested)
        CheckSignatures(values);

    const bool storedImage = values.storeStudyState == 1 && IsImageStorageClass(values.sopClassUid);
    const bool hasPixelData = data.tagExists(DCM_PixelData);
    ImagePath path;
    path.requested = requested;
    path.storedImage = storedImage;
    bool result = true;
    // A stored image takes this path even without a pixel data element in its data set. Any other
    // object needs pixel data and a class other than RT dose.
    if ((values.sopClassUid != kRtDoseStorage && hasPixelData) || storedImage) {
        if (!ImportImages(values, path)) {
            result = false;
            // Earlier frames already placed stay; the context goes without opening its study
            // for this object.
            DisposeSeries(path.provisional);
            // Skipping means that a pending study is not entered into the open studies on behalf
            // of this object. If this was the last reference, such a study is cleared.
            ReleaseImportContext(context, true);
            context = nullptr;
        }
    } else {
        // Objects other than images go to the containers of their kinds; objects of series
        // nobody asked for are passed over.
        NonImageImport::Outcome outcome;
        if (requested)
            outcome = NonImageImport::Route(values.study, values.object,
                                            {values.sopClassUid, values.sopInstanceUid, values.storeStudyState}, data);
        // Released before the virtual images are resolved, so a pending study that took the object
        // has already entered the open studies by then.
        ReleaseImportContext(context, !outcome.taken);
        context = nullptr;
        result = outcome.answer;
        if (requested && result)
            values.study->ResolveVirtualImagesForObject(values.object);
    }

    // Still set only after a successful image path; the other branches have released the context
    // themselves.
    if (context != nullptr) {
        if (requested)
            values.study->ResolveVirtualImagesForObject(values.object);
        DisposeSeries(path.provisional);
        // An object nobody requested must not bring a pending study into the open studies.
        ReleaseImportContext(context, !requested);
    }
    // Objects that failed neither advance the progress display nor raise the processed count.
    if (result)
        ReportProgress();
    // After this, treat `data` as gone, since it refers into the data set.
    values.dataset = nullptr;
    values.study = nullptr;
    values.object = nullptr;
    return result;
}

void CDICOMServices::CheckSignatures(const ImportObjectValues& values)
{
    const std::shared_ptr<sig::Container> container = sig::Container::GetApplicationContainer();
    if (!container)
        return;
    utility::intrusive_ptr<sig::DatasetAdapter> adapter(new sig::DicomObjectDatasetAdapter(values.object));
    // AddObject stands first so that it runs for every store state; the state only decides whether
    // the open studies are looked through as well.
    if (!container->AddObject(adapter) || values.storeStudyState != 2)
        return;
    // A signed object of a stored study may complete the signatures that other objects refer to.
    const auto studies = OpenStudies().GetStudies();
    if (!studies)
        return;
    for (const auto& study : *studies) {
        if (!study)
            continue;
        std::vector<utility::intrusive_ptr<sig::DatasetAdapter>> adapters;
        for (const auto& other : study->GetObjectList())
            adapters.emplace_back(new sig::DicomObjectDatasetAdapter(other));
        // Called once per open study with adapters for all its objects, so the cost grows with
        // everything that is open, not with the new object.
        container->UpdateObjects(adapters, values.sopInstanceUid);
    }
}

void CDICOMServices::ReportProgress()
{
    // The two counters are loaded separately and other threads may change them in between, so they
    // need not belong together. A count of 12 with a total of 10, or a total of 0, falls back to
    // the text without a total.
    const std::uint32_t processed = m_objectNumber.load();
    const std::uint32_t expected = m_objectTotal.load();
    if (m_progressSink != nullptr) {
        const std::wstring text = expected != 0 && expected >= processed
                                      ? FormatCount(IDS_LOADING_IMG_X_X, processed, expected)
                                      : FormatCount(IDS_LOADING_IMG_X, processed, expected);
        m_progressSink->StepIt();
        m_progressSink->SetStatusText(text.c_str());
    }
    // Counted even without a sink. The text above shows the value from before this step.
    m_objectNumber.fetch_add(1);
}

// Prepares everything the frames share, then builds one image per frame or one for the whole
// object. A refusal before the loop places nothing; a refusal at a later frame leaves the earlier
// ones in their series.
bool CDICOMServices::ImportImages(ImportObjectValues& values, ImagePath& path)
{
    DcmItem& data = *values.data;
    path.provisional = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(values.study.get()));
    ImportReaders::ReadSeriesInformation(values, *path.provisional);

    StudyImport::PixelSource& pixels = path.pixels;
    // The syntax the data set was read in; the meta header's when the reader kept none.
    std::string transferSyntax = values.object->GetTransferSyntaxUID();
    if (const E_TransferSyntax read = values.dataset->GetDcmDataset()->getOriginalXfer(); read != EXS_Unknown)
        transferSyntax = DcmXfer(read).getXferID();
    pixels.syntaxClass = StudyImport::ClassifyTransferSyntax(transferSyntax);
    if (pixels.syntaxClass == StudyImport::TransferSyntaxClass::Unsupported)
        return false;
    values.encodingKind = StudyImport::CodecKindOf(pixels.syntaxClass);

    // A video played outside the program is shown by its icon image.
    const bool externalMpeg2 = Settings::GetExternalMPEG2Player();
    const bool externalMpeg4 = Settings::GetExternalMPEG4Player();
    // The module, the description and the palette are all read from this item, so switching it to
    // the icon keeps size, depth and colours consistent with the pixels shown.
    pixels.pixelItem = &data;
    if ((pixels.syntaxClass == StudyImport::TransferSyntaxClass::Mpeg2 && externalMpeg2) ||
        (pixels.syntaxClass == StudyImport::TransferSyntaxClass::Mpeg4 && externalMpeg4)) {
        if (DcmItem* icon = StandInIcon(data, *values.object, pixels.pixelData)) {
            pixels.pixelItem = icon;
            pixels.iconStandsIn = true;
        }
    }
    pixels.module = StudyImport::ReadPixelModule(*pixels.pixelItem);
    values.numberOfFrames = pixels.module.numberOfFrames;
    if (StudyImport::DescribePixels(pixels.module, pixels.syntaxClass, pixels.iconStandsIn, *pixels.pixelItem,
                                    pixels.description) != StudyImport::PixelRefusal::None)
        return false;
    const std::int32_t colourModel = pixels.description.photometric;
    // Model 4 cannot be shown without its palette, so a missing one refuses the object. For 0 and
    // 1 the palette is optional and ends up as the image's colour map in ImportFrame.
    if (colourModel == 4 || colourModel == 0 || colourModel == 1) {
        pixels.palette = StudyImport::ReadPalette(*pixels.pixelItem);
        if (colourModel == 4 && !pixels.palette)
            return false;
    }
    if (!pixels.iconStandsIn) {
        pixels.pixelData = values.object->GetElementData({0x7FE0, 0x0010});
        const E_TransferSyntax read = values.dataset->GetDcmDataset()->getOriginalXfer();
        // The fallback is limited to native syntaxes other than explicit big endian. The location
        // may still be null afterwards; BuildFrameTable then decides whether the image is refused.
        if (!pixels.pixelData && pixels.syntaxClass == StudyImport::TransferSyntaxClass::Native &&
            read != EXS_BigEndianExplicit)
            pixels.pixelData = StudyImport::LocateKeptPixelData(*values.object, data);
    }
    path.complete = values.object->IsLoadComplete();
    path.split = ImportReaders::DecideFrameSplit(values);
    path.ownScreenCapture = ImportReaders::IsOwnScreenCapture(values);

    // An object of 30 frames gives 30 images of one frame each when split, otherwise one image
    // that spans all 30.
    const std::int32_t frames = path.split.split ? values.numberOfFrames : 1;
    for (std::int32_t frameIndex = 0; frameIndex < frames; ++frameIndex) {
        // For three frames this runs 2, 1, 0. A single image has 0 from the start, so PlaceImage
        // raises no pending count for it.
        path.framesToCome = frames - 1 - frameIndex;
        if (!ImportFrame(values, path, frameIndex)) {
            // Ended here and not left to the destructor of `path`, which runs only at the end of
            // ImportObject, after the context has been released.
            path.pending.reset();
            return false;
        }
    }
    path.pending.reset();
    return true;
}

bool CDICOMServices::ImportFrame(ImportObjectValues& values, ImagePath& path, std::int32_t frameIndex)
{
    StudyImport::PixelSource& pixels = path.pixels;
    const bool split = path.split.split;
    // The provisional series is only the image's first parent; PlaceImage chooses the series that
    // takes it.
    const utility::intrusive_ptr<Slice_C> image =
        Slice_C::Create(values.object, utility::intrusive_ptr<odm::Series>(path.provisional.get()));
    // -1 stands for the whole object. The third frame of a split object gets 2.
    const std::int32_t keyFrame = split ? frameIndex : -1;
    // This key is shared across a concatenation, while the next one uses the instance's own UID
    // with kind 1. For ordinary objects the two are equal.
    image->SetInstanceKey({values.imageKeyUid, keyFrame, values.imageKeyKind});
    image->SetSopInstanceKey({values.sopInstanceUid, keyFrame, 1});
    image->SetSpecificCharacterSet(values.text.GetCharacterSet());
    image->SetFrameIndex(frameIndex);
    image->SetManufacturer(values.manufacturer);
    image->SetManufacturerModelName(values.modelName);
    DcmItem* radiopharmaceutical = nullptr;
    if (values.data->findAndGetSequenceItem(DCM_RadiopharmaceuticalInformationSequence, radiopharmaceutical, 0).good())
        image->SetRadiopharmaceutical(
            values.text.Read(radiopharmaceutical, DCM_Radiopharmaceutical).value_or(std::wstring()));

    FrameGroups groups;
    if (split) {
        image->SetEnhanced(true);
        groups = ImportReaders::PickFrameGroups(values, frameIndex);
    }

    const StudyImport::PixelModule& module = pixels.module;
    // Both sizes are optional values and are dereferenced below.
    if (!module.columns || !module.rows)
        return false;
    image->SetColumns(*module.columns);
    image->SetRows(*module.rows);
    // A copy for each frame, so that the frame range and the stored range set below do not leak
    // into the next frame.
    ImageData::DicomPixelDescription description = pixels.description;
    description.firstFrame = split ? frameIndex : 0;
    description.frameCount = split ? 1 : module.numberOfFrames;
    ImportReaders::ReadImageAttributes(values, path.split, groups, frameIndex, description, *path.provisional, *image);

    description.scanFrame = StudyImport::ReadRepresentativeFrame(*values.data, split, module.numberOfFrames);
    image->SetRepresentativeFrame(description.scanFrame);
    if (const auto frameTime = StudyImport::ReadFrameTime(*values.data, pixels.syntaxClass))
        image->SetFrameTime(*frameTime);

    StudyImport::FrameTableRequest request;
    // The icon's pixels are not part of the video stream, so its table must not be built by the
    // video's syntax.
    request.syntaxClass = pixels.iconStandsIn ? StudyImport::TransferSyntaxClass::Native : pixels.syntaxClass;
    request.framesSplit = split;
    request.storedImage = path.storedImage;
    request.complete = path.complete;
    request.firstFrame = description.firstFrame;
    request.frameCount = description.frameCount;
    request.objectFrames = module.numberOfFrames;
    std::vector<ImageData::DicomFrameTableEntry> table;
    if (StudyImport::BuildFrameTable(request, pixels.pixelData.get(), description, table) !=
        StudyImport::PixelRefusal::None)
        return false;

    // A stored range the data set lacks may come from the thumbnail of a fetched object.
    if (!path.storedImage && GetCurrentSource().key.kind != zodcm::StudiesSourceKey::kLocalStudies && Settings::GetFastThumbnailsWrite() &&
        (!path.complete || values.object->ThumbnailsPending()) &&
        description.smallestStored >= description.largestStored) {
        std::int32_t smallest = 0;
        std::int32_t largest = 0;
        // The description changes only when the thumbnail yields a range; otherwise the empty one
        // stays.
        if (StoredRangeFromThumbnail(*values.object, image->GetFrameIndex(), description.rescaleSlope,
                                     description.rescaleIntercept, smallest, largest)) {
            description.smallestStored = smallest;
            description.largestStored = largest;
        }
    }

    const utility::intrusive_ptr<ImageDicomData> provider(new ImageDicomData(odm::Image::GetSerial(image.get())));
    const ImageData::PaletteTable* palette =
        description.photometric == 4 && pixels.palette ? &*pixels.palette : nullptr;
    if (!provider->Initialize(values.object, pixels.pixelData, description, table.data(), table.size(), palette,
                              path.storedImage))
        return false;
    if (const auto vendorVideo = VendorVideoStream(*values.data, *values.object))
        provider->SetVideoRanges(vendorVideo, true);
    else if (!pixels.iconStandsIn && pixels.syntaxClass == StudyImport::TransferSyntaxClass::Mpeg2)
        provider->SetVideoRanges(pixels.pixelData, Settings::GetExternalMPEG2Player());
    else if (!pixels.iconStandsIn && pixels.syntaxClass == StudyImport::TransferSyntaxClass::Mpeg4)
        provider->SetVideoRanges(pixels.pixelData, Settings::GetExternalMPEG4Player());
    // Attached only after Initialize has succeeded, so the image does not receive a provider that
    // failed to set up.
    image->SetFrameSource(provider);
    if (pixels.palette && description.photometric != 4) {
        const std::vector<std::uint32_t> entries = StudyImport::PaletteEntries(*pixels.palette);
        image->SetPaletteColorMap(entries.data(), static_cast<std::uint32_t>(entries.size()));
    }
    image->FinishImport();

    // For a series nobody requested, the image goes no further, but the result still tells whether
    // the frame could be imported.
    if (path.requested)
        PlaceImage(values, path, utility::intrusive_ptr<odm::Image>(image.get()));
    return true;
}

void CDICOMServices::PlaceImage(const ImportObjectValues& values, ImagePath& path,
                                const utility::intrusive_ptr<odm::Image>& image)
{
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    Study_C& study = *values.study;
    // Held to the end, so that searching for a series, making one and inserting it form one step.
    // Otherwise two threads importing the same new series could each find none and both insert
    // one.
    std::lock_guard guard(RequestedSeries::Instance().GetLock());
    SeriesPtr chosen;
    // Trying the last series first keeps the frames of a split object together and saves the
    // search, but it must still accept the image.
    if (path.previous && path.previous->AcceptsImage(image))
        chosen = path.previous;
    if (!chosen)
        for (const SeriesPtr& series : study.GetSeriesDict().GetSeriesList(false))
            if (series && series->AcceptsImage(image)) {
                chosen = series;
                break;
            }
    SeriesPtr made;
    if (!chosen) {
        // A copy, not the template itself, because a later frame may need yet another new series.
        made = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(&study), *path.provisional);
        chosen = made;
    }

    if (path.ownScreenCapture) {
        // An empty series counts as one of captures, so the first capture can mark a new series.
        bool firstIsCapture = chosen->GetImageCount() == 0;
        if (!firstIsCapture) {
            const auto list = chosen->GetImageList();
            const auto first = list ? list->GetFirst() : nullptr;
            firstIsCapture = first && first->GetSopClassUid() == kOwnScreenCaptureClass;
        }
        // When the test fails, the mark stays as it was; an image that is not an own capture
        // clears it, also on an existing series.
        if (chosen->GetSeriesDescription() == kScreenCaptureDescription && firstIsCapture)
            chosen->SetMarked(true);
    } else {
        chosen->SetMarked(false);
    }

    // The study may answer with a different series that takes the image instead. A series made
    // above is then emptied and `made` becomes null, which also skips the insertion below.
    if (const SeriesPtr merged = study.AddVirtualSeries(chosen); merged && merged != chosen) {
        if (made)
            DisposeSeries(made);
        chosen = merged;
    }
    // Raised before the first frame goes in, so that no reader sees part of the object with the
    // count at 0.
    if (path.framesToCome > 0 && !path.pending)
        path.pending.emplace(chosen);
    // -1 means the image was not added, so there is nothing to resolve.
    if (chosen->AddImage(image, values.storeStudyState == 2) != -1)
        study.ResolveVirtualImagesForImage(image);
    // Inserted after its first image has been offered, so a new series is not listed before that.
    if (made && made == chosen && !study.GetSeriesDict().Insert(made)) {
        DisposeSeries(made);
        // The next frame must search afresh and not be added to the series just emptied.
        path.previous = nullptr;
        return;
    }
    path.previous = chosen;
}
