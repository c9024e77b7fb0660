#pragma once
// The orders the main frame sorts its lists by: series in display order, images in image order
// or its reverse (plain lists and image-set entries), and studies by recency.
//
// Image order: images of one series in that series' own image sort mode; images of different
// series in the display order of their series. The reverse image order mirrors both levels: the
// series last to first and each series' images in the mirror of its mode. Series are sorted
// with SeriesBase_C::SortByDisplayOrder itself.
//
// The series comparison and the plane modes of the image comparison are no strict weak orders,
// so every sort here reads each element's keys once and sorts them with a stable merge sort,
// which stays inside the range whatever the comparison answers. For keys that do order strictly
// the result is the stated order.
#include "core/events/intrusive_ptr.h"

#include <cstddef>
#include <utility>
#include <vector>

class Study_C;

namespace odm {
class Image;
}

namespace frames {

enum class ImageOrder {
    kForward,
    kReverse,
};

// The positions of `images` in `order`: element i of the result is the index of the image that
// goes to place i. A null image has no series; the images without a series go before every
// series in image order and after every series in its reverse, keeping their relative order.
std::vector<std::size_t> ImageOrderPermutation(const std::vector<const odm::Image*>& images, ImageOrder order);

// Moves the elements of `elements` to the places `permutation` gives them (element i of the
// permutation is the index of the element that goes to place i).
template <class Element>
void MoveToPermutation(std::vector<Element>& elements, const std::vector<std::size_t>& permutation)
{
    std::vector<Element> moved;
    moved.reserve(elements.size());
    for (const std::size_t index : permutation)
        moved.push_back(std::move(elements[index]));
    elements = std::move(moved);
}

// Sorts a plain list of images; linked images stay as they are.
void SortImages(std::vector<utility::intrusive_ptr<odm::Image>>& images, ImageOrder order);

// An image that has been replaced stands for the image that replaced it: `image` becomes that
// image when it still exists. True when `image` changed.
bool ReplaceByLinkedImage(utility::intrusive_ptr<odm::Image>& image);

// Sorts image-set entries, each of which holds its image in a member `image` (a counted
// odm::Image). Every entry whose image was replaced holds the replacing image first, and keeps
// it after the sort; whole entries move, with whatever they own.
template <class Entry>
void SortImageSetEntries(std::vector<Entry>& entries, ImageOrder order)
{
    std::vector<const odm::Image*> images;
    images.reserve(entries.size());
    for (Entry& entry : entries) {
        ReplaceByLinkedImage(entry.image);
        images.push_back(entry.image.get());
    }
    MoveToPermutation(entries, ImageOrderPermutation(images, order));
}

// Sorts studies latest study date and time first; studies without a study date come after every
// dated one, and null entries last.
void SortStudiesByRecency(std::vector<utility::intrusive_ptr<Study_C>>& studies);

}
