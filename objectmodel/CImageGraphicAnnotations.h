#pragma once
// The graphic annotations placed on one image by presentation states: compound items by their
// identifier and group items by their layer key, with two texts and two numbers that describe
// the set. The items themselves belong to the presentation-state subsystem; the image only keeps
// them. Every operation takes the container's lock.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

// One annotation object (a text, a graphic or a compound of them).
class CGraphicAnnotationItem : public counted_base<CGraphicAnnotationItem> {
public:
    CGraphicAnnotationItem(const CGraphicAnnotationItem&) = delete;
    CGraphicAnnotationItem& operator=(const CGraphicAnnotationItem&) = delete;

protected:
    CGraphicAnnotationItem() noexcept = default;
    ~CGraphicAnnotationItem() override = default;
};

class CImageGraphicAnnotations {
public:
    // The key of a group item: two numbers and two texts, compared in that order.
    struct GroupKey {
        std::int32_t first = 0;
        std::int32_t second = 0;
        std::wstring firstText;
        std::wstring secondText;

        bool operator<(const GroupKey& other) const
        {
            return std::tie(first, second, firstText, secondText) <
                   std::tie(other.first, other.second, other.firstText, other.secondText);
        }
    };

    CImageGraphicAnnotations() = default;
    CImageGraphicAnnotations(const CImageGraphicAnnotations&) = delete;
    CImageGraphicAnnotations& operator=(const CImageGraphicAnnotations&) = delete;

    void SetTexts(const std::wstring& first, const std::wstring& second);
    void GetTexts(std::wstring& first, std::wstring& second) const;
    void SetNumbers(std::int32_t first, std::int32_t second);
    void GetNumbers(std::int32_t& first, std::int32_t& second) const;

    // A null item removes the entry.
    void SetCompoundItem(std::uint32_t id, utility::intrusive_ptr<CGraphicAnnotationItem> item);
    [[nodiscard]] utility::intrusive_ptr<CGraphicAnnotationItem> GetCompoundItem(std::uint32_t id) const;
    void SetGroupItem(const GroupKey& key, utility::intrusive_ptr<CGraphicAnnotationItem> item);
    [[nodiscard]] utility::intrusive_ptr<CGraphicAnnotationItem> GetGroupItem(const GroupKey& key) const;
    [[nodiscard]] std::vector<utility::intrusive_ptr<CGraphicAnnotationItem>> GetAllItems() const;
    [[nodiscard]] bool IsEmpty() const;
    // Drops every item reference.
    void Clear();

    // For callers that read several values together.
    [[nodiscard]] std::recursive_mutex& GetLock() const { return m_lock; }

private:
    mutable std::recursive_mutex m_lock;  // Guards everything below.
    std::wstring m_firstText;
    std::wstring m_secondText;
    std::int32_t m_firstNumber = 0;
    std::int32_t m_secondNumber = 0;
    std::map<std::uint32_t, utility::intrusive_ptr<CGraphicAnnotationItem>> m_compoundItems;
    std::map<GroupKey, utility::intrusive_ptr<CGraphicAnnotationItem>> m_groupItems;
};
