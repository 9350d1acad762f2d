// Frames per second of the web build in headless Chromium (SwiftShader: software WebGL2, a floor rather
// than a phone's GPU) as a phone at 390 x 844 CSS pixels, device scale 2, on the levels asked for, with
// the default graphics preset; the download (gzip) and the time to the first interactive frame too.
//   node bench/web_fps.mjs BUILD_DIR [LEVEL...]     (MEASURE_SEC=10 of autoplay measured per level)
import { statSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import * as h from '../tests/web/harness.mjs';

const [build = 'build/web', ...levelArgs] = process.argv.slice(2);
const levels = levelArgs.length ? levelArgs.map(Number) : [1, 5, 10];
const seconds = Number(process.env.MEASURE_SEC || 10);
const NOW = 'now=' + encodeURIComponent('2027-01-03 12:00:00');

let total = 0;
for (const f of ['dunmarrow.wasm', 'dunmarrow.data', 'dunmarrow.js', 'index.html']) {
  const raw = statSync(join(build, f)).size, gz = gzipSync(readFileSync(join(build, f)), { level: 6 }).length;
  total += gz;
  console.log(`download ${f}: ${(raw / 1048576).toFixed(2)} MB, ${(gz / 1048576).toFixed(2)} MB gzip`);
}
console.log(`download in all: ${(total / 1048576).toFixed(2)} MB gzip`);

const session = await h.launch(build);
try {
  for (const level of levels) {
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    const p = await h.phonePage({ browser: { newPage: async () => page } });
    const t0 = Date.now();
    await h.open(session, p, '?dev=1&' + NOW);
    await h.waitForLine(p, /Level index: 0/);
    if (level === levels[0]) console.log(`first interactive frame: ${((Date.now() - t0) / 1000).toFixed(2)} s after the page was asked for`);
    if (level > 1) {
      // The developer panel sets the level for the next launch, as a tester does.
      await h.touchElement(p, 'CloseButton');
      await h.touchElement(p, 'DevButton');
      await h.touchElement(p, 'LevelInput');
      await p.page.keyboard.type(String(level));
      await h.touchElement(p, 'ApplyLevelButton');
      await h.sleep(500);
    }
    p.lines.length = 0;
    await page.goto(session.origin + '?autoplay=1&seed=1&' + NOW, { waitUntil: 'load' });
    await page.waitForFunction('window.dmReady === true', { timeout: 120000 });
    await h.waitForLine(p, new RegExp(`Level index: ${level - 1}\\b`), 60000);
    await h.waitForLine(p, /Game state -> Start/, 60000);
    const fps = await page.evaluate((ms) => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const tick = (t) => {
        ++frames;
        if (t - start < ms) requestAnimationFrame(tick);
        else done(frames * 1000 / (t - start));
      };
      requestAnimationFrame(tick);
    }), seconds * 1000);
    console.log(`level ${level}: ${fps.toFixed(1)} fps in headless Chromium at 390 x 844 x 2 (${(1000 / fps).toFixed(1)} ms a frame)`);
    await context.close();
  }
} finally {
  await session.close();
}
