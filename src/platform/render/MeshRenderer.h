#pragma once
#include "platform/math/Math.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/scene/Behaviour.h"

namespace platform {

// Draws one primitive mesh with its object's world matrix in a flat colour. Every field may be
// changed at run time; the renderer reads them each frame.
class MeshRenderer : public Behaviour {
  PT_REFLECT(platform, MeshRenderer)

 public:
  ~MeshRenderer() override;

  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color = Color::White;
  Color emission = Color::Black;  // added after lighting; unaffected by shadows and fog
  bool castShadows = true;
  bool receiveShadows = true;

  void SetColor(Color c) { color = c; }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  friend class RenderList;
  int _listSlot = -1;
};

}  // namespace platform
