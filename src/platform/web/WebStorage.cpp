#include <emscripten.h>

#include "platform/prefs/Prefs.h"

// Called by the page before it copies the data folder to IndexedDB (every few seconds and when the
// page is hidden, when the game's own frames have stopped): commits what the game has set.
extern "C" EMSCRIPTEN_KEEPALIVE void pt_web_commit_prefs() { platform::Prefs::Flush(); }
