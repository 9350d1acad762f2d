// Drives the web build in Debian's Chromium, headless, as a phone: 390 x 844 CSS pixels at a device
// scale of 2, with touch. Each test gets a fresh browser profile, a page and the game's console lines.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const UA = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36';

// Chromium is found on PATH or named by DM_CHROMIUM: a player's or a developer's browser need not be Debian's.
export function chromiumPath() {
  if (process.env.DM_CHROMIUM) return process.env.DM_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (install the chromium package or set DM_CHROMIUM)');
}

export async function launch(buildDir) {
  const server = await serve(buildDir);
  const profile = mkdtempSync(join(tmpdir(), 'dm-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];
  // Chromium refuses to start as root with its sandbox; users are not root, so only then is it turned off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile, args,
    protocolTimeout: 600000 });
  const origin = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser, server, origin,
    async close() {
      await browser.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page as a phone, with every console line and page error kept in order.
export async function phonePage(session) {
  const page = await session.browser.newPage();
  await page.setUserAgent(UA);
  await page.setViewport(PHONE);
  const lines = [], errors = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  return { page, lines, errors };
}

export async function open(session, p, query = '') {
  await p.page.goto(session.origin + query, { waitUntil: 'load' });
  await p.page.waitForFunction('window.dmReady === true', { timeout: 120000 });
}

// Waits until a console line matches, returning it.
export async function waitForLine(p, pattern, timeoutMs = 60000) {
  const start = Date.now();
  for (;;) {
    const hit = p.lines.find((l) => pattern.test(l));
    if (hit) return hit;
    if (Date.now() - start > timeoutMs) throw new Error(`no console line matched ${pattern} in ${timeoutMs} ms; last lines:\n` + p.lines.slice(-25).join('\n'));
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The page coordinates of a fraction of the canvas.
export async function canvasPoint(p, fx, fy) {
  const box = await (await p.page.$('#canvas')).boundingBox();
  return { x: box.x + fx * box.width, y: box.y + fy * box.height };
}

// Where the game shows the named interface element (what an input script's `tap NAME` finds), or null.
export async function locate(p, name) {
  const at = await p.page.evaluate((n) => Module.ccall('dm_locate', 'string', ['string'], [n]), name);
  if (!at) return null;
  const [fx, fy] = at.split(' ').map(Number);
  return canvasPoint(p, fx, fy);
}

export async function waitForElement(p, name, timeoutMs = 30000) {
  const start = Date.now();
  for (;;) {
    const at = await locate(p, name);
    if (at) return at;
    if (Date.now() - start > timeoutMs) throw new Error(`${name} never came on screen`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A thumb's tap on the named element: a real touch, through the browser's own touch events.
// A window's buttons take input once it has finished coming in; like a player, the touch waits a moment
// after the element shows.
export async function touchElement(p, name) {
  await waitForElement(p, name);
  await sleep(1000);
  const at = await waitForElement(p, name);
  await p.page.touchscreen.tap(at.x, at.y);
  return at;
}

export async function prefs(p) {
  return p.page.evaluate(() => Module.ccall('dm_prefs', 'string', [], []));
}

export function prefValue(dump, key) {
  const row = dump.split('\n').find((l) => l.startsWith(key + '|'));
  if (!row) return undefined;
  const [, kind, num, text] = row.split('|');
  return kind === '1' ? Number(num) : text;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
