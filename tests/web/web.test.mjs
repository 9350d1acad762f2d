// The web build as a phone plays it: headless Chromium at 390 x 844, device scale 2, touch. Run by
// scripts/web.sh --test (the README's test command calls it): node --test tests/web/
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as h from './harness.mjs';
import { bright, pixelsOf } from './pixels.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const BUILD = process.env.DM_WEB_BUILD || join(root, 'build/web');
const DESKTOP = process.env.DM_DESKTOP_BINARY || join(root, 'build/ci/dunmarrow');
const SHOTS = join(BUILD, 'shots');
// The daily reward's clock is pinned, as the desktop tests pin it, so every run meets the same windows.
const NOW = 'now=' + encodeURIComponent('2027-01-03 12:00:00');

let session;
before(async () => {
  assert.ok(existsSync(join(BUILD, 'dunmarrow.wasm')), `no web build in ${BUILD}: run scripts/web.sh first`);
  mkdirSync(SHOTS, { recursive: true });
  session = await h.launch(BUILD);
});
after(async () => session && session.close());

// Each test in a browser context of its own: its own IndexedDB, so one test's progress is not another's.
async function freshPhone() {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  const p = await h.phonePage({ browser: { newPage: async () => page } });
  p.context = context;
  return p;
}

// Strikes where the fighter stands, as a thumb taps: press, a short drag forward, lift; again and again
// until `done` or the time is up. The schedule is the one an input script plays on the desktop.
async function strikeUntil(p, done, timeoutMs) {
  const start = Date.now();
  const a = await h.canvasPoint(p, 0.5, 0.8), b = await h.canvasPoint(p, 0.5, 0.76);
  while (!done() && Date.now() - start < timeoutMs) {
    await p.page.touchscreen.touchStart(a.x, a.y);
    await h.sleep(100);
    await p.page.touchscreen.touchMove(b.x, b.y);
    await h.sleep(200);
    await p.page.touchscreen.touchEnd();
    await h.sleep(600);
  }
}

test('the page loads as a phone with no console error and shows the main screen', async () => {
  const p = await freshPhone();
  try {
    await h.open(session, p, '?' + NOW);
    // The canvas fills the phone's viewport and draws at its pixel ratio.
    const size = await p.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { css: [c.clientWidth, c.clientHeight], px: [c.width, c.height] };
    });
    assert.deepEqual(size.css, [390, 844]);
    assert.deepEqual(size.px, [780, 1688]);
    // A first visit: the daily window comes first; closed, the main screen shows its elements.
    await h.touchElement(p, 'CloseButton');
    await h.sleep(800);
    const png = await p.page.screenshot({ path: join(SHOTS, 'main_screen.png') });
    const img = await pixelsOf(p.page, png);
    assert.ok(img.distinctColours() > 50, 'not blank');
    // The coin count is one narrow digit at the left of a wide label: a smaller share of its box is lit.
    const least = { LevelLabel: 0.05, TapAndHoldHint: 0.05, BestScore: 0.05, CoinsCount: 0.02 };
    for (const [name, share] of Object.entries(least)) {
      const at = await h.locate(p, name);
      assert.ok(at, `${name} is on screen`);
      assert.ok(img.share(at.x, at.y, 60, 10, 2, bright) > share, `${name} shows light text at ${at.x},${at.y}`);
    }
    const skins = await h.locate(p, 'SkinsButton');
    assert.ok(img.share(skins.x, skins.y, 20, 8, 2, (r, g, b) => b > 180 && r > 80 && g < 130) > 0.3, 'the purple SKINS button');
    assert.deepEqual(p.errors, []);
  } finally {
    await p.context.close();
  }
});

