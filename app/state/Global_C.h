#pragma once
// The viewer's application-wide state: the local study store with its four event handlers, the
// open studies, the members of the subsystems above the application core (StateMembers.h),
// the selected point, the drag-and-drop payload of the thumbnail windows, the per-study private
// objects already applied, and the closing of studies behind a wait window.
//
// One object per process, made by the first Instance (in practice early in the start-up, on the
// interface thread, which then calls Initialize) and deleted by Destroy at shut-down.
//
// Locks: the state's own lock guards only the point selection, the selected contour, the shared
// colour map, the two object maps, the drag payload and the loading of the volume-rendering
// presets; every member has its own lock. No notification is sent and no event raised while it is
// held.
#include "app/state/ContourRef_C.h"
#include "app/state/StateMembers.h"
#include "app/state/StudyLoaderControl.h"
#include "core/events/Event.h"
#include "core/events/counted_base.h"
#include "core/events/handler_pack.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "core/threads/Forward.h"
#include "dicom/Forward.h"
#include "imagedata/ColorMap.h"
#include "localstudies/Forward.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "objectmodel/VirtualSlice.h"
#include "platform/base/Types.h"
#include "platform/window/Messages.h"
#include "studies/Forward.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class IFrameWindow;

namespace state {
class GlobalServices;
}

namespace kos {
class ObjectSelection;
}

namespace odm {
class SeriesBase_C;
class VirtualImage_C;
}

// A saved reformation a thumbnail stands for: a counted reference whose content belongs to the
// reformation folder.
class ThumbMPRObject : public counted_base<ThumbMPRObject> {
public:
    ThumbMPRObject(const ThumbMPRObject&) = delete;
    ThumbMPRObject& operator=(const ThumbMPRObject&) = delete;

protected:
    ThumbMPRObject() noexcept = default;
    ~ThumbMPRObject() override = default;
};

// The thumbnail item being dragged, as the thumbnail windows describe it. The thumbnail folder's
// items answer what they refer to; an item that answers nothing more refers to no object of its
// own (a series thumbnail, which only names its series).
class DragThumbItem {
public:
    // The item kinds GetType answers: no object of its own, or the kind of the object.
    static constexpr std::int32_t kNoObject = 0;
    static constexpr std::int32_t kImage = 1;
    static constexpr std::int32_t kMPR = 2;
    static constexpr std::int32_t kWaveform = 3;
    static constexpr std::int32_t kKos = 4;
    static constexpr std::int32_t kReport = 5;
    static constexpr std::int32_t kOtherObject = 6;
    static constexpr std::int32_t kMissingObject = 7;
    static constexpr std::int32_t kVirtualImage = 8;

    virtual ~DragThumbItem() = default;
    // An owned copy: the item's object reference and, when it has one, its frame number.
    virtual std::unique_ptr<DragThumbItem> Clone() const = 0;

    virtual std::int32_t GetType() const;
    // The referenced object of that kind (counted), or null.
    virtual utility::intrusive_ptr<ThumbMPRObject> GetMPR() const;
    virtual utility::intrusive_ptr<odm::Image> GetImage() const;
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetSeries() const;
    virtual utility::intrusive_ptr<odm::VirtualImage_C> GetVirtualImage() const;
    virtual utility::intrusive_ptr<IWaveform> GetWaveform() const;
    virtual utility::intrusive_ptr<kos::ObjectSelection> GetKeyObjectSelection() const;
    // The slice of an image, key-object or virtual-image item; empty for any other item.
    virtual odm::VirtualSlice ToVirtualSlice() const;
};

class Global_C : public events::emitter, public events::handler_pack {
public:
    // Raised around taking one study (its UID) or all studies (empty) out of the viewer, each
    // subscriber on its own thread; the raise returns once all have run.
    struct event_BeforeCloseStudy;
    struct event_AfterCloseStudy;
    events::event<event_BeforeCloseStudy, std::string> BeforeCloseStudy;
    events::event<event_AfterCloseStudy, std::string> AfterCloseStudy;

    // The point the user selected in a view.
    struct PointSelection {
        static constexpr std::uint32_t kPoint2Valid = 0x1;
        static constexpr std::uint32_t kPoint3Valid = 0x2;
        utility::intrusive_ptr<odm::Image> image;
        utility::intrusive_ptr<odm::Series> series;
        std::uint32_t flags = 0;
        zolib::Point2 point2;
        zolib::Point3 point3;
    };

