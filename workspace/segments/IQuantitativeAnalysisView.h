#pragma once
// A quantitative-analysis view and its analysis, as far as a pinned segment and the segment
// manager ask them.
//
// The analysis a view shows has two sides: the stepping side below (IQuantitativeAnalysis), which
// a pinned segment walks, and the study's side (odm::QuantitativeAnalysis), by which the study's
// analyses container lists it. The analysis subsystem's one analysis object is both; the view
// answers both for the analysis it holds, so the manager compares the view's analysis with the
// container's by the study's side alone.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <string>
#include <vector>

class CSegment;

namespace odm {
class Image;
class QuantitativeAnalysis;
}

class IQuantitativeAnalysis {
public:
    virtual ~IQuantitativeAnalysis() = default;
    // The UID of the analysis' study, read under the study's lock.
    virtual std::string GetStudyInstanceUid() const = 0;
    // One value per point; -1 marks an absent point.
    virtual std::vector<std::int64_t> GetPoints() const = 0;
    // The image's index within its group of the analysis' series set, -1 when absent.
    virtual std::int32_t GetImageIndex(const utility::intrusive_ptr<odm::Image>& image) const = 0;
    // The images of the image's group in order.
    virtual std::vector<utility::intrusive_ptr<odm::Image>> GetGroupImages(
        const utility::intrusive_ptr<odm::Image>& image) const = 0;
};

class IQuantitativeAnalysisView {
public:
    virtual ~IQuantitativeAnalysisView() = default;
    // Null when the view has no analysis.
    virtual IQuantitativeAnalysis* GetAnalysis() const = 0;
    // The segment the view is attached to, or null.
    virtual CSegment* GetAttachedSegment() const = 0;
    // The view takes that image of its analysis as the current one.
    virtual void ShowImage(const utility::intrusive_ptr<odm::Image>& image) = 0;
    // The study's side of the analysis the view shows (the object GetAnalysis steps through);
    // null when the view has none.
    virtual odm::QuantitativeAnalysis* GetStudyAnalysis() const = 0;
    // The view shows the analysis (null: none); nothing when it shows that one already. With
    // `showInLinkedView` the view of its segment shows the analysis' image as well.
    virtual void SetAnalysis(const utility::intrusive_ptr<odm::QuantitativeAnalysis>& analysis,
                             bool showInLinkedView) = 0;
    // Attaches the view to the segment whose images it analyses (null: detached). The segment
    // is not owned: the manager detaches the view before the segment goes.
    virtual void SetSegment(CSegment* segment) = 0;
};
