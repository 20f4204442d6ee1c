/*
 * Checks how the chosen skin and visual variant are stored, restored and shown on scene objects.
 * The scenes are built from JSON text, references are resolved, the tree is woken and one frame
 * runs; after that the tests call the managers and look at which objects are active and what the
 * preferences hold. Damaged or out-of-range preferences are written before a restart, because the
 * next run is the one that has to cope with them. The carousel and the unlockable variants keep
 * their own preference keys, apart from the "Skins" record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/skins/PlayerSkins.h"
#include "meta/skins/SkinsManager.h"
#include "meta/skins/VisualChangeHandler.h"
#include "meta/skins/VisualManager.h"
#include "platform/data/Json.h"
#include "platform/data/JsonUtility.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneBuilder.h"
#include "support/PrefsFileTest.h"

namespace meta_test {
namespace {

using meta::SkinsManager;
using meta::VisualManager;

// Objects of the game's two variants and two of its skins, as the town and the character have them.
constexpr const char* kScene = R"({
  "name": "Look", "children": [
    { "name": "GrassDay", "components": [{ "type": "VisualVariant", "_visual": "Assets/Visuals/Day" }] },
    { "name": "GrassEvening", "components": [{ "type": "VisualVariant", "_visual": "Assets/Visuals/Evening" }] },
    { "name": "Sun", "components": [{ "type": "Light" }] },
    { "name": "Evening", "components": [{ "type": "VisualTheme", "_visual": "Assets/Visuals/Evening",
      "skyColor": "#F5A67E", "_sun": { "ref": "Look/Sun" }, "sunColor": "#FFC08A" }] },
    { "name": "SkinClassic", "components": [{ "type": "SkinVariant", "_attachedSkin": "Assets/Skins/Classic" }] },
    { "name": "SkinMint", "components": [{ "type": "SkinVariant", "_attachedSkin": "Assets/Skins/Mint" }] }
  ]
})";

// Works on the kScene objects, whose visibility shows which skin and variant are selected. A test
// that restarts has to call BuildLook again before it looks at the scene.
class SkinsTest : public testing_support::PrefsFileTest {
 protected:
  // The order matters: Finish resolves references such as "Look/Sun" by path, so the whole tree
  // must exist by then, and WakeTree comes after it so that components wake with their references
  // set. The frame at the end lets the look be applied, the sky colour included.
  void BuildLook() {
    platform::SceneBuilder builder(engine(), "skins_test.json");
    platform::GameObject* root = builder.Build(platform::Json::parse(kScene), nullptr, engine().activeScene(), false);
    builder.Finish([&](std::string_view path) { return engine().Find(path); });
    engine().WakeTree(root);
    Frames(1);
  }
  // Reads the object's own active flag, whatever its parents' state. The name must be a direct
  // child of "Look".
  bool Shown(const char* name) { return engine().Find(std::string("Look/") + name)->activeSelf(); }
  static std::string Stored() { return platform::Prefs::GetString("Skins"); }
};

TEST_F(SkinsTest, FirstRunStoresTheStartSkinOpenAndSelectedAndShowsIt) {
  // Nothing is stored yet, so the record compared below was written while the scene was built.
  EXPECT_FALSE(platform::Prefs::HasKey("Skins"));
  BuildLook();
  // The whole text is compared, so key order and the "0.0" form of the progress are part of the
  // check.
  EXPECT_EQ(Stored(), R"({"OpenedIndexes":[0],"NextItemProgress":0.0,"SelectedIndex":0})");
  EXPECT_TRUE(Shown("SkinClassic"));
  EXPECT_FALSE(Shown("SkinMint"));
  EXPECT_TRUE(Shown("GrassDay")) << "the start variant is the day";
  EXPECT_FALSE(Shown("GrassEvening"));
}

TEST_F(SkinsTest, SelectingASkinShowsItsPartsAndSurvivesARestart) {
  BuildLook();
  SkinsManager::OpenSkin(1);
  SkinsManager::SetSelectedSkinIndex(1);
  EXPECT_TRUE(Shown("SkinMint"));
  EXPECT_FALSE(Shown("SkinClassic"));
  Restart();
  BuildLook();
  EXPECT_EQ(SkinsManager::SelectedSkinIndex(), 1);
  EXPECT_TRUE(Shown("SkinMint"));
  // 6 is the first index past the end. The call must throw before it changes anything: the
  // selection is still 1 afterwards.
  EXPECT_THROW(SkinsManager::SetSelectedSkinIndex(6), std::out_of_range) << "six skins: 0..5";
  EXPECT_EQ(SkinsManager::SelectedSkinIndex(), 1);
}

TEST_F(SkinsTest, TheSelectedVariantSurvivesARestartAndTheNextOneWraps) {
  BuildLook();
  // NextVisual both selects the following variant and returns it. With Day first and Evening
  // second, the first call gives Evening and the call after the restart wraps to Day.
  meta::VisualData* evening = VisualManager::NextVisual();
  ASSERT_NE(evening, nullptr);
  EXPECT_EQ(evening->name, "Evening");
  EXPECT_TRUE(Shown("GrassEvening"));
  EXPECT_FALSE(Shown("GrassDay"));
  EXPECT_EQ(platform::RenderSettings::skyColor, *platform::Color::FromHex("#F5A67E")) << "the evening sky";
  Restart();
  BuildLook();
  // Compared by name, as the pointer obtained before the restart belongs to the earlier run.
  EXPECT_EQ(VisualManager::SelectedVisual()->name, "Evening");
  EXPECT_TRUE(Shown("GrassEvening"));
  EXPECT_EQ(platform::RenderSettings::skyColor, *platform::Color::FromHex("#F5A67E")) << "applied on the first frame";
  EXPECT_EQ(VisualManager::NextVisual()->name, "Day") << "after the last comes the first";
  EXPECT_TRUE(Shown("GrassDay"));
  EXPECT_FALSE(Shown("GrassEvening"));
}

TEST_F(SkinsTest, AStoredVariantIndexOutsideTheVariantsFallsBackToTheStartVariant) {
  // With two variants the valid indexes are 0 and 1, so 2 is the first one too large. The value is
  // written anew in each pass because NextVisual at the end of a pass changes the selection.
  for (int stored : {2, 7, -5}) {
    platform::Prefs::SetInt("SELECTED_VISUAL_VARIANT", stored);
    Restart();
    BuildLook();
    EXPECT_EQ(VisualManager::SelectedVisual()->name, "Day") << stored;
    EXPECT_TRUE(Shown("GrassDay")) << stored;
    // Shows that the selection really is the first variant and not the bad number: stepping on
    // from 7 and wrapping over two variants would give 8 % 2 = 0, Day again.
    EXPECT_EQ(VisualManager::NextVisual()->name, "Evening") << stored;
  }
}

TEST_F(SkinsTest, ASelectedVariantTheConfigurationDoesNotListIsRefused) {
  meta::VisualData stray;
  stray.name = "Night";
  try {
    VisualManager::SetSelectedVisual(&stray);
    // Reached only when nothing was thrown; FAIL then leaves the test. Another exception type
    // would not be caught here and fails the test too.
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "виузал Night не задан в конфигах как используемый в игре!");
  }
  // The refusal comes before anything is stored, so the next run is not left with a bad selection.
  EXPECT_FALSE(platform::Prefs::HasKey("SELECTED_VISUAL_VARIANT"));
}

// A damaged "Skins" record keeps what is good, drops what is not and is stored back repaired.
TEST_F(SkinsTest, ADamagedRecordKeepsWhatIsGoodAndIsStoredBackRepaired) {
  struct Case {
    const char* stored;
    const char* repaired;
  };
  // First case: "x" is no number, 9 and -1 lie outside 0..5 and the second 3 is a duplicate, which
  // leaves [0,3]. Second: a progress that is no number becomes 0.0, and 4 is not open, so the
  // first open skin is selected. Third: an object in place of the list gives the start skin, and
  // the unknown key is dropped. Fourth: the order [5,1] is kept, and the missing selection becomes
  // 5, the first in the list. Fifth: the text breaks off, so the whole record starts afresh.
  const std::vector<Case> cases = {
      {R"({"OpenedIndexes":[0,3,"x",9,-1,3],"NextItemProgress":0.5,"SelectedIndex":3})",
       R"({"OpenedIndexes":[0,3],"NextItemProgress":0.5,"SelectedIndex":3})"},
      {R"({"OpenedIndexes":[0,2],"NextItemProgress":"lots","SelectedIndex":4})",
       R"({"OpenedIndexes":[0,2],"NextItemProgress":0.0,"SelectedIndex":0})"},
      {R"({"OpenedIndexes":{"a":1},"NextItemProgress":0.25,"SelectedIndex":0,"Colour":"red"})",
       R"({"OpenedIndexes":[0],"NextItemProgress":0.25,"SelectedIndex":0})"},
      {R"({"OpenedIndexes":[5,1],"NextItemProgress":0.0})",
       R"({"OpenedIndexes":[5,1],"NextItemProgress":0.0,"SelectedIndex":5})"},
      {R"({"OpenedIndexes":[0,1],"NextIt)", R"({"OpenedIndexes":[0],"NextItemProgress":0.0,"SelectedIndex":0})"},
  };
  for (const Case& c : cases) {
    platform::Prefs::SetString("Skins", c.stored);
    Restart();
    log.Clear();
    // Called only to make the manager read the record; the answer is not used. The log is cleared
    // just before, so the warning must come from this reading or later.
    SkinsManager::IsSkinOpen(0);
    EXPECT_EQ(Stored(), c.repaired) << c.stored;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Saved skins (preference \"Skins\")")) << c.stored;
  }
  // The last case is the one that does not parse, and its original text is found here unchanged.
  EXPECT_EQ(platform::Prefs::GetString("Skins.unreadable"), R"({"OpenedIndexes":[0,1],"NextIt)")
      << "an unparseable record is kept aside";
  Restart();
  log.Clear();
  SkinsManager::IsSkinOpen(0);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << "a repaired record reads without warnings";
}

}  // namespace
}  // namespace meta_test

namespace meta_test {
namespace {

// A carousel of two skin sets: 3 open from the start, 7 locked; each set has one part, and a
// placeholder is hidden whenever a set is shown.
constexpr const char* kCarousel = R"({
  "name": "Carousel", "components": [{ "type": "PlayerSkins",
    "containers": [
      { "ID": 3, "Name": "Red", "skinPack": [{ "go": { "ref": "Carousel/Red" }, "renderer": { "ref": "Carousel/Red" },
        "material": "#FF0000" }] },
      { "ID": 7, "Name": "Gold", "isStartLocked": true, "price": 50,
        "skinPack": [{ "go": { "ref": "Carousel/Gold" }, "renderer": { "ref": "Carousel/Gold" }, "material": "#FFD700" }] }],
    "allDeactivateObjects": [{ "ref": "Carousel/Red" }, { "ref": "Carousel/Gold" }, { "ref": "Carousel/Placeholder" }] }],
  "children": [
    { "name": "Red", "components": [{ "type": "MeshRenderer" }] },
    { "name": "Gold", "components": [{ "type": "MeshRenderer" }] },
    { "name": "Placeholder" }
  ]
})";

// Works on the kCarousel scene. A test that restarts has to call Build again and use the pointer
// it returns.
class PlayerSkinsTest : public testing_support::PrefsFileTest {
 protected:
  // Builds, resolves, wakes and runs a frame in that order, so the component has its containers
  // and object references before it picks a set. The result is the instance registered by the
  // scene's PlayerSkins component.
  meta::PlayerSkins* Build() {
    platform::SceneBuilder builder(engine(), "carousel_test.json");
    platform::GameObject* root =
        builder.Build(platform::Json::parse(kCarousel), nullptr, engine().activeScene(), false);
    builder.Finish([&](std::string_view path) { return engine().Find(path); });
    engine().WakeTree(root);
    Frames(1);
    return meta::PlayerSkins::Instance();
  }
  bool Shown(const char* name) { return engine().Find(std::string("Carousel/") + name)->activeSelf(); }
};

TEST_F(PlayerSkinsTest, AnOpenSetIsShownAndStoredALockedOneOnlyShown) {
  // Written before the component exists, so that it meets the unknown id when it starts.
  platform::Prefs::SetInt("SkinIDG", 42);
  meta::PlayerSkins* skins = Build();
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(platform::Prefs::GetInt("SkinIDG", -1), 3) << "no set has the stored id: the first one's is stored";

  // Moves from Red at position 0 to Gold at position 1.
  skins->NextSkin();
  EXPECT_TRUE(Shown("Gold"));
  EXPECT_FALSE(Shown("Red"));
  EXPECT_FALSE(Shown("Placeholder"));
  EXPECT_EQ(engine().Find("Carousel/Gold")->GetComponent<platform::MeshRenderer>()->color,
            *platform::Color::FromHex("#FFD700"));
  EXPECT_EQ(platform::Prefs::GetInt("SkinIDG", -1), 3) << "a locked set is not the player's skin";

  // Wraps from the last set to the first. Red is itself in allDeactivateObjects, so everything
  // must be hidden before the selected parts are shown; the other way round Red would vanish.
  skins->NextSkin();
  EXPECT_TRUE(Shown("Red")) << "the open set selected is shown, not hidden";
  EXPECT_FALSE(Shown("Gold"));
  EXPECT_EQ(platform::Prefs::GetInt("SkinIDG", -1), 3);

  // The lock is stored per set under its ID, 7, not under its position, 1. Once it is open,
  // selecting the set also stores it as the player's skin.
  skins->containers[1].SetLocked(false);
  EXPECT_EQ(platform::Prefs::GetString("SKIN_LOCKED_7"), "False");
  skins->PreviousSkin();
  EXPECT_TRUE(Shown("Gold"));
  EXPECT_EQ(platform::Prefs::GetInt("SkinIDG", -1), 7);
  Restart();
  skins = Build();
  // Starts at -1 so that the 1 expected below can only have been written by GetSkinData, which
  // returns the set and reports its position.
  int index = -1;
  EXPECT_EQ(skins->GetSkinData(index)->ID, 7) << "the stored set is selected in the next run";
  EXPECT_EQ(index, 1);
}

// Unlockable variants: A open, B locked from the start.
TEST_F(PlayerSkinsTest, UnlockableVariantsKeepTheirLockProgressAndSelection) {
  meta::UnlockableVisualData a, b;
  a.ID = "A";
  b.ID = "B";
  b.IsLockedAtStart = true;
  platform::GameObject* go = engine().CreateGameObject("Themes");
  // The object stays inactive until the variants and the listener are in place; otherwise the
  // handler could start with an empty list, and its first selection, "A", would go unrecorded.
  go->SetActive(false);
  auto* handler = go->AddComponent<meta::VisualChangeHandler>();
  handler->Visuals = {platform::AssetRef<meta::UnlockableVisualData>(&a),
                      platform::AssetRef<meta::UnlockableVisualData>(&b)};
  std::vector<std::string> changes;
  handler->SelectedChanged.Add([&](meta::UnlockableVisualData* v) { changes.push_back(v ? v->ID : "none"); });
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(handler->Selected(), &a) << "the first unlocked one by default";
  EXPECT_EQ(platform::Prefs::GetString("Selected_Visual_ID"), "A");
  EXPECT_EQ(handler->AvailableVisuals().size(), 1u);

  // Refused without an exception, and no change is reported: "B" appears just once in the list
  // checked below.
  handler->SetSelected(&b);
  EXPECT_EQ(handler->Selected(), &a) << "a locked variant is not selected";
  bool completed = false;
  // Unlocking opens the variant, selects it and runs the callback before the call returns, so no
  // frame is needed before the checks.
  handler->Unlock(&b, [&] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_EQ(handler->Selected(), &b);
  EXPECT_EQ(platform::Prefs::GetString("B_locked"), "False");
  EXPECT_EQ(platform::Prefs::GetString("Selected_Visual_ID"), "B");
  EXPECT_EQ(handler->AvailableVisuals().size(), 2u);
  EXPECT_EQ(changes, (std::vector<std::string>{"A", "B"}));

  EXPECT_EQ(b.Progress(), 0);
  b.SetProgress(3);
  EXPECT_EQ(platform::Prefs::GetInt("PROGRESS_SELECTED_B", -1), 3);
  // Kept apart from the handler's selection: B is selected by now, yet this still reads "-1" until
  // an ID is set.
  EXPECT_EQ(meta::UnlockableVisualData::CurrentSelectedID(), "-1");
  meta::UnlockableVisualData::SetCurrentSelectedID("B");
  EXPECT_EQ(platform::Prefs::GetString("STATIC_Selected_ID_InProgress"), "B");
}

}  // namespace
}  // namespace meta_test

namespace meta_test {
namespace {

// Skin 1 exists only in the evening: the day's list leaves it out, and each listed skin still
// knows its own place in the configuration.
TEST_F(SkinsTest, SkinsWithoutAVersionForTheVariantAreLeftOutOfItsList) {
  // Positions are 0 Classic, 1 Mint (evening only) and 2 Royal (day only). The day's list is
  // therefore Classic, Royal and the evening's Classic, Mint, so Royal stands at 1 in its list but
  // at 2 in the configuration.
  meta::SkinsConfig config;
  platform::JsonUtility::FromJsonOverwrite(R"({"_skinsInGame": [
      {"SkinVariantsByVisual": [{"Visual": "Assets/Visuals/Day", "Skin": "Assets/Skins/Classic"},
                                {"Visual": "Assets/Visuals/Evening", "Skin": "Assets/Skins/Classic"}]},
      {"SkinVariantsByVisual": [{"Visual": "Assets/Visuals/Evening", "Skin": "Assets/Skins/Mint"}]},
      {"SkinVariantsByVisual": [{"Visual": "Assets/Visuals/Day", "Skin": "Assets/Skins/Royal"}]}]})",
                                           config);
  auto* day = platform::Resources::Load<meta::VisualData>("Assets/Visuals/Day");
  auto* evening = platform::Resources::Load<meta::VisualData>("Assets/Visuals/Evening");
  const std::vector<meta::SkinData*> dayList = config.GetAllSkins(day);
  ASSERT_EQ(dayList.size(), 2u);
  EXPECT_EQ(dayList[1]->name, "Royal");
  EXPECT_EQ(config.GetSkinIndex(dayList[1]), 2) << "its place in the configuration, not in the list";
  EXPECT_EQ(config.GetAllSkins(evening).size(), 2u);
  EXPECT_EQ(config.GetSkin(1, evening)->name, "Mint");
  EXPECT_EQ(config.GetSkin(0), config.GetSkin(0, day)) << "the selected variant is the day";
  // Two different failures: position 1 exists but has no day version, which is an invalid
  // argument, while position 3 lies past the last entry, 2, and is out of range.
  try {
    config.GetSkin(1, day);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "Visual not found: Day");
  }
  EXPECT_THROW(config.GetSkin(3, day), std::out_of_range);
}

}  // namespace
}  // namespace meta_test
