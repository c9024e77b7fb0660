#pragma once
// A shared, immutable sequence that is concatenated without copying elements. A list holds one
// counted reference to a container; copying a list copies that reference. A container is built
// either from elements or from other lists (its parts), and never changes afterwards, so lists
// are passed between threads and to event handlers without a lock.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

template <class T>
class SplicedList {
public:
    class Container final : public counted_base<Container> {
    public:
        explicit Container(std::vector<T> elements) : m_own(std::move(elements)), m_count(m_own.size()) {}
        explicit Container(std::vector<utility::intrusive_ptr<Container>> parts) : m_parts(std::move(parts))
        {
            for (const auto& part : m_parts)
                m_count += part->m_own.size();
        }
        ~Container() override = default;

        const std::vector<T>& OwnElements() const { return m_own; }
        const std::vector<utility::intrusive_ptr<Container>>& Parts() const { return m_parts; }
        std::uint64_t Count() const { return m_count; }

    private:
        friend class SplicedList;
        struct EmptyTag {};
        explicit Container(EmptyTag) { this->pin_forever(); }

        std::vector<T> m_own;
        std::vector<utility::intrusive_ptr<Container>> m_parts;
        std::uint64_t m_count = 0;
    };

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;

        reference operator*() const { return (*m_segment)[m_index]; }
        pointer operator->() const { return &(*m_segment)[m_index]; }

        const_iterator& operator++()
        {
            if (++m_index < m_segment->size())
                return *this;
            // Move to the first element of the next part that has any; past the last one the
            // position stays at the end of the last non-empty segment, which is end().
            const auto& parts = m_container->Parts();
            for (std::size_t next = m_nextPart; next < parts.size(); ++next) {
                if (!parts[next]->OwnElements().empty()) {
                    m_segment = &parts[next]->OwnElements();
                    m_index = 0;
                    m_nextPart = next + 1;
                    return *this;
                }
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }

        friend bool operator==(const const_iterator& a, const const_iterator& b)
        {
            return a.m_segment == b.m_segment && a.m_index == b.m_index;
        }

    private:
        friend class SplicedList;
        const_iterator(const Container* container, const std::vector<T>* segment, std::size_t index,
                       std::size_t nextPart)
            : m_container(container), m_segment(segment), m_index(index), m_nextPart(nextPart)
        {
        }

        const Container* m_container = nullptr;
        const std::vector<T>* m_segment = nullptr;
        std::size_t m_index = 0;
        std::size_t m_nextPart = 0;
    };
    using iterator = const_iterator;

    SplicedList() = default;

    explicit SplicedList(std::vector<T> elements) : m_container(new Container(std::move(elements))) {}
    SplicedList(std::initializer_list<T> elements) : SplicedList(std::vector<T>(elements)) {}

    // A list of the given lists' elements, in their order. Joining takes references to the
    // containers that hold elements, never copies of the elements; a joined list given as a
    // part contributes its own parts, so that nesting never hides elements.
    static SplicedList Join(std::initializer_list<SplicedList> lists) { return Join(std::vector<SplicedList>(lists)); }
    static SplicedList Join(const std::vector<SplicedList>& lists)
    {
        std::vector<utility::intrusive_ptr<Container>> parts;
        for (const SplicedList& list : lists) {
            const Container& container = list.Get();
            if (container.Parts().empty())
                parts.emplace_back(const_cast<Container*>(&container));
            else
                parts.insert(parts.end(), container.Parts().begin(), container.Parts().end());
        }
        SplicedList joined;
        joined.m_container = new Container(std::move(parts));
        return joined;
    }

    std::uint64_t size() const { return Get().Count(); }
    bool empty() const { return size() == 0; }

    const_iterator begin() const
    {
        const Container& container = Get();
        if (!container.OwnElements().empty())
            return const_iterator(&container, &container.OwnElements(), 0, 0);
        const auto& parts = container.Parts();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (!parts[i]->OwnElements().empty())
                return const_iterator(&container, &parts[i]->OwnElements(), 0, i + 1);
        }
        return end();
    }

    const_iterator end() const
    {
        const Container& container = Get();
        const auto& parts = container.Parts();
        for (std::size_t i = parts.size(); i-- > 0;) {
            const auto& segment = parts[i]->OwnElements();
            if (!segment.empty())
                return const_iterator(&container, &segment, segment.size(), parts.size());
        }
        return const_iterator(&container, &container.OwnElements(), container.OwnElements().size(), parts.size());
    }

    // The container this list refers to; the shared empty one for a list without its own.
    const Container& Get() const { return m_container ? *m_container : Empty(); }

private:
    static const Container& Empty()
    {
        // Built once; pinned so that no release ever deletes it.
        static const Container empty{typename Container::EmptyTag{}};
        return empty;
    }

    utility::intrusive_ptr<Container> m_container;
};
