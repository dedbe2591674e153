// The player's page (index.html) in headless Chromium: it runs the shipped game, without the
// development tools or the development page's address options, and a second visit starts
// with the network cut. The development page: page.test.js.
"use strict";
const { test, describe, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { serve, launch, watchConsole } = require("./harness.js");

let server;
before(async () => {
  server = await serve();
});
after(() => server && server.close());

const levelOneBuilt = /Navigation mesh for 'Level_1' baked/;

async function openPlayerPage(query = "") {
  const browser = await launch();
  const page = await browser.context.newPage();
  const console_ = watchConsole(page);
  await page.goto(server.url + query);
  return { browser, page, console: console_ };
}

// Waits until the game has drawn n frames since the page loaded (its frame counter).
async function waitFrames(page, n) {
  await page.waitForFunction((t) => window.lanternfallStats && window.lanternfallStats.frames >= t, n, {
    polling: "raf",
    timeout: 240000,
  });
}

describe("the player's page", () => {
  test("starts the shipped game at Level 1 and takes no options from its address", async () => {
    const from = server.requests.length;
    // A development page with these would play Level_5 with the bot.
    const { browser, page, console: c } = await openPlayerPage("?level=Level_5&autoplay");
    try {
      await c.waitFor(levelOneBuilt, { from: 0 });
      await waitFrames(page, 30);
      assert.equal(await page.locator("#overlay").isHidden(), true, "the loading overlay is still shown");
      const fetched = server.requests.slice(from).map((r) => r.path);
      for (const file of ["/lanternfall.js", "/lanternfall.wasm", "/lanternfall.data"])
        assert.ok(fetched.includes(file), `${file} was not downloaded (${fetched.join(", ")})`);
      assert.deepEqual(fetched.filter((p) => /dev/.test(p)), [], "the player's page fetched development files");
      assert.equal(c.lines.filter((l) => /^autoplay: |Navigation mesh for 'Level_5'/.test(l.text)).length, 0);
      assert.deepEqual(c.errors, []);
    } finally {
      await browser.close();
    }
  });

  test("a second visit starts with the network cut", async () => {
    const { browser, page, console: c } = await openPlayerPage();
    try {
      await c.waitFor(/lanternfall: ready to start offline/, { from: 0 });
      await c.waitFor(levelOneBuilt, { from: 0 });
      await browser.context.setOffline(true);
      const from = c.lines.length;
      await page.reload();
      await c.waitFor(levelOneBuilt, { from });
      await waitFrames(page, 5);
      assert.deepEqual(c.errors, []);
    } finally {
      await browser.close();
    }
  });
});
