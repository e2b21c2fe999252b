// The browser build's figures, measured in headless Chromium with the software GPU (not a test:
// nothing is asserted). Prints one JSON object: the download sizes, the time from navigation to
// the first frame, and frame times while the board is still and while tiles move (three drops on
// level 1): the engine's milliseconds per frame and the intervals between the browser's frames.
//
//   node figures.mjs WEB_BUILD_DIR
import { readFileSync, statSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const webDir = resolve(process.argv[2] || 'build/web');

function percentiles(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (p) => sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
  return { frames: sorted.length, median: +at(50).toFixed(2), p99: +at(99).toFixed(2) };
}

const sizes = {};
for (const file of ['index.html', 'hivestack.js', 'hivestack.wasm', 'hivestack.data']) {
  const bytes = readFileSync(join(webDir, file));
  sizes[file] = { bytes: statSync(join(webDir, file)).size, gzip: gzipSync(bytes, { level: 9 }).length };
}

const server = await serve(webDir);
const profile = mkdtempSync(join(tmpdir(), 'hivestack-web-figures-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1 },
});
try {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.rafStamps = [];
    const tick = (t) => { window.rafStamps.push(t); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.hivestack.ready && window.hivestack.state(), { timeout: 180_000 });
  const firstFrame = await page.evaluate(() => window.hivestack.firstFrameAt);
  const framesSince = async (count) => {
    const target = (await page.evaluate(() => window.hivestack.frames)) + count;
    await page.waitForFunction((t) => window.hivestack.frames >= t, { timeout: 180_000 }, target);
  };
  await framesSince(120);
  const sample = async (run) => {
    await page.evaluate(() => { window.hivestack.frameTimes.length = 0; window.rafStamps.length = 0; });
    await run();
    return page.evaluate(() => ({ engine: [...window.hivestack.frameTimes], raf: [...window.rafStamps] }));
  };
  const intervals = (stamps) => stamps.slice(1).map((t, i) => t - stamps[i]);

  const still = await sample(() => framesSince(300));
  const moving = await sample(async () => {
    for (let n = 0; n < 3; ++n) {
      const drop = await page.evaluate(() => {
        const report = window.hivestack.state();
        for (const from of report.cells.filter((c) => c.tiles.length))
          for (const to of report.cells.filter((c) => !c.tiles.length && c.preview === null)) {
            const aim = window.hivestack.aim(from, to);
            if (aim) return aim;
          }
        return null;
      });
      if (!drop) break;
      await page.mouse.move(drop.press.x, drop.press.y);
      await page.mouse.down();
      for (let i = 1; i <= 12; ++i) {
        await page.mouse.move(drop.press.x + ((drop.hold.x - drop.press.x) * i) / 12,
                              drop.press.y + ((drop.hold.y - drop.press.y) * i) / 12);
        await framesSince(1);
      }
      await framesSince(45);
      await page.mouse.up();
      await framesSince(150);
    }
  });
  const gl = await page.evaluate(() => {
    const c = document.createElement('canvas').getContext('webgl2');
    const info = c.getExtension('WEBGL_debug_renderer_info');
    return info ? c.getParameter(info.UNMASKED_RENDERER_WEBGL) : c.getParameter(c.RENDERER);
  });
  console.log(JSON.stringify({
    sizes,
    firstFrameMs: Math.round(firstFrame),
    renderer: gl,
    still: { engineMs: percentiles(still.engine), frameIntervalMs: percentiles(intervals(still.raf)) },
    moving: { engineMs: percentiles(moving.engine), frameIntervalMs: percentiles(intervals(moving.raf)) },
  }, null, 2));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
