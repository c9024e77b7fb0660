/*
 * Lets callers reach parts of the application state without holding the state themselves. Almost
 * every operation first asks Global_C::Existing, and without a state it answers null or false, or
 * does nothing. A part of the state that may be null is tested in the same way before it is used.
 * SendNotification is the exception: it needs no state and goes straight to the notification
 * manager, which is made if there is none yet.
 */
#include "app/state/GlobalServices.h"

#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "localstudies/Studies.h"
#include "studies/StudiesContainer_C.h"

namespace state {

utility::intrusive_ptr<LocalStudies::Studies> GlobalServices::GetLocalStudies()
{
    Global_C* global = Global_C::Existing();
    return global != nullptr ? global->GetLocalStudies() : nullptr;
}

KeyObjectRegistry* GlobalServices::GetKeyObjectRegistry()
{
    Global_C* global = Global_C::Existing();
    // The pointer is borrowed: the caller gets no reference that would keep the registry alive.
    return global != nullptr ? global->GetKeyObjectSelections() : nullptr;
}

utility::intrusive_ptr<SignatureRegistry> GlobalServices::GetSignatureRegistry()
{
    Global_C* global = Global_C::Existing();
    // Returned as a counted pointer, so the registry stays alive while the caller holds it.
    return global != nullptr ? utility::intrusive_ptr<SignatureRegistry>(global->GetSignatures()) : nullptr;
}

void GlobalServices::ResetStructureHandler()
{
    if (Global_C* global = Global_C::Existing()) {
        if (StructureHandler* handler = global->GetStructureHandler())
            handler->ResetViews();
    }
}

void GlobalServices::CloseStudyWithProgress(IFrameWindow* frame, const std::string& studyInstanceUid)
{
    if (Global_C* global = Global_C::Existing())
        global->CloseStudyWithProgress(frame, studyInstanceUid);
}

bool GlobalServices::IsPointSelectionSeries(const odm::Series* series)
{
    Global_C* global = Global_C::Existing();
    return global != nullptr && global->IsPointSelectionSeries(series);
}

void GlobalServices::ClearPointSelection()
{
    if (Global_C* global = Global_C::Existing())
        global->ClearPointSelection();
}

void GlobalServices::ClearSeriesMeasurements(const odm::Series* series)
{
    if (Global_C* global = Global_C::Existing()) {
        if (Measurements* measurements = global->GetMeasurements())
            measurements->ClearSeries(series);
    }
}

void GlobalServices::SendNotification(std::int32_t code, const utility::intrusive_ptr<odm::Series>& sender,
                                      std::int64_t payload, std::int32_t last)
{
    // Tested before the cast below, which would turn -1 into the code 4294967295.
    if (code < 0)
        return;
    // A posted notification reaches its receivers after the sender may have let the series go:
    // each queued delivery counts it until it has run.
    std::shared_ptr<const void> held;
    // Only the low byte of `last` counts here: 0x100 leaves `held` empty, while 0x101 fills it.
    // The deleter does not delete the series; it owns a counted copy and clears it when the last
    // copy of `held` goes. Clearing it there matters because a weak pointer could keep the deleter
    // itself alive for longer.
    if (sender != nullptr && (static_cast<std::uint32_t>(last) & 0xFF) != 0)
        held = std::shared_ptr<const void>(sender.get(), [counted = sender](const void*) mutable { counted = nullptr; });
    // Receivers get the series as a bare address in the first argument, or 0 without a sender, and
    // the payload in the second.
    NotificationManagerHolder::Get().Send(static_cast<std::uint32_t>(code), reinterpret_cast<UINT_PTR>(sender.get()),
                                          static_cast<UINT_PTR>(payload), static_cast<std::uint32_t>(last), held);
}

void GlobalServices::LinkNewImage(const utility::intrusive_ptr<odm::Image>& image)
{
    if (Global_C* global = Global_C::Existing()) {
        if (KeyObjectSelections* selections = global->GetKeyObjectSelections())
            selections->LinkNewImage(image);
    }
}

void GlobalServices::RetainObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    if (Global_C* global = Global_C::Existing()) {
        if (const auto& store = global->GetLocalStudies())
            store->RetainObject(object);
    }
}

bool GlobalServices::IsActiveCorrelation(std::uint32_t sourceSeries, std::uint32_t targetSeries,
                                         const odm::CorrelationBase_C* correlation)
{
    Global_C* global = Global_C::Existing();
    Registrations* registrations = global != nullptr ? global->GetRegistrations() : nullptr;
    // Without a state or without registrations no correlation counts as active, so the answer is
    // false.
    return registrations != nullptr && registrations->IsActiveCorrelation(sourceSeries, targetSeries, correlation);
}

bool GlobalServices::HasOpenStudies()
{
    Global_C* global = Global_C::Existing();
    // False both without a state and with an empty list of studies.
    return global != nullptr && global->GetOpenStudies().GetStudies()->size() != 0;
}

StudiesContainer_C* GlobalServices::GetStudiesContainer()
{
    Global_C* global = Global_C::Existing();
    // Points at the container the state itself refers to; the caller must not delete it.
    return global != nullptr ? &global->GetOpenStudies() : nullptr;
}

}
