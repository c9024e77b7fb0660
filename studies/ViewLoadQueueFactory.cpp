/*
 * Turns a view kind code into a load queue bound to that view. The switch picks the queue class,
 * and ViewAs first checks that the view offers the interface this class reads, so a mismatch
 * throws before a queue exists. The loader access is moved into the queue where its class takes
 * one.
 */
#include "studies/ViewLoadQueueFactory.h"

#include "studies/ImageViewLoadQueue.h"
#include "studies/ObjectViewLoadQueue.h"
#include "studies/SeriesViewLoadQueue.h"

#include <stdexcept>
#include <string>

namespace OnDemandLoad::Queue {
namespace {

template <class Interface>
Interface& ViewAs(LoadingView& view, std::int32_t kindCode)
{
    // The interfaces derive virtually from LoadingView, and static_cast cannot go down from a
    // virtual base, so the cast has to be dynamic.
    auto* typed = dynamic_cast<Interface*>(&view);
    if (typed == nullptr)
        throw std::invalid_argument("the view of kind " + std::to_string(kindCode) +
                                    " does not offer what its load queue reads");
    return *typed;
}

}

std::unique_ptr<Instance> MakeQueue(std::int32_t kindCode, LoadingView& view, LoaderAccess loader)
{
    switch (kindCode) {
    case ViewKind3D:
    case ViewKindFusionSection:
        return std::make_unique<ForFusionView>(ViewAs<FusionView>(view, kindCode), std::move(loader));
    case ViewKindImage:
    case ViewKindExportedImage:
    case ViewKindPrintCell:
        return std::make_unique<ForImageView>(ViewAs<ImageView>(view, kindCode), std::move(loader));
    case ViewKindFusionImage:
        return std::make_unique<ForFusionImageView>(ViewAs<FusionImageView>(view, kindCode), std::move(loader));
    case ViewKindSection:
    case ViewKindCPRTransversal:
        return std::make_unique<ForSeriesRow<SeriesRowView>>(ViewAs<SeriesRowView>(view, kindCode), std::move(loader));
    case ViewKindCPR:
        return std::make_unique<ForCPRView>(ViewAs<CPRView>(view, kindCode), std::move(loader));
    case ViewKindAnalysis:
        return std::make_unique<ForQuantitativeAnalysesView>(ViewAs<AnalysisView>(view, kindCode), std::move(loader));
    case ViewKindWaveform:
        return std::make_unique<ForWavefomView>(ViewAs<WaveformView>(view, kindCode), std::move(loader));
    // This queue takes neither view nor loader, so the view's interface is not checked here.
    case ViewKindReprojection:
        return std::make_unique<ForReprojectionView>();
    // Code 3 (ViewKindBitmap) has no case and ends here like other unlisted numbers, so the caller
    // gets a queue object instead of null.
    default:
        return std::make_unique<Elements::EmptyQueue>();
    }
}

}
