// The page around the game: checks WebGL 2, makes sure only one tab writes the saves, loads
// the saves from IndexedDB, shows the download's progress, then starts the game. Its script
// tag names the program: the player's page (index.html) runs the shipped lanternfall.js and
// takes nothing from its address; the development page (dev.html: data-program
// "lanternfall-dev", data-address-options) passes the address's options to the game
// (?level=Level_2&autoplay&fixed-dt).
"use strict";

(function () {
  const tag = document.currentScript;
  const program = (tag && tag.dataset.program) || "lanternfall";
  const addressOptions = !!tag && "addressOptions" in tag.dataset;

  // Replaced in published copies (./play --web-dist): the build's file names, hashed there.
  const FILES = /*LANTERNFALL_FILES*/ {};
  const fileName = (name) => FILES[name] || name;

  // A phone renders at most at twice the page's size: sharp enough, four times less work than 4x.
  const kMaxPixelRatio = 2;
  // The data folder lives in IndexedDB; its copy in memory is mounted here.
  const kDataDir = "/data";

  const canvas = document.getElementById("canvas");
  const overlay = document.getElementById("overlay");
  const bar = document.querySelector("#bar > div");
  const message = document.getElementById("message");

  function showMessage(text) {
    overlay.classList.remove("hidden");
    document.getElementById("bar").classList.add("hidden");
    message.textContent = text;
  }

  // Address options: flags, or name=value; what the game does not know is said, then ignored.
  // The clock options are the desktop's: fixed-dt (60 frames a second), fixed-dt=30,
  // frame-jitter=SEED; the game checks their values as it does on the command line.
  const kValued = {
    level: "--level", scene: "--scene", frames: "--frames", seconds: "--seconds",
    "frame-jitter": "--frame-jitter",
  };
  const kFlags = { autoplay: "--autoplay", "fixed-dt": "--fixed-dt" };
  function argumentsFromAddress(search) {
    const args = [];
    for (const [key, value] of new URLSearchParams(search)) {
      if (key === "fixed-dt" && value !== "") args.push(`--fixed-dt=${value}`);
      else if (key in kFlags && value === "") args.push(kFlags[key]);
      else if (key in kValued && value !== "") args.push(kValued[key], value);
      else console.warn(`lanternfall: the address option '${key}${value ? "=" + value : ""}' is unknown; ignored`);
    }
    return args;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  function capPixelRatio() {
    const own = Object.getOwnPropertyDescriptor(window, "devicePixelRatio");
    const inherited = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), "devicePixelRatio");
    const real = (own && own.get) || (inherited && inherited.get);
    if (!real) return;
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      get: () => Math.min(real.call(window) || 1, kMaxPixelRatio),
    });
  }

  // Saves go back to IndexedDB when the game says a save is complete; writes that come while
  // one is under way go in the next one. Never on a timer.
  function storageWriter(FS) {
    let writing = false;
    let again = false;
    function write() {
      writing = true;
      FS.syncfs(false, (error) => {
        writing = false;
        if (error) console.error(`lanternfall: the saves could not be stored in IndexedDB (${error})`);
        else console.log("lanternfall: saves stored in IndexedDB");
        if (again) {
          again = false;
          write();
        }
      });
    }
    return () => {
      if (writing) again = true;
      else write();
    };
  }

  // Frames drawn, when the first one was and when the first one of a level was (milliseconds
  // from navigation): for tests and the start-up figure.
  const stats = (window.lanternfallStats = { frames: 0, firstFrameMs: null, level: null, levelFirstFrameMs: null });
  let levelBuilt = null;
  function noteLine(line) {
    const m = /Navigation mesh for '([^']+)' baked/.exec(line);
    if (m && stats.level === null) levelBuilt = m[1];
  }

  let runtimeReady = false;

  function start() {
    capPixelRatio();
    const args = (addressOptions ? argumentsFromAddress(location.search) : []).concat(["--data-dir", kDataDir]);
    const Module = {
      canvas,
      arguments: args,
      locateFile: (path) => fileName(path),
      print: (line) => console.log(line),
      printErr: (line) => {
        noteLine(line);
        if (/\[(error|critical)\]/.test(line)) console.error(line);
        else console.log(line);
      },
      setStatus: (status) => {
        // file_packager's "Downloading data... (done/total)"
        const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || "");
        if (m) bar.style.width = `${(100 * Number(m[1])) / Math.max(1, Number(m[2]))}%`;
      },
      preRun: [
        () => {
          const FS = Module.FS;
          FS.mkdir(kDataDir);
          FS.mount(FS.filesystems.IDBFS, {}, kDataDir);
          Module.addRunDependency("saves");
          FS.syncfs(true, (error) => {
            if (error) console.error(`lanternfall: the saves could not be read from IndexedDB (${error})`);
            Module.removeRunDependency("saves");
          });
          Module.lanternfallStorageWritten = storageWriter(FS);
        },
      ],
      onRuntimeInitialized: () => {
        runtimeReady = true;
        bar.style.width = "100%";
        overlay.classList.add("hidden");
        canvas.focus();
      },
      lanternfallFrameDone: () => {
        if (stats.frames++ === 0) stats.firstFrameMs = performance.now();
        if (levelBuilt !== null) {
          stats.level = levelBuilt;
          stats.levelFirstFrameMs = performance.now();
          levelBuilt = null;
        }
      },
      onAbort: (what) => {
        console.error(`lanternfall: stopped: ${what}`);
        showMessage(`Lanternfall stopped: ${what}\nReload the page to start again.`);
      },
    };
    window.Module = Module;

    // Browsers start sound only after a touch or a key; the first one wakes it.
    const wakeAudio = () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (context && context.state === "suspended") context.resume();
    };
    for (const type of ["pointerdown", "touchend", "keydown"]) window.addEventListener(type, wakeAudio, true);

    // A hidden tab pauses the game (and its sound) until it shows again.
    document.addEventListener("visibilitychange", () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (document.hidden) {
        // One last frame in which the game loses the focus: it pauses and saves.
        if (runtimeReady) Module._lanternfall_page_visibility(0);
        if (Module.pauseMainLoop) Module.pauseMainLoop();
        if (context) context.suspend();
        console.log("lanternfall: paused while hidden");
      } else {
        if (runtimeReady) Module._lanternfall_page_visibility(1);
        if (Module.resumeMainLoop) Module.resumeMainLoop();
        if (context) context.resume();
        console.log("lanternfall: resumed");
      }
    });
    // No scroll, zoom or pull-to-refresh while a finger drags on the game.
    for (const type of ["touchstart", "touchmove", "gesturestart"])
      document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

    const script = document.createElement("script");
    script.src = fileName(`${program}.js`);
    script.onerror = () => {
      console.error(`lanternfall: ${program}.js could not be downloaded`);
      showMessage("Lanternfall could not be downloaded. Check the connection and reload.");
    };
    document.body.appendChild(script);
  }

  // One tab writes the saves; another one waits, says so, and starts when the first closes.
  function startAsOnlyTab() {
    if (!navigator.locks) {
      start();
      return;
    }
    const hold = () => new Promise(() => {});
    navigator.locks.request("lanternfall-saves", { ifAvailable: true }, (lock) => {
      if (lock) {
        start();
        return hold();
      }
      showMessage("Lanternfall is already open in another tab or window.\nIt starts here once that one is closed.");
      console.log("lanternfall: open in another tab; waiting for it to close");
      navigator.locks.request("lanternfall-saves", () => {
        start();
        return hold();
      });
      return undefined;
    });
  }

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register(fileName("sw.js")).then(
      () => navigator.serviceWorker.ready.then(() => console.log("lanternfall: ready to start offline")),
      (error) => console.warn(`lanternfall: no offline copy (${error})`),
    );
  }

  if (!hasWebGL2()) {
    showMessage(
      "Lanternfall needs WebGL 2, which this browser does not offer or has switched off.\n" +
        "Try a current Chrome, Firefox, Edge or Safari, or turn on hardware acceleration.",
    );
    console.warn("lanternfall: WebGL 2 is unavailable; the game cannot start");
    return;
  }
  startAsOnlyTab();
})();
