// The result of a rotating projection as a stored object: the description of its new series, the
// object written into the local store (the data set, then the 36 computed directions and their 36
// mirror images), its import into the open study and the view that shows it. All of it runs on
// the frame's thread while the job's thread waits at its hand-over, so the accumulators stay.
#include "mpr/projection/CSimpleMIP.h"

#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "core/dicomtext/DicomDateTime.h"
#include "core/dicomtext/TextPadding.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "mpr/projection/CCalcMIP.h"
#include "mpr/projection/ProjectionDataSet.h"
#include "mpr/projection/ProjectionSeriesInfo.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/base/SystemTime.h"
#include "studies/CDICOMServices.h"
#include "studies/GlobalState.h"
#include "studies/HelperThreadRun.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyContainers.h"
#include "studies/Study_C.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcostrmb.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <vector>

namespace {

constexpr char kSeriesUidRoot[] = "1.3.6.1.4.1.32473.2.5.5";
constexpr std::size_t kDirectionCount = 36;
constexpr std::size_t kFrameCount = 2 * kDirectionCount;
// The encoded data set goes to the store in pieces of at most this many bytes.
constexpr std::size_t kWritePiece = 16384;
// Room the encoder's stream wants beyond the encoded bytes.
constexpr std::size_t kStreamSlack = 12;
// The store flag of a study the local store holds.
constexpr int kStoredStudyFlag = 2;
// A view that keeps showing what it was given.
constexpr int kPinnedToShownSeries = 2;
// The show flag that redraws the view at once.
constexpr UINT kShowRedrawn = 1;
// The argument of notification 67 once a projection object was imported.
constexpr UINT_PTR kProjectionImported = 1;

// The pixel data element's header in explicit VR little endian: tag, VR, two reserved bytes and
// the value length.
std::vector<unsigned char> PixelDataHeader(bool wordSamples, std::uint32_t length)
{
    std::vector<unsigned char> header = {
        0xE0, 0x7F, 0x10, 0x00, 'O', static_cast<unsigned char>(wordSamples ? 'W' : 'B'), 0x00, 0x00};
    for (int shift = 0; shift < 32; shift += 8)
        header.push_back(static_cast<unsigned char>((length >> shift) & 0xFF));
    return header;
}

// Imports the object on a thread of its own: the import hands news of new images to this
// thread's windows by sent messages, which the wait keeps delivering.
void ImportStoredObject(CWnd* owner, const std::string& studyUid, const std::string& sopUid)
{
    (void)OnDemandLoad::detail::RunOnHelperThread([owner, &studyUid, &sopUid] {
        CDICOMServices services(owner, nullptr);
        (void)services.LoadStudyObjects(studyUid, {sopUid}, nullptr);
    });
}

}

bool CSimpleMIP::FillSeriesDescription(ProjectionSeriesInfo& info)
{
    const utility::intrusive_ptr<odm::SeriesBase_C>& series = m_subset.series;
    if (!series)
        return false;
    const utility::intrusive_ptr<Study_C> study = utility::dynamic_pointer_cast<Study_C>(series->GetStudy());
    if (!study)
        return false;
    std::string seriesUid;
    try {
        seriesUid = Global_C::GenerateUid(kSeriesUidRoot);
    } catch (const std::exception&) {
        return false;
    }
    info.studyInstanceUid = study->GetStudyInstanceUID();
    info.studyId.Set(study->GetStudyID());
    info.accessionNumber.Set(study->GetAccessionNumber());
    info.referringPhysicianName.Set(study->GetReferringPhysician());
    info.patientId.Set(study->GetPatientID());
    info.patientName.Set(study->GetPatientName());
    info.patientSex.Set(study->GetPatientSex());
    if (const std::int32_t day = odm::DayFromDateRecord(study->GetBirthDate()); day >= 0)
        info.patientBirthDate.Set(day);
    if (const std::int32_t day = odm::DayFromDateRecord(study->GetStudyDate()); day >= 0)
        info.studyDate.Set(day);
    if (const std::int32_t time = odm::TimeFromTimeRecord(study->GetStudyTime()); time >= 0)
        info.studyTime.Set(time);
    {
        const std::lock_guard guard(series->GetLock());
        if (std::string frameOfReference = series->GetFrameOfReferenceUID(); !frameOfReference.empty())
            info.frameOfReferenceUid.Set(std::move(frameOfReference));
        info.modality.Set(series->GetModality());
    }
    info.seriesInstanceUid = seriesUid;
    std::int32_t highest = 0;
    for (const auto& other : study->GetSeriesDict().GetSeriesList(false)) {
        if (other)
            highest = std::max(highest, other->GetSeriesNumber());
    }
    info.seriesNumber.Set(std::to_wstring(highest + 1));
    info.seriesDescription.Set(L"MIP");
    SYSTEMTIME now{};
    GetSystemTime(&now);
    info.seriesDate.Set(DicomDateTime::SystemTimeToDate(now));
    info.seriesTime.Set(DicomDateTime::SystemTimeToTime(now));
    return true;
}

