/*
 * Asks a device for the series and instances of a study and prepares those not stored locally for
 * loading on demand. ListStudy runs one query for the series and then one per series for its
 * instances. Each instance already stored is just noted; for the others a waiting object bound to
 * the device is made, and a placeholder holding it is added to the series of the open study.
 * Failures come back as a reason in the result, which counts as listed only when the queries have
 * all completed.
 */
#include "studies/OnDemandListing.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/MappedUIDKey_C.h"
#include "dicom/StudiesSource.h"
#include "dicom/net/DeviceName.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/CDICOMServices.h"
#include "studies/GlobalState.h"
#include "studies/OpenStudies.h"
#include "studies/RemoteFind.h"
#include "studies/RequestedSeries.h"
#include "studies/SeriesOfOpenStudy.h"
#include "studies/StoredObjects.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <mutex>
#include <set>

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// The SOP Instance UIDs the series shows already, by placeholder or image object.
std::set<std::string> ShownInstances(const SeriesPtr& series)
{
    // Stays empty when the series has no placeholder list, and null entries in the list are passed
    // over.
    std::set<std::string> shown;
    if (const utility::intrusive_ptr<odm::VirtualImageList> list = series->GetVirtualImages(true))
        for (const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder : list->GetItems())
            if (placeholder)
                shown.insert(placeholder->GetSopInstanceUid());
    return shown;
}

}

OnDemandListing::Result OnDemandListing::ListStudy(CDICOMServices& services,
                                                   const std::shared_ptr<zodcm::StudiesSource>& device,
                                                   const STUDY& study)
{
    Result result;
    if (!device) {
        result.reason = "no device to list the study on";
        return result;
    }
    const std::string deviceName = zodcm::net::DescribeDevice(*device);
    zodcm::net::FindRequest seriesRequest;
    seriesRequest.level = zodcm::net::QueryLevel::Series;
    seriesRequest.studyInstanceUID = study.studyInstanceUID;
    const RemoteFind::Result seriesAnswers = RemoteFind::Run(services, *device, seriesRequest);
    // Answers of a query that did not complete are not used, even if some series arrived. The
    // device's own reason is preferred, and the general text fills in when it is empty.
    if (seriesAnswers.outcome.end != zodcm::net::FindOutcome::End::Complete) {
        result.reason = seriesAnswers.outcome.reason.empty() ? deviceName + ": the series were not listed"
                                                             : seriesAnswers.outcome.reason;
        return result;
    }

    const std::shared_ptr<IGlobalState> state = IGlobalState::Instance();
    const utility::intrusive_ptr<LocalStudies::Studies> store = state ? state->GetLocalStudies() : nullptr;
    // Opened only after the series query has completed, so a device that does not answer leaves
    // the study as it was.
    const utility::intrusive_ptr<Study_C> open = OpenStudies().OpenStudy(study, true);
    if (!store || !open) {
        result.reason = deviceName + ": the study cannot be opened here (no local studies)";
        return result;
    }
    for (const SERIES& seriesRecord : seriesAnswers.series) {
        zodcm::net::FindRequest imageRequest;
        imageRequest.level = zodcm::net::QueryLevel::Image;
        imageRequest.studyInstanceUID = study.studyInstanceUID;
        imageRequest.seriesInstanceUID = seriesRecord.seriesInstanceUID;
        const RemoteFind::Result imageAnswers = RemoteFind::Run(services, *device, imageRequest);
        // Ends the whole listing, but what earlier series contributed remains. If the third of
        // three series fails, the placeholders of the first two are already in the open study and
        // in the result, while listed is not set.
        if (imageAnswers.outcome.end != zodcm::net::FindOutcome::End::Complete) {
            result.reason = imageAnswers.outcome.reason.empty() ? deviceName + ": the instances were not listed"
                                                                : imageAnswers.outcome.reason;
            return result;
        }
        SeriesPtr series;
        std::set<std::string> shown;
        for (const INSTANCE& instance : imageAnswers.instances) {
            utility::intrusive_ptr<LocalStudies::IDicomObject> stored;
            // Tested before the series is looked up, so a series whose instances are all stored is
            // not created here.
            if (FindStoredObject(study.studyInstanceUID, instance.sopInstanceUID, stored) && stored) {
                result.stored.push_back(instance.sopInstanceUID);
                continue;
            }
            // Done once per series, at its first instance that is not stored; later instances
            // reuse the series and the set.
            if (!series) {
                series = FindOrMakeSeriesOfOpenStudy(open, {seriesRecord.seriesInstanceUID, seriesRecord.modality,
                                                            seriesRecord.seriesNumber, seriesRecord.seriesDate,
                                                            seriesRecord.seriesTime});
                // Leaves the remaining instances of this series out, stored ones included, and
                // goes on with the next series.
                if (!series)
                    break;
                shown = ShownInstances(series);
            }
            // The insert both tests and records the UID. If A is shown already and the device
            // answers A, B, B, then A is skipped, the first B gets a placeholder and the second B
            // is skipped. The second test covers objects the study holds without a placeholder.
            if (!shown.insert(instance.sopInstanceUID).second || open->FindObject(instance.sopInstanceUID))
                continue;
            // The object gets its identity, origin, source and waiting status before the
            // placeholder is added to the series, so whoever finds the placeholder there finds an
            // object ready to be requested.
            utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(store));
            (void)object->ExpectIdentity(study.studyInstanceUID, seriesRecord.seriesInstanceUID,
                                         instance.sopInstanceUID, instance.sopClassUID);
            object->SetOrigin(device->GetIdentity(), {});
            object->SetSource(device);
            object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Waiting);
            const utility::intrusive_ptr<odm::VirtualImage_C> placeholder(
                new odm::VirtualImage_C(instance.sopClassUID, instance.sopInstanceUID, -1, series, nullptr, object));
            series->AddVirtualImage(placeholder);
            result.placeholders.push_back(instance.sopInstanceUID);
        }
    }
    eventlog::TheLogger().Print(
        eventlog::kLevelTrace, "DICOM: study %s listed on %s: %zu stored, %zu to load on demand\n",
        study.studyInstanceUID.c_str(), deviceName.c_str(), result.stored.size(), result.placeholders.size());
    // Also reached when the device knows no series for the study: listed is then true with both
    // lists empty.
    result.listed = true;
    return result;
}
