/*
 * Installs the measurement code behind the interfaces through which the application state, the
 * frames, the views and the workspace reach it. The measurement manager and the undo manager are
 * registered as makers, because the state owns them, while the service objects are built here and
 * their ownership is passed on. The measurement kinds and the shutter factory are registered last.
 */
#include "measurements/RegisterMeasurementServices.h"

#include "app/core/ShutterFactoryMaker.h"
#include "app/state/StateMembers.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/MeasurementManagerFrameServices.h"
#include "measurements/manager/MeasurementViewServices.h"
#include "measurements/manager/MeasurementWorkspaceServices.h"
#include "measurements/manager/ValueRatioAnswers.h"
#include "measurements/manager/ValueRatioWindowMaker.h"
#include "measurements/objects/BoxMeasurementTypes.h"
#include "measurements/objects/CShutterFactory.h"
#include "measurements/objects/LineMeasurementTypes.h"
#include "measurements/objects/MeasurementObjectAnswers.h"
#include "measurements/objects/PointMeasurementTypes.h"
#include "measurements/tools/CUndoManager.h"
#include "views/neighbours/Measurements.h"
#include "workspace/neighbours/Measurements.h"

#include <memory>

namespace measurements {

void RegisterMeasurementServices()
{
    // The lambda returns the manager as a state::Measurements, so its owner knows and destroys it
    // only through that interface.
    state::MemberMaker<state::Measurements>::Register(
        []() -> std::unique_ptr<state::Measurements> { return std::make_unique<CMeasurementManager>(); });
    SetMeasurementManagerServices(std::make_unique<MeasurementManagerFrameServices>());
    SetMeasurementObjectServices(std::make_unique<MeasurementObjectAnswers>());
    views::SetMeasurementServices(std::make_unique<MeasurementViewServices>());
    workspace::SetMeasurementServices(std::make_unique<MeasurementWorkspaceServices>());
    SetValueRatioServices(std::make_unique<ValueRatioAnswers>());
    SetValueRatioWindowFactory(std::make_unique<ValueRatioWindowMaker>());
    state::MemberMaker<state::UndoManager>::Register(
        []() -> std::unique_ptr<state::UndoManager> { return std::make_unique<CUndoManager>(); });
    // CreateMeasurementOfType answers null for a kind that is not registered, so a mouse tool
    // would create nothing without its call here.
    RegisterLineMeasurementTypes();
    RegisterBoxMeasurementTypes();
    RegisterPointMeasurementTypes();
    RegisterShutterFactoryMaker(&CShutterFactory::Make);
}

}
