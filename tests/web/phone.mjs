// What the browser tests share: the system's Chromium, a phone held sideways, and the page's
// window.kestrowState.
import assert from 'node:assert/strict';
import { accessSync, constants } from 'node:fs';
import path from 'node:path';

import { chromium } from 'playwright-core';

// An iPhone 12-14 held sideways.
export const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return null;
}

// Debian's chromium (KESTROW_CHROMIUM overrides it); playwright-core never downloads one.
export async function launchBrowser() {
  const executablePath = process.env.KESTROW_CHROMIUM || findOnPath(['chromium', 'chromium-browser']);
  assert.ok(executablePath, 'no chromium on PATH (set KESTROW_CHROMIUM to the browser)');
  return chromium.launch({
    executablePath,
    args: [
      // This machine's network is closed: no background connections, no update checks.
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

export const state = (page) => page.evaluate(() => ({ ...window.kestrowState }));

export async function waitForFrames(page, atLeast, timeout = 30_000) {
  await page.waitForFunction((n) => (window.kestrowState?.frames ?? 0) >= n, atLeast, { timeout });
}

// Opens the page in a phone context and waits for the first drawn frame. `problems` collects
// uncaught errors, console errors and the errors the game logs (its stderr reaches the console as
// "[error] ..." warnings), which a healthy page has none of.
export async function openPhonePage(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
  page.on('console', (msg) => {
    if (msg.type() === 'error') problems.push(`console error: ${msg.text()}`);
    else if (msg.text().startsWith('[error]')) problems.push(`game error: ${msg.text()}`);
  });
  await page.goto(url);
  await waitForFrames(page, 1);
  return { page, problems };
}

// The canvas's CSS size and its size in device pixels.
export function canvasSize(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { css: [c.clientWidth, c.clientHeight], pixels: [c.width, c.height] };
  });
}
