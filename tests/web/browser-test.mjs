// Plays the browser build in headless Chromium: serves build/web on a free local port, waits for
// the first frame, drags a stack with the mouse onto an empty cell, checks the move counted and the
// board changed, saves a screenshot, reloads with the same profile and checks the mid-level save
// brought the board back, then makes a second drop by touch.
//
//   node browser-test.mjs WEB_BUILD_DIR OUTPUT_DIR
//
// The game's state comes from the page's read-only hook (window.hivestack.state(), the JSON the
// headless run prints; window.hivestack.aim(), where a finger would press and hold). Waits count
// the game's own frames with generous time limits, so a slow software GPU only makes it slower.
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const [webDir, outDir] = process.argv.slice(2).map((p) => resolve(p));
if (!webDir || !outDir) {
  console.error('usage: node browser-test.mjs WEB_BUILD_DIR OUTPUT_DIR');
  process.exit(2);
}
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const FirstFrameTimeout = 180_000;
const StepTimeout = 120_000;
// The localStorage item of the player's level counter (levels won).
const LevelCounterItem = 'hivestack:trackable-base-keyLevelItemPlayerInventory';

function log(text) {
  console.log(`web test: ${text}`);
}

function fail(text) {
  throw new Error(text);
}

// Runs until the page's condition holds; its value is returned.
async function waitFor(page, what, fn, arg, timeout = StepTimeout) {
  try {
    const handle = await page.waitForFunction(fn, { timeout, polling: 100 }, arg);
    return await handle.jsonValue();
  } catch (error) {
    fail(`${what} did not happen within ${timeout / 1000} s (${error.message})`);
  }
}

// Lets `count` more of the game's frames run.
async function frames(page, count) {
  const target = (await page.evaluate(() => window.hivestack.frames)) + count;
  await waitFor(page, `${count} frames`, (t) => window.hivestack.frames >= t, target);
}

const state = (page) => page.evaluate(() => window.hivestack.state());
const tilesOf = (report) => JSON.stringify(report.cells.map((c) => c.tiles));

// A drop the game accepts now: the first stack (board order) that can be pressed onto the first
// empty cell it can be held over, with the page points for the finger.
async function findDrop(page) {
  return page.evaluate(() => {
    const report = window.hivestack.state();
    const stacks = report.cells.filter((c) => c.tiles.length > 0);
    const empty = report.cells.filter((c) => c.tiles.length === 0 && c.preview === null);
    for (const from of stacks)
      for (const to of empty) {
        const aim = window.hivestack.aim(from, to);
        if (aim) return { from, to, ...aim };
      }
    return null;
  });
}

// Drags with the mouse or a finger along the aim and lets go once the stack had time to come
// over the target.
async function drag(page, how, { press, hold }) {
  const steps = 12;
  const along = (i) => ({
    x: press.x + ((hold.x - press.x) * i) / steps,
    y: press.y + ((hold.y - press.y) * i) / steps,
  });
  const finger = how === 'mouse'
    ? { down: async (p) => { await page.mouse.move(p.x, p.y); await page.mouse.down(); },
        move: (p) => page.mouse.move(p.x, p.y), up: () => page.mouse.up() }
    : { down: (p) => page.touchscreen.touchStart(p.x, p.y),
        move: (p) => page.touchscreen.touchMove(p.x, p.y), up: () => page.touchscreen.touchEnd() };
  await finger.down(press);
  await frames(page, 3);
  for (let i = 1; i <= steps; ++i) {
    await finger.move(along(i));
    await frames(page, 1);
  }
  await frames(page, 45); // the carried stack comes over the target
  await finger.up();
}

// One drop by mouse or finger. Returns the state after the drop's action ended, or null when
// the drop did not count (the game was still starting, say).
async function drop(page, how) {
  const before = await state(page);
  const drop = await findDrop(page);
  if (!drop) fail(`no drop can be made on the board: ${JSON.stringify(before)}`);
  await drag(page, how, drop);
  // The drop counts when the stack lands; one the game did not take has flown home by then.
  const until = (await page.evaluate(() => window.hivestack.frames)) + 120;
  await waitFor(page, 'the drop to land', ([m, f]) => (window.hivestack.state() || { moves: m }).moves > m || window.hivestack.frames >= f, [before.moves, until]);
  if ((await state(page)).moves === before.moves) return null;
  await frames(page, 120); // the hops and clears of the action
  const after = await state(page);
  log(`${how}: (${drop.from.x}, ${drop.from.z}) onto (${drop.to.x}, ${drop.to.z}), moves ${before.moves} -> ${after.moves}`);
  if (after.moves !== before.moves + 1) fail(`one drop counted ${after.moves - before.moves} moves`);
  if (tilesOf(after) === tilesOf(before)) fail('the board did not change after the drop');
  const target = after.cells.find((c) => c.x === drop.to.x && c.z === drop.to.z);
  const source = after.cells.find((c) => c.x === drop.from.x && c.z === drop.from.z);
  if (source.tiles.length === 0 && target.tiles.length === 0 && tilesOf(after) === tilesOf(before))
    fail('the dropped stack is nowhere');
  return after;
}

