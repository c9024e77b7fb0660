/*
 * Keeps the presentation-state modules, laterality and key object selections of one image and
 * works out its orientation, subtraction, overlay and shutter state from them. A module enters
 * through ApplyPresentationStateModule, which may file it by kind and then lets it apply itself;
 * overlay and shutter modules come back through the insert methods into sets of their own. The
 * query methods later read those containers. The state is shared under the image lock, so the code
 * reads modality and settings before locking, and asks modules to apply themselves or overlay
 * holders for their content after unlocking.
 */
#include "objectmodel/Slice_C.h"

#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Series.h"
#include "imagedata/ImageProcessingType.h"
#include "objectmodel/CPresentationStateOverlay.h"
#include "objectmodel/CPresentationStateRotation.h"
#include "objectmodel/CPresentationStateShutter.h"
#include "objectmodel/CShutter.h"
#include "objectmodel/COverlayForEmbeddedImages.h"
#include "objectmodel/COverlayPRObject.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/PresentationState_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VideoTempFileRegistry.h"
#include "settings/BehaviourSettings.h"
#include "settings/MammographyDisplaySettings.h"

#include <mutex>
#include <utility>

Slice_C::Slice_C(utility::intrusive_ptr<LocalStudies::IDicomObject> object, utility::intrusive_ptr<odm::Series> series)
    : odm::Image(std::move(object), std::move(series))
{
}

Slice_C::~Slice_C()
{
    // The image's temporary video files go with it; the registry is keyed by serial number,
    // which stays registered until the abstract image's teardown.
    if (const std::shared_ptr<VideoTempFileRegistry> registry = VideoTempFileRegistry::GetApplicationRegistry())
        registry->RemoveForImage(GetSerial(this));

    // The study lets go of the stored object while the image still holds it; the study entry
    // goes only when it still names this object.
    if (const utility::intrusive_ptr<odm::Series> series = GetSeries()) {
        // GetSeries gives the abstract series, and the study is reached through SeriesBase_C. A
        // series of another type, or one without a study, skips this step and the teardown goes
        // on.
        if (auto* concrete = dynamic_cast<odm::SeriesBase_C*>(series.get())) {
            if (const utility::intrusive_ptr<odm::IStudy> study = concrete->GetStudy()) {
                if (const utility::intrusive_ptr<LocalStudies::IDicomObject> object = GetDicomObject())
                    study->ForgetObject(object);
            }
        }
    }

    // The module references go before the abstract image lets its object and series go, so that
    // a module released here still finds them.
    m_keyObjectSelections.clear();
    m_modules.clear();
    m_shutterModules.clear();
    m_overlayModules.clear();
    m_annotations.Clear();
}

utility::intrusive_ptr<Slice_C> Slice_C::Create(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                                utility::intrusive_ptr<odm::Series> series)
{
    return utility::intrusive_ptr<Slice_C>(new Slice_C(std::move(object), std::move(series)));
}

// Fills the caller's description from a copy of m_processing, so the orientation worked out here
// is never written back and repeated calls do not add up turns.
void Slice_C::GetProcessingType(ImageData::ImageProcessingType& processing)
{
    // The modality comes first: the series lock is never taken under the image lock.
    const bool mammography = GetModality() == "MG";
    const bool reverse = mammography && Settings::GetMammoReverseACR();

    std::lock_guard guard(GetLock());
    processing = m_processing;
    // A mammogram drops its stored orientation first. With a laterality the hanging convention
    // then decides alone and a rotation module is ignored; without one the code falls through, and
    // a rotation module acts on the reset orientation.
    if (mammography) {
        processing.ResetOrientation();
        if (m_hasLaterality) {
            GetPatientOrientation().ApplyHangingConvention(processing, m_laterality.c_str(), reverse);
            return;
        }
    }
    const auto module = m_modules.find(PresentationState_C::kKindRotation);
    if (module == m_modules.end())
        return;
    const auto* rotation = dynamic_cast<const CPresentationStateRotation*>(module->second.get());
    if (rotation == nullptr)
        return;
    // Only whole quarter turns count; four of them are the identity.
    const std::uint32_t turns = (rotation->GetRotationAngle() / 90) % 4;
    // The division drops any part turn: an angle of 450 gives 5, and 5 % 4 leaves one right turn,
    // while 80 gives none.
    for (std::uint32_t turn = 0; turn < turns; ++turn)
        processing.ApplyOrientationOperation(ImageData::ImageProcessingType::OrientationOperation::TurnRight);
    // The flip comes after the turns, and the order matters: a quarter turn followed by a
    // left-right flip is a different orientation from the same flip followed by the turn.
    if (rotation->IsFlipped())
        processing.ApplyOrientationOperation(ImageData::ImageProcessingType::OrientationOperation::FlipLeftRight);
}

