#pragma once
// The one owner of every measurement of every open study: the store, the record of the one
// measurement being created or edited, and the tool type the next measurement made with the mouse
// will have. The application state makes it with itself and destroys it with itself; everything
// else reaches it through the state (FromState).
//
// Called from every interface thread that owns views. Two locks: the store's mutex guards the
// list and, by convention, every stored measurement; the manager's own lock guards the edit record
// only. The store's mutex may be held while the manager's lock is taken (a walk's action reads
// the hit state), never the reverse: the manager's lock is held only to copy or change fields and
// no measurement operation runs under it.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "core/events/handler_pack.h"
#include "core/events/intrusive_ptr.h"
#include "measurements/manager/MeasurementContainer.h"
#include "platform/base/Types.h"
#include "platform/gdi/LogFont.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CBaseView;
class CDC;
class CMeasurement;
class CMeasurementDensityProfileWnd;
class ISection;
class CWnd;
class CWorkingAreaWnd;
class DcmItem;
class Study_C;

namespace dcmcs {
template <class Char>
class ConvertIRToUTF16x;
}

namespace zolib {
class Plane;
struct Point2;
}

namespace odm {
class Image;
class Series;
class SeriesBase_C;
}

class CMeasurementManager final : public events::handler_pack, public state::Measurements {
public:
    using MeasurementPtr = utility::intrusive_ptr<CMeasurement>;
    using MeasurementList = std::vector<MeasurementPtr>;

    // The record of the one edit. Every operation and every read takes the manager's lock; a read
    // for a view whose key is not the stored non-zero key sees an empty record. The fields are
    // public for the mouse steps, which write them directly, always under GetLock().
    class EditState {
    public:
        // What a view sees of the record: copies of the counted references, taken under the lock,
        // so an edit that ends on another thread frees nothing the reader still uses.
        struct Snapshot {
            MeasurementPtr workingCopy;
            MeasurementPtr selected;
            std::int32_t hitState = 0;
            std::uint8_t modified = 0;
        };

        explicit EditState(std::mutex& lock) : m_lock(lock) {}
        EditState(const EditState&) = delete;
        EditState& operator=(const EditState&) = delete;

        // Lets go of both measurements and zeroes the rest; whether either was held.
        bool Clear();
        // The same while `key` is the stored non-zero key; false otherwise.
        bool ClearFor(std::int32_t key);
        // Stores the three and clears the modified flags.
        void SetWorkingCopy(std::int32_t key, MeasurementPtr measurement, std::int32_t hit);
        void SetSelected(std::int32_t key, MeasurementPtr measurement, std::int32_t hit);
        // Only while `key` is the stored non-zero key: ORs the bits into the flags, stores the hit
        // state.
        void UpdateHitState(std::int32_t key, std::int32_t hit, std::uint8_t bits);

        Snapshot ReadFor(std::int32_t key) const;
        // The hit state when the measurement is the working copy or the selected one, else 0.
        std::int32_t HitStateOf(const CMeasurement& measurement) const;
        // The working copy while a stored measurement is selected on any view; null otherwise.
        MeasurementPtr WorkingCopyOfSelection() const;

        std::mutex& GetLock() const { return m_lock; }

        // The bit of `modified` that says the working copy changed since it was made.
        static constexpr std::uint8_t kCopyChanged = 1;

        // Guarded by GetLock().
        std::int32_t hitState = 0;  // the hit and handle bits of the mouse operations
        MeasurementPtr workingCopy; // the measurement being made, or the copy being changed
        MeasurementPtr selected;    // the stored measurement picked on a view; null while creating
        std::int32_t viewKey = 0;   // the key of the view that owns the edit; 0: no edit
        std::uint8_t modified = 0;  // kCopyChanged, or 0

    private:
        // With the lock held: empties the record, handing the measurements it held to the
        // caller, who lets them go after the lock; whether it held any.
        bool TakeEdit(MeasurementPtr& oldCopy, MeasurementPtr& oldSelected);

