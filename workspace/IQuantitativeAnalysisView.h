#pragma once
// A quantitative-analysis view and its analysis, as far as a pinned segment asks them.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <string>
#include <vector>

class CSegment;

namespace odm {
class Image;
}

class IQuantitativeAnalysis {
public:
    virtual ~IQuantitativeAnalysis() = default;
    // The UID of the analysis' study, read under the study's lock.
    [[nodiscard]] virtual std::string GetStudyInstanceUid() const = 0;
    // One value per point; -1 marks an absent point.
    [[nodiscard]] virtual std::vector<std::int64_t> GetPoints() const = 0;
    // The image's index within its group of the analysis' series set, -1 when absent.
    [[nodiscard]] virtual std::int32_t GetImageIndex(const utility::intrusive_ptr<odm::Image>& image) const = 0;
    // The images of the image's group in order.
    [[nodiscard]] virtual std::vector<utility::intrusive_ptr<odm::Image>> GetGroupImages(
        const utility::intrusive_ptr<odm::Image>& image) const = 0;
};

class IQuantitativeAnalysisView {
public:
    virtual ~IQuantitativeAnalysisView() = default;
    // Null when the view has no analysis.
    [[nodiscard]] virtual IQuantitativeAnalysis* GetAnalysis() const = 0;
    // The segment the view is attached to, or null.
    [[nodiscard]] virtual CSegment* GetAttachedSegment() const = 0;
    // The view takes that image of its analysis as the current one.
    virtual void ShowImage(const utility::intrusive_ptr<odm::Image>& image) = 0;
};