bool CSimpleMIP::CreateResultSeries(const ProjectionSeriesInfo& info)
{
    if (!m_subset.series)
        return false;
    std::string sourceSeriesUid;
    {
        const std::lock_guard guard(m_subset.series->GetLock());
        sourceSeriesUid = m_subset.series->GetSeriesUID();
    }
    return CreateResultObject(info, sourceSeriesUid);
}

bool CSimpleMIP::CreateResultObject(const ProjectionSeriesInfo& info, const std::string& sourceSeriesUid)
{
    utility::intrusive_ptr<LocalStudies::DicomObject> object;
    {
        const std::unique_ptr<DcmDataset> dataset = BuildProjectionDataSet(info, m_info, sourceSeriesUid);
        if (!dataset)
            return false;
        object = WriteResultObject(*dataset);
    }
    if (!object)
        return false;
    const std::string sopUid = object->GetSOPInstanceUID();
    const std::string studyUid = object->GetStudyInstanceUID();
    if (sopUid.empty() || studyUid.empty())
        return false;
    // The import delivers messages sent to this thread, which may close the target view: its
    // pane is taken now, while the view is known to live, and asked again afterwards.
    IFramePane* const targetPane = m_info.targetView != nullptr ? m_info.targetView->GetFramePane() : nullptr;
    ImportStoredObject(m_frame, studyUid, sopUid);

    // A stored object that does not show up in the open study stays in the store, shown nowhere.
    const utility::intrusive_ptr<odm::Image> image = OpenStudies().FindImage(sopUid, 0);
    if (!image || image->GetSourceReferences().empty())
        return false;
    image->SetDerivedState(odm::Image::kDerivedComplete);
    const utility::intrusive_ptr<odm::SeriesBase_C> series =
        utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries());
    if (const utility::intrusive_ptr<Study_C> study =
            series ? utility::dynamic_pointer_cast<Study_C>(series->GetStudy()) : nullptr) {
        // The import registers the projections it reads; this one is registered once.
        const std::vector<utility::intrusive_ptr<odm::Image>> known = study->GetDerivedImages(image->GetSourceSeries());
        if (std::find(known.begin(), known.end(), image) == known.end())
            study->AddDerivedImage(image);
        study->SupersedeDerivedImages(image);
    }
    CNotificationManager& notifications = NotificationManagerHolder::Get();
    notifications.Send(NotificationCode::ObjectDisplayChanged,
                       reinterpret_cast<UINT_PTR>(static_cast<odm::Series*>(series.get())), 0);
    notifications.Send(NotificationCode::StudyContentChanged, kProjectionImported);
    ShowResult(*image, targetPane);
    if (m_info.roiStructure) {
        const std::lock_guard guard(image->GetLock());
        odm::MipDescription& description = image->GetMipDescription();
        description.roiStructure = m_info.roiStructure;
        description.roiSense = m_info.roiSense;
        description.roiThreshold = m_info.roiThreshold;
    }
    return true;
}

void CSimpleMIP::ShowResult(odm::Image& image, IFramePane* targetPane)
{
    IFrameView* view = m_info.targetView;
    IFramePane* pane = nullptr;
    if (view != nullptr) {
        // A target view that is no longer a cell of its pane was closed meanwhile: the result
        // stays in the study, shown nowhere.
        bool paneLives = targetPane != nullptr;
        if (paneLives && m_frame != nullptr) {
            std::vector<IFramePane*> panes;
            m_frame->GetPanes(panes);
            paneLives = std::find(panes.begin(), panes.end(), targetPane) != panes.end();
        }
        if (!paneLives || targetPane->FindView(view) < 0)
            return;
        pane = targetPane;
    } else if (m_frame != nullptr) {
        pane = m_frame->GetActivePane();
        view = pane != nullptr ? pane->GetSelectedCellView() : nullptr;
    }
    const utility::intrusive_ptr<odm::SeriesBase_C> series =
        utility::dynamic_pointer_cast<odm::SeriesBase_C>(image.GetSeries());
    if (view == nullptr || pane == nullptr || !series)
        return;
    if (!view->IsPinned())
        view->PinView(kPinnedToShownSeries, true);
    pane->ShowObjectInView(*view, series, kShowRedrawn);
}

