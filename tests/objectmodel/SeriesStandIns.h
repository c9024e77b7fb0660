#pragma once
// Stand-ins for the series tests: a recording owning study, recording application services with
// a guard that registers them for one test, a recording projection test, and concrete images
// over record-only stored objects whose attributes are set through the image's own setters.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/ApplicationServices.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/ProjectionTest.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/NativeDicomSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace seriesstandin {

inline constexpr const char* kCtImageStorage = "1.2.840.10008.5.1.4.1.1.2";
inline constexpr const char* kMrImageStorage = "1.2.840.10008.5.1.4.1.1.4";
inline constexpr const char* kXaImageStorage = "1.2.840.10008.5.1.4.1.1.12.1";
inline constexpr const char* kEnhancedCtImageStorage = "1.2.840.10008.5.1.4.1.1.2.1";
inline constexpr const char* kSecondaryCapture = "1.2.840.10008.5.1.4.1.1.7";

// ------------------------------------------------------------------ stored objects

// A record-only stored object that also answers its SOP Instance UID.
class StandInObject final : public imagecoretest::RecordObject {
public:
    StandInObject(std::string sopClass, std::string sopInstanceUid)
        : imagecoretest::RecordObject(std::move(sopClass)), m_sopInstanceUid(std::move(sopInstanceUid))
    {
    }
    std::string GetSOPInstanceUID() override { return m_sopInstanceUid; }

private:
    std::string m_sopInstanceUid;
};

inline utility::intrusive_ptr<LocalStudies::IDicomObject> MakeObject(const std::string& sopInstanceUid,
                                                                     const std::string& sopClass = kCtImageStorage)
{
    return utility::intrusive_ptr<LocalStudies::IDicomObject>(new StandInObject(sopClass, sopInstanceUid));
}

// ------------------------------------------------------------------ the owning study

class RecordingAnalysis final : public odm::QuantitativeAnalysis {
public:
    std::int32_t CountEntriesUsing(const odm::Series* series) override
    {
        std::lock_guard guard(lock);
        asked.push_back(series);
        return entriesUsing;
    }
    std::int32_t Commit() override
    {
        std::function<void()> hook;
        {
            std::lock_guard guard(lock);
            ++commits;
            hook = onCommit;
        }
        if (hook)
            hook();
        std::lock_guard guard(lock);
        return commitAnswer;
    }
    std::vector<std::int32_t> GetKey() const override { return {}; }

    std::mutex lock;
    std::int32_t entriesUsing = 0; // the answer of CountEntriesUsing
    std::int32_t commitAnswer = 0;
    std::function<void()> onCommit; // called by every Commit, outside the stand-in's lock
    std::vector<const odm::Series*> asked;
    std::int32_t commits = 0;
};

// Records every call; the answers are the public fields. Every call takes the stand-in's own
// lock, as the real study takes its own.
class RecordingStudy final : public odm::IStudy {
public:
    static utility::intrusive_ptr<RecordingStudy> Make() { return utility::intrusive_ptr<RecordingStudy>(new RecordingStudy()); }

