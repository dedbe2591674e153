// Figures of the page in headless Chromium (run by hand; docs/web.md): what the first visit
// downloads, the time from navigation to the first frame of Level 1, frames a second, and
// screenshots of a phone-sized and a desktop-sized page.
//   node tests/web/measure.js [SITE] [--screenshots DIR] [--runs N]
"use strict";
const path = require("node:path");
const { serve, launch, watchConsole, site: defaultSite } = require("./harness.js");

async function main() {
  const args = process.argv.slice(2);
  const flag = (name, fallback) => {
    const i = args.indexOf(name);
    if (i < 0) return fallback;
    const [value] = args.splice(i, 2).slice(1);
    return value;
  };
  const shots = flag("--screenshots", null);
  const runs = Number(flag("--runs", 3));
  const site = args[0] ? path.resolve(args[0]) : defaultSite;
  const server = await serve(site);
  try {
    const starts = [];
    for (let run = 0; run < runs; ++run) {
      const browser = await launch();
      const page = await browser.context.newPage();
      const c = watchConsole(page);
      const served = server.requests.length;
      await page.goto(server.url);
      await c.waitFor(/lanternfall: ready to start offline/);
      await page.waitForFunction(() => window.lanternfallStats.levelFirstFrameMs !== null, null, { timeout: 120000 });
      const stats = await page.evaluate(() => window.lanternfallStats);
      starts.push(stats.levelFirstFrameMs);
      // Frames a second of the running level, on the page's own clock.
      const f = await page.evaluate(
        () =>
          new Promise((resolve) => {
            const f0 = window.lanternfallStats.frames;
            const t0 = performance.now();
            setTimeout(() => resolve(((window.lanternfallStats.frames - f0) * 1000) / (performance.now() - t0)), 3000);
          }),
      );
      if (run === 0) {
        // What the server sent for the first visit, the offline copy's fetches included (a
        // 304 sends no body).
        const requests = server.requests.slice(served);
        console.log(`first visit: ${requests.length} requests`);
        for (const r of requests) console.log(`  ${r.status} ${r.path}`);
      }
      console.log(
        `run ${run + 1}: first frame ${stats.firstFrameMs.toFixed(0)} ms, first frame of ${stats.level} ` +
          `${stats.levelFirstFrameMs.toFixed(0)} ms after navigation; ${f.toFixed(1)} frames/s`,
      );
      await browser.close();
    }
    starts.sort((a, b) => a - b);
    console.log(`navigation to the first frame of Level 1: median ${starts[Math.floor(starts.length / 2)].toFixed(0)} ms`);
    if (shots) {
      for (const [name, viewport, scale, mobile] of [
        ["web_phone.png", { width: 390, height: 844 }, 3, true],
        ["web_desktop.png", { width: 1280, height: 720 }, 1, false],
      ]) {
        const browser = await launch({ viewport, deviceScaleFactor: scale, isMobile: mobile, hasTouch: mobile });
        const page = await browser.context.newPage();
        const c = watchConsole(page);
        await page.goto(server.url + "dev.html?fixed-dt");
        await c.waitFor(/Navigation mesh for 'Level_1'/);
        const target = (await page.evaluate(() => window.lanternfallStats.frames)) + 60;
        await page.waitForFunction((t) => window.lanternfallStats.frames >= t, target, { timeout: 120000 });
        const size = await page.evaluate(() => [canvas.width, canvas.height, devicePixelRatio]);
        await page.screenshot({ path: path.join(shots, name), scale: "css" });
        console.log(`${name}: page ${viewport.width}x${viewport.height}, canvas ${size[0]}x${size[1]} (pixel ratio ${size[2]})`);
        await browser.close();
      }
    }
  } finally {
    server.close();
  }
}

main().then(
  () => process.exit(0),
  (e) => {
    console.error(e);
    process.exit(1);
  },
);
