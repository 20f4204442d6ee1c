// The page around the game: the canvas, the loading bar, saves in IndexedDB, sound unlocked on the
// first touch and the service worker for offline play.
"use strict";
(function () {
  const dataDir = "/data";
  const syncEverySeconds = 3;
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const loading = document.getElementById("loading");
  let syncing = false;
  let syncAgain = false;

  // Copies the data folder (the saves) to IndexedDB after the game has committed its preferences.
  function saveToIndexedDb() {
    if (!Module.calledRun) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    try { Module._pt_web_commit_prefs(); } catch (e) { console.warn("commit:", e); }
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn("saving to IndexedDB failed:", error);
      if (syncAgain) { syncAgain = false; saveToIndexedDb(); }
    });
  }

  // Extra arguments for the game from the address: ?arg=--seed=3&arg=--log-level=debug
  const extra = new URLSearchParams(location.search).getAll("arg");

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: ["--data-dir=" + dataDir].concat(extra),
    preRun: [function () {
      // One tab at a time owns the saves: a second one would overwrite the first one's progress.
      if (navigator.locks) {
        Module.addRunDependency("saves-lock");
        navigator.locks.request("parcel-town-saves", { ifAvailable: true }, (lock) => {
          if (!lock) {
            status.textContent = "Parcel Town is already open in another tab";
            return;
          }
          Module.removeRunDependency("saves-lock");
          return new Promise(() => {});  // held while the page lives
        });
      }
      // The saves live in IndexedDB: read them in before the game starts.
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      Module.addRunDependency("saves");
      FS.syncfs(true, (error) => {
        if (error) console.warn("reading the saves from IndexedDB failed:", error);
        Module.removeRunDependency("saves");
      });
    }],
    postRun: [function () {
      loading.style.display = "none";
      setInterval(saveToIndexedDb, syncEverySeconds * 1000);
    }],
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, "");
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") saveToIndexedDb(); });
  window.addEventListener("pagehide", saveToIndexedDb);

  // Browsers start sound only from a user gesture: the first touch or click resumes it.
  function unlockSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== "running") context.resume();
    if (!context || context.state === "running") {
      for (const type of ["touchend", "mousedown", "keydown"]) document.removeEventListener(type, unlockSound, true);
    }
  }
  for (const type of ["touchend", "mousedown", "keydown"]) document.addEventListener(type, unlockSound, true);

  // No scrolling, zooming or double-tap zoom on the page itself.
  for (const type of ["touchmove", "gesturestart", "dblclick"])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("service worker:", e));
})();
