#pragma once
// Temporary stand-in for the thumbnail item until the model's own header arrives.
#include "app/state/Global_C.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Image.h"
#include "objectmodel/VirtualImage_C.h"
#include "objectmodel/VirtualSlice.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace LocalStudies {
class IDicomObject;
}

struct ThumbLoadTarget {
    std::int32_t type = 0;
    utility::intrusive_ptr<LocalStudies::IDicomObject> object;
    utility::intrusive_ptr<odm::VirtualImage_C> virtualImage;
    utility::intrusive_ptr<odm::Image> image;
    std::int32_t loadStatus = 0;
};

struct StandInObject {
    std::int32_t type = 0;
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<odm::VirtualImage_C> virtualImage;
    const void* other = nullptr;
    friend bool operator==(const StandInObject& a, const StandInObject& b)
    {
        return a.type == b.type && a.image == b.image && a.virtualImage == b.virtualImage && a.other == b.other;
    }
};

class CThumbItemInfo : public DragThumbItem {
public:
    CThumbItemInfo() = default;
    explicit CThumbItemInfo(StandInObject object) : m_object(std::move(object)) {}
    CThumbItemInfo(const CThumbItemInfo&) = default;
    CThumbItemInfo& operator=(const CThumbItemInfo&) = default;
    ~CThumbItemInfo() override = default;

    std::unique_ptr<DragThumbItem> Clone() const override { return std::make_unique<CThumbItemInfo>(*this); }
    std::int32_t GetType() const override { return m_object.type; }
    utility::intrusive_ptr<odm::Image> GetImage() const override { return m_object.image; }
    utility::intrusive_ptr<odm::VirtualImage_C> GetVirtualImage() const override { return m_object.virtualImage; }
    odm::VirtualSlice ToVirtualSlice() const override
    {
        if (m_object.image)
            return odm::VirtualSlice(m_object.image);
        if (m_object.virtualImage)
            return odm::VirtualSlice(m_object.virtualImage);
        return {};
    }
    const StandInObject& GetObject() const { return m_object; }
    ThumbLoadTarget GetLoadTarget()
    {
        ThumbLoadTarget target;
        target.type = m_object.type;
        target.image = m_object.image;
        target.virtualImage = m_object.virtualImage;
        target.loadStatus = m_status.value_or(1);
        return target;
    }
    std::optional<int> m_status;

private:
    StandInObject m_object;
};