        std::mutex& m_lock; // the manager's, which outlives the record
    };

    // Handed to ForEachListed's callback, in list order.
    using ListedCallback = std::function<void(CMeasurement& measurement)>;

    // Runs the study-closing handler on the calling thread's event domain.
    CMeasurementManager();
    ~CMeasurementManager() override;

    // The manager the application state holds; null without a state or without a manager.
    static CMeasurementManager* FromState();
    // The key of a view in the edit record: its own serial number; 0 for no view.
    static std::int32_t ViewKeyOf(const CBaseView* view);

    // --- The state's member ------------------------------------------------------------------------
    void StartHandlers() override;
    void ClearAll() override;
    void ClearStudy(const std::string& studyInstanceUid, bool closing) override;
    void ClearSeries(const odm::Series* series) override;
    void ForEachLinkedMeasurement(CBaseView* view) override;
    void UpdateDensityProfiles(CBaseView* view) override;
    // MoveEditToView.
    void ReplaceActiveView(CBaseView* old, CBaseView* replacement) override;

    std::int32_t GetMeasurementType() const { return m_toolType.load(); }
    MeasurementContainer& GetContainer() { return m_container; }
    EditState& GetEditState() { return m_editState; }

    // --- Adding and removing ----------------------------------------------------------------------
    // Stores the measurement; notification 112.
    void AddMeasurement(MeasurementPtr measurement);
    // Each removes what its criterion matches (or the first match only) and answers whether it
    // removed anything; when it did, the calling thread's value ratio hears of it and
    // notifications 69 and 112 follow. Nothing removed sends nothing.
    bool RemoveMeasurementsOnImage(const odm::Image* image, std::int32_t frame, Measurement::Matches matches);
    bool RemoveMeasurementsOfContext(std::int32_t contextId, Measurement::Matches matches);
    bool RemoveMeasurementsOfStudy(const Study_C* study, Measurement::Matches matches);
    bool RemoveMeasurement(const CMeasurement* measurement, Measurement::Matches matches);
    bool RemoveAllMeasurements(Measurement::Matches matches);
    bool RemoveMeasurementsOnSection(const ISection* section, Measurement::Matches matches);
    bool RemoveMeasurementsReferencing(const odm::SeriesBase_C* series, Measurement::Matches matches);
    // Drops the edit and removes every measurement (69 for a dropped edit when nothing was
    // stored).
    void ClearAllMeasurements();

    // --- Stored annotations -----------------------------------------------------------------------
    // Adds one measurement per item of the dataset's "ANNOTATIONS" sequence, made by its stored
    // type name for the owner, read with the converter (the dataset's character set selects its
    // repertoire); an item that cannot be read is dropped. S_OK once the sequence was read, E_FAIL
    // when the dataset holds none or an item has no readable type name (the items before it stay).
    HRESULT ReadAnnotations(DcmItem& dataset, const utility::intrusive_ptr<Study_C>& owner,
                            dcmcs::ConvertIRToUTF16x<wchar_t>& converter);

    // --- The value ratio (each on the calling thread's) -----------------------------------------
    // False at once for a seed not of a region kind; otherwise VALUE_RATIO becomes the tool, the
    // seed's region on the view joins the ratio, and the answer is whether it collects.
    bool StartValueRatio(CBaseView* view, CMeasurement* seed);
    // The measurement is now shown on another view, or on none.
    void RebindValueRatioRegion(const CMeasurement& measurement, CBaseView* view);
    // Whether two stored measurements at least are of a region kind.
    bool HasValueRatioCandidates();
    // "A/B:??? %" while the ratio of the chosen statistic is undefined.
    std::wstring FormatValueRatioText();
    // The ratio's hint as the tracking tooltip of a measuring bitmap view at the cursor.
    void UpdateValueRatioTip(CBaseView* view, CMeasurement* measurement);
    void HideValueRatioTip(CBaseView* view);

