#pragma once
// The members of the application-wide state that belong to the subsystems built above the
// application core: key object selections, signatures, CPR paths, registrations, measurements,
// section lines, monitors, the analysis ROI editor, layouts, hanging protocols, the section
// cache, extracted video files, the structure handler, undo and the volume-rendering presets.
//
// Each subsystem implements its member's interface and registers a maker at start-up, before
// the state is made. The state makes every registered member in this order when it is built
// and destroys them in the reverse order; a member without a maker is absent, and every step
// that would call it is skipped. Only what the state itself calls is declared here; everything
// else a member offers, its subsystem reaches through its own headers.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/Signature.h"
#include "studies/GlobalState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A display handle (platform/display/Monitors.h).
struct HMONITOR__;

class CBaseView;
class Study_C;

namespace odm {
class CorrelationBase_C;
class Image;
class Series;
}

// A registration being edited: the series it carries from and to, and its correlation.
struct CRegistrationParams {
    utility::intrusive_ptr<odm::Series> firstSeries;
    utility::intrusive_ptr<odm::Series> secondSeries;
    utility::intrusive_ptr<odm::CorrelationBase_C> correlation;
};

namespace state {

// Every member is destroyed through this base.
class StateMember {
public:
    virtual ~StateMember() = default;
};

// The key object selection documents of the open studies.
class KeyObjectSelections : public StateMember, public KeyObjectRegistry {
public:
    virtual void Clear() = 0;
    virtual void RemoveStudy(Study_C& study) = 0;
    // Links a newly added image to the selections that reference it.
    virtual void LinkNewImage(const utility::intrusive_ptr<odm::Image>& image) = 0;
    // Links every selection to the matching images of the open studies.
    virtual void LinkStudies(const std::vector<utility::intrusive_ptr<Study_C>>& openStudies) = 0;
};

// The signatures of the open objects. Counted, as the study model holds it while it reads it.
class SignatureContainer : public SignatureRegistry {
public:
    virtual void Clear() = 0;
    virtual void RemoveStudy(Study_C& study) = 0;