    std::int32_t GetStudyNumber() const override
    {
        std::function<void()> hook;
        std::int32_t number = 0;
        {
            std::lock_guard guard(lock);
            hook = onStudyNumber;
            number = studyNumber;
        }
        if (hook)
            hook();
        return number;
    }
    std::string GetStudyInstanceUID() const override
    {
        std::lock_guard guard(lock);
        return studyInstanceUid;
    }
    utility::intrusive_ptr<LocalStudies::IDicomObject> FindObject(const std::string& sopInstanceUid) override
    {
        std::lock_guard guard(lock);
        foundUids.push_back(sopInstanceUid);
        const auto found = objects.find(sopInstanceUid);
        return found == objects.end() ? nullptr : found->second;
    }
    bool AddObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, bool overwrite) override
    {
        std::function<void()> hook;
        {
            std::lock_guard guard(lock);
            hook = onAddObject;
        }
        if (hook)
            hook();
        std::lock_guard guard(lock);
        addedObjects.emplace_back(object, overwrite);
        if (!object)
            return false;
        const std::string uid = object->GetSOPInstanceUID();
        if (overwrite) {
            objects[uid] = object;
            return true;
        }
        return objects.try_emplace(uid, object).second;
    }
    bool ForgetObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) override
    {
        std::lock_guard guard(lock);
        forgottenObjects.push_back(object);
        if (!object)
            return false;
        const auto found = objects.find(object->GetSOPInstanceUID());
        if (found == objects.end() || found->second != object)
            return false;
        objects.erase(found);
        return true;
    }
    void RegisterVirtualObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) override
    {
        std::lock_guard guard(lock);
        virtualObjects.push_back(object);
    }
    void IndexImage(const utility::intrusive_ptr<odm::Image>& image) override
    {
        std::lock_guard guard(lock);
        indexedImages.push_back(image);
    }
    void UnindexImage(const utility::intrusive_ptr<odm::Image>& image) override
    {
        std::lock_guard guard(lock);
        unindexedImages.push_back(image);
    }
    void ApplyPresentationStates(const utility::intrusive_ptr<odm::Image>& image) override
    {
        std::lock_guard guard(lock);
        presentationStateImages.push_back(image);
    }
    void EmitNewImageAdded(const utility::intrusive_ptr<odm::Image>& image) override
    {
        std::lock_guard guard(lock);
        newImageEvents.push_back(image);
    }
    void AttachImageToMammoCADReports(const utility::intrusive_ptr<odm::Image>& image) override
    {
        std::lock_guard guard(lock);
        cadReportImages.push_back(image);
    }
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> GetSeriesList(bool withoutDerived) override
    {
        std::lock_guard guard(lock);
        seriesListRequests.push_back(withoutDerived);
        if (!withoutDerived)
            return seriesList;
        std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> kept;
        for (const auto& series : seriesList) {
            if (series && !series->HasDerivedImages())
                kept.push_back(series);
        }
        return kept;
    }
    utility::intrusive_ptr<odm::Image> FindImage(const std::string& uid, std::int32_t frame) override
    {
        std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> series;
        {
            std::lock_guard guard(lock);
            series = seriesList;
        }
        for (const auto& entry : series) {
            if (entry)
                if (utility::intrusive_ptr<odm::Image> image = entry->FindImage(uid, frame))
                    return image;
        }
        return nullptr;
    }
    void VisitAnalysesWhile(const std::function<bool(odm::QuantitativeAnalysis&)>& visitor) override
    {
        std::vector<utility::intrusive_ptr<RecordingAnalysis>> snapshot;
        {
            std::lock_guard guard(lock);
            snapshot = analyses;
        }
        for (const auto& analysis : snapshot) {
            if (!visitor(*analysis))
                break;
        }
    }

    // Forgets the series list and everything recorded, so that series and images held only by
    // the records can go.
    void DropRecords()
    {
        std::lock_guard guard(lock);
        seriesList.clear();
        addedObjects.clear();
        forgottenObjects.clear();
        virtualObjects.clear();
        indexedImages.clear();
        unindexedImages.clear();
        presentationStateImages.clear();
        newImageEvents.clear();
        cadReportImages.clear();
    }

    mutable std::recursive_mutex lock;
    // Answers.
    std::int32_t studyNumber = 1;
    std::function<void()> onStudyNumber; // called by every GetStudyNumber, outside the stand-in's lock
    std::function<void()> onAddObject;   // called by every AddObject, outside the stand-in's lock
    std::string studyInstanceUid = "1.2.826.0.1.3680043.10.543.1";
    std::map<std::string, utility::intrusive_ptr<LocalStudies::IDicomObject>> objects;
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> seriesList;
    std::vector<utility::intrusive_ptr<RecordingAnalysis>> analyses;
    // Calls.
    std::vector<std::string> foundUids;
    std::vector<std::pair<utility::intrusive_ptr<LocalStudies::IDicomObject>, bool>> addedObjects;
    std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> forgottenObjects;
    std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> virtualObjects;
    std::vector<utility::intrusive_ptr<odm::Image>> indexedImages;
    std::vector<utility::intrusive_ptr<odm::Image>> unindexedImages;
    std::vector<utility::intrusive_ptr<odm::Image>> presentationStateImages;
    std::vector<utility::intrusive_ptr<odm::Image>> newImageEvents;
    std::vector<utility::intrusive_ptr<odm::Image>> cadReportImages;
    std::vector<bool> seriesListRequests;

