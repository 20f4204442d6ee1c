#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/levels/LevelManager.h"
#include "loot/DeliveryFixture.h"
#include "platform/camera/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "world/hud/Gui.h"
#include "world/hud/GuiLevelResourceInfo.h"
#include "world/hud/GuiMarker.h"
#include "world/hud/NavigateCircle.h"
#include "world/hud/PlayerCompass.h"
#include "world/hud/UiMarker.h"
#include "world/npc/NpcUnit.h"
#include "world/stages/World.h"

namespace world_test {
namespace {

using platform::Vec2;
using platform::Vec3;

// tests/data/content/Scenes/Guidance: the main camera at (0, 10, -8) looking down 55 degrees,
// the HUD with its safe area, wanted list and debug label, an open stage 1 with townspeople
// ahead of the camera, far to the left, behind the camera and one switched off, a stage 2
// below ground with one townsperson, its entrance, and the compass at the origin. Every
// townsperson asks for three test boxes half a second after it starts.
class GuidanceTest : public loot_test::DeliveryTest {
 protected:
  ~GuidanceTest() override { platform::Screen::ResetStatics(); }

  void Load() {
    ASSERT_TRUE(platform::SceneManager::LoadScene("Guidance"));
    Step(3);
  }
  // What the session does once a level has been built.
  static void LevelGenerated() { foundation::LevelManager::Generate(nullptr); }
  world::NpcUnit* Npc(const std::string& path) {
    return engine().Find("Stages/" + path)->GetComponent<world::NpcUnit>();
  }
  void WaitForRequests() { Stay(1.f); }
  std::vector<world::GuiMarker*> Markers() {
    std::vector<world::GuiMarker*> out;
    for (platform::Transform* t : engine().Find("Canvas/Hud/SafeArea")->transform()->children())
      if (auto* m = t->gameObject()->GetComponent<world::GuiMarker>(); m && !m->isDestroyed) out.push_back(m);
    return out;
  }
  static bool Shown(const world::GuiMarker* m) { return m->currentIconTrans->gameObject()->activeSelf(); }
  static Vec2 At(const world::GuiMarker* m) { return m->rectTransform->anchoredPosition(); }
  world::GuiLevelResourcesInfo* Wanted() { return world::Gui::Instance()->resourcesInfo.Get(); }
  std::vector<std::string> RowTexts() {
    std::vector<std::string> out;
    for (const auto& info : Wanted()->resourceInfos) out.push_back(info.guiResInfo->textLabel->text);
    return out;
  }
};

TEST_F(GuidanceTest, EveryTownspersonGetsOneMarkerOnceAndLateOnesGetTheirsWhenSwitchedOn) {
  Load();
  EXPECT_TRUE(Markers().empty()) << "markers come with the level";
  LevelGenerated();
  LevelGenerated();  // a level built again keeps its markers
  Step(1);
  const auto markers = Markers();
  ASSERT_EQ(markers.size(), 4u) << "Ahead, Left, Behind and stage 2's townsperson; Late is off";
  for (const char* path : {"Stage1/Ahead", "Stage1/Left", "Stage1/Behind", "Stage2/Npc"}) {
    world::NpcUnit* unit = Npc(path);
    ASSERT_NE(unit->ConnectedGuiMarker(), nullptr) << path;
    EXPECT_EQ(unit->ConnectedGuiMarker()->AnchorTransform(), unit->markerAnchorPosTrans.Get()) << path;
  }

  engine().Find("Stages/Stage1/Late")->SetActive(true);
  Step(1);
  EXPECT_EQ(Markers().size(), 5u);
  ASSERT_NE(Npc("Stage1/Late")->ConnectedGuiMarker(), nullptr);

  engine().Destroy(engine().Find("Stages/Stage1/Late"));
  Stay(0.5f);
  EXPECT_EQ(Markers().size(), 4u) << "a townsperson's marker goes with it";
  LevelGenerated();
  Step(1);
  EXPECT_EQ(Markers().size(), 4u);
}

// Margins 20 and 70 of a 1080 x 1920 screen: the edges are x = +-520 and y = +-890 in canvas units.
TEST_F(GuidanceTest, MarkersSitOverTheirTownspeopleOrAtTheEdgeOnTheirSideAlsoFromBehindTheCamera) {
  struct Case {
    int width, height;
    float limitX, limitY;
  } screens[] = {{1080, 1920, 520.f, 890.f}, {540, 960, 520.f, 890.f}};
  for (const Case& screen : screens) {
    SCOPED_TRACE(screen.width);
    platform::Screen::SetSize(screen.width, screen.height);
    Load();
    LevelGenerated();
    WaitForRequests();

    const world::GuiMarker* left = Npc("Stage1/Left")->ConnectedGuiMarker();
    ASSERT_TRUE(Shown(left));
    EXPECT_FLOAT_EQ(At(left).x, -screen.limitX);
    EXPECT_LT(std::abs(At(left).y), screen.limitY);

    // Behind the camera and a little to the left: the bottom edge, left of centre (a mirrored
    // projection would put it at the top, on the right).
    const world::GuiMarker* behind = Npc("Stage1/Behind")->ConnectedGuiMarker();
    ASSERT_TRUE(Shown(behind));
    EXPECT_FLOAT_EQ(At(behind).y, -screen.limitY);
    EXPECT_LT(At(behind).x, -1.f);
    EXPECT_GT(At(behind).x, -screen.limitX);

    // On screen: right over the anchor's projection.
    const world::NpcUnit* ahead = Npc("Stage1/Ahead");
    const Vec3 px = platform::Camera::main()->WorldToScreenPoint(ahead->markerAnchorPosTrans->position());
    const float scale = static_cast<float>(screen.width) / 1080.f;
    ASSERT_TRUE(Shown(ahead->ConnectedGuiMarker()));
    EXPECT_NEAR(At(ahead->ConnectedGuiMarker()).x, (px.x - screen.width * 0.5f) / scale, 0.01f);
    EXPECT_NEAR(At(ahead->ConnectedGuiMarker()).y, (px.y - screen.height * 0.5f) / scale, 0.01f);

    EXPECT_FALSE(Shown(Npc("Stage2/Npc")->ConnectedGuiMarker())) << "its district is still below ground";
  }
}

TEST_F(GuidanceTest, AMarkerHidesWhileItsTownspersonWantsNothing) {
  Load();
  LevelGenerated();
  Step(2);
  const world::GuiMarker* marker = Npc("Stage1/Left")->ConnectedGuiMarker();
  EXPECT_FALSE(Shown(marker)) << "no request yet";
  WaitForRequests();
  EXPECT_TRUE(Shown(marker));
}

// Three townspeople in the open stage want three boxes each: one row of 9. A character carrying
// three walks to the one ahead; the row follows each item down to 6.
TEST_F(GuidanceTest, TheWantedListHasOneRowPerKindAndFollowsDeliveries) {
  Load();
  WaitForRequests();
  ASSERT_EQ(Wanted()->resourceInfos.size(), 1u);
  EXPECT_EQ(RowTexts(), std::vector<std::string>{"9"});
  EXPECT_EQ(engine().Find("Canvas/Hud/Wanted")->transform()->childCount(), 1);

  Character who = MakeCharacter(3, 1, Vec3(0, 0.5f, -4));
  MakePallet(Vec3(0, 0, -4), 3);
  Stay(1.f);
  ASSERT_EQ(who.stack->Quantity(), 3);
  // Every count the row shows from the walk until the last item has landed.
  std::vector<std::string> shown{"9"};
  auto note = [&] {
    const std::vector<std::string> now = RowTexts();
    if (now.size() == 1 && now.front() != shown.back()) shown.push_back(now.front());
  };
  WalkTo(who, Vec3(0, 0.5f, 6));
  for (int i = 0; i < 100 && shown.back() != "6"; ++i) {
    Step(1);
    note();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"9", "8", "7", "6"}));
  EXPECT_EQ(who.stack->Quantity(), 0);
}

