// The development page (dev.html, lanternfall-dev) in headless Chromium: boot, the bot and a
// finger winning levels, saves in IndexedDB across reloads, a corrupt save kept aside, a
// second tab and a browser without WebGL 2. Every wait is on the page's console or its
// frame counter. The player's page and its offline copy: player.test.js.
"use strict";
const { test, describe, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { serve, launch, watchConsole } = require("./harness.js");

let server;
before(async () => {
  server = await serve();
});
after(() => server && server.close());

const levelBuilt = (name) => new RegExp(`Navigation mesh for '${name}' baked`);

// Opens the page in a fresh browser; returns what the tests use of it.
async function openGame(query = "", options = {}) {
  const browser = await launch(options);
  const page = await browser.context.newPage();
  const console_ = watchConsole(page, { failOnError: options.failOnError !== false });
  await page.goto(server.url + "dev.html" + query);
  return { browser, page, console: console_ };
}

async function frames(page) {
  return page.evaluate(() => (window.lanternfallStats ? window.lanternfallStats.frames : 0));
}

// Waits for n more frames of the game (its clock, not wall-clock time).
async function waitFrames(page, n) {
  const target = (await frames(page)) + n;
  await page.waitForFunction((t) => window.lanternfallStats && window.lanternfallStats.frames >= t, target, {
    polling: "raf",
    timeout: 240000,
  });
}

// Colours of a PNG, decoded by a 2D canvas of a blank page in the same browser.
async function pixelStats(context, png, region) {
  const page = await context.newPage();
  try {
    return await page.evaluate(
      async ({ data, region }) => {
        const img = new Image();
        img.src = `data:image/png;base64,${data}`;
        await img.decode();
        const c = document.createElement("canvas");
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext("2d");
        g.drawImage(img, 0, 0);
        const [x, y, w, h] = region || [0, 0, img.width, img.height];
        const px = g.getImageData(x, y, w, h).data;
        const colours = new Set();
        let white = 0;
        for (let i = 0; i < px.length; i += 4) {
          colours.add(((px[i] >> 4) << 8) | ((px[i + 1] >> 4) << 4) | (px[i + 2] >> 4));
          if (px[i] > 230 && px[i + 1] > 230 && px[i + 2] > 230) ++white;
        }
        return { colours: colours.size, white, pixels: px.length / 4 };
      },
      { data: png.toString("base64"), region },
    );
  } finally {
    await page.close();
  }
}

// IndexedDB of the page's origin, where IDBFS keeps the data folder: path -> bytes.
async function storedFiles(page) {
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("/data");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains("FILE_DATA")) return resolve({});
          const out = {};
          const cursor = db.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
          cursor.onsuccess = () => {
            const c = cursor.result;
            if (!c) return resolve(out);
            if (c.value.contents) out[c.key] = Array.from(c.value.contents);
            c.continue();
          };
          cursor.onerror = () => reject(cursor.error);
        };
      }),
  );
}

async function replaceStoredFile(page, key, text) {
  await page.evaluate(
    ({ key, text }) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("/data");
        open.onsuccess = () => {
          const store = open.result.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
          const get = store.get(key);
          get.onsuccess = () => {
            const entry = get.result;
            entry.contents = new TextEncoder().encode(text);
            entry.timestamp = new Date();
            store.put(entry, key).onsuccess = () => resolve();
          };
          get.onerror = () => reject(get.error);
        };
        open.onerror = () => reject(open.error);
      }),
    { key, text },
  );
}

const text = (bytes) => Buffer.from(bytes).toString("utf8");

