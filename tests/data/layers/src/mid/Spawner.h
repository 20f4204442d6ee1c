#pragma once
#include "base/Config.h"
#include "game/Player.h"
