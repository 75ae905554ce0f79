// Plays the game's web build as a phone would, in the system's headless Chromium: the page must
// start in the menu with the battlefield and the HUD filling a landscape phone screen; a tap on
// START must reach the button once, start the audio and the first wave, and the enemies must
// march in; the game must go to the background while the page is hidden, follow a resized
// screen, and find what it saved after a reload.
//
// Environment: KESTROW_WEB_DIR (the build folder, default build/web), KESTROW_CHROMIUM (the
// browser, default `chromium` on PATH). scripts/web/test-web.sh sets both.
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { PHONE, canvasSize, launchBrowser, openPhonePage, state, waitForFrames } from './phone.mjs';
import { changedShare, decodePng, distinctColours, largestColourShare } from './png.mjs';
import { startServer } from './static-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const webDir = path.resolve(process.env.KESTROW_WEB_DIR || path.join(repo, 'build/web'));
const screenshotPath = path.join(webDir, 'screenshot.png');
const menuScreenshotPath = path.join(webDir, 'screenshot-menu.png');
const reportScreenshotPath = path.join(webDir, 'screenshot-report.png');

const { width: W, height: H } = PHONE.viewport;
const DPR = PHONE.deviceScaleFactor;

let server;
let browser;

before(async () => {
  readFileSync(path.join(webDir, 'index.html')); // fails early with the path when the build is missing
  server = await startServer(webDir);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function withPhone(options, body) {
  const context = await browser.newContext({ ...PHONE, ...options });
  try {
    await body(context);
  } finally {
    await context.close();
  }
}

const megabytes = (file) => `${(statSync(path.join(webDir, file)).size / 1e6).toFixed(2)} MB`;

// A drawn game, not a cleared screen, a loading notice or the black of a fade: many colours, none
// of them everywhere.
function drawn(image) {
  return distinctColours(image) > 50 && largestColourShare(image) < 0.5;
}

// Screenshots the page until it shows a drawn game (the game fades in from black when it starts).
async function screenshotWhenDrawn(page, file, what, timeout = 15_000) {
  const until = Date.now() + timeout;
  for (;;) {
    await page.screenshot({ path: file });
    const image = decodePng(readFileSync(file));
    if (drawn(image)) return image;
    assert.ok(Date.now() < until, `${what}: no drawn picture within ${timeout / 1000} s (${distinctColours(image)} ` +
              `colours, the commonest covers ${(100 * largestColourShare(image)).toFixed(0)}%): see ${file}`);
    await page.waitForTimeout(250);
  }
}

const inside = (rect, w, h) => rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= w && rect.y + rect.height <= h;

describe('the game on a phone', () => {
  test('starts in the menu, and a tap on START plays the first wave', async (t) => {
    await withPhone({}, async (context) => {
      const { page, problems } = await openPhonePage(context, server.url);
      const start = await state(page);
      t.diagnostic(`first frame ${start.firstFrameMs.toFixed(0)} ms after navigation; ` +
                   `kestrow.wasm ${megabytes('kestrow.wasm')}, kestrow.data ${megabytes('kestrow.data')}`);

      // The start-up phases, each ended after the one before (tests/web/first-frame.mjs reads them).
      const phases = ['main', 'content', 'devices', 'scene', 'step', 'present'];
      const marks = phases.map((p) => start.startup?.[p]);
      assert.ok(marks.every(Number.isFinite), `every start-up phase is marked: ${JSON.stringify(start.startup)}`);
      assert.deepEqual(marks, [...marks].sort((a, b) => a - b), `the phases end in order: ${JSON.stringify(start.startup)}`);
      assert.ok(marks.at(-1) <= start.firstFrameMs, 'the first frame is published after it is on screen');
      t.diagnostic('start-up (ms): ' + phases.map((p, i) => `${p} ${marks[i].toFixed(0)}`).join(', '));

      assert.deepEqual(await canvasSize(page), { css: [W, H], pixels: [W * DPR, H * DPR] });
      assert.equal(start.inMenu, true, 'the game controller is in the menu');
      assert.equal(start.inBattle, false);
      assert.equal(start.wave, 1);
      assert.equal(start.touches, 0);
      assert.notEqual(start.audio, 'none', 'the game opened an audio device');
      const button = start.startButton;
      assert.ok(button, 'START is shown in the menu');
      assert.ok(inside(button, W, H), `START lies on the screen: ${JSON.stringify(button)}`);
      assert.ok(button.x > W / 2 && button.y > H / 2, `START sits at the bottom right: ${JSON.stringify(button)}`);

      const menu = await screenshotWhenDrawn(page, menuScreenshotPath, 'menu');
      assert.deepEqual([menu.width, menu.height], [W * DPR, H * DPR]);

      // Headless Chromium starts audio without a gesture; a phone keeps it suspended until the
      // player's first touch, so put it there.
      await page.evaluate(() => window.Module.SDL2.audioContext.suspend());
      assert.equal((await state(page)).audio, 'suspended');

      await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
      await page.waitForFunction(() => window.kestrowState.startClicks >= 1, null, { timeout: 10_000 });
      assert.ok((await state(page)).startListeners > 0, 'the game listens to START');
      await page.waitForFunction(() => window.kestrowState.inBattle, null, { timeout: 10_000 });
      await page.waitForFunction(() => window.kestrowState.audio === 'running', null, { timeout: 10_000 });

      // The wave runs: its spawner brings the first enemies onto the field.
      const battleStart = await state(page);
      const began = Date.now();
      await page.waitForFunction(() => window.kestrowState.enemies > 0, null, { timeout: 30_000 });
      await page.waitForTimeout(2_000); // far enough in to be seen
      const running = await state(page);
      const seconds = (Date.now() - began) / 1000;
      t.diagnostic(`${running.frames - battleStart.frames} frames in ${seconds.toFixed(1)} s of the wave ` +
                   `(headless, software WebGL), ${running.enemies} enemies on the field`);
      assert.equal(running.touches, 1, 'one tap counts once');
      assert.equal(running.startClicks, 1, 'the tap clicked START once');
      assert.equal(running.inBattle, true);
      assert.equal(running.inMenu, false);
      assert.equal(running.wave, 1);
      assert.equal(running.startButton, null, 'START is hidden during the battle');
      assert.equal(running.paused, false);

      const battle = await screenshotWhenDrawn(page, screenshotPath, 'battle', 0);
      // What is drawn follows the game: where START was, the battle shows something else.
      const where = { x: button.x * DPR, y: button.y * DPR, width: button.width * DPR, height: button.height * DPR };
      assert.ok(changedShare(menu, battle, where) > 0.3, 'START is still drawn during the battle');

      assert.deepEqual(problems, []);
    });
  });

  test('a wave played out ends on its victory panel with the report', async (t) => {
    await withPhone({}, async (context) => {
      const { page, problems } = await openPhonePage(context, server.url);
      const button = (await state(page)).startButton;
      assert.ok(button, 'START is shown in the menu');
      await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
      await page.waitForFunction(() => window.kestrowState.inBattle, null, { timeout: 10_000 });
      const began = Date.now();
      // The starters win the first wave by themselves, in about half a minute of game time. A new game's
      // tutorial holds the battle once until the knight's slot is touched: the test touches it, as a player would.
      const deadline = Date.now() + 150_000;
      for (;;) {
        const s = await state(page);
        if (s.report !== null && s.report !== undefined) break;
        assert.ok(Date.now() < deadline, 'the report came within 150 s');
        if (s.guideTap) await page.touchscreen.tap(s.guideTap.x + s.guideTap.width / 2, s.guideTap.y + s.guideTap.height / 2);
        await new Promise((resolve) => setTimeout(resolve, 250));
      }
      t.diagnostic(`the report came ${((Date.now() - began) / 1000).toFixed(1)} s after START`);
      const { report } = await state(page);
      assert.equal(report.wave, 1, 'the report names the wave that was fought');
      assert.equal(report.won, true);
      assert.equal(report.enemiesDefeated, 8, 'the first plan sends eight enemies');
      const shot = await screenshotWhenDrawn(page, reportScreenshotPath, 'report', 0);
      assert.deepEqual([shot.width, shot.height], [W * DPR, H * DPR]);
      assert.deepEqual(problems, []);
    });
  });

  test('a hidden page sends the game to the background and back', async () => {
    await withPhone({}, async (context) => {
      const { page, problems } = await openPhonePage(context, server.url);
      assert.equal((await state(page)).paused, false);
      // What a phone's browser reports when the player switches app or locks the screen.
      const setHidden = (hidden) =>
        page.evaluate((h) => {
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
          Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
          document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
      await setHidden(true);
      await page.waitForFunction(() => window.kestrowState.paused === true, null, { timeout: 5_000 });
      await setHidden(false);
      await page.waitForFunction(() => window.kestrowState.paused === false, null, { timeout: 5_000 });
      assert.deepEqual(problems, []);
    });
  });

  test('a resized screen moves the HUD with it', async () => {
    await withPhone({}, async (context) => {
      const { page } = await openPhonePage(context, server.url);
      // A smaller phone held sideways (iPhone SE).
      const small = { width: 667, height: 375 };
      await page.setViewportSize(small);
      await page.waitForFunction(
        ([w, h]) => {
          const b = window.kestrowState.startButton;
          return b && b.x + b.width <= w && b.y + b.height <= h && b.x + b.width > w - 100;
        },
        [small.width, small.height],
        { timeout: 5_000 },
      );
      assert.deepEqual(await canvasSize(page), {
        css: [small.width, small.height],
        pixels: [small.width * DPR, small.height * DPR],
      });
      // A tap still lands on START where it now is.
      const b = (await state(page)).startButton;
      await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
      await page.waitForFunction(() => window.kestrowState.startClicks === 1, null, { timeout: 10_000 });
    });
  });

  test('what the game saved is there after a reload', async () => {
    await withPhone({}, async (context) => {
      const { page, problems } = await openPhonePage(context, server.url);
      const first = await state(page);
      assert.equal(first.storageLoaded, true);
      assert.deepEqual(first.storedFiles, [], 'a new browser profile has no saved data');
      // The game writes its settings on its first start; each write is copied to IndexedDB.
      await page.waitForFunction(() => window.kestrowState.storageSyncs >= 1, null, { timeout: 10_000 });
      assert.equal((await state(page)).storageError, null);

      await page.reload();
      await waitForFrames(page, 1);
      assert.ok((await state(page)).storedFiles.includes('settings.kv'),
                `settings.kv came back from IndexedDB: ${JSON.stringify((await state(page)).storedFiles)}`);
      assert.deepEqual(problems, []);
    });
  });
});
