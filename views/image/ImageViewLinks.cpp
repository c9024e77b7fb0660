/*
 * Keeps the one set of answers in a function-local static slot, built on first use and shared by
 * setter and getter.
 */
#include "views/image/ImageViewLinks.h"

#include "app/core/ServiceSlot.h"

namespace views {

namespace {

frames::ServiceSlot<ImageViewLinks, ImageViewLinks>& LinksSlot()
{
    static frames::ServiceSlot<ImageViewLinks, ImageViewLinks> slot;
    return slot;
}

}

void SetImageViewLinks(std::unique_ptr<ImageViewLinks> links)
{
    LinksSlot().Set(std::move(links));
}

ImageViewLinks& GetImageViewLinks()
{
    return LinksSlot().Get();
}

}
