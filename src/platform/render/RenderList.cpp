/*
 * Tracks enabled renderers and lights by a slot stored in each object, where -1 means unlisted;
 * repeated adds or removals do nothing.
 */
#include "platform/render/RenderList.h"

#include <algorithm>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

RenderList::~RenderList() {
  for (MeshRenderer* r : _renderers) r->_listSlot = -1;
  for (Light* l : _lights) l->_listSlot = -1;
}

void RenderList::Add(MeshRenderer* r) {
  if (r->_listSlot >= 0) return;
  r->_listSlot = static_cast<int>(_renderers.size());
  _renderers.push_back(r);
}

void RenderList::Remove(MeshRenderer* r) {
  const int slot = r->_listSlot;
  if (slot < 0) return;
  MeshRenderer* last = _renderers.back();
  // Removing A from [A, B, C] leaves [C, B].
  _renderers[static_cast<std::size_t>(slot)] = last;
  last->_listSlot = slot;
  _renderers.pop_back();
  // Reset last, because r may itself be the last element.
  r->_listSlot = -1;
}

void RenderList::Add(Light* l) {
  if (l->_listSlot >= 0) return;
  // Only a mark: removal searches instead, keeping the order sun() relies on.
  l->_listSlot = 0;
  _lights.push_back(l);
}

void RenderList::Remove(Light* l) {
  if (l->_listSlot < 0) return;
  _lights.erase(std::remove(_lights.begin(), _lights.end(), l), _lights.end());
  l->_listSlot = -1;
}

}  // namespace platform
