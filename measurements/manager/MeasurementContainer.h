#pragma once
// The store of measurements: a list in the order of addition, guarded by a mutex the store shares
// with every measurement it holds (each keeps a reference in its container-lock field), so that
// the list and the state of every stored measurement are guarded by one lock.
//
// Every walk holds the mutex for its whole length and runs its action, test or filter under it;
// the mutex is re-entrant, so an action may call back into the store on the same thread (adding
// is safe there; removing from inside a walk is not). Each measurement is held by a counted
// reference while it is examined.
#include "core/events/intrusive_ptr.h"
#include "measurements/manager/MeasurementContainerMutex.h"
#include "measurements/manager/MeasurementPredicates.h"

#include <cstddef>
#include <iterator>
#include <list>
#include <mutex>
#include <utility>
#include <vector>

namespace Measurement {

// Whether a removal takes every match or stops after the first.
enum class Matches { All, FirstOnly };

template <class Item>
class MeasurementContainer {
public:
    using ItemPtr = utility::intrusive_ptr<Item>;

    MeasurementContainer() : m_mutex(new MeasurementContainerMutex()) {}
    MeasurementContainer(const MeasurementContainer&) = delete;
    MeasurementContainer& operator=(const MeasurementContainer&) = delete;
    virtual ~MeasurementContainer() = default;

    const utility::intrusive_ptr<MeasurementContainerMutex>& GetMutex() const { return m_mutex; }

    // Binds the measurement to this store's mutex (letting go of any it held) and appends it.
    void Add(ItemPtr item)
    {
        if (!item)
            return;
        std::lock_guard guard(*m_mutex);
        item->SetContainerMutex(m_mutex);
        m_list.push_back(std::move(item));
    }

    // Erases every node holding this very measurement, or only the first; whether one was.
    bool Remove(const Item* item, Matches matches)
    {
        std::lock_guard guard(*m_mutex);
        bool removed = false;
        for (auto it = m_list.begin(); it != m_list.end();) {
            if (it->get() != item) {
                ++it;
                continue;
            }
            it = m_list.erase(it);
            removed = true;
            if (matches == Matches::FirstOnly)
                break;
        }
        return removed;
    }

    // Erases the measurements the criterion matches, front to back, appending each to `removed`;
    // with FirstOnly only the first. Whether one was erased.
    template <class Criterion>
    bool RemoveIf(Criterion&& criterion, std::vector<ItemPtr>& removed, Matches matches)
    {
        std::lock_guard guard(*m_mutex);
        bool any = false;
        for (auto it = m_list.begin(); it != m_list.end();) {
            const ItemPtr held = *it;
            if (!criterion(*held)) {
                ++it;
                continue;
            }
            removed.push_back(held);
            it = m_list.erase(it);
            any = true;
            if (matches == Matches::FirstOnly)
                break;
        }
        return any;
    }

    // Front to back over the measurements the filter passes.
    template <class Action, class Filter>
    void ForEach(Action&& action, Filter&& filter)
    {
        std::lock_guard guard(*m_mutex);
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            const ItemPtr held = *it;
            if (filter(*held))
                action(*held);
        }
    }

    template <class Action>
    void ForEachAll(Action&& action)
    {
        std::lock_guard guard(*m_mutex);
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            const ItemPtr held = *it;
            action(*held);
        }
    }

    // Back to front over the linked measurements.
    template <class Action>
    void ForEachLinkedReverse(Action&& action)
    {
        std::lock_guard guard(*m_mutex);
        const Linked linked;
        for (auto it = m_list.rbegin(); it != m_list.rend(); ++it) {
            const ItemPtr held = *it;
            if (linked(*held))
                action(*held);
        }
    }

    // True at the first measurement the filter passes and the test holds for.
    template <class Test, class Filter>
    bool AnyOf(Test&& test, Filter&& filter)
    {
        std::lock_guard guard(*m_mutex);
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            const ItemPtr held = *it;
            if (filter(*held) && test(*held))
                return true;
        }
        return false;
    }

    template <class Test>
    bool AnyLinked(Test&& test)
    {
        return AnyOf(std::forward<Test>(test), Linked());
    }

    // The first measurement that passes the filter (asked first) and the test; null when none.
    template <class Test, class Filter>
    ItemPtr FindFirst(Test&& test, Filter&& filter)
    {
        std::lock_guard guard(*m_mutex);
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            if (filter(**it) && test(**it))
                return *it;
        }
        return nullptr;
    }

    template <class Test>
    ItemPtr FindFirst(Test&& test)
    {
        std::lock_guard guard(*m_mutex);
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            if (test(**it))
                return *it;
        }
        return nullptr;
    }

    // Asks `replace` for each stored measurement in order; a non-null answer takes the
    // measurement's place and is bound to this store's mutex as Add binds one. The replaced
    // ones are released once the mutex is let go.
    template <class Replace>
    void ReplaceEach(Replace&& replace)
    {
        std::vector<ItemPtr> replaced;
        std::lock_guard guard(*m_mutex);
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            ItemPtr replacement = replace(**it);
            if (!replacement || replacement == *it)
                continue;
            replacement->SetContainerMutex(m_mutex);
            replaced.push_back(std::exchange(*it, std::move(replacement)));
        }
    }

    std::size_t Size() const
    {
        std::lock_guard guard(*m_mutex);
        return m_list.size();
    }

private:
    // Declared first: the list, which the mutex guards, goes before it.
    const utility::intrusive_ptr<MeasurementContainerMutex> m_mutex;
    std::list<ItemPtr> m_list; // guarded by *m_mutex
};

// Runs `action` with the measurement under the mutex of the store it belongs to; without one (a
// new measurement, or a working copy, which no store holds) under no lock. Answers what the
// action answers.
template <class Item, class Action>
decltype(auto) WithMeasurementLocked(Item& item, Action&& action)
{
    const utility::intrusive_ptr<MeasurementContainerMutex> mutex = item.GetContainerMutex();
    if (!mutex)
        return action(item);
    std::lock_guard guard(*mutex);
    return action(item);
}

} // namespace Measurement

// The one store of the measurement manager, as the frames name it.
class MeasurementContainer final : public Measurement::MeasurementContainer<CMeasurement> {};
