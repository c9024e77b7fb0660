// The recorders of the shapes drawn, innermost first, one chain per thread.
#include "views/drawers/ShadowDrawing.h"

#include "core/events/ThreadLocal.h"

#include <cassert>

namespace ShadowDrawing {

namespace {

// The thread's innermost recorder; recorders on other threads never see it.
threadlocal::ThreadLocal<CPrimitivesRecorder*> t_innermostRecorder;

}

// Pushes this recorder onto the thread's chain: the one that was innermost is kept in m_previous,
// so that the destructor can put it back.
CPrimitivesRecorder::CPrimitivesRecorder() : m_previous(t_innermostRecorder.Get()), m_thread(std::this_thread::get_id())
{
    t_innermostRecorder.Get() = this;
}

CPrimitivesRecorder::~CPrimitivesRecorder()
{
    // The chain belongs to the thread, so a recorder destroyed on another thread would unlink
    // itself from the wrong chain.
    assert(m_thread == std::this_thread::get_id());
    CPrimitivesRecorder*& innermost = t_innermostRecorder.Get();
    // Recorders must go in the reverse order of their making, as nested scopes do.
    assert(innermost == this);
    innermost = m_previous;
}

void CPrimitivesRecorder::AttachTo(Json::Value& object, const std::string& member)
{
    // An existing array is kept and extended. A value of another kind, such as a string, could not
    // take appended records, so it is dropped and the member starts again as null, which JsonCpp's
    // append turns into an array.
    if (const Json::Value* existing = object.find(member.data(), member.data() + member.size());
        existing != nullptr && !existing->isNull() && !existing->isArray())
        object.removeMember(member);
    m_object = &object;
    m_target = &object[member];
}

Json::Value* CPrimitivesRecorder::CurrentTarget()
{
    CPrimitivesRecorder* const* innermost = t_innermostRecorder.GetIfMade();
    if (innermost == nullptr || *innermost == nullptr)
        return nullptr;
    return (*innermost)->m_target;
}

Json::Value* CPrimitivesRecorder::CurrentObject()
{
    CPrimitivesRecorder* const* innermost = t_innermostRecorder.GetIfMade();
    if (innermost == nullptr || *innermost == nullptr)
        return nullptr;
    return (*innermost)->m_object;
}
}
