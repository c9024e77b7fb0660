#include "presentation/annotations/GraphicAnnotationLayers.h"

namespace presentation {

CImageGraphicAnnotations::GroupKey GraphicLayerKey::ToGroupKey() const
{
    return {kind, order, name, description};
}

GraphicLayerKey GraphicLayerKey::FromGroupKey(const CImageGraphicAnnotations::GroupKey& key)
{
    return {key.firstText, key.secondText, key.first, key.second};
}

void CGroupObjectItem::Add(const AnnotationObjectPtr& object)
{
    objects.push_back(object);
}

bool CCompoundObjectItem::Add(const AnnotationObjectPtr&)
{
    return false;
}

bool GraphicAnnotationLayers::AddAnnotationObject(const std::wstring&, std::int32_t, const AnnotationObjectPtr&)
{
    return false;
}

void GraphicAnnotationLayers::AddToLayer(const GraphicLayerKey&, const AnnotationObjectPtr&) {}

void GraphicAnnotationLayers::AddFindingObject(const std::string&, std::uint32_t, std::int32_t,
                                               const AnnotationObjectPtr&, const DescriptionLines&)
{
}

void GraphicAnnotationLayers::Draw(AnnotationGraphics&, CBaseView&, const std::string&) {}

bool GraphicAnnotationLayers::HitTestFindings(POINT, CBaseView&, DescriptionLines&, bool&)
{
    return false;
}

bool GraphicAnnotationLayers::ClearActiveLayer()
{
    return false;
}

bool GraphicAnnotationLayers::SetActiveFinding(std::uint32_t, bool)
{
    return false;
}

bool GraphicAnnotationLayers::IsActiveLayer(const GraphicLayerKey&) const
{
    return false;
}

GraphicLayerKey GraphicAnnotationLayers::GetActiveLayer() const
{
    return {};
}

}
