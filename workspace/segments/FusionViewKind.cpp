#include "workspace/segments/FusionViewKind.h"

#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentView.h"

namespace fusionviewkind {

bool IsFusionSectionView(const IFusionView* view)
{
    return view != nullptr && view->IsFusionView() && dynamic_cast<const ISectionView*>(view) != nullptr;
}

bool IsFusionSectionView(const ISegmentView* view)
{
    return IsFusionSectionView(dynamic_cast<const IFusionView*>(view));
}

}