    // --- Finding and walking ----------------------------------------------------------------------
    // While a stored measurement is being edited, its working copy answers for the UID.
    MeasurementPtr FindMeasurementByUID(const std::wstring& uid);
    // Every stored measurement, linked or not, visible on the view computes its values again.
    void RedrawOnView(CBaseView* view);
    // The list dialog's walk: the working copy first, in place of the stored measurement, while
    // the calling thread's active view owns an edit of a stored measurement.
    void ForEachListed(const ListedCallback& callback);
    // The linked measurements bound to a section that refer to the series, one per key (the
    // first group's image, series and plane). `out` is emptied first; nothing for no series.
    void CollectMeasurementsReferencing(const odm::SeriesBase_C* series, MeasurementList& out);

    // --- Queries over the linked measurements -----------------------------------------------------
    bool HasMeasurementsOfContext(std::int32_t contextId);
    // frame -1: any frame.
    bool HasMeasurementsOnImage(const odm::Image* image, std::int32_t frame);
    bool HasMeasurementsOnSection(const ISection* section, double position);
    // By what the view shows: a bitmap view's context, an image view's image and frame, a
    // section view's section.
    bool HasMeasurementsOnView(CBaseView& view);
    bool HasMeasurementsReferencing(const odm::SeriesBase_C* series);
    bool HasMeasurementsOfStudy(const Study_C* study);
    // The image of the first point group that has one is the image or linked with it.
    bool HasMeasurementsOfImage(const odm::Image* image);
    bool HasImageMeasurementsOfStudy(const Study_C* study, bool includeSectionBound);

    // --- The graph windows of density profiles ------------------------------------------------------
    // Each passes the window's focus change or its closing to the profile under the profile's
    // store lock; a measurement that is no density profile is left alone. The closing hands back
    // the window object the profile owned (null when no entry of the profile held it): the window
    // that closes itself deletes it once its system window is gone.
    void NotifyProfileOfWindowFocus(CMeasurement& profile, CMeasurementDensityProfileWnd* window);
    // The measurement of the UID that holds the window: the edited working copy is found first by
    // its UID but is made without windows, so then the stored object of that UID is the one.
    MeasurementPtr FindProfileOfWindow(const std::wstring& uid, const CMeasurementDensityProfileWnd* window);
    [[nodiscard]] std::unique_ptr<CMeasurementDensityProfileWnd> NotifyProfileOfWindowClose(
        CMeasurement& profile, CMeasurementDensityProfileWnd* window);

    // --- The mouse: creating and editing (CMeasurementManagerMouse.cpp) -----------------------------
    // Result bits of OnButtonDown.
    static constexpr std::uint32_t kButtonDone = 0;
    static constexpr std::uint32_t kButtonFinished = 0x08;   // the view resets its tool
    static constexpr std::uint32_t kButtonWantsLabel = 0x80; // the view opens its label editor
    static constexpr std::uint32_t kButtonNothingDone = 0x200;