private:
    RecordingStudy() = default;
};

// ------------------------------------------------------------------ application services

struct Notification {
    std::int32_t code = 0;
    // Only compared: a record must not keep its sender alive.
    const odm::Series* sender = nullptr;
    std::int64_t payload = 0;
    std::int32_t last = 0;
};

class RecordingServices final : public odm::ApplicationServices {
public:
    bool IsPointSelectionSeries(const odm::Series* series) override
    {
        ProbeSeriesLock(series);
        std::lock_guard guard(lock);
        return series != nullptr && series == pointSelectionSeries;
    }
    void ClearPointSelection() override
    {
        std::lock_guard guard(lock);
        pointSelectionSeries = nullptr;
        ++pointSelectionClears;
    }
    void ClearSeriesMeasurements(const odm::Series* series) override
    {
        ProbeSeriesLock(series);
        std::lock_guard guard(lock);
        clearedMeasurements.push_back(series);
    }
    void SendNotification(std::int32_t code, const utility::intrusive_ptr<odm::Series>& sender, std::int64_t payload,
                          std::int32_t last) override
    {
        ProbeSeriesLock(sender.get());
        std::lock_guard guard(lock);
        notifications.push_back({code, sender.get(), payload, last});
    }
    void LinkNewImage(const utility::intrusive_ptr<odm::Image>& image) override
    {
        std::lock_guard guard(lock);
        linkedImages.push_back(image);
    }
    void RetainObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) override
    {
        std::lock_guard guard(lock);
        retainedObjects.push_back(object);
    }
    bool IsActiveCorrelation(std::uint32_t, std::uint32_t, const odm::CorrelationBase_C*) override { return false; }

    // The notifications of one code.
    std::vector<Notification> NotificationsOf(std::int32_t code)
    {
        std::lock_guard guard(lock);
        std::vector<Notification> found;
        for (const Notification& notification : notifications) {
            if (notification.code == code)
                found.push_back(notification);
        }
        return found;
    }

    // With `probeSeriesLock`, the calls about a series record whether another thread could take
    // that series' lock at the time (false: the caller held it).
    void ProbeSeriesLock(const odm::Series* series)
    {
        if (!probeSeriesLock || !series)
            return;
        bool free = false;
        std::thread([&] {
            free = series->GetLock().try_lock();
            if (free)
                series->GetLock().unlock();
        }).join();
        std::lock_guard guard(lock);
        seriesLockFree.push_back(free);
    }

    std::recursive_mutex lock;
    bool probeSeriesLock = false;
    std::vector<bool> seriesLockFree;
    const odm::Series* pointSelectionSeries = nullptr; // the series of the point selection
    std::int32_t pointSelectionClears = 0;
    std::vector<const odm::Series*> clearedMeasurements;
    std::vector<Notification> notifications;
    std::vector<utility::intrusive_ptr<odm::Image>> linkedImages;
    std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> retainedObjects;
};

