// Measures how long the game's web build takes to its first frame on a phone held sideways (844x390
// at 3x, as the browser tests open it): several fresh page loads, each in a new browser context
// (no cache, no stored saves), and the median of each start-up phase. A measurement, not a test:
// it asserts nothing, and a loaded machine moves its figures.
//
// Usage: node tests/web/first-frame.mjs [build dir] [loads]   (default build/web, 7 loads)
// Environment: KESTROW_CHROMIUM (the browser, default `chromium` on PATH).
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { PHONE, launchBrowser, waitForFrames } from './phone.mjs';
import { startServer } from './static-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const loads = Number(process.argv[3] || 7);

// Marks when the runtime starts its preRun work (the wasm is compiled, the content is being
// unpacked) and when main() may run (content in the file system, saves read back).
function markPhases() {
  const marks = (window.kestrowMarks = {});
  // The page's shell assigns window.Module before the game's script reads it: add to what it sets.
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => {
      module = m;
      m.preRun = [].concat(m.preRun || [], () => { marks.preRun = performance.now(); });
      m.onRuntimeInitialized = () => { marks.main = performance.now(); };
    },
  });
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const server = await startServer(webDir);
const browser = await launchBrowser();
const rows = [];
try {
  for (let i = 0; i < loads; ++i) {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    await page.addInitScript(markPhases);
    await page.goto(server.url);
    await waitForFrames(page, 1);
    rows.push(await page.evaluate(() => {
      const fetched = (name) => {
        const r = performance.getEntriesByType('resource').find((e) => e.name.endsWith(name));
        return r ? r.responseEnd : NaN;
      };
      return {
        wasm: fetched('kestrow.wasm'),
        data: fetched('kestrow.data'),
        preRun: window.kestrowMarks.preRun,
        main: window.kestrowMarks.main,
        ...(window.kestrowState.startup || {}),
        firstFrame: window.kestrowState.firstFrameMs,
      };
    }));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}

// Start-up phases the game marks itself (kestrowState.startup), in the order they end.
const fields = Object.keys(rows[0]).filter((f) => rows.every((r) => Number.isFinite(r[f])));
console.log(`${loads} loads of ${webDir} at ${PHONE.viewport.width}x${PHONE.viewport.height} x${PHONE.deviceScaleFactor}`);
console.log('ms after navigation: ' + fields.map((f) => `${f} ${median(rows.map((r) => r[f])).toFixed(0)}`).join(', '));
console.log('first frames: ' + rows.map((r) => r.firstFrame.toFixed(0)).join(' '));
