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
#include <set>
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
    // The key of a group item: two numbers and two texts, compared in the order first number,
    // first text, second number, second text (texts by code unit).
    struct GroupKey {
        std::int32_t first = 0;
        std::int32_t second = 0;
        std::wstring firstText;
        std::wstring secondText;

        bool operator<(const GroupKey& other) const
        {
            return std::tie(first, firstText, second, secondText) <
                   std::tie(other.first, other.firstText, other.second, other.secondText);
        }
        friend bool operator==(const GroupKey&, const GroupKey&) = default;
    };

    // A group item: its own texts, numbers and lists, and the annotation objects it shows. A
    // copy has copies of the values and shares the objects (each gains a reference).
    struct GroupItem {
        std::vector<std::wstring> texts;
        std::vector<std::int32_t> numbers;
        std::vector<std::vector<std::int32_t>> lists;
        std::vector<utility::intrusive_ptr<CGraphicAnnotationItem>> objects;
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
    utility::intrusive_ptr<CGraphicAnnotationItem> GetCompoundItem(std::uint32_t id) const;
    void SetGroupItem(const GroupKey& key, GroupItem item);
    void RemoveGroupItem(const GroupKey& key);
    // A copy of the group item under `key`; false (item untouched) when there is none.
    [[nodiscard]] bool GetGroupItem(const GroupKey& key, GroupItem& item) const;
    // The keys of the group items, in key order.
    std::vector<GroupKey> GetGroupKeys() const;
    // The compound items and the objects of every group item.
    std::vector<utility::intrusive_ptr<CGraphicAnnotationItem>> GetAllItems() const;
    bool IsEmpty() const;
    // The labels of the group items (their first text, held as wide text made from UTF-8) back
    // in UTF-8, each once; an item without texts has the empty label, which is listed too.
    std::set<std::string> GetLayerLabels() const;
    // Drops every item reference.
    void Clear();

    // Takes over what an image this one replaces carried: the source's texts and numbers
    // overwrite these; compound items and group items this set lacks are added (compound items
    // shared, group items copied with their objects shared); items this set has stay as they are.
    void MergeFrom(const CImageGraphicAnnotations& source);

    // For callers that read several values together.
    std::recursive_mutex& GetLock() const { return m_lock; }

private:
    mutable std::recursive_mutex m_lock;  // Guards everything below.
    std::wstring m_firstText;
    std::wstring m_secondText;
    std::int32_t m_firstNumber = 0;
    std::int32_t m_secondNumber = 0;
    std::map<std::uint32_t, utility::intrusive_ptr<CGraphicAnnotationItem>> m_compoundItems;
    std::map<GroupKey, GroupItem> m_groupItems;
};
