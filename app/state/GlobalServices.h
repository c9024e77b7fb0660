#pragma once
// What the application-wide state offers the study model, the object model and the commands of
// the application core. Every call reaches the state that exists at that moment and does
// nothing (answers none) when there is none, also once the state's destruction has let go of
// its open studies and its store.
#include "app/core/OpenStudies.h"
#include "objectmodel/ApplicationServices.h"
#include "studies/GlobalState.h"

namespace state {

class GlobalServices final : public IGlobalState, public odm::ApplicationServices, public IOpenStudies {
public:
    // --- IGlobalState
    utility::intrusive_ptr<LocalStudies::Studies> GetLocalStudies() override;
    KeyObjectRegistry* GetKeyObjectRegistry() override;
    utility::intrusive_ptr<SignatureRegistry> GetSignatureRegistry() override;
    void ResetStructureHandler() override;
    // The state's own close of the study, for the frame.
    void CloseStudyWithProgress(IFrameWindow* frame, const std::string& studyInstanceUid) override;

    // --- odm::ApplicationServices
    bool IsPointSelectionSeries(const odm::Series* series) override;
    void ClearPointSelection() override;
    // Nothing until the measurements are registered.
    void ClearSeriesMeasurements(const odm::Series* series) override;
    void SendNotification(std::int32_t code, const utility::intrusive_ptr<odm::Series>& sender, std::int64_t payload,
                          std::int32_t last) override;
    void LinkNewImage(const utility::intrusive_ptr<odm::Image>& image) override;
    void RetainObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) override;
    // False until the registrations are registered.
    bool IsActiveCorrelation(std::uint32_t sourceSeries, std::uint32_t targetSeries,
                             const odm::CorrelationBase_C* correlation) override;

    // --- IOpenStudies
    bool HasOpenStudies() override;
    StudiesContainer_C* GetStudiesContainer() override;
};

}