    // Notification codes the state sends (first argument, second argument).
    static constexpr std::uint32_t kStudyContentChanged = 67;     // reason (below), -
    static constexpr std::uint32_t kCorrelationsChanged = 68;
    static constexpr std::uint32_t kPointSelectionChanged = 81;
    static constexpr std::uint32_t kPointSelectionVisibilityChanged = 82;
    static constexpr std::uint32_t kLocalStudiesListChanged = 136;
    static constexpr std::uint32_t kStudyClosed = 4;              // reasons of kStudyContentChanged
    static constexpr std::uint32_t kStudyClosedWithAll = 5;
    // Posted, without parameters, on the store's first announcement of a deletion that keeps it
    // under its size.
    static constexpr UINT kLruNoticeMessage = WM_USER + 19;

    // The state, made on first use. While it is being destroyed it is still the dying state, so
    // that what its destruction calls finds the members it still has.
    static Global_C& Instance();
    // The state when it exists; never makes one. Null once the destruction has let go of the
    // open studies and the store, so that what the members' own destruction calls finds none.
    static Global_C* Existing();
    // Deletes the state (nothing when there is none); a later Instance makes a new one.
    static void Destroy();

    // Once, right after the first Instance, on the interface thread: the task thread manager,
    // the store handlers (which run on the calling thread), the structure handler and the
    // measurements' handlers; registers the state's services with the study and object models.
    void Initialize();

    // --- Members.
    const utility::intrusive_ptr<LocalStudies::Studies>& GetLocalStudies() const { return m_store; }
    StudiesContainer_C& GetOpenStudies() { return *m_openStudies; }
    state::KeyObjectSelections* GetKeyObjectSelections() const { return m_keyObjects.get(); }
    const utility::intrusive_ptr<state::SignatureContainer>& GetSignatures() const { return m_signatures; }
    state::CprPaths* GetCprPaths() const { return m_cprPaths.get(); }
    state::Registrations* GetRegistrations() const { return m_registrations.get(); }
    state::Measurements* GetMeasurements() const { return m_measurements.get(); }
    state::SectionLines* GetSectionLines() const { return m_sectionLines.get(); }
    state::Monitors* GetMonitors() const { return m_monitors.get(); }
    state::RoiEditor* GetRoiEditor() const { return m_roiEditor.get(); }
    state::Layouts* GetLayouts() const { return m_layouts.get(); }
    state::HangingProtocols* GetHangingProtocols() const { return m_hangingProtocols.get(); }
    state::SectionCache* GetSectionCache() const { return m_sectionCache.get(); }
    state::VideoFiles* GetVideoFiles() const { return m_videoFiles.get(); }
    state::StructureHandler* GetStructureHandler() const { return m_structureHandler.get(); }
    state::UndoManager* GetUndoManager() const { return m_undo.get(); }
    // The preset library, loaded by its first user under the state's lock.
    state::VolumeRenderingPresets* GetVolumeRenderingPresets() const { return m_presets.get(); }
    std::mutex& GetLock() { return m_lock; }
    // What the state registers with the study and object models.
    const std::shared_ptr<state::GlobalServices>& GetServices() const { return m_services; }

    // The study loader closes work with instead of the main frame's (null: the main frame's
    // again). The main frame is the registered application frames' main frame.
    void SetStudyLoader(state::StudyLoaderControl* loader) { m_loader.store(loader); }

    // --- Closing studies. `frame` owns the wait window (may be null).
    // Closes every open study; false, closing nothing, while a correlation definition window is
    // visible. `keepImportState`: the import's bookkeeping of the closed studies stays.
    bool CloseAllStudies(IFrameWindow* frame, std::int32_t unused, bool keepImportState);
    // Closes one open study; nothing when it is not open. `partOfAll`: called while all studies
    // close (runs on the closing thread, leaves the key objects and signatures to the caller).
    void CloseStudy(IFrameWindow* frame, const std::string& studyInstanceUid, bool partOfAll);
    // Closes one study with the loader suspended, then forgets what the import kept of it.
    void CloseStudyWithProgress(IFrameWindow* frame, const std::string& studyInstanceUid);
    // With an empty UID every open study; otherwise the open study of the UID. False, with an
    // empty list, when that study is not open.
    bool CollectStudiesToClose(const std::string& studyInstanceUid, std::vector<utility::intrusive_ptr<Study_C>>& studies);
    // Runs `work` on a worker thread behind a modal wait window with the text, or directly on
    // the calling thread when such a run is already in progress.
    void RunWithWaitDialog(const std::wstring& text, IFrameWindow* frame, const std::function<void()>& work);