TEST_F(GuidanceTest, RowsOfKindsLeavingTheListMakeRoomAndUnknownKindsChangeNothing) {
  Load();
  auto* list = Wanted();
  loot::Loot* box = NewItem(Vec3(0, -5, 0));
  loot::Loot* ball = NewItem(Vec3(1, -5, 0));
  ball->idFromConfig = "TestBall";
  loot::Loot* other = NewItem(Vec3(2, -5, 0));
  other->idFromConfig = "Nobody";
  list->AddLevelResourceInfoInCount(box, 3);
  list->AddLevelResourceInfoInCount(ball, 2);
  list->AddLevelResourceInfoInCount(box, 2);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"5", "2"}));
  const auto* second = list->resourceInfos[1].guiResInfo.Get();
  EXPECT_EQ(second->rectTransform->anchoredPosition(), Vec2(0, -100));

  list->RemoveLevelResourceInfoInCount(other, 1);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"5", "2"}));
  list->RemoveLevelResourceInfoInCount(box, 5);
  EXPECT_EQ(RowTexts(), std::vector<std::string>{"2"});
  EXPECT_EQ(second->rectTransform->anchoredPosition(), Vec2(0, 0)) << "the ball row moved up";
  Step(1);
  EXPECT_EQ(engine().Find("Canvas/Hud/Wanted")->transform()->childCount(), 1) << "the empty row is gone";
}

