#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace platform {

class Camera;
class VirtualCamera;

// The enabled cameras and virtual cameras of one engine, in the order they were enabled.
// Components add themselves in OnEnable and leave in OnDisable; a list being walked is only
// marked and compacted afterwards.
class CameraRegistry final : public EngineService {
 public:
  explicit CameraRegistry(Engine&) {}

  void Add(Camera* camera);
  void Remove(Camera* camera);
  void Add(VirtualCamera* vcam);
  void Remove(VirtualCamera* vcam);

  Camera* MainCamera() const;
  // Highest priority among the enabled virtual cameras; a tie goes to the one enabled last.
  VirtualCamera* LiveVirtualCamera() const;
  // Brings every enabled virtual camera up to date for this frame (each once per frame).
  void UpdateVirtualCameras(float deltaTime);
  std::size_t VirtualCameraCount() const;

 private:
  struct Entry {
    Ref<VirtualCamera> vcam;
    std::uint64_t serial;
  };
  void Compact();

  std::vector<Ref<Camera>> _cameras;
  std::vector<Entry> _vcams;
  std::uint64_t _nextSerial = 1;
  int _walking = 0;
};

}  // namespace platform
