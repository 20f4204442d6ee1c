/*
 * Publishes the HUD through a static reference, connects marker generation to the level manager's
 * rebuild callback, and refreshes a debug label with the stages' box counters on every Update.
 * RebuildMarkers is a plain function, so it reaches the HUD through Instance and does nothing when
 * there is none.
 */
#include "world/hud/Gui.h"

#include <charconv>

#include "foundation/levels/LevelManager.h"
#include "platform/data/TypeRegistry.h"
#include "world/stages/World.h"

namespace world {

platform::Ref<Gui> Gui::_instance;

namespace {
void RebuildMarkers() {
  Gui* gui = Gui::Instance();
  if (GuiMarkersManipulator* markers = gui ? gui->markersManipulator.Get() : nullptr)
    markers->GenerateMarkersForReceiversUnits();
}

void AppendNumber(std::string& out, long long value) {
  // 24 characters hold the longest 64-bit value, 20 with its sign. to_chars writes no terminator,
  // so the end pointer bounds the append.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
  out.append(digits, end);
}
}  // namespace

void Gui::Awake() {
  _instance = platform::Ref<Gui>(this);
  foundation::LevelManager::LevelMarkersRebuild() = RebuildMarkers;
}

void Gui::OnDestroy() {
  // If a newer HUD has woken meanwhile, _instance refers to that one and its callback must stay.
  if (_instance.Get() == this) foundation::LevelManager::LevelMarkersRebuild() = nullptr;
}

void Gui::DescribeStages(std::string& out) {
  out.clear();
  const World* world = World::Instance();
  if (!world) return;
  int index = 0;
  for (const platform::Ref<LevelStage>& ref : world->levelStages) {
    ++index;
    const LevelStage* stage = ref.Get();
    // An empty slot still uses up its number: with the second slot empty, the lines read Stage 1,
    // Stage 3.
    if (!stage) continue;
    out += "Stage ";
    AppendNumber(out, index);
    out += " : ";
    AppendNumber(out, stage->droppedBoxCount);
    out += " / ";
    AppendNumber(out, stage->boxCountToUnlockNextStage);
    out += '\n';
  }
}

void Gui::Update() {
  platform::Text* label = debugDroppedBoxLabel.Get();
  if (!label) return;
  DescribeStages(_debugText);
  if (label->text != _debugText) label->text = _debugText;
}

void Gui::Fields(platform::FieldVisitor& v) {
  v.Field("canvas", canvas);
  v.Field("safeAreaTransform", safeAreaTransform);
  v.Field("markersManipulator", markersManipulator);
  v.Field("unlockedDistrict", unlockedDistrict);
  v.Field("resourcesInfo", resourcesInfo);
  v.Field("debugDroppedBoxLabel", debugDroppedBoxLabel);
}

}  // namespace world