describe("the page", () => {
  test("boots to Level 1, draws the level and its HUD, and logs no error", async () => {
    const { browser, page, console: c } = await openGame("?fixed-dt");
    try {
      await c.waitFor(levelBuilt("Level_1"));
      await waitFrames(page, 30);
      const canvas = page.locator("#canvas");
      const shot = await canvas.screenshot();
      const box = await canvas.boundingBox();
      const whole = await pixelStats(browser.context, shot);
      // A level: floor, walls, hero and props in many colours, not one flat colour or an
      // error page.
      assert.ok(whole.colours > 40, `only ${whole.colours} colours on the canvas`);
      // The HUD: the white "Level 1" title across the top fifth.
      const top = await pixelStats(browser.context, shot, [0, 0, Math.floor(box.width), Math.floor(box.height / 5)]);
      assert.ok(top.white > 200, `no HUD title at the top (${top.white} white pixels)`);
      assert.equal(await page.locator("#overlay").isHidden(), true, "the loading overlay is still shown");
      assert.deepEqual(c.errors, []);
    } finally {
      await browser.close();
    }
  });

  test("warns about address options it does not know", async () => {
    const { browser, console: c } = await openGame("?fixed-dt&levle=Level_2");
    try {
      await c.waitFor(/address option 'levle=Level_2' is unknown/, { from: 0 });
      await c.waitFor(levelBuilt("Level_1"), { from: 0 });
    } finally {
      await browser.close();
    }
  });

  for (const level of ["Level_1", "Level_5"]) {
    test(`the bot wins ${level} in the page`, async () => {
      const { browser, console: c } = await openGame(`?level=${level}&autoplay&fixed-dt`);
      try {
        const line = await c.waitFor(/^autoplay: /);
        assert.match(line, new RegExp(`^autoplay: ${level} won in [0-9.]+ s with [1-3] stars?$`));
        assert.deepEqual(c.errors, []);
      } finally {
        await browser.close();
      }
    });
  }

  test("a finger dragging the joystick wins Level_1", async () => {
    const { browser, page, console: c } = await openGame("?level=Level_1&fixed-dt", {
      hasTouch: true,
      isMobile: true,
    });
    try {
      await c.waitFor(levelBuilt("Level_1"));
      await waitFrames(page, 10);
      const cdp = await browser.context.newCDPSession(page);
      const touch = (type, x, y) =>
        cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
      const won = c.waitFor(/Level won in/);
      // Press low on the screen and push up: the hero walks north through the crate to the
      // shipment area.
      await touch("touchStart", 200, 600);
      for (let i = 1; i <= 10; ++i) {
        await touch("touchMove", 200, 600 - 8 * i);
        await waitFrames(page, 1);
      }
      assert.match(await won, /Level won in [0-9.]+ s with [1-3] of 3 stars/);
      await touch("touchEnd");
      assert.deepEqual(c.errors, []);
    } finally {
      await browser.close();
    }
  });
});