TEST_F(GuidanceTest, TheCompassAimsAtTheNearestWaitingTownspersonAndTheAvailableEntrance) {
  Load();
  auto* compass = engine().Find("Compass")->GetComponent<world::PlayerCompass>();
  auto* units = compass->unitsNavigateCircle.Get();
  auto* district = compass->districtNavigateCircle.Get();
  Stay(0.3f);
  EXPECT_EQ(units->Target(), nullptr) << "nobody wants anything yet";
  EXPECT_FALSE(units->arrowTrans->gameObject()->activeSelf());
  WaitForRequests();
  EXPECT_EQ(units->Target(), Npc("Stage1/Ahead")->transform());
  EXPECT_TRUE(units->arrowTrans->gameObject()->activeSelf());
  EXPECT_EQ(district->Target(), nullptr);
  EXPECT_FALSE(district->arrowTrans->gameObject()->activeSelf());
  Stay(2.f);
  EXPECT_NEAR(units->transform()->forward().x, 0.f, 0.01f) << "turned to face +z";
  EXPECT_GT(units->transform()->forward().z, 0.99f);

  // Three boxes to the one ahead open the entrance: the district arrow turns to it.
  Character who = MakeCharacter(3, 1, Vec3(0, 0.5f, -4));
  MakePallet(Vec3(0, 0, -4), 3);
  Stay(1.f);
  WalkTo(who, Vec3(0, 0.5f, 6));
  Stay(1.5f);
  ASSERT_TRUE(engine().Find("Entrances/To2")->GetComponent<world::StageUnlockTrigger>()->GetIsEntranceAvailable());
  EXPECT_EQ(district->Target(), engine().Find("Entrances/To2/Point")->transform());
  EXPECT_TRUE(district->arrowTrans->gameObject()->activeSelf());
}

TEST_F(GuidanceTest, TheDebugLabelCountsEveryStage) {
  Load();
  EXPECT_EQ(engine().Find("Canvas/Hud/Debug")->GetComponent<platform::Text>()->text,
            "Stage 1 : 0 / 3\nStage 2 : 0 / 3\n");
}

TEST(UiMarkerAngle, PointsFromTheScreenCentreTowardsTheTarget) {
  struct Case {
    Vec3 local;
    float degrees;
  } cases[] = {{{0, 1, 5}, 0.f}, {{1, 0, 5}, -90.f}, {{-1, 0, 5}, 90.f}, {{0, -1, 5}, -180.f}, {{1, 1, 5}, -45.f}};
  for (const Case& c : cases) EXPECT_NEAR(world::UiMarker::AngleTowards(c.local), c.degrees, 1e-4f);
}

}  // namespace
}  // namespace world_test
