#pragma once
#include "meta/IPrice.h"
#include "meta/IReward.h"
#include "meta/ProductBase.h"

namespace meta {

using Product = ProductBase<IReward, IPrice>;

}  // namespace meta
