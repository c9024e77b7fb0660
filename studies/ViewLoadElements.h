#pragma once
// The pieces a view's load queue asks the loader for: one image, one waveform, an image list,
// several image lists, or a countable set of images or stored objects. Each element knows its
// combined status, issues at most one request for its first piece that still waits, counts its
// progress and tells the queue's builder, through its valid flag, whether its content is up to
// date. Elements are only used under their queue's lock.
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/OnDemandLoader.h"
#include "studies/GroupedRequestQueue.h"
#include "studies/StudyContainers.h"
#include "studies/ViewLoadStatus.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace OnDemandLoad::detail {
class Loader;
}

namespace OnDemandLoad::Queue {

// The loader a queue asks: the process loader unless a test hands its own. Called only when a
// request is issued or withdrawn, so that a queue with nothing to load builds no loader.
using LoaderAccess = std::function<OnDemandLoad::detail::Loader&()>;

namespace detail {

// The request a queue has outstanding: nothing, an object request or a grouped request.
class RequestSlot {
public:
    RequestSlot() = default;
    explicit RequestSlot(RequestHandle handle) : m_request(std::move(handle)) {}
    explicit RequestSlot(Grouped::detail::Handle handle) : m_request(std::move(handle)) {}

    // Empty, or a handle without a task (the loader was stopped).
    bool IsIdle() const;
    bool IsBusy() const { return !IsIdle(); }
    // Withdraws the request and waits while a worker calls it back; the slot is left empty.
    void WithdrawAndWait(const LoaderAccess& loader);

private:
    std::variant<std::monostate, RequestHandle, Grouped::detail::Handle> m_request;
};

// The whole-object load of the object behind the image.
[[nodiscard]] RequestHandle LoadObjectOfImage(OnDemandLoad::detail::Loader& loader,
                                              const utility::intrusive_ptr<odm::Image>& image,
                                              CompletionCallback callback, std::int32_t priority);

// The load state of an image, 3 when there is none.
std::int32_t LoadStateOf(const utility::intrusive_ptr<odm::Image>& image);
// The load state of a stored object, 3 when there is none.
std::int32_t LoadStateOf(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object);

// The image an image-set entry stands for: the image that replaced it, when there is one.
utility::intrusive_ptr<odm::Image> ResolveLink(const utility::intrusive_ptr<odm::Image>& image);
}

// What the load queues read of a waveform beyond its object; the waveform view answers for the
// waveforms it shows.
class WaveformReader {
public:
    virtual ~WaveformReader() = default;
    // The object's load state, except that a missing object counts as failed while the waveform
    // has no replacement waveform.
    virtual std::int32_t GetOnDemandLoadStatus(IWaveform& waveform) = 0;
    // Whether the waveform has parsed its content.
    virtual bool HasContent(IWaveform& waveform) = 0;
};

namespace Elements {

using detail::Progress;
using detail::RequestSlot;
using detail::Status;
using detail::StatusMap;

class Element {
public:
    Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // The combined status, each load state read through `map`.
    virtual Status GetStatus(StatusMap map) = 0;
    // Issues at most one request, for the first piece that still waits; an empty slot when
    // nothing was issued. An element that the view still cannot show then forgets that it is
    // valid, so that the next Update rebuilds it.
    virtual RequestSlot LoadNext(const LoaderAccess& loader, const CompletionCallback& callback,
                                 std::int32_t priority) = 0;
    virtual Progress GetProgress() = 0;
    // Forgets the content; the element is no longer valid.
    virtual void Clear() = 0;
    virtual ~Element() = default;
};

// One image: the current image of an image view.
class Slice final : public Element {
public:
    Status GetStatus(StatusMap map) override;
    RequestSlot LoadNext(const LoaderAccess& loader, const CompletionCallback& callback, std::int32_t priority) override;
    Progress GetProgress() override;
    void Clear() override;

    void Set(utility::intrusive_ptr<odm::Image> image);
    const utility::intrusive_ptr<odm::Image>& Get() const { return m_image; }
    bool IsValid() const { return m_valid; }

private:
    utility::intrusive_ptr<odm::Image> m_image;
    bool m_valid = false;
};

// One waveform.
class Waveform final : public Element {
public:
    explicit Waveform(WaveformReader& reader) : m_reader(reader) {}

    Status GetStatus(StatusMap map) override;
    RequestSlot LoadNext(const LoaderAccess& loader, const CompletionCallback& callback, std::int32_t priority) override;
    Progress GetProgress() override;
    void Clear() override;

    void Set(utility::intrusive_ptr<IWaveform> waveform);
    const utility::intrusive_ptr<IWaveform>& Get() const { return m_waveform; }
    bool IsValid() const { return m_valid; }

private:
    WaveformReader& m_reader;
    utility::intrusive_ptr<IWaveform> m_waveform;
    bool m_valid = false;
};

// One image list, requested as one grouped request.
class ImageList final : public Element {
public:
    Status GetStatus(StatusMap map) override;
    RequestSlot LoadNext(const LoaderAccess& loader, const CompletionCallback& callback, std::int32_t priority) override;
    Progress GetProgress() override;
    void Clear() override;

    void Set(utility::intrusive_ptr<odm::ImageList_C> list);
    const utility::intrusive_ptr<odm::ImageList_C>& Get() const { return m_list; }
    bool IsEmpty() const { return m_list == nullptr || m_list->empty(); }
    bool IsValid() const { return m_valid; }

private:
    utility::intrusive_ptr<odm::ImageList_C> m_list;
    bool m_valid = false;
};

// Several image lists, requested one list at a time.
class MultiImageLists final : public Element {
public:
    Status GetStatus(StatusMap map) override;
    RequestSlot LoadNext(const LoaderAccess& loader, const CompletionCallback& callback, std::int32_t priority) override;
    Progress GetProgress() override;
    void Clear() override;

