#include "measurements/objects/CMeasurementRecorder.h"

#include "core/events/ThreadLocal.h"
#include "measurements/objects/CMeasurement.h"
#include "platform/base/Utf8.h"

#include <cassert>

namespace {

// The thread's innermost scope, and the scope the thread made for itself when asked for its
// object without one.
struct RecorderStack {
    CMeasurementRecorder* innermost = nullptr;
    std::unique_ptr<CMeasurementRecorder> implicitScope;
};

threadlocal::ThreadLocal<RecorderStack> t_recorders;

} // namespace

CMeasurementRecorder::CMeasurementRecorder() : m_thread(std::this_thread::get_id())
{
    RecorderStack& stack = t_recorders.Get();
    // The scope made for the thread is always the only one, so dropping it leaves none.
    stack.implicitScope.reset();
    m_previous = stack.innermost;
    stack.innermost = this;
}

CMeasurementRecorder::~CMeasurementRecorder()
{
    assert(m_thread == std::this_thread::get_id());
    // At the thread's end the stack is gone before the scope it made for itself.
    RecorderStack* stack = t_recorders.GetIfMade();
    if (stack == nullptr)
        return;
    assert(stack->innermost == this);
    stack->innermost = m_previous;
}

CMeasurementRecorder& CMeasurementRecorder::Innermost()
{
    RecorderStack& stack = t_recorders.Get();
    if (stack.innermost == nullptr) {
        auto scope = std::make_unique<CMeasurementRecorder>();
        // The constructor made it innermost; the stack keeps it until the next scope comes.
        t_recorders.Get().implicitScope = std::move(scope);
    }
    return *t_recorders.Get().innermost;
}

void CMeasurementRecorder::Describe(Json::Value& object, const CMeasurement& measurement)
{
    Innermost().m_attached = &object;
    object["UID"] = platform::WideToUtf8(measurement.GetUID());
    object["type"] = measurement.GetStoredTypeName();
    object["locked"] = measurement.IsLocked();
}

bool CMeasurementRecorder::IsActive()
{
    const RecorderStack* stack = t_recorders.GetIfMade();
    return stack != nullptr && stack->innermost != nullptr && stack->innermost->m_attached != nullptr;
}

Json::Value& CMeasurementRecorder::GetCurrentJson()
{
    CMeasurementRecorder& scope = Innermost();
    if (scope.m_attached != nullptr)
        return *scope.m_attached;
    if (!scope.m_own)
        scope.m_own = std::make_unique<Json::Value>(Json::objectValue);
    return *scope.m_own;
}
