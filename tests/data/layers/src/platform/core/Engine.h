#pragma once
#include "platform/core/Types.h"
#include "Types.h"
#include "game/Player.h"
#include <vector>
