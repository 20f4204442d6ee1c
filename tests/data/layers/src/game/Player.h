#pragma once
#include "mid/Spawner.h"
#include "../base/Config.h"
// #include "platform/core/Engine.h" is only a comment
