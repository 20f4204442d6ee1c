#pragma once
#include "platform/core/Types.h"
#include "game/Player.h"
