#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Progress of an asynchronous scene load. The load advances one step per frame; with
// allowSceneActivation false it stops at 0.9 until allowed, as a component engine does.
class AsyncOperation {
 public:
  float progress() const { return _progress; }
  bool isDone() const { return _done; }
  // Set when the scene could not be loaded (the current scene stays).
  const std::string& error() const { return _error; }
  bool allowSceneActivation = true;

 private:
  friend class SceneLoading;
  float _progress = 0.f;
  bool _done = false;
  std::string _error;
};

// Scenes are files content/Scenes/<Name>.json: { "objects": [ <object description>, ... ] }.
// Loading replaces the active scene; objects kept with DontDestroyOnLoad stay. A load asked for
// during a frame happens at the end of that frame, so no callback loses its object mid-call.
class SceneManager {
 public:
  // Loads at the end of the current frame (at once when called outside a frame).
  // Returns false (and logs) when the scene file is missing or broken; the current scene stays.
  static bool LoadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::string ActiveSceneName();
};

}  // namespace platform
