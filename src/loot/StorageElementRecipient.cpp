/*
 * Draws the random index; for count 3, Get accepts only 0 to 2.
 */
#include "loot/StorageElementRecipient.h"

#include "platform/data/TypeRegistry.h"
#include "platform/math/Random.h"

namespace loot {

int RecipientRandomElement::ChooseIndex(int count) { return platform::Random::Range(0, count); }

}  // namespace loot
