// What every browser test shares: a static server on 127.0.0.1 for the built site, Debian's
// Chromium headless with software WebGL 2, and waiting on the page's console lines (the game
// runs on its fixed clock; nothing here waits on wall-clock time).
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const net = require("node:net");
const { chromium } = require("playwright-core");

const root = path.resolve(__dirname, "..", "..");
const site = process.env.LANTERNFALL_WEB_SITE || path.join(root, "build", "web", "site");
const chromiumPath = process.env.LANTERNFALL_CHROMIUM || "/usr/bin/chromium";
// Generous: software WebGL on a loaded machine may draw only a few frames a second. A line
// that never comes fails the test after this long instead of hanging the suite.
const kLineTimeoutMs = Number(process.env.LANTERNFALL_WEB_LINE_TIMEOUT_MS || 240000);

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

async function serve(dir = site) {
  if (!fs.existsSync(path.join(dir, "lanternfall.js")) && !fs.existsSync(path.join(dir, "index.html")))
    throw new Error(`${dir} holds no build: build the web preset first`);
  const port = await freePort();
  const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", dir], {
    stdio: ["ignore", "ignore", "pipe"],
  });
  // Its request log: "GET /lanternfall.wasm HTTP/1.1" 200
  const requests = [];
  let partial = "";
  server.stderr.on("data", (chunk) => {
    const text = partial + chunk.toString();
    const lines = text.split("\n");
    partial = lines.pop();
    for (const line of lines) {
      const m = /"GET (\S+) [^"]*" (\d{3})/.exec(line);
      if (m) requests.push({ path: m[1], status: Number(m[2]) });
    }
  });
  // Ready once it accepts a connection.
  for (;;) {
    const up = await new Promise((resolve) => {
      const s = net.connect(port, "127.0.0.1", () => {
        s.end();
        resolve(true);
      });
      s.on("error", () => resolve(false));
    });
    if (up) break;
    if (server.exitCode !== null) throw new Error("python3 -m http.server did not start");
    await new Promise((r) => setTimeout(r, 50));
  }
  return { url: `http://127.0.0.1:${port}/`, requests, close: () => server.kill() };
}

function chromiumArgs({ webgl = true } = {}) {
  const args = [
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--disable-renderer-backgrounding",
    "--disable-background-timer-throttling",
    "--disable-backgrounding-occluded-windows",
  ];
  if (webgl) args.push("--use-angle=swiftshader", "--enable-unsafe-swiftshader");
  else args.push("--disable-webgl", "--disable-webgl2", "--disable-3d-apis");
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}

// A fresh profile per browser: no test sees another's saves or offline copy.
async function launch(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lanternfall-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: chromiumArgs(options),
    viewport: options.viewport || { width: 405, height: 720 },
    deviceScaleFactor: options.deviceScaleFactor || 1,
    hasTouch: !!options.hasTouch,
    isMobile: !!options.isMobile,
  });
  return {
    context,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Keeps every console line of a page (and its uncaught errors), and waits for the next line
// that matches.
// An error line ends every wait at once (a page that cannot start fails its test there and
// then), unless failOnError is false: then errors are only collected.
function watchConsole(page, { failOnError = true } = {}) {
  const lines = [];
  const errors = [];
  const waiters = [];
  const add = (type, text) => {
    lines.push({ type, text });
    if (type === "error") errors.push(text);
    if (process.env.LANTERNFALL_WEB_VERBOSE) console.log(`[page ${type}] ${text}`);
    for (const w of [...waiters]) {
      const matched = w.pattern.test(text);
      if (!matched && !(failOnError && type === "error")) continue;
      waiters.splice(waiters.indexOf(w), 1);
      clearTimeout(w.timer);
      if (matched) w.resolve(text);
      else w.reject(new Error(`the page reported an error while waiting for ${w.pattern}: ${text}`));
    }
  };
  page.on("console", (m) => add(m.type(), m.text()));
  page.on("pageerror", (e) => add("error", `uncaught: ${e.message}`));
  return {
    lines,
    errors,
    // Resolves with the first line matching pattern among the lines from index `from` on
    // (all of them unless told), or the next one to come.
    waitFor(pattern, { from = 0 } = {}) {
      const seen = lines.slice(from).find((l) => pattern.test(l.text));
      if (seen) return Promise.resolve(seen.text);
      return new Promise((resolve, reject) => {
        const w = { pattern, resolve, reject };
        w.timer = setTimeout(async () => {
          waiters.splice(waiters.indexOf(w), 1);
          const tail = lines.slice(-15).map((l) => `  ${l.type}: ${l.text}`).join("\n");
          // Where the page's start stands, to tell a slow page from a stuck one.
          const state = await page
            .evaluate(() =>
              JSON.stringify({
                started: !!(window.Module && window.Module.calledRun),
                pending: typeof runDependencies === "undefined" ? null : runDependencies,
                status: document.getElementById("message") && document.getElementById("message").textContent,
                stats: window.lanternfallStats,
              }),
            )
            .catch((e) => `unknown (${e.message})`);
          reject(new Error(`no console line matching ${pattern}; page: ${state}; the last lines:\n${tail}`));
        }, kLineTimeoutMs);
        waiters.push(w);
      });
    },
  };
}

module.exports = { root, site, serve, launch, watchConsole, chromiumArgs, chromiumPath };