utility::intrusive_ptr<LocalStudies::DicomObject> CSimpleMIP::WriteResultObject(DcmDataset& dataset)
{
    OFString sopClass;
    OFString sopInstance;
    if (dataset.findAndGetOFString(DCM_SOPClassUID, sopClass).bad() ||
        dataset.findAndGetOFString(DCM_SOPInstanceUID, sopInstance).bad())
        return nullptr;
    const auto bytesPerSample = static_cast<std::size_t>(m_info.bytesPerSample);
    const std::size_t frameSize = bytesPerSample * static_cast<std::size_t>(std::max(m_info.outputWidth, 0)) *
                                  static_cast<std::size_t>(std::max(m_info.sliceCount, 0));
    if ((bytesPerSample != 1 && bytesPerSample != 2) || m_accumulators.size() != kDirectionCount)
        return nullptr;
    // Each accumulator copies its own width by height samples: one that does not match the
    // frame the buffer is sized for would write beyond it, so such a result is not stored.
    for (const CEmptyMIP* accumulator : m_accumulators) {
        if (accumulator == nullptr || accumulator->GetWidth() != m_info.outputWidth ||
            accumulator->GetHeight() != m_info.sliceCount || accumulator->GetBytesPerSample() != m_info.bytesPerSample)
            return nullptr;
    }

    // The store of the image the job started from.
    utility::intrusive_ptr<LocalStudies::Studies> store;
    if (m_currentImage) {
        const auto held = utility::dynamic_pointer_cast<LocalStudies::DicomObject>(m_currentImage->GetDicomObject());
        if (held)
            store = held->GetStore();
    }
    if (!store) {
        const std::shared_ptr<IGlobalState> state = IGlobalState::Instance();
        store = state ? state->GetLocalStudies() : nullptr;
    }
    if (!store)
        return nullptr;
    utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(store));
    if (!object->Create(TextPadding::TrimSpaces(sopClass.c_str()), TextPadding::TrimSpaces(sopInstance.c_str()),
                        UID_LittleEndianExplicitTransferSyntax, 0, store->GetEncryptNewObjects()))
        return nullptr;
    const auto fail = [&object] {
        object->Close();
        return nullptr;
    };

    const auto encodedLength =
        static_cast<std::size_t>(dataset.getLength(EXS_LittleEndianExplicit, EET_ExplicitLength));
    std::vector<unsigned char> buffer(std::max(encodedLength + kStreamSlack, frameSize + 1));
    std::size_t encoded = 0;
    {
        DcmOutputBufferStream stream(buffer.data(), static_cast<offile_off_t>(buffer.size()));
        dataset.transferInit();
        const OFCondition written = dataset.write(stream, EXS_LittleEndianExplicit, EET_ExplicitLength, nullptr);
        dataset.transferEnd();
        if (written.bad())
            return fail();
        stream.flush();
        void* bytes = nullptr;
        offile_off_t length = 0;
        stream.flushBuffer(bytes, length);
        encoded = static_cast<std::size_t>(length);
    }
    for (std::size_t offset = 0; offset < encoded; offset += kWritePiece) {
        if (!object->Write(buffer.data() + offset, std::min(kWritePiece, encoded - offset), false))
            return fail();
    }
    const std::vector<unsigned char> header =
        PixelDataHeader(bytesPerSample == 2, static_cast<std::uint32_t>(kFrameCount * frameSize));
    if (!object->Write(header.data(), header.size(), false))
        return fail();
    std::size_t frame = 0;
    for (const ResultMirror mirror : {ResultMirror::No, ResultMirror::Yes}) {
        for (CEmptyMIP* accumulator : m_accumulators) {
            ++frame;
            if (!accumulator->CopyResult(buffer.data(), mirror) ||
                !object->Write(buffer.data(), frameSize, frame == kFrameCount))
                return fail();
        }
    }

    bool storedStudy = false;
    if (m_subset.series) {
        if (const auto study = utility::dynamic_pointer_cast<Study_C>(m_subset.series->GetStudy()))
            storedStudy = study->IsLoadedFromStore();
    }
    if (!store->AddObject(object, LocalStudies::IStudies::kAddProjection, storedStudy ? kStoredStudyFlag : 0))
        return fail();
    return object;
}