describe("saves in IndexedDB", () => {
  test("progress persists: win Level_1, go on, leave the tab, reload: the second level of the order opens", async () => {
    const { browser, page, console: c } = await openGame("?autoplay&fixed-dt");
    try {
      await c.waitFor(/^autoplay: Level_1 won/);
      const afterWin = c.lines.length;
      // Go on: once the victory panel is in, its Next button (as drawn on a 405x720 page).
      await waitFrames(page, 180);
      await page.mouse.click(202, 453);
      await c.waitFor(levelBuilt("Level_7"), { from: afterWin });
      // The game saves when it loses the focus, as on the desktop: here when the player leaves
      // the tab (headless Chromium never hides a page, so the page gets the event by hand).
      const beforeHide = c.lines.length;
      await page.evaluate(() => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
        document.dispatchEvent(new Event("visibilitychange"));
      });
      await c.waitFor(/lanternfall: saves stored in IndexedDB/, { from: beforeHide });
      const beforeReload = c.lines.length;
      await page.goto(server.url + "dev.html?fixed-dt");
      await c.waitFor(levelBuilt("Level_7"), { from: beforeReload });
      assert.deepEqual(c.errors, []);
    } finally {
      await browser.close();
    }
  });

  test("a hidden page pauses, and the game saves before its frames stop", async () => {
    const { browser, page, console: c } = await openGame("?fixed-dt");
    try {
      await c.waitFor(levelBuilt("Level_1"));
      await waitFrames(page, 10);
      // Headless Chromium never hides a page: the page's own handler gets the event a switch
      // of tabs or closing the tab sends.
      const beforeHide = c.lines.length;
      await page.evaluate(() => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
        document.dispatchEvent(new Event("visibilitychange"));
      });
      await c.waitFor(/lanternfall: paused while hidden/, { from: beforeHide });
      await c.waitFor(/lanternfall: saves stored in IndexedDB/, { from: beforeHide });
      // No frame runs while hidden.
      const hiddenAt = await frames(page);
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      assert.equal(await frames(page), hiddenAt);
      assert.deepEqual(c.errors, []);
    } finally {
      await browser.close();
    }
  });

  test("a corrupt save is kept aside, reported, and the game starts", async () => {
    // The report is an error line, as on the desktop.
    const { browser, page, console: c } = await openGame("?fixed-dt", { failOnError: false });
    try {
      await c.waitFor(levelBuilt("Level_1"));
      await c.waitFor(/lanternfall: saves stored in IndexedDB/, { from: 0 });
      const saves = Object.keys(await storedFiles(page)).filter((k) => /\/Saves\/[^/]+$/.test(k));
      assert.ok(saves.length > 0, "no save file in IndexedDB");
      const victim = saves[0];
      // The game no longer runs while the stored copy is changed under it.
      await page.goto(server.url + "manifest.webmanifest");
      await replaceStoredFile(page, victim, "{ not a save");
      const from = c.lines.length;
      await page.goto(server.url + "dev.html?fixed-dt");
      const name = victim.split("/").pop();
      const report = await c.waitFor(/is unreadable/, { from });
      assert.match(report, new RegExp(`Save file ".*${name}" is unreadable .*; kept it as "${name}\\.corrupt-`));
      await c.waitFor(levelBuilt("Level_1"), { from });
      await c.waitFor(/lanternfall: saves stored in IndexedDB/, { from });
      const stored = await storedFiles(page);
      const aside = Object.keys(stored).filter((k) => k.startsWith(`${victim}.corrupt-`));
      assert.equal(aside.length, 1, `kept aside: ${aside}`);
      assert.equal(text(stored[aside[0]]), "{ not a save");
      assert.notEqual(text(stored[victim]), "{ not a save");
    } finally {
      await browser.close();
    }
  });
});

describe("the page around the game", () => {
  test("a second tab is told the game is open elsewhere, writes nothing, and starts once the first closes", async () => {
    const { browser, page: first, console: c1 } = await openGame("?fixed-dt");
    try {
      await c1.waitFor(levelBuilt("Level_1"), { from: 0 });
      const second = await browser.context.newPage();
      const c2 = watchConsole(second);
      await second.goto(server.url + "dev.html?fixed-dt");
      await c2.waitFor(/open in another tab/, { from: 0 });
      assert.match(await second.locator("#message").innerText(), /already open in another tab/);
      // The first one plays on meanwhile; the second has not started a frame or a write.
      await waitFrames(first, 30);
      assert.equal(await frames(second), 0);
      assert.equal(c2.lines.filter((l) => /saves stored|Navigation mesh/.test(l.text)).length, 0);
      await first.close();
      await c2.waitFor(levelBuilt("Level_1"), { from: 0 });
    } finally {
      await browser.close();
    }
  });

  test("without WebGL 2 the page says so instead of staying blank", async () => {
    const { browser, page, console: c } = await openGame("", { webgl: false });
    try {
      await c.waitFor(/WebGL 2 is unavailable/, { from: 0 });
      assert.match(await page.locator("#message").innerText(), /needs WebGL 2/);
      assert.equal(await page.locator("#overlay").isVisible(), true);
      assert.deepEqual(c.errors, []);
    } finally {
      await browser.close();
    }
  });
});