    void OnButtonDown(std::uint32_t& result, POINT point, CBaseView* view, bool labelEditorOpen);
    // The step after a press: the measurement being created or edited takes the point.
    void OnMouseMove(POINT point, CBaseView* view);
    // Picks the measurement under the point on picking views, drags the working copy on others.
    bool PickOrDrag(POINT point, CBaseView* view, bool& changed);
    bool HitTestAll(POINT point, CBaseView* view, bool& changed);
    void BeginDensityArea(POINT point, CBaseView* view);
    bool MergeDrawnArea(CMeasurement& area, CBaseView* view, bool add);
    // The hover step of the cursor update over every linked stored measurement, front to back;
    // the measurement under the point, or null.
    MeasurementPtr HoverAll(POINT point, CBaseView* view);
    // The class of a tool type made for the owner; null for a type the mouse makes nothing of
    // and for a type whose kind is not registered.
    static MeasurementPtr CreateMeasurementOfType(std::int32_t type, utility::intrusive_ptr<Study_C> owner);

private:
    // A clone of a stored measurement taken under its store's mutex; null when it is locked. With
    // withGraphWindow the graph window a density profile keeps for the view goes with the clone.
    static MeasurementPtr CloneUnlessLocked(CMeasurement& stored, CBaseView* view, bool withGraphWindow);
    // The press on a view that is creating a measurement: the press's result once the measurement
    // took the click or left it to the label text; none when it refused it, and the press then
    // starts a new measurement.
    std::optional<std::uint32_t> PressWhileCreating(POINT point, CBaseView* view, const EditState::Snapshot& edit);
    // The press that starts a new measurement of the tool type.
    std::uint32_t StartMeasurement(CBaseView* view);

public:
    // --- The mouse: commit and end (CMeasurementManagerCommit.cpp) --------------------------------
    void CommitWorkingCopy(CBaseView* view, bool keepSelected, bool replaceInList, bool noRedraw);
    // With a view only that view's edit ends; with none, whatever view owns it (then 69 when
    // something was held). True when an edit was ended.
    bool EndCurrentMeasurement(CBaseView* view = nullptr, bool committed = false);
    void EndCurrentUnlessHit(POINT point, CBaseView* view);
    bool IsWorkingCopyHit(POINT point, CBaseView* view);
    void ApplyMouseResult(std::int32_t bits, CBaseView* view);
    void ResetToolForView(CBaseView* view) override;
    void ResetHitState(CBaseView* view);

    // --- The mouse: cursor and label (CMeasurementManagerCursor.cpp) --------------------------------
    // Null: the view shows its own cursor.
    HCURSOR GetCursor(CBaseView* view);
    // origin: normalised image coordinates of the label's top-left.
    bool GetEditableLabel(CBaseView* view, zolib::Point2& origin, std::wstring& text, std::int32_t& type);

    // --- Drawing (CMeasurementManagerDraw.cpp) ----------------------------------------------------
    // The draw flags the manager adds to a measurement's drawing; the measurement of the edit is
    // drawn with the hit state of the edit besides.
    static constexpr std::int32_t kDrawCreating = 0x1000;    // the measurement being created
    static constexpr std::int32_t kDrawSelected = 0x2000;    // the selected one, without a working copy
    static constexpr std::int32_t kDrawWorkingCopy = 0x4000; // the working copy of the selected one
    static constexpr std::int32_t kDrawRegionA = 0x10000;    // region A of the value ratio on the view
    static constexpr std::int32_t kDrawRegionB = 0x20000;    // region B
    // Every linked stored measurement shown on the view, last added first, then the one of the
    // view's edit on top. While the views record what they paint, each measurement drawn appends
    // its record to the view's draw context.
    void DrawMeasurements(CDC& dc, CBaseView* view);

    // --- Tool selection and clearing (CMeasurementManagerCommands.cpp) ------------------------------
    void SetMeasurementType(std::int32_t type) override;
    void DeleteMeasurement(CMeasurement* measurement);
    void ClearSeriesMeasurements(const odm::SeriesBase_C* series);
    void ClearStudyMeasurements(const Study_C* study);
    void ClearImageMeasurements(const odm::Image* image, std::int32_t frame);
    void ClearSectionMeasurements(const ISection* section);
    void ClearContextMeasurements(std::int32_t contextId);
    void ClearViewImageMeasurements(CBaseView* view);
    void UnlockAll();
    void InvalidateLinkedValues();
    void ToggleProfileWindow(CBaseView* view);
    void OnViewDoubleClick(CMeasurement& measurement, CBaseView* view);

private:
    // What an edit of a stored measurement shows of it: its working copy, or the selected
    // measurement itself before the first change; null while nothing stored is selected.
    MeasurementPtr GetEditedSelection() const;
    // Drops the edit when the first point group of the edited stored measurement lies on a series
    // the test takes.
    void ClearEditOnSeries(const std::function<bool(const odm::SeriesBase_C& series)>& test);

public:
    // --- Changes to the selected measurement (CMeasurementManagerSelectedChanges.cpp) -------------
    using MeasurementChange = std::function<bool(CMeasurement& measurement)>;
    bool ModifySelectedMeasurement(CBaseView* view, const MeasurementChange& change);
    bool ToggleSelectedLock(CBaseView* view);
    bool ToggleSelectedValueShown(CBaseView* view, std::int32_t index);
    bool SetSelectedColour(CBaseView* view, COLORREF colour);
    bool SetSelectedFont(CBaseView* view, const LOGFONTW& font);
    bool SetSelectedLength(double length, CBaseView* view);

