// Plays the web build as a phone would, in the system's headless Chromium: the page must start,
// fill a landscape phone screen, count one tap as one, start audio on that tap, keep a save across
// a reload, ask to rotate in portrait, and draw a picture that is not blank.
//
// Environment: KESTROW_WEB_DIR (the build folder, default build/web-smoke), KESTROW_CHROMIUM (the
// browser, default `chromium` on PATH). scripts/web/test-web.sh sets both.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { PHONE, launchBrowser, openPhonePage as openPage, state, waitForFrames } from './phone.mjs';
import { colourShare, decodePng, distinctColours } from './png.mjs';
import { startServer } from './static-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const webDir = path.resolve(process.env.KESTROW_WEB_DIR || path.join(repo, 'build/web-smoke'));
const screenshotPath = path.join(webDir, 'screenshot.png');

// Colours the smoke program draws (web/smoke/main.cpp).
const SKY = [0x8e, 0xd1, 0xf2];
const BOX = [0xd9, 0x48, 0x3b];
const START_HEIGHT = 8;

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

const openPhonePage = (context) => openPage(context, server.url);

describe('web smoke build on a phone', () => {
  test('starts, counts one tap once, lets the body fall and draws the scene', async (t) => {
    const context = await browser.newContext(PHONE);
    try {
      const { page, problems } = await openPhonePage(context);
      const start = await state(page);
      t.diagnostic(`first frame at ${start.firstFrameMs.toFixed(0)} ms after navigation, renderer ${start.renderer}`);
      assert.equal(start.textRendered, true, 'Turkish text through SDL2_ttf');
      assert.equal(start.spriteLoaded, true, 'SVG sprite through SDL2_image');
      assert.equal(start.jsonOk, true, 'nlohmann/json with exceptions');
      assert.equal(start.coroutinesOk, true, 'C++20 coroutines');
      assert.equal(start.numberTextOk, true, 'std::to_chars for floating point');
      assert.equal(start.taps, 0);

      // The canvas fills the screen at the device's pixel density.
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { css: [c.clientWidth, c.clientHeight], pixels: [c.width, c.height] };
      });
      assert.deepEqual(canvas.css, [844, 390]);
      assert.deepEqual(canvas.pixels, [844 * 3, 390 * 3]);

      await page.touchscreen.tap(422, 195);
      await page.waitForFunction(() => window.kestrowState.taps >= 1, null, { timeout: 10_000 });
      const tapped = await state(page);
      await waitForFrames(page, tapped.frames + 30); // time for a second count to show up
      const later = await state(page);
      assert.equal(later.taps, 1, 'one tap counts once');
      assert.ok(later.bodyY < START_HEIGHT - 0.5, `the Box2D body fell (y = ${later.bodyY})`);

      await page.screenshot({ path: screenshotPath });
      const image = decodePng(readFileSync(screenshotPath));
      assert.deepEqual([image.width, image.height], [844 * 3, 390 * 3]);
      assert.ok(distinctColours(image) > 20, 'the screenshot is not a flat colour');
      assert.ok(colourShare(image, SKY) > 0.3, 'the game cleared to its sky colour');
      assert.ok(colourShare(image, BOX) > 0.002, 'the falling box is drawn');

      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('suspended audio starts on the first touch', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const { page } = await openPhonePage(context);
      const before = await state(page);
      assert.equal(before.audioOpen, true, 'SDL2_mixer opened a device');
      assert.equal(before.soundLoaded, true, 'WAV loaded');
      // Headless Chromium lets audio start without a gesture whatever the autoplay policy says, so
      // put the context where a phone keeps it until the player touches the screen.
      await page.evaluate(() => window.Module.SDL2.audioContext.suspend());
      assert.equal((await state(page)).audio, 'suspended');
      await page.touchscreen.tap(200, 200);
      await page.waitForFunction(() => window.kestrowState.audio === 'running', null, { timeout: 10_000 });
    } finally {
      await context.close();
    }
  });

  test('a save in /persistent survives a reload', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const { page, problems } = await openPhonePage(context);
      assert.equal((await state(page)).storageLoaded, true);
      assert.equal((await state(page)).launches, 1);
      // The launch counter is written at start; wait until it has reached IndexedDB.
      await page.waitForFunction(() => window.kestrowState.storageSyncs >= 1, null, { timeout: 10_000 });
      assert.equal((await state(page)).storageError, null);

      await page.reload();
      await waitForFrames(page, 1);
      assert.equal((await state(page)).launches, 2);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('portrait shows the rotate notice; turned to landscape, the game fills the screen', async () => {
    const context = await browser.newContext({ ...PHONE, viewport: { width: 390, height: 844 } });
    try {
      const { page } = await openPhonePage(context);
      const rotateShown = () =>
        page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
      assert.equal(await rotateShown(), true);
      assert.equal((await state(page)).portrait, true);

      await page.setViewportSize(PHONE.viewport);
      await page.waitForFunction(() => window.kestrowState.portrait === false, null, { timeout: 5_000 });
      assert.equal(await rotateShown(), false);
      // Turned to landscape, the game's canvas follows to the new full-screen size.
      await page.waitForFunction(
        ([w, h]) => {
          const c = document.getElementById('canvas');
          return c.width === w && c.height === h;
        },
        [844 * 3, 390 * 3],
        { timeout: 5_000 },
      );
    } finally {
      await context.close();
    }
  });
});

describe('static server', () => {
  test('serves wasm with its MIME type and refuses paths outside the folder', async () => {
    const wasm = await fetch(new URL('index.wasm', server.url));
    assert.equal(wasm.status, 200);
    assert.equal(wasm.headers.get('content-type'), 'application/wasm');
    await wasm.arrayBuffer();

    // This test file lies outside the served folder; a server that let ".." through would send it.
    const outside = path.relative(webDir, fileURLToPath(import.meta.url)).split(path.sep);
    assert.equal(outside[0], '..');
    for (const escape of [outside.join('%2f'), outside.join('%2F'), outside.map(encodeURIComponent).join('/')]) {
      const res = await fetch(server.url + escape);
      await res.arrayBuffer();
      assert.notEqual(res.status, 200, escape);
    }
  });
});