    // --- Point selection; each change sends PointSelectionChanged after the lock is left.
    void ClearPointSelection();
    void SetPointSelection(const std::optional<zolib::Point2>& point2, const std::optional<zolib::Point3>& point3,
                           const utility::intrusive_ptr<odm::Series>& series);
    void SetImagePointSelection(const std::optional<zolib::Point2>& point2, const std::optional<zolib::Point3>& point3,
                                const utility::intrusive_ptr<odm::Image>& image);
    // A copy of the whole record, taken under the lock.
    PointSelection GetPointSelection();
    bool IsPointSelectionSeries(const odm::Series* series);
    bool IsPointSelectionVisible();
    void SetPointSelectionVisible(bool visible);

    // True while the manual registration window is open; setting it sends CorrelationsChanged.
    void SetManualRegistrationActive(bool active);
    bool IsManualRegistrationActive() const { return m_manualRegistrationActive.load(); }
    // The manual registration has changes that are not saved (false at start).
    void SetManualRegistrationModified(bool modified) { m_manualRegistrationModified.store(modified); }
    bool IsManualRegistrationModified() const { return m_manualRegistrationModified.load(); }
    // Set by the layouts when the display monitors could not be enumerated.
    void SetDisplayEnumerationFailed(bool failed) { m_displayEnumerationFailed.store(failed); }
    bool IsDisplayEnumerationFailed() const { return m_displayEnumerationFailed.load(); }

    UINT GetPolygonClipboardFormat() const { return m_polygonClipboardFormat; }

    // Counts the changes of measured values (a probe's reading), for whatever shows them to
    // notice a change without being told: readings run on every view's paint thread, so it is
    // incremented atomically and wraps like any 32-bit count.
    std::atomic<std::int32_t> measurementValueCounter{0};

    // --- The selected contour of a structure, for the contour commands. Copies are taken and
    // stored under the lock; the structure a replaced selection held is released after it.
    void SetSelectedContour(const ContourRef_C& contour);
    void ClearSelectedContour();
    ContourRef_C GetSelectedContour();

    // --- The colour map that fusion views following the shared choice show as their fused map.
    // A copy is taken and stored under the lock; the map a replaced choice held is released
    // after it.
    void SetSharedColorMap(const ColorMaps::ColorMap& choice);
    ColorMaps::ColorMap GetSharedColorMap();

    // --- Drag payload of the thumbnail windows.
    void SetDragThumbItem(const DragThumbItem* item);
    void SetDragSeriesImage(const utility::intrusive_ptr<odm::Series>& series, const utility::intrusive_ptr<odm::Image>& image);
    void SetDragStudy(const utility::intrusive_ptr<Study_C>& study);
    // A key object selection dragged with its study: the study is set as SetDragStudy sets it,
    // with the selection kept beside it. Setting a series or a study alone drops the selection.
    void SetDragKeyObjectSelection(const utility::intrusive_ptr<kos::ObjectSelection>& selection,
                                   const utility::intrusive_ptr<Study_C>& study);
    // A copy of the item; none when nothing is dragged.
    std::unique_ptr<DragThumbItem> GetDragThumbItem();
    utility::intrusive_ptr<Study_C> GetDragStudy();
    utility::intrusive_ptr<odm::Series> GetDragSeries();
    utility::intrusive_ptr<odm::Image> GetDragImage();
    utility::intrusive_ptr<kos::ObjectSelection> GetDragKeyObjectSelection();
    // The series of the dragged item (counted), or null when nothing is dragged or the item
    // names no series.
    utility::intrusive_ptr<odm::SeriesBase_C> GetDragItemSeries();
    void ClearDragData();

