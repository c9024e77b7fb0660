#pragma once
// Snapshots of the open studies: counted vectors that are never changed once handed out, so a
// caller walks them without any lock.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <vector>

class Study_C;

namespace StudiesList {

class _Container : public counted_base<_Container> {
public:
    explicit _Container(std::vector<utility::intrusive_ptr<Study_C>> studies);
    _Container(const _Container&) = delete;
    _Container& operator=(const _Container&) = delete;

    const std::vector<utility::intrusive_ptr<Study_C>>& GetStudies() const noexcept { return m_studies; }
    std::size_t size() const noexcept { return m_studies.size(); }
    bool empty() const noexcept { return m_studies.empty(); }
    auto begin() const noexcept { return m_studies.begin(); }
    auto end() const noexcept { return m_studies.end(); }

protected:
    ~_Container() override;

private:
    const std::vector<utility::intrusive_ptr<Study_C>> m_studies;
};

// The shared empty snapshot: made on first use, never freed.
class _EmptyContainer final : public _Container {
public:
    _EmptyContainer();
};

utility::intrusive_ptr<_Container> GetEmptyContainer();

// A new snapshot of the studies of the range, in its order.
template <class Iterator>
utility::intrusive_ptr<_Container> MakeContainer(Iterator first, Iterator last)
{
    return utility::intrusive_ptr<_Container>(new _Container(std::vector<utility::intrusive_ptr<Study_C>>(first, last)));
}

}