// The first few drops may meet the level's opening (input is off until it ends): try again.
async function dropUntilCounted(page, how) {
  for (let attempt = 1; attempt <= 5; ++attempt) {
    const after = await drop(page, how);
    if (after) return after;
    log(`${how}: the drop did not count (attempt ${attempt}); waiting and trying again`);
    await frames(page, 60);
  }
  fail(`no ${how} drop counted in five attempts`);
}

// A new player's first level: the hand shows drops onto the marked cell until the tutorial
// ends and the game moves on to level 1.
async function playTutorial(page) {
  for (let n = 1; n <= 6; ++n) {
    const now = await state(page);
    if (!now || now.level !== 0) break;
    const aim = await findDrop(page);
    if (aim) {
      log(`tutorial: (${aim.from.x}, ${aim.from.z}) onto (${aim.to.x}, ${aim.to.z})`);
      await drag(page, 'mouse', aim);
    }
    await frames(page, 150);
  }
  await waitFor(page, 'level 1 after the tutorial', () => {
    const now = window.hivestack.state();
    return now && now.level === 1 && now.tutorial === null && now.state === 'playing';
  });
}

async function reload(page) {
  await page.reload({ waitUntil: 'load', timeout: FirstFrameTimeout });
  await waitFor(page, 'the first frame after a reload', () => window.hivestack && window.hivestack.ready, undefined, FirstFrameTimeout);
  await waitFor(page, 'the level after a reload', () => window.hivestack.state() !== null);
  await frames(page, 30);
}

async function openPage(page, url) {
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load', timeout: FirstFrameTimeout });
  await waitFor(page, 'the first frame', () => window.hivestack && window.hivestack.ready, undefined, FirstFrameTimeout);
  await waitFor(page, 'a level', () => window.hivestack.state() !== null, undefined, StepTimeout);
  log(`first frame after ${Date.now() - started} ms`);
}

async function main() {
  mkdirSync(outDir, { recursive: true });
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'hivestack-web-test-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
           '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
           '--disable-backgrounding-occluded-windows'],
    defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true },
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('console', (message) => {
      const text = message.text();
      if (message.type() === 'error') problems.push(text);
      console.log(`page: ${text}`);
    });
    page.on('pageerror', (error) => problems.push(String(error)));
    await openPage(page, url);

    // A new player meets the tutorial level, then level 1, whose board the desktop's
    // `--headless --level 1` shows too.
    const start = await state(page);
    if (start.level !== 0 || start.tutorial !== 'tuto1') fail(`a fresh profile starts on ${JSON.stringify(start).slice(0, 80)}`);
    await frames(page, 60);
    await page.screenshot({ path: join(outDir, 'web-tutorial.png') });
    await playTutorial(page);
    await frames(page, 120); // the board pops in
    const shot = join(outDir, 'web-level-1.png');
    await page.screenshot({ path: shot });
    log(`saved ${shot}`);
    await dropUntilCounted(page, 'mouse');
    await page.screenshot({ path: join(outDir, 'web-level-1-after-drop.png') });

    // The first level keeps no mid-level save; a player who has won it (the level counter, as
    // the inventory stores it, at 1) plays level 2 after a reload.
    await page.evaluate((item) => localStorage.setItem(item, 'i:1'), LevelCounterItem);
    await reload(page);
    const second = await state(page);
    if (second.level !== 2 || second.moves !== 0) fail(`a player past level 1 meets ${JSON.stringify(second).slice(0, 80)}`);
    const afterMouse = await dropUntilCounted(page, 'mouse');

    await reload(page);
    const restored = await state(page);
    if (restored.level !== afterMouse.level) fail(`the reload plays level ${restored.level}, not ${afterMouse.level}`);
    if (restored.moves !== afterMouse.moves) fail(`the reload counts ${restored.moves} moves, not ${afterMouse.moves}`);
    if (tilesOf(restored) !== tilesOf(afterMouse)) fail('the reload did not bring the saved board back');
    log('the reload brought the saved board back');

    await dropUntilCounted(page, 'touch');
    await page.screenshot({ path: join(outDir, 'web-level-2-touch.png') });
    if (problems.length) fail(`the page reported errors:\n${problems.join('\n')}`);
    log('passed');
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web test: FAILED: ${error.message}`);
  process.exit(1);
});
