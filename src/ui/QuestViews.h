#pragma once
#include <string>
#include <vector>

#include "meta/IReward.h"
#include "meta/quests/QuestData.h"
#include "meta/quests/QuestsConfig.h"
#include "meta/quests/RealTimeTimer.h"
#include "platform/core/Action.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ShownInputs.h"

namespace ui {

// A quest's progress: "current/target" (or the collect text once reached) and a fill.
class QuestProgressBar : public platform::Behaviour {
  PT_REFLECT(ui, QuestProgressBar)

 public:
  void UpdateView(double current, double target);
  void Fields(platform::FieldVisitor& v) override;
  void OnReturnedToPool() override { _shown.Forget(); }

 private:
  ShownInputs _shown;
  platform::Ref<platform::GameObject> _completed;
  platform::Ref<platform::Text> _text;
  platform::Ref<platform::Image> _fill;
  std::string _completedText = "Collect!";
  std::string _completedKey = "quests.collect";
  std::string _progressTextFormat = "{0}/{1}";
  std::string _progressKey = "quests.progress";
};

// A currency reward as "x<count>" beside the currency's icon; nothing for other rewards.
class RewardPresentor : public platform::Behaviour {
  PT_REFLECT(ui, RewardPresentor)

 public:
  void UpdateView(const meta::IReward* reward);
  void Fields(platform::FieldVisitor& v) override;
  void OnReturnedToPool() override { _shown.Forget(); }

 private:
  ShownInputs _shown;
  platform::Ref<platform::Text> _countText;
  platform::Ref<platform::Image> _icon;
  std::string countTextFormat = "x{0}";
};

// One row of the quests popup: title, progress, reward and the collect button.
class QuestPresentor : public platform::Behaviour {
  PT_REFLECT(ui, QuestPresentor)

 public:
  void UpdateView(const meta::QuestData* data);
  const meta::QuestData* Data() const { return _data; }
  // Collects a completed quest's reward once and removes the quest; nothing otherwise.
  void EarnRewardButton();
  void Fields(platform::FieldVisitor& v) override;
  void OnReturnedToPool() override {
    _data = nullptr;
    _shownHeader.Forget();
  }

 private:
  const meta::QuestData* _data = nullptr;
  ShownInputs _shownHeader;
  platform::Ref<platform::Text> _headerText;
  platform::Ref<QuestProgressBar> _progressBar;
  platform::Ref<RewardPresentor> _rewardPresentor;
  platform::Ref<platform::Image> _buttonImage;
  platform::Color _readyColor{0.24f, 0.78f, 0.63f, 1.f};
  platform::Color _waitingColor{0.72f, 0.74f, 0.78f, 1.f};
};

// The time left until a section refills, as "hours:minutes".
class QuestsSectionHeader : public platform::Behaviour {
  PT_REFLECT(ui, QuestsSectionHeader)

 public:
  void SectionUpdate(meta::RealTimeTimer& timer, bool isAnyQuestReceived);
  void Fields(platform::FieldVisitor& v) override;
  void OnReturnedToPool() override { _shown.Forget(); }

 private:
  ShownInputs _shown;
  platform::Ref<platform::Text> _timeText;
  std::string _sectionHeaderTextFormat = "{0}:{1}";
};

// The daily or weekly quests: refills from its pool when its timer has run out, and shows the
// active quests of the pool, one per presenter.
class QuestsSection : public platform::Behaviour {
  PT_REFLECT(ui, QuestsSection)

 public:
  void Init(std::string timerKey, const meta::QuestsTypeInfo& info);
  void SectionUpdate();
  const std::vector<platform::Ref<QuestPresentor>>& Presentors() const { return _presentors; }

  void OnDisable() override;
  void OnDestroy() override;
  void OnReturnedToPool() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<QuestsSectionHeader> _header;
  std::vector<platform::Ref<QuestPresentor>> _presentors;
  const meta::QuestsTypeInfo* _info = nullptr;
  std::unique_ptr<meta::RealTimeTimer> _timer;
  std::vector<const meta::QuestData*> _shownQuests;  // kept between updates for its storage
  platform::Action<> _listener;
  bool _subscribed = false;
};

}  // namespace ui
