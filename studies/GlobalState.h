#pragma once
// What the study model takes of the application-wide state: the local study store, the
// key-object registry, the signature registry and the structure handler. The application state
// registers how it is made; it is made on first use by whoever asks first and kept until
// Shutdown. Without a registered maker there is no state, and every step that needs it is
// skipped. The study model never calls it while it holds a study's lock.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/ObjectSelection.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace LocalStudies {
class IDicomObject;
class Studies;
}

class IFrameWindow;
class StudiesContainer_C;
class Study_C;

// Lets the key object selections that wait for an object resolve it, and withdraws it again.
class KeyObjectRegistry {
public:
    virtual ~KeyObjectRegistry() = default;
    virtual void ObjectAdded(const std::string& studyInstanceUid, const std::string& sopInstanceUid) = 0;
    virtual void ObjectRemoved(const std::string& studyInstanceUid, const std::string& sopInstanceUid) = 0;

    // What the import asks of the key-object subsystem (which overrides these; the defaults
    // make and take nothing).
    // A selection made from a loaded key object selection; null when it cannot be read.
    virtual utility::intrusive_ptr<kos::ObjectSelection> MakeSelection(
        const utility::intrusive_ptr<LocalStudies::IDicomObject>& /*object*/)
    {
        return nullptr;
    }
    // Registers the selection of `study` among the open studies; whether it was taken.
    virtual bool RegisterSelection(const utility::intrusive_ptr<kos::ObjectSelection>& /*selection*/, Study_C& /*study*/,
                                   StudiesContainer_C& /*openStudies*/)
    {
        return false;
    }
};

// The signatures the application knows.
class SignatureRegistry : public counted_base<SignatureRegistry> {
public:
    // Statuses of the per-study map.
    static constexpr std::int32_t kValid = 1;
    static constexpr std::int32_t kInvalid = 2;
    static constexpr std::int32_t kNotSigned = 3;

    // Changes whenever the registry's signatures change.
    virtual std::uint32_t GetRevision() = 0;
    // Fills `statuses` (SOP Instance UID to status) for the study and returns the revision the
    // map belongs to.
    virtual std::uint32_t GetStudyStatuses(const std::string& studyInstanceUid,
                                           std::map<std::string, std::int32_t>& statuses) = 0;

protected:
    ~SignatureRegistry() override = default;
};

class IGlobalState {
public:
    virtual ~IGlobalState() = default;

    // The local study store; null when there is none.
    virtual utility::intrusive_ptr<LocalStudies::Studies> GetLocalStudies() = 0;
    // Deletes one object of a stored study through the local store; false when it was not
    // deleted.
    virtual bool DeleteStoredObject(const std::string& studyInstanceUid, const std::string& sopInstanceUid);
    virtual KeyObjectRegistry* GetKeyObjectRegistry() = 0;
    virtual utility::intrusive_ptr<SignatureRegistry> GetSignatureRegistry() = 0;
    // Drops every per-window structure record of the structure handler.
    virtual void ResetStructureHandler() = 0;
    // Closes the open study of the UID for the frame (null: the main frame), behind a wait
    // window when it takes long. The study loader closes the studies it cancelled before any of
    // their content was loaded. This plain form removes the study from the open studies.
    virtual void CloseStudyWithProgress(IFrameWindow* frame, const std::string& studyInstanceUid);

    // How the state is made (null: none is made). A state made earlier stays until Shutdown.
    static void RegisterMaker(std::function<std::shared_ptr<IGlobalState>()> maker);
    // The state, made first when it does not exist yet; null without a maker.
    static std::shared_ptr<IGlobalState> Instance();
    // The state when it exists; never makes it.
    static std::shared_ptr<IGlobalState> Existing();
    // Lets the state go (it is destroyed once its last user lets it go).
    static void Shutdown();
};

// The application's notification manager as the study model sends through it.
class NotificationSender {
public:
    // Notification codes the study model sends.
    static constexpr std::int32_t kSeriesSortingModeChanged = 109; // study UID, mode

    using Receiver = std::function<void(std::int32_t code, const std::string& text, std::int64_t value)>;

    virtual ~NotificationSender() = default;
    // Delivers the code with its two arguments to the receivers registered for it.
    virtual void Send(std::int32_t code, const std::string& text, std::int64_t value) = 0;
    // Registers a receiver of one code; the application state registers its own at start-up.
    virtual void RegisterReceiver(std::int32_t code, Receiver receiver) = 0;

    // Installs the application's notification manager (null unregisters).
    static void Register(std::shared_ptr<NotificationSender> sender);
    // The installed sender, or null.
    static std::shared_ptr<NotificationSender> Get();
};
