/*
 * Supplies the default answers of the callback interface and the runner for load jobs.
 * LoadStoredObject wraps a stored object in a job and passes it to EnqueueLoad, which a derived
 * class implements; DoLoadImage later takes the job, makes sure the object has a stored study,
 * hands it to ImportObject and links it to the object it replaces. Most of the other callbacks
 * only drop their reference.
 */
#include "dicom/Services.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/DatasetHold.h"

namespace zodcm {

Services::Services(eventlog::logger* logger) : m_logger(logger)
{
}

Services::~Services() = default;

bool Services::ImportObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object, bool, bool)
{
    object.reset();
    return false;
}

void Services::RegisterJobTexts(const std::string&, const std::vector<std::string>&)
{
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the callee may keep it, as overrides do.
void Services::LoadStoredObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object, const std::string&,
                                const std::string&)
{
    if (!object || !object->IsStoredObject())
        return;
    // The remaining fields keep their defaults, so for such a job DoLoadImage registers no texts,
    // passes 0 as the store flag and has no replaced object to link.
    auto job = std::make_unique<LoadJob>();
    job->services = this;
    job->object = object;
    // A job the callee refuses stays in `job` and dies with it.
    EnqueueLoad(job);
}

bool Services::AcceptFirstTransferSyntax()
{
    return true;
}

void Services::SpareCallbackA(utility::intrusive_ptr<LocalStudies::IDicomObject> object)
{
    object.reset();
}

void Services::SpareCallbackB(utility::intrusive_ptr<LocalStudies::IDicomObject> object)
{
    object.reset();
}

void Services::SpareCallbackC(utility::intrusive_ptr<LocalStudies::IDicomObject> object)
{
    object.reset();
}

void Services::ObjectAccessReceived(utility::intrusive_ptr<LocalStudies::IDicomObject> object, const std::string&,
                                    std::string&, std::string&)
{
    // The two output texts stay as the caller passed them.
    object.reset();
}

void Services::ObjectLocationReceived(utility::intrusive_ptr<LocalStudies::IDicomObject> object, const std::string&,
                                      const std::string&)
{
    object.reset();
}

void Services::TraceReset(const char* function, int line)
{
    if (m_logger != nullptr)
        m_logger->Print("  TRACE", "%s [%d] Request to reset object", function, line);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the callee may keep it, as overrides do.
void Services::ResetReceivedObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object)
{
    TraceReset("zodcm::Services::ResetReceivedObject", 1308);
    if (object)
        object->Reset();
}

void Services::DoLoadImage(std::unique_ptr<LoadJob> job)
{
    // Checked before the services pointer is used, so an empty job or one without an object ends
    // here with no effect.
    if (!job || !job->object)
        return;
    Services& services = *job->services;
    // Declared before the hold and therefore destroyed after it: the object stays referenced until
    // the hold has ended.
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = job->object;
    if (!job->jobText.empty())
        services.RegisterJobTexts(job->jobText, job->jobTexts);
    const DatasetHold hold(object, DatasetHold::Dataset::Take);
    try {
        if (job->replacedObject) {
            const std::string source = object->GetStudySourceGUID();
            const std::string replacedSource = job->replacedObject->GetStudySourceGUID();
            // An object with no source, or with the same source as the one it replaces, inherits
            // the tunnel token path and source. If it names "A" and the replaced object "B", it
            // keeps its own values.
            if (source.empty() || source == replacedSource) {
                object->SetTunnelTokenPath(job->replacedObject->GetTunnelTokenPath());
                object->SetStudySourceGUID(replacedSource);
                // An access URI the object already has wins over the inherited one.
                if (object->GetAccessUri().empty())
                    object->SetAccessUri(job->replacedObject->GetAccessUri());
            }
        }
        // An object that already has a stored study skips the store. Otherwise the question is
        // asked again after AddObject, because the import depends on the object's state then and
        // not on the call's result alone.
        bool import = object->HasStoredStudy();
        if (!import) {
            const utility::intrusive_ptr<LocalStudies::IStudies> store = services.GetLocalStudies();
            // A missing store counts like a refused object: both are traced and reset the object.
            if (!store || !store->AddObject(object, 1, job->storeFlag)) {
                services.TraceReset("zodcm::Services::DoLoadImage", 1170);
                object->Reset();
            }
            import = object->HasStoredStudy();
        }
        if (import)
            services.ImportObject(object, job->storeFlag != 0, job->importFlag != 0);
    } catch (const std::exception& error) {
        // The job still has to link the replacement and release the object; the import
        // reports its own failures.
        if (services.m_logger != nullptr)
            services.m_logger->Print("  TRACE", "zodcm::Services::DoLoadImage: %s", error.what());
    } catch (...) {
        if (services.m_logger != nullptr)
            services.m_logger->Print("  TRACE", "zodcm::Services::DoLoadImage: unknown exception");
    }
    if (job->replacedObject)
        job->replacedObject->SetReplacement(object);
}

}