// Registers recording services for its lifetime.
class ServicesGuard {
public:
    ServicesGuard() : services(std::make_shared<RecordingServices>()) { odm::ApplicationServices::Register(services); }
    ~ServicesGuard() { odm::ApplicationServices::Register(nullptr); }
    ServicesGuard(const ServicesGuard&) = delete;
    ServicesGuard& operator=(const ServicesGuard&) = delete;

    RecordingServices* operator->() const { return services.get(); }

    std::shared_ptr<RecordingServices> services;
};

// ------------------------------------------------------------------ the projection test

// Registers a projection test for its lifetime; `answer` decides (true when empty), every call
// is recorded.
class ProjectionTestGuard {
public:
    struct Call {
        const odm::SeriesBase_C* series;
        std::vector<std::int32_t> key;
    };

    ProjectionTestGuard() : m_state(std::make_shared<State>())
    {
        std::shared_ptr<State> state = m_state;
        odm::RegisterProjectionSourceTest(
            [state](const utility::intrusive_ptr<odm::SeriesBase_C>& series, const std::vector<std::int32_t>& key) {
                std::function<bool(const std::vector<std::int32_t>&)> answer;
                {
                    std::lock_guard guard(state->lock);
                    state->calls.push_back({series.get(), key});
                    answer = state->answer;
                }
                return answer ? answer(key) : true;
            });
    }
    ~ProjectionTestGuard() { odm::RegisterProjectionSourceTest({}); }
    ProjectionTestGuard(const ProjectionTestGuard&) = delete;
    ProjectionTestGuard& operator=(const ProjectionTestGuard&) = delete;

    void SetAnswer(std::function<bool(const std::vector<std::int32_t>&)> answer)
    {
        std::lock_guard guard(m_state->lock);
        m_state->answer = std::move(answer);
    }
    std::vector<Call> Calls() const
    {
        std::lock_guard guard(m_state->lock);
        return m_state->calls;
    }
    void ClearCalls()
    {
        std::lock_guard guard(m_state->lock);
        m_state->calls.clear();
    }

private:
    struct State {
        std::mutex lock;
        std::function<bool(const std::vector<std::int32_t>&)> answer;
        std::vector<Call> calls;
    };
    std::shared_ptr<State> m_state;
};

// ------------------------------------------------------------------ images

// What an image made for a series test holds. Everything is set through the image's setters.
struct ImageSpec {
    std::string uid = "1.2.826.0.1.3680043.10.543.100";
    std::int32_t frame = -1;    // frame number of the key (-1: the whole object)
    std::int32_t keyKind = 1;   // kind of the primary key
    std::string alternateUid;   // the alternate (SOP Instance) key's UID; none when empty
    std::int32_t instanceNumber = -1;
    std::int32_t acquisitionNumber = -1;
    std::int32_t inStackPosition = -1;
    std::int32_t rows = 16;
    std::int32_t columns = 16;
    double columnSpacing = 1.0; // between neighbouring columns (horizontal)
    double rowSpacing = 1.0;    // between neighbouring rows (vertical)
    std::optional<zolib::Point3> position; // plane geometry when given
    zolib::Point3 rowDirection{1.0, 0.0, 0.0};
    zolib::Point3 columnDirection{0.0, 1.0, 0.0};
    bool localizer = false;
    std::string sopClass = kCtImageStorage;
    std::optional<bool> enhanced;      // the importer's mark; by SOP class when absent
    std::vector<std::int32_t> dimensionIndex; // read from the data set when not empty
    std::int32_t biplanePlane = 0;
    std::string biplaneReference;
    std::optional<double> frameTime;
    std::int32_t sourceFrames = 0;     // a native frame source of that many frames; none when 0
    std::int32_t sourceEncoding = 0;   // its encoding kind (4 and 6 are video)
    std::vector<std::uint32_t> samples; // the source's samples, row after row and frame after frame
};