test('a touch on COLLECT takes the daily reward, and a reload keeps it', async () => {
  const p = await freshPhone();
  try {
    await h.open(session, p, '?' + NOW);
    const audio = () => p.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    // (Headless Chromium lets sound start before a gesture; a phone's browser waits for the first touch,
    // which the runtime listens for to resume the sound.)
    await h.touchElement(p, 'CollectButton');
    await h.waitForLine(p, /Daily reward countdown: NEW IN/);
    assert.equal(await audio(), 'running', 'the sound plays once touched');
    // The write reached IndexedDB: the page copies after the frame that committed it.
    await p.page.waitForFunction(() => (Module.dmPersistCount || 0) > 0, { timeout: 10000 });
    const coins = h.prefValue(await h.prefs(p), 'coins');
    assert.equal(coins, 50, 'day 1 pays 50 coins');
    // The session is recorded beside the store, the touch among its input.
    const recording = () => p.page.evaluate(() => Module.ccall('dm_recording', 'string', [], []));
    const first = (await recording()).split('\n');
    assert.match(first[0], /^\/persist\/.*recordings\//, 'recorded in the page\'s storage');
    const sizes = Object.fromEntries(first.slice(1).filter(Boolean).map((l) => l.split(' ')));
    for (const f of ['session.json', 'input.txt', 'frames.txt', 'prefs.sqlite3']) assert.ok(f in sizes, f);
    assert.ok(Number(sizes['input.txt']) > 0, 'the touch is in the recording');
    await p.page.reload({ waitUntil: 'load' });
    p.lines.length = 0;
    await p.page.waitForFunction('window.dmReady === true', { timeout: 120000 });
    await h.waitForLine(p, /Level index: 0/);
    const after = await h.prefs(p);
    assert.equal(h.prefValue(after, 'coins'), 50, 'the coins outlive the reload');
    assert.equal(h.prefValue(after, 'cday'), 2, 'the next day of the cycle is due next');
    assert.notEqual((await recording()).split('\n')[0], first[0], 'the next visit records a session of its own');
    await h.sleep(1000);
    assert.equal(await h.locate(p, 'CollectButton'), null, 'a collected reward does not come back');
    assert.deepEqual(p.errors, []);
  } finally {
    await p.context.close();
  }
});

test('a thumb plays level 1: press, drag and lift strike, and the zone is cleaned', async () => {
  const p = await freshPhone();
  try {
    await h.open(session, p, '?audio-log=1&seed=3&' + NOW);
    await h.touchElement(p, 'CollectButton');
    await h.touchElement(p, 'CloseButton');
    await h.sleep(500);
    let shot = false;
    await strikeUntil(p, () => {
      if (!shot && p.lines.some((l) => /"clip":"sounds\/bot_ko"/.test(l))) {
        shot = true;
        p.page.screenshot({ path: join(SHOTS, 'fight.png') }).catch(() => {});
      }
      return p.lines.some((l) => /Zone cleaned banner/.test(l));
    }, 60000);
    await h.waitForLine(p, /Game state -> Start/, 1000);
    await h.waitForLine(p, /"clip":"sounds\/strike"/, 1000);
    await h.waitForLine(p, /Zone cleaned banner/, 1000);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.context.close();
  }
});

test('?autoplay=1 wins level 1, the HUD shows in the fight, and a reload plays level 2', async () => {
  const p = await freshPhone();
  try {
    await h.open(session, p, '?autoplay=1&seed=3&' + NOW);
    await h.waitForLine(p, /Game state -> Start/, 60000);
    await h.sleep(3000);
    const png = await p.page.screenshot({ path: join(SHOTS, 'autoplay_fight.png') });
    const img = await pixelsOf(p.page, png);
    for (const name of ['Score', 'CurLevel', 'CoinsCount']) {
      const at = await h.locate(p, name);
      assert.ok(at, `${name} is on screen in the fight`);
      assert.ok(img.share(at.x, at.y, 30, 10, 2, bright) > 0.03, `${name} shows light text`);
    }
    await h.waitForLine(p, /Game state -> Done/, 150000);
    await h.waitForLine(p, /Level index: 1/, 60000);
    const won = await h.prefs(p);
    assert.equal(h.prefValue(won, 'clevel'), 2);
    const persisted = await p.page.evaluate(() => Module.dmPersistCount || 0);
    await p.page.waitForFunction((n) => (Module.dmPersistCount || 0) > n, { timeout: 10000 }, persisted).catch(() => {});
    await p.page.goto(session.origin + '?' + NOW, { waitUntil: 'load' });
    p.lines.length = 0;
    await p.page.waitForFunction('window.dmReady === true', { timeout: 120000 });
    await h.waitForLine(p, /Level index: 1/);
    const again = await h.prefs(p);
    assert.equal(h.prefValue(again, 'clevel'), 2, 'the level outlives the reload');
    assert.equal(h.prefValue(again, 'coins'), h.prefValue(won, 'coins'), 'and so do the coins');
    assert.deepEqual(p.errors, []);
  } finally {
    await p.context.close();
  }
});

test('the skins window opens by touch', async () => {
  const p = await freshPhone();
  try {
    await h.open(session, p, '?' + NOW);
    await h.touchElement(p, 'CloseButton');
    await h.sleep(600);
    await h.touchElement(p, 'SkinsButton');
    await h.sleep(1200);
    await p.page.screenshot({ path: join(SHOTS, 'skins_window.png') });
    assert.equal(await h.locate(p, 'SkinsButton'), null, 'the main screen gave way to the window');
    assert.deepEqual(p.errors, []);
  } finally {
    await p.context.close();
  }
});

test('a seeded autoplay plays the same game in the browser as on the desktop', async (t) => {
  if (!existsSync(DESKTOP)) return t.skip(`no desktop build at ${DESKTOP}`);
  // A headless run on both (the same input path, no drawing), long enough for several levels.
  const seconds = 100;
  const dir = mkdtempSync(join(tmpdir(), 'dm-same-'));
  try {
    const store = join(dir, 'prefs.sqlite3');
    const desktop = spawnSync(DESKTOP, ['--headless', '--autoplay', '--seed', '5', '--dt', '0.0166667', '--seconds',
      String(seconds), '--lang', 'english', '--now', '2027-01-03 12:00:00', '--prefs', store],
    { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, maxBuffer: 64 << 20 });
    assert.equal(desktop.status, 0, desktop.stderr);
    const gameLog = (lines) => lines.filter((l) => /^\[(info|warning|error)\]/.test(l));
    const desktopLog = gameLog(desktop.stderr.split('\n'));
    const desktopStore = execFileSync('sqlite3', [store, 'SELECT * FROM prefs ORDER BY key'], { encoding: 'utf8' });
    assert.ok(desktopLog.filter((l) => /Game state -> Done/.test(l)).length >= 2, 'several levels won:\n' + desktopLog.join('\n'));

    const p = await freshPhone();
    try {
      await p.page.goto(session.origin + '?headless=1&autoplay=1&seed=5&dt=0.0166667&seconds=' + seconds +
                        '&lang=english&' + NOW, { waitUntil: 'load' });
      await p.page.waitForFunction('window.dmExitStatus !== undefined', { timeout: 300000 });
      assert.equal(await p.page.evaluate(() => window.dmExitStatus), 0);
      assert.deepEqual(gameLog(p.lines), desktopLog, 'the log, line for line');
      // The daily reward's time is the wall clock's from --now on, which runs at each machine's pace; all
      // else is the game's own.
      const clockless = (dump) => dump.replace(/^lreward\|2\|\|2027-01-03 12:00:\d\d$/m, 'lreward|2||2027-01-03 12:00:xx');
      assert.equal(clockless(await h.prefs(p)), clockless(desktopStore), 'the store at the end, value for value');
    } finally {
      await p.context.close();
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('the page follows the viewport: a 9:16 column when turned sideways, the whole screen upright', async () => {
  const p = await freshPhone();
  try {
    await h.open(session, p, '?lang=ukrainian&' + NOW);
    await h.waitForLine(p, /Device lang -> Ukrainian/);
    const size = () => p.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.clientWidth, c.clientHeight, c.width, c.height];
    });
    await p.page.setViewport({ ...h.PHONE, width: 844, height: 390, isLandscape: true });
    await p.page.waitForFunction(() => document.getElementById('canvas').width === 438, { timeout: 10000 });
    assert.deepEqual(await size(), [219, 390, 438, 780]);
    await p.page.setViewport(h.PHONE);
    await p.page.waitForFunction(() => document.getElementById('canvas').width === 780, { timeout: 10000 });
    assert.deepEqual(await size(), [390, 844, 780, 1688]);
    // The interface lays itself out again for the new size: the daily window's button is still on screen.
    assert.ok(await h.waitForElement(p, 'CollectButton'));
    assert.deepEqual(p.errors, []);
  } finally {
    await p.context.close();
  }
});

test('installable and offline: the manifest and icons, and a second visit with the network gone', async () => {
  const p = await freshPhone();
  try {
    await h.open(session, p, '?' + NOW);
    const manifest = await p.page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    for (const icon of manifest.icons) {
      const status = await p.page.evaluate(async (src) => (await fetch(src)).status, icon.src);
      assert.equal(status, 200, icon.src);
    }
    // The service worker has the build in its cache once it is active.
    await p.page.waitForFunction(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      if (!reg || !reg.active) return false;
      const cache = await caches.open('dunmarrow-v1');
      return (await cache.match('dunmarrow.wasm')) !== undefined && (await cache.match('dunmarrow.data')) !== undefined;
    }, { timeout: 60000, polling: 500 });
    await p.page.setOfflineMode(true);
    p.lines.length = 0;
    await p.page.reload({ waitUntil: 'load' });
    await p.page.waitForFunction('window.dmReady === true', { timeout: 120000 });
    await h.waitForLine(p, /Level index: 0/);
    await p.page.setOfflineMode(false);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.context.close();
  }
});

test('without IndexedDB the game plays on with its progress in memory, and says so', async () => {
  const p = await freshPhone();
  try {
    // A browser that refuses storage (a private window with storage off) fails every open.
    await p.page.evaluateOnNewDocument(() => {
      const refuse = () => { throw new DOMException('storage is off', 'SecurityError'); };
      Object.defineProperty(window, 'indexedDB', { get: () => ({ open: refuse, deleteDatabase: refuse }) });
    });
    await h.open(session, p, '?' + NOW);
    await h.waitForLine(p, /preferences kept in memory for this run/);
    await h.waitForLine(p, /Level index: 0/);
    assert.ok(await h.waitForElement(p, 'CollectButton'), 'the game runs');
  } finally {
    await p.context.close();
  }
});