    // Raised by the container as its signatures change; each subscriber hears them on its own
    // thread.
    sig::SignatureAddedEvent event_SignatureAdded;
    sig::SignatureDeletedEvent event_SignatureDeleted;
    // The signature that remains, and those merged into it.
    sig::SignatureMergedEvent event_SignatureMerged;
    sig::SignatureModifiedEvent event_SignatureModified;

protected:
    ~SignatureContainer() override = default;
};

// Raised, process-wide, when a signature's state changed (its verification ended), and when
// the signature pane chooses a signature whose objects the thumbnails show, or clears it (the
// signature then null; the flag says whether the filter applies now).
inline sig::SignatureStateChangedEvent event_SignatureStateChanged;
inline sig::SignatureFilterEvent event_SignatureFilter;

class CprPaths : public StateMember {
public:
    virtual void Clear() = 0;
    // Removes the paths of the study, announcing each removed path.
    virtual void RemoveStudy(const std::string& studyInstanceUid) = 0;
};

// The correlations between series, with the two parameter sets of the manual registration.
class Registrations : public StateMember {
public:
    // Removes every correlation (announced by the registrations).
    virtual void Clear() = 0;
    virtual void RemoveStudy(const std::string& studyInstanceUid) = 0;
    virtual void ResetManualParameters() = 0;
    virtual void ResetSecondParameters() = 0;
    // The correlation that carries `from`'s patient space into `to`'s, or null.
    virtual utility::intrusive_ptr<odm::CorrelationBase_C> FindCorrelation(const odm::Series* from,
                                                                           const odm::Series* to) = 0;
    // Whether a correlation from or to the series is stored, and the other series of those
    // correlations, each once. A member that keeps no list of its correlations knows none.
    virtual bool HasCorrelation(const odm::Series* series);
    virtual std::vector<utility::intrusive_ptr<odm::Series>> GetCorrelatedSeries(const odm::Series* series);
    // Whether `correlation` is the active correlation from the series of number `sourceSeries`
    // to the series of number `targetSeries` (numbers of their Series Instance UIDs).
    virtual bool IsActiveCorrelation(std::uint32_t sourceSeries, std::uint32_t targetSeries,
                                     const odm::CorrelationBase_C* correlation) = 0;
    // The registration the automatic (MIR) and the manual registration edit now; empty ones
    // until the registration tools keep theirs.
    virtual CRegistrationParams GetAutomaticRegistrationParams();
    virtual CRegistrationParams GetManualRegistrationParams();
};

class Measurements : public StateMember {
public:
    // Subscribes the measurements' own event handlers; called once the state is initialised.
    virtual void StartHandlers() = 0;
    virtual void ClearAll() = 0;
    virtual void ClearStudy(const std::string& studyInstanceUid, bool closing) = 0;
    // Called while the series is destroyed: it is only compared, never used.
    virtual void ClearSeries(const odm::Series* series) = 0;
    // Tells every linked measurement about the view; null lets them drop the view they hold.
    virtual void ForEachLinkedMeasurement(CBaseView* view) = 0;
    // When the active view of the measurement tools is `old`, it becomes `replacement`.
    virtual void ReplaceActiveView(CBaseView* /*old*/, CBaseView* /*replacement*/) {}
    // The measurement tool of the view starts over.
    virtual void ResetToolForView(CBaseView* /*view*/) {}
    // Makes the measurement tool type current (14: none).
    virtual void SetMeasurementType(std::int32_t /*type*/) {}
    // The view now shows the image, or the frame of its image.
    virtual void OnViewImageChanged(CBaseView* /*view*/, const utility::intrusive_ptr<odm::Image>& /*image*/) {}
    virtual void OnViewFrameChanged(CBaseView* /*view*/, std::int32_t /*frame*/) {}
    // Every density profile linked to the view computes its profile again.
    virtual void UpdateDensityProfiles(CBaseView* /*view*/) {}
};

// The section lines that section views draw into other views.
class SectionLines : public StateMember {
public:
    // Whether `view` shows the section line of `sectionView`'s section: the section-line setting
    // that governs the view is on, a section view is given, and its section's records list the
    // view.
    virtual bool IsSectionLineShownInView(const CBaseView* view, const CBaseView* sectionView) const = 0;
    // Deletes every line; the main frame calls it as it closes. A member that keeps no lines has
    // nothing to delete.
    virtual void Clear() {}
};
// One display as the monitor list knows it: its pair of names (the key of SetUsed), its place on
// the virtual desktop and its flags.
struct MonitorRecord {
    std::wstring adapterKey;
    std::wstring monitorName;
    std::int32_t number = 0; // 1-based output number; 0 for a stored record not seen yet
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool active = false; // connected and part of the desktop now
    bool used = true;    // the viewer may put its screens on it
    bool primary = false;
};

// The workstation's displays with what the user stored about them (calibration, use). Every
// operation takes the list's own lock for its duration. The record operations answer an empty
// list until a subsystem implements them.
class Monitors : public StateMember {
public:
    // Reads the stored records from the settings.
    virtual void Load() = 0;
    // Enumerates the displays, merges the stored records and announces the change.
    virtual void Refresh() = 0;
    // The number of records, active or not, and a copy of record `index` (false past the end).
    virtual std::int32_t GetCount() { return 0; }
    [[nodiscard]] virtual bool GetMonitor(std::int32_t /*index*/, MonitorRecord& /*record*/) { return false; }
    // Sets the used flag of every record with this pair of names.
    virtual void SetUsed(const std::wstring& /*adapterKey*/, const std::wstring& /*monitorName*/, bool /*used*/) {}
    // Stores the records and announces the change.
    virtual void Save() {}
    // When no active record is used, the largest active one becomes used.
    virtual void EnsureOneUsed() {}
    // The calibrated size of one pixel of the display, in millimetres; false for a display the
    // list does not know or that has no calibration.
    [[nodiscard]] virtual bool GetCalibratedPixelSize(HMONITOR__* /*monitor*/, double& /*width*/, double& /*height*/)
    {
        return false;
    }
};
// The one editor of analysis regions of interest.
class RoiEditor : public StateMember {
public:
    // Whether a region is being edited.
    virtual bool IsEditing() const = 0;
    // Ends the edit and gives the view its tool back.
    virtual void EndEdit() = 0;
    // Drops the edited region and its view.
    virtual void Reset() = 0;
};
class Layouts : public StateMember {};

class HangingProtocols : public StateMember {
public:
    // Brings settings of older versions up to date; run once when the state is made.
    virtual void MigrateSettings() = 0;
    // Forgets which protocols apply to the open studies.
    virtual void InvalidateApplicability() = 0;
    // The lock that guards the manager's lists, re-entrant on its own thread: whoever walks the
    // protocols or their layouts holds it.
    virtual std::recursive_mutex& GetLock() { return m_lock; }

private:
    std::recursive_mutex m_lock;
};

class SectionCache : public StateMember {
public:
    virtual void Clear() = 0;
    virtual void RemoveStudy(const std::string& studyInstanceUid) = 0;
};

// Deletes its temporary files when destroyed.
class VideoFiles : public StateMember {};

// Keeps the structures and their views in step.
class StructureHandler : public StateMember {
public:
    // Registers the handler with the notification manager, on the calling thread.
    virtual void RegisterForNotifications() = 0;
    // Drops every per-window structure record.
    virtual void ResetViews() = 0;
};

class UndoManager : public StateMember {};
class VolumeRenderingPresets : public StateMember {};

// The maker a subsystem registers for its member (an empty function removes it).
template <class Member>
class MemberMaker {
public:
    using Owned = std::conditional_t<std::is_base_of_v<StateMember, Member>, std::unique_ptr<Member>,
                                     utility::intrusive_ptr<Member>>;
    using Function = std::function<Owned()>;

    static void Register(Function maker)
    {
        std::lock_guard guard(Lock());
        Maker() = std::move(maker);
    }
    // A new member; none when no maker is registered.
    static Owned Make()
    {
        Function maker;
        {
            std::lock_guard guard(Lock());
            maker = Maker();
        }
        return maker ? maker() : Owned{};
    }

private:
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static Function& Maker()
    {
        static Function maker;
        return maker;
    }
};

}