bool Slice_C::GetAnatomicBackground()
{
    {
        std::lock_guard guard(GetLock());
        // backgroundSet tells a choice of "off" from no choice at all; testing the flag bit alone
        // would let the setting override an image that was explicitly switched off.
        if (m_processing.backgroundSet)
            return (m_processing.flags & ImageData::ImageProcessingType::kAnatomicBackground) != 0;
    }
    return Settings::GetAnatomicBackgroundInDSA();
}

void Slice_C::SetLaterality(const std::wstring& letter)
{
    std::lock_guard guard(GetLock());
    m_laterality = letter;
    // An empty letter withdraws the laterality, after which GetProcessingType no longer applies
    // the hanging convention. Both members change under one lock, so a reader never sees the flag
    // without its letter.
    m_hasLaterality = !letter.empty();
}

bool Slice_C::HasLaterality() const
{
    std::lock_guard guard(GetLock());
    return m_hasLaterality;
}

std::wstring Slice_C::GetLaterality() const
{
    std::lock_guard guard(GetLock());
    return m_laterality;
}

bool Slice_C::ApplyPresentationStateModule(const utility::intrusive_ptr<PresentationState_C>& module,
                                           odm::NotificationSendCache_I* cache)
{
    if (module == nullptr)
        return false;
    // A module that is not exclusive is not filed in m_modules here; it is still applied below.
    if (module->IsExclusive()) {
        utility::intrusive_ptr<PresentationState_C> previous;
        {
            std::lock_guard guard(GetLock());
            // For a kind not seen before, operator[] creates a null slot, so previous stays null
            // and nothing is released.
            utility::intrusive_ptr<PresentationState_C>& slot = m_modules[module->GetKind()];
            previous = std::exchange(slot, module);
        }
        // The replaced module is released here, outside the image lock.
    }
    // The image lock must be free at this point, because overlay and shutter modules call
    // InsertOverlayModule and InsertShutterModule while applying themselves, and those take it.
    return module->ApplyToImage(utility::intrusive_ptr<odm::Image>(this), cache);
}

void Slice_C::InsertOverlayModule(utility::intrusive_ptr<CPresentationStateOverlay> module)
{
    if (module == nullptr)
        return;
    std::lock_guard guard(GetLock());
    // The set keeps one entry per module, so applying the same module again does not list its
    // overlay twice.
    m_overlayModules.insert(std::move(module));
}

void Slice_C::InsertShutterModule(utility::intrusive_ptr<CPresentationStateShutter> module)
{
    if (module == nullptr)
        return;
    std::lock_guard guard(GetLock());
    m_shutterModules.insert(std::move(module));
}

utility::intrusive_ptr<PresentationState_C> Slice_C::GetPresentationStateModule(std::int32_t kind) const
{
    std::lock_guard guard(GetLock());
    const auto found = m_modules.find(kind);
    return found != m_modules.end() ? found->second : nullptr;
}

std::vector<odm::COverlayPRObject*> Slice_C::GetOverlayObjects() const
{
    std::lock_guard guard(GetLock());
    std::vector<odm::COverlayPRObject*> overlays;
    for (const auto& module : m_overlayModules) {
        // Modules without an overlay are skipped, so the result can be shorter than the module set
        // and its positions do not match the modules.
        if (odm::COverlayPRObject* overlay = module->GetOverlayObject())
            overlays.push_back(overlay);
    }
    return overlays;
}

