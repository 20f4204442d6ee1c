// The page around the game: the canvas, the loading bar, saves in IndexedDB, sound unlocked on the
// first touch and the service worker for offline play.
"use strict";
(function () {
  const dataDir = "/data";
  const syncEverySeconds = 3;
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const loading = document.getElementById("loading");
  // The page's own few texts, in the game's two languages (the game's string tables load with it).
  const russian = (navigator.language || "").toLowerCase().startsWith("ru");
  const texts = russian
    ? { loading: "Загрузка…", otherTab: "Parcel Town уже открыт в другой вкладке" }
    : { loading: "Loading…", otherTab: "Parcel Town is already open in another tab" };
  let syncing = false;
  let syncAgain = false;
  let inAnotherTab = false;  // the game stays closed here: the message stays up, whatever loads later

  // Copies the data folder (the saves) to IndexedDB after the game has committed its preferences.
  function saveToIndexedDb() {
    if (!Module.calledRun) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    try { Module._pt_web_commit_prefs(); } catch (e) { console.warn("commit:", e); }
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn("saving to IndexedDB failed:", error);
      else Module.savesWritten = (Module.savesWritten || 0) + 1;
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
            inAnotherTab = true;
            status.textContent = texts.otherTab;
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
    // The loading bar follows the data file's download ("Downloading data... (loaded/total)").
    downloaded: 0,
    setStatus: function (text) {
      const m = /^Downloading data\.\.\. \((\d+)\/(\d+)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) {
        Module.downloaded = Math.max(Module.downloaded, Number(m[1]) / Number(m[2]));
        fill.style.width = (100 * Module.downloaded).toFixed(1) + "%";
        if (!inAnotherTab) status.textContent = texts.loading;
      }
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
