/*
 * Builds snapshots around a vector fixed at construction; the shared empty one comes from a
 * function-local static, so even concurrent first calls create a single object.
 */
#include "studies/StudiesList.h"

#include "studies/Study_C.h"

namespace StudiesList {

_Container::_Container(std::vector<utility::intrusive_ptr<Study_C>> studies) : m_studies(std::move(studies)) {}

_Container::~_Container() = default;

_EmptyContainer::_EmptyContainer() : _Container({})
{
    pin_forever();
}

utility::intrusive_ptr<_Container> GetEmptyContainer()
{
    static _EmptyContainer* const empty = new _EmptyContainer();
    return utility::intrusive_ptr<_Container>(empty);
}

}