std::vector<odm::CShutter*> Slice_C::GetShutters() const
{
    std::lock_guard guard(GetLock());
    std::vector<odm::CShutter*> shutters;
    for (const auto& module : m_shutterModules) {
        if (odm::CShutter* shutter = module->GetShutter())
            shutters.push_back(shutter);
    }
    return shutters;
}

// Asks the embedded overlays first and stops at the first holder that reports content. Having an
// overlay object is not enough; it must itself answer that it has overlays.
bool Slice_C::HasOverlays() const
{
    // The overlay holders take their own lock and may read the stored object on first use; they
    // are asked after the image lock is released, so that no lock nests here. The copied module
    // references keep their overlays alive meanwhile.
    odm::COverlayForEmbeddedImages* embedded = nullptr;
    std::vector<utility::intrusive_ptr<CPresentationStateOverlay>> modules;
    {
        std::lock_guard guard(GetLock());
        embedded = GetEmbeddedOverlays();
        modules.assign(m_overlayModules.begin(), m_overlayModules.end());
    }
    if (embedded != nullptr && embedded->HasOverlays())
        return true;
    for (const auto& module : modules) {
        odm::COverlayPRObject* overlay = module->GetOverlayObject();
        if (overlay != nullptr && overlay->HasOverlays())
            return true;
    }
    return false;
}

// Asks three sources in order: the image's own shutter if it has at least one shape, the shutter
// module filed by kind, then the bitmap shutters of the overlay modules.
bool Slice_C::HasShutter() const
{
    std::lock_guard guard(GetLock());
    if (const odm::CShutter* shutter = GetShutter(); shutter != nullptr && !shutter->GetShapes().empty())
        return true;
    if (const auto module = m_modules.find(PresentationState_C::kKindShutter); module != m_modules.end()) {
        // A shutter module in this slot gives the final answer, even when that is false; the
        // overlay modules are asked only when the slot holds none.
        if (const auto* shutterModule = dynamic_cast<const CPresentationStateShutter*>(module->second.get()))
            return shutterModule->HasShutter();
    }
    for (const auto& module : m_overlayModules) {
        if (module->HasBitmapShutter())
            return true;
    }
    return false;
}

void Slice_C::ResetSubtraction()
{
    // Read before locking, and kept in a local because SetSubtraction takes the background by
    // address. The branch that switches subtraction off passes null instead.
    const bool background = Settings::GetAnatomicBackgroundInDSA();
    std::lock_guard guard(GetLock());
    if (GetAssignedSubtractionMasks() != nullptr)
        m_processing.SetSubtraction(true, nullptr, &background);
    else
        m_processing.SetSubtraction(false, nullptr, nullptr);
}

bool Slice_C::InsertKeyObjectSelection(utility::intrusive_ptr<kos::ObjectSelection> selection)
{
    if (selection == nullptr)
        return false;
    std::lock_guard guard(GetLock());
    // A selection already held leaves the set unchanged and gives false, so a caller can tell a
    // first insertion from a repeat.
    return m_keyObjectSelections.insert(std::move(selection)).second;
}

void Slice_C::EraseKeyObjectSelection(const utility::intrusive_ptr<kos::ObjectSelection>& selection)
{
    // Declared before the guard on purpose: locals are destroyed in reverse order, so the lock is
    // released first and a selection whose last reference this was is destroyed outside it.
    // Swapping the two lines would run that destructor under the image lock.
    utility::intrusive_ptr<kos::ObjectSelection> released;
    std::lock_guard guard(GetLock());
    if (const auto found = m_keyObjectSelections.find(selection); found != m_keyObjectSelections.end()) {
        released = *found;
        m_keyObjectSelections.erase(found);
    }
}

bool Slice_C::IsInKeyObjectSelection(const utility::intrusive_ptr<kos::ObjectSelection>& selection) const
{
    std::lock_guard guard(GetLock());
    return m_keyObjectSelections.count(selection) != 0;
}

std::vector<utility::intrusive_ptr<kos::ObjectSelection>> Slice_C::GetKeyObjectSelections() const
{
    std::lock_guard guard(GetLock());
    // The copy is made under the lock and holds its own references, so the caller can walk it
    // unlocked while selections are inserted or erased.
    return {m_keyObjectSelections.begin(), m_keyObjectSelections.end()};
}