    // --- Commands on the selected measurement and on the store (CMeasurementManagerCTR.cpp,
    // CMeasurementManagerApplySettings.cpp, CMeasurementManagerLocking.cpp) ----------------------
    // Answers of AddCTRMeasurement.
    static constexpr std::int32_t kCommandHandled = 1;
    static constexpr std::int32_t kCommandNotApplicable = 255;
    // The cardiothoracic ratio of the image view's current image, frame 0: only on a "CR" or "DX"
    // series, and one per image; a second command on the image creates nothing and still answers
    // kCommandHandled. Any other view, modality or a series without one answers
    // kCommandNotApplicable.
    std::int32_t AddCTRMeasurement(CBaseView* view);
    // The selected measurement's colour, font and value switches go to every stored measurement of
    // its type (of every type with allTypes), each by a changed clone, and become the per-type
    // defaults of the view's frame section; then the edit ends. Nothing without a selection.
    void ApplySettingsToOthers(CBaseView* view, bool allTypes);
    // The lock step of the lock command: unlocks a locked measurement, locks any other; true.
    static bool ToggleLock(CMeasurement& measurement);
    // The step of unlocking all: an unlocked clone of a locked measurement; null for one that is
    // not locked, which then stays the object it is.
    static MeasurementPtr MakeUnlockedCopy(const CMeasurement& measurement);

    // --- Calibration from a distance (CMeasurementManagerCalibration.cpp) -------------------------
    // The own pixel size of the distance selected on the view becomes the user calibration of its
    // image, or of every image of its series, and of the measurements there. Only for an image
    // without a plane geometry, and only for a size that is a positive finite number both ways.
    void ApplyCalibration(bool toSeries, CBaseView* view);
    // The length of the selected measurement while it has its own calibration; else 0.
    double GetSelectedLength(CBaseView* view);
    // Whether the view has a selected measurement with its own calibration.
    bool CanApplyCalibration(CBaseView* view);

    // --- The label editor (CMeasurementManagerLabel.cpp) --------------------------------------------
    // The action code the view goes on with (0: none).
    std::int32_t OnLabelEdited(CBaseView* view, const std::wstring& text);

    // --- View hooks (CMeasurementManagerViewHooks.cpp) ----------------------------------------------
    void OnViewFrameChanged(CBaseView* view, std::int32_t frame) override;
    void OnViewImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image) override;
    void OnSectionPlaneChanged(CBaseView* view, const zolib::Plane& plane);
    void MoveEditToView(CBaseView* from, CBaseView* to);
    void RedrawOnWorkingArea(CWorkingAreaWnd& area);
    void RelinkMeasurements();
    void RelinkMeasurement(CMeasurement& measurement);

    // --- The cursor update (CMeasurementManagerCursorState.cpp) -------------------------------------
    void UpdateCursorState(CBaseView* view, bool force);
    std::int32_t UpdateCursorOnImageView(CBaseView* view);

private:
    using BeforeCloseStudyHandler = decltype(Global_C::BeforeCloseStudy)::handler_type;

    template <class Criterion>
    bool RemoveMatching(Criterion&& criterion, Measurement::Matches matches);
    static void Notify(std::uint32_t code);

    // Declared in the order they are made; destroyed in the reverse order.
    BeforeCloseStudyHandler m_beforeCloseStudy;
    MeasurementContainer m_container;
    std::atomic<std::int32_t> m_toolType;
    std::mutex m_lock; // The manager's lock: guards m_editState only. Taken inside the store's mutex, never around it.
    EditState m_editState;
};