    // --- Per study, the private structure and correlation objects already applied.
    using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;
    bool FindStructureObject(const std::string& studyInstanceUid, ObjectPtr& object);
    void SetStructureObject(const std::string& studyInstanceUid, const ObjectPtr& object);
    void RemoveStructureObject(const std::string& studyInstanceUid);
    bool FindCorrelationObject(const std::string& studyInstanceUid, ObjectPtr& object);
    void SetCorrelationObject(const std::string& studyInstanceUid, const ObjectPtr& object);
    void RemoveCorrelationObject(const std::string& studyInstanceUid);

    // A new UID under the root. Throws std::runtime_error only when the system has no source of
    // random numbers.
    static std::string GenerateUid(const std::string& root);

    // --- The store handlers; they run on the thread that called Initialize.
    void OnLocalStudiesClosing();
    void OnLocalStudyChanged(const STUDY& study);
    void OnLocalStudyRemoved(const std::string& studyInstanceUid);
    void OnLocalStudyDeleteLRU(const STUDY& study, bool announced);
    bool IsLruNoticeGiven() const { return m_lruNoticeGiven.load(); }

    Global_C(const Global_C&) = delete;
    Global_C& operator=(const Global_C&) = delete;

private:
    Global_C();
    ~Global_C() override;

    // Subscribes the four store handlers, ending any earlier subscriptions.
    void StartStoreHandlers();
    // `loader` (may be null) is the one the calling close suspended.
    void CloseAllBody(state::StudyLoaderControl* loader);
    void CloseStudyBody(const utility::intrusive_ptr<Study_C>& study, bool partOfAll);
    static void Notify(std::uint32_t code, UINT_PTR first = 0, UINT_PTR second = 0);

    // Declared in the order they are made; destroyed in the reverse order.
    std::mutex m_lock;                            // see the file's comment
    std::atomic<std::int32_t> m_nesting{0};       // running wait-window operations
    std::recursive_mutex m_closeLock;             // one close of a study at a time
    std::unique_ptr<state::KeyObjectSelections> m_keyObjects;
    utility::intrusive_ptr<state::SignatureContainer> m_signatures;
    UINT m_polygonClipboardFormat = 0;
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
    std::atomic<bool> m_lruNoticeGiven{false};
    std::unique_ptr<state::CprPaths> m_cprPaths;
    // The process's one container of open studies, which the loaders and the import fill too;
    // emptied by the destructor, never destroyed.
    StudiesContainer_C* m_openStudies;
    std::unique_ptr<state::Registrations> m_registrations;
    PointSelection m_pointSelection;              // guarded by m_lock
    ContourRef_C m_selectedContour;               // guarded by m_lock
    ColorMaps::ColorMap m_sharedColorMap;         // guarded by m_lock; empty until chosen
    std::atomic<bool> m_manualRegistrationActive{false};
    std::atomic<bool> m_manualRegistrationModified{false};
    std::unique_ptr<state::Measurements> m_measurements;
    std::unique_ptr<state::SectionLines> m_sectionLines;
    std::unique_ptr<state::Monitors> m_monitors;
    std::unique_ptr<state::RoiEditor> m_roiEditor;
    std::unique_ptr<state::Layouts> m_layouts;
    std::unique_ptr<state::HangingProtocols> m_hangingProtocols;
    std::unique_ptr<state::SectionCache> m_sectionCache;
    std::unique_ptr<state::VideoFiles> m_videoFiles;
    std::unique_ptr<state::StructureHandler> m_structureHandler;
    std::unique_ptr<state::UndoManager> m_undo;
    std::unique_ptr<state::VolumeRenderingPresets> m_presets;
    std::map<std::string, ObjectPtr> m_structureObjects;   // guarded by m_lock
    std::map<std::string, ObjectPtr> m_correlationObjects; // guarded by m_lock
    std::unique_ptr<DragThumbItem> m_dragItem;             // the drag payload, guarded by m_lock
    utility::intrusive_ptr<Study_C> m_dragStudy;
    utility::intrusive_ptr<odm::Series> m_dragSeries;
    utility::intrusive_ptr<odm::Image> m_dragImage;
    utility::intrusive_ptr<kos::ObjectSelection> m_dragKeyObjectSelection;
    std::atomic<bool> m_displayEnumerationFailed{false};

    std::shared_ptr<state::GlobalServices> m_services;
    std::unique_ptr<CQuenryThreadManager> m_threadManager; // when Initialize made the process's
    std::atomic<state::StudyLoaderControl*> m_loader{nullptr};
};