    // Appends a list that is not null; the element is valid.
    void Add(utility::intrusive_ptr<odm::ImageList_C> list);
    const std::vector<utility::intrusive_ptr<odm::ImageList_C>>& Get() const { return m_lists; }
    bool IsEmpty() const { return m_lists.empty(); }
    bool IsValid() const { return m_valid; }

private:
    std::vector<utility::intrusive_ptr<odm::ImageList_C>> m_lists;
    bool m_valid = false;
};

// A set of images or stored objects, requested one at a time. Its progress total counts every
// piece met since the element was last cleared, so that the maximum does not fall back while a
// builder rebuilds the set during loading.
template <class Item>
class Loadables final : public Element {
public:
    using Images = std::vector<utility::intrusive_ptr<odm::Image>>;
    using Resolver = std::function<Item(const std::string& key)>;

    Status GetStatus(StatusMap map) override
    {
        Status status = Status::Void;
        for (const Item& item : m_items)
            status = detail::Combine(status, map(detail::LoadStateOf(item)));
        return status;
    }

    RequestSlot LoadNext(const LoaderAccess& loader, const CompletionCallback& callback, std::int32_t priority) override
    {
        for (const Item& item : m_items) {
            if (detail::LoadStateOf(item) == kWaiting)
                return Request(loader, item, callback, priority);
        }
        if (GetStatus(detail::ToViewStatus) == Status::NotLoaded)
            m_valid = false;
        return {};
    }

    Progress GetProgress() override
    {
        if (m_total == 0)
            return {0, 0};
        const std::uint64_t waiting = CountWaiting();
        return {waiting < m_total ? m_total - waiting : 0, m_total};
    }

    void Clear() override
    {
        m_items.clear();
        m_counted = false;
        m_valid = false;
        m_total = 0;
    }

    const std::vector<Item>& Get() const { return m_items; }
    bool IsCounted() const { return m_counted; }
    bool IsValid() const { return m_valid; }
    std::uint64_t GetTotal() const { return m_total; }

    // Every image that is not loaded, then Commit.
    void SetImages(const Images& images)
    {
        m_items.clear();
        for (const utility::intrusive_ptr<odm::Image>& image : images) {
            if (image != nullptr && detail::LoadStateOf(image) != kLoaded)
                m_items.push_back(image);
        }
        Commit();
    }
    // As SetImages over the entries of an image set; an entry whose image was replaced is
    // rewritten to the replacing image first. The caller holds the image set's lock.
    void SetImageEntries(Images& entries)
    {
        for (utility::intrusive_ptr<odm::Image>& entry : entries)
            entry = detail::ResolveLink(entry);
        SetImages(entries);
    }
    // Appends the waiting images not held yet and counts them; the flags stay as they are.
    void AddImages(const Images& images)
    {
        for (const utility::intrusive_ptr<odm::Image>& image : images) {
            if (image == nullptr || detail::LoadStateOf(image) != kWaiting)
                continue;
            if (std::find(m_items.begin(), m_items.end(), image) != m_items.end())
                continue;
            m_items.push_back(image);
            ++m_total;
        }
    }
    void AddImageEntries(Images& entries)
    {
        for (utility::intrusive_ptr<odm::Image>& entry : entries)
            entry = detail::ResolveLink(entry);
        AddImages(entries);
    }
    // What `resolver` finds for each key, in key order, then Commit.
    void SetFromKeys(const std::set<std::string>& keys, const Resolver& resolver)
    {
        m_items.clear();
        for (const std::string& key : keys) {
            if (Item item = resolver(key); item != nullptr)
                m_items.push_back(std::move(item));
        }
        Commit();
    }
    void Assign(std::vector<Item> items)
    {
        m_items = std::move(items);
        Commit();
    }
    void Append(Item item) { m_items.push_back(std::move(item)); }
    // The first time, the total is every item; afterwards it grows by the items still waiting.
    void Commit()
    {
        if (!m_counted) {
            m_counted = true;
            m_total = m_items.size();
        } else {
            m_total += CountWaiting();
        }
        m_valid = true;
    }

private:
    static constexpr std::int32_t kLoaded = 0;
    static constexpr std::int32_t kWaiting = 1;

    std::uint64_t CountWaiting() const
    {
        return static_cast<std::uint64_t>(std::count_if(m_items.begin(), m_items.end(),
                                                        [](const Item& item) { return detail::LoadStateOf(item) == kWaiting; }));
    }

    static RequestSlot Request(const LoaderAccess& loader, const Item& item, const CompletionCallback& callback,
                               std::int32_t priority);

    std::vector<Item> m_items;
    bool m_counted = false;
    bool m_valid = false;
    std::uint64_t m_total = 0;
};

template <>
RequestSlot Loadables<utility::intrusive_ptr<odm::Image>>::Request(const LoaderAccess& loader,
                                                                   const utility::intrusive_ptr<odm::Image>& item,
                                                                   const CompletionCallback& callback,
                                                                   std::int32_t priority);
template <>
RequestSlot Loadables<utility::intrusive_ptr<LocalStudies::IDicomObject>>::Request(
    const LoaderAccess& loader, const utility::intrusive_ptr<LocalStudies::IDicomObject>& item,
    const CompletionCallback& callback, std::int32_t priority);

using ImageLoadables = Loadables<utility::intrusive_ptr<odm::Image>>;
using ObjectLoadables = Loadables<utility::intrusive_ptr<LocalStudies::IDicomObject>>;

}
}