// An axial CT image at height z (position (0, 0, z), rows along y).
inline ImageSpec AxialSpec(const std::string& uid, std::int32_t instanceNumber, double z)
{
    ImageSpec spec;
    spec.uid = uid;
    spec.instanceNumber = instanceNumber;
    spec.position = zolib::Point3{0.0, 0.0, z};
    return spec;
}

// A plane geometry of `columns` x `rows` pixels at `position`.
inline std::unique_ptr<ImagePlaneGeometry> MakePlane(const ImageSpec& spec)
{
    if (!spec.position)
        return nullptr;
    auto geometry = std::make_unique<ImagePlaneGeometry>();
    // The plane keeps a usable spacing, so that an image whose pixel spacing reads NaN still has
    // geometry and reaches the rules that compare spacings.
    const auto usable = [](double spacing) { return std::isfinite(spacing) && spacing > 0.0 ? spacing : 1.0; };
    if (!geometry->SetFromPositionAndOrientation(spec.columns, spec.rows, usable(spec.columnSpacing), usable(spec.rowSpacing),
                                                 *spec.position, spec.rowDirection, spec.columnDirection))
        return nullptr;
    return geometry;
}

// A concrete image over a record-only object named by the ImageSpec's UID; `series` is the image's
// series record only (the image is not added to it).
inline utility::intrusive_ptr<Slice_C> MakeImage(const ImageSpec& spec, utility::intrusive_ptr<odm::Series> series = nullptr)
{
    utility::intrusive_ptr<Slice_C> image = Slice_C::Create(MakeObject(spec.uid, spec.sopClass), std::move(series));
    image->SetInstanceKey({spec.uid, spec.frame, spec.keyKind});
    if (!spec.alternateUid.empty())
        image->SetSopInstanceKey({spec.alternateUid, spec.frame, 1});
    image->SetFrameIndex(spec.frame < 0 ? 0 : spec.frame);
    image->SetInstanceNumber(spec.instanceNumber);
    image->SetAcquisitionNumber(spec.acquisitionNumber);
    image->SetInStackPositionNumber(spec.inStackPosition);
    image->SetRows(spec.rows);
    image->SetColumns(spec.columns);
    image->SetPixelSpacing(spec.columnSpacing, spec.rowSpacing);
    if (spec.position) {
        image->SetImagePosition(*spec.position);
        image->SetPlaneGeometry(MakePlane(spec));
    }
    image->SetLocalizer(spec.localizer);
    if (spec.enhanced)
        image->SetEnhanced(*spec.enhanced);
    if (!spec.dimensionIndex.empty())
        image->SetDimensionIndexValues(spec.dimensionIndex);
    image->SetBiplanePlane(spec.biplanePlane);
    image->SetBiplaneReference(spec.biplaneReference);
    if (spec.frameTime)
        image->SetFrameTime(*spec.frameTime);
    if (spec.sourceFrames > 0) {
        qvtest::SourceShape shape;
        shape.columns = spec.columns;
        shape.rows = spec.rows;
        shape.frameCount = spec.sourceFrames;
        shape.encodingKind = spec.sourceEncoding;
        image->SetFrameSource(qvtest::MakeSource(shape, spec.samples));
    }
    return image;
}

// `count` axial images 1 mm apart from z = 0 up, numbered 1 up, UIDs "<prefix>.<n>".
inline std::vector<utility::intrusive_ptr<Slice_C>> MakeAxialStack(const std::string& prefix, std::int32_t count,
                                                                   double spacing = 1.0)
{
    std::vector<utility::intrusive_ptr<Slice_C>> images;
    images.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t i = 0; i < count; ++i)
        images.push_back(MakeImage(AxialSpec(prefix + "." + std::to_string(i + 1), i + 1, spacing * i)));
    return images;
}

// The image upcast, for the calls that take the abstract image.
inline utility::intrusive_ptr<odm::Image> AsImage(const utility::intrusive_ptr<Slice_C>& image)
{
    return utility::intrusive_ptr<odm::Image>(image.get());
}

}
