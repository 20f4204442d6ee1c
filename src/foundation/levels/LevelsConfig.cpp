/*
 * Turns an ever-growing level number into one entry of two finite lists, checking both lists on
 * every lookup so that bad data is reported before any index is used.
 */
#include "foundation/levels/LevelsConfig.h"

#include <stdexcept>
#include <string>

#include "platform/data/TypeRegistry.h"

namespace foundation {

namespace {
void CheckEntries(const std::vector<platform::AssetRef<LevelDataBase>>& list, const char* listName) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!list[i])
      throw std::runtime_error(std::string("LevelsConfig: ") + listName + "[" + std::to_string(i) +
                               "] has no level data; give it the path of a level data asset");
}
}  // namespace

void LevelsConfig::Validate() const {
  if (Main.empty())
    throw std::runtime_error("LevelsConfig: the Main level list is empty; it needs at least one level data asset");
  CheckEntries(Tutorial, "Tutorial");
  CheckEntries(Main, "Main");
}

LevelDataBase* LevelsConfig::LevelFor(int index) const {
  Validate();
  if (index < 0)
    throw std::out_of_range("LevelsConfig: there is no level before the first one (index " + std::to_string(index) +
                            ")");
  // The sizes become signed 64-bit values so that they compare and subtract with the signed index
  // without unsigned conversion.
  const long long tutorial = static_cast<long long>(Tutorial.size());
  if (index < tutorial) return Tutorial[static_cast<std::size_t>(index)].get();
  const long long main = static_cast<long long>(Main.size());
  // With 3 tutorial and 4 main levels, index 9 gives (9 - 3) % 4 = 2, so Main[2]. Validate has
  // already ruled out a zero divisor.
  return Main[static_cast<std::size_t>((index - tutorial) % main)].get();
}

}  // namespace foundation
