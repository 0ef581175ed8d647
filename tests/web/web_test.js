// Plays the web build (build/web, or the folder given) in headless Chromium as a player would, on a
// desktop window and on a phone with touch, and prints `N passed, N failed`.
//   node tests/web/web_test.js [SITE]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, openPage, firstFrame, desktop, phone } = require('./browser.js');

const site = process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web');

const ui = async (page) => JSON.parse(await page.evaluate(() => window.orbitHop.dumpUi()));
const state = async (page) => JSON.parse(await page.evaluate(() => window.orbitHop.dumpState()));

async function waitFor(what, test, tries = 80) {
  for (let i = 0; i < tries; ++i) {
    if (await test()) return;
    await new Promise((r) => setTimeout(r, 250));
  }
  throw new Error(what);
}

const sceneIs = (page, n) => waitFor(`scene ${n} never came`, async () => (await ui(page)).scene === n);

// The canvas point (1080 x 1920 reference, letterboxed into the canvas) as a page point.
async function pagePoint(page, [x, y]) {
  const box = await page.locator('canvas').boundingBox();
  const k = Math.min(box.width / 1080, box.height / 1920);
  return [box.x + box.width / 2 + (x - 540) * k, box.y + box.height / 2 + (y - 960) * k];
}

// Taps the centre of the named control once it is pressable, with a finger or the mouse.
async function tap(page, name, touch) {
  let control;
  await waitFor(`no pressable ${name}`, async () => {
    control = (await ui(page)).controls.find((c) => c.name === name && c.pressable);
    return control;
  });
  const [x, y] = await pagePoint(page, [control.rect[0] + control.rect[2] / 2, control.rect[1] + control.rect[3] / 2]);
  if (touch) await page.touchscreen.tap(x, y); else await page.mouse.click(x, y);
}

const cases = [];
const test = (name, body) => cases.push({ name, body });

test('desktop: opens on the menu, GOT IT is kept over a reload, PLAY and Earth start the run, Space jumps', async (browser, url) => {
  const { page, faults } = await openPage(browser, desktop);
  await page.goto(url);
  await firstFrame(page);
  const menu = await ui(page);
  if (menu.scene !== 0) throw new Error(`opened on scene ${menu.scene}, not the menu`);
  await tap(page, 'InfoCloseButton', false);
  await waitFor('the first-run card stays', async () =>
    !(await ui(page)).controls.some((c) => c.name === 'InfoCloseButton' && c.pressable));
  // The save goes to IndexedDB within about a second of the commit.
  await page.waitForTimeout(1500);
  await page.reload();
  await firstFrame(page);
  await page.waitForTimeout(500);
  if ((await ui(page)).controls.some((c) => c.name === 'InfoCloseButton' && c.pressable))
    throw new Error('after a reload the first-run card shows again: the save was not kept');
  await tap(page, 'PlayButton', false);
  await sceneIs(page, 1);
  await tap(page, 'PlayEarth', false);
  await sceneIs(page, 3);
  await page.waitForTimeout(2500);
  const before = (await state(page)).Jumps || 0;
  await page.keyboard.down('Space');
  await page.waitForTimeout(1500);
  await page.keyboard.up('Space');
  await page.waitForTimeout(300);
  const after = (await state(page)).Jumps || 0;
  if (after <= before) throw new Error(`holding Space did not jump ("Jumps" ${before} -> ${after})`);
  if (faults.length) throw new Error(faults.slice(0, 3).join(' | '));
});

test('phone: the canvas fills the screen at the pixel ratio; taps press GOT IT, PLAY and Earth, and a tap jumps', async (browser, url) => {
  const { page, faults } = await openPage(browser, phone);
  await page.goto(url);
  await firstFrame(page);
  const size = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    return { width: c.width, height: c.height, css: c.getBoundingClientRect().width };
  });
  if (size.width !== 390 * 3 || size.height !== 844 * 3)
    throw new Error(`canvas is ${size.width}x${size.height} pixels, not 1170x2532`);
  await tap(page, 'InfoCloseButton', true);
  await tap(page, 'PlayButton', true);
  await sceneIs(page, 1);
  await tap(page, 'PlayEarth', true);
  await sceneIs(page, 3);
  await page.waitForTimeout(2500);
  const before = (await state(page)).Jumps || 0;
  for (let i = 0; i < 3; ++i) {
    const [x, y] = await pagePoint(page, [540, 1300]);
    await page.touchscreen.tap(x, y);
    await page.waitForTimeout(400);
  }
  const after = (await state(page)).Jumps || 0;
  if (after <= before) throw new Error(`taps did not jump ("Jumps" ${before} -> ${after})`);
  const scroll = await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]);
  if (scroll.join() !== '0,0,1') throw new Error(`the page moved under the taps (scroll, zoom: ${scroll})`);
  // Turned to landscape, the canvas follows.
  await page.setViewportSize({ width: 844, height: 390 });
  await waitFor('the canvas did not follow the rotation', () =>
    page.evaluate(() => document.querySelector('canvas').width === 844 * 3));
  if (faults.length) throw new Error(faults.slice(0, 3).join(' | '));
});

test("the browser's back action is the back key: the planet selection goes back to the menu", async (browser, url) => {
  const { page, faults } = await openPage(browser, desktop);
  await page.goto(url + '?scene=1');
  await firstFrame(page);
  await sceneIs(page, 1);
  await page.goBack();
  await sceneIs(page, 0);
  if (page.url().indexOf('scene=1') < 0) throw new Error('the back action left the page');
  if (faults.length) throw new Error(faults.slice(0, 3).join(' | '));
});

test('a bad option in the query shows what the game says, and is no crash', async (browser, url) => {
  const { page, faults } = await openPage(browser, desktop);
  await page.goto(url + '?scene=banana');
  await page.waitForFunction(() => getComputedStyle(document.getElementById('problem')).display !== 'none', null, { timeout: 60000 });
  const message = await page.textContent('#problem');
  if (!/scene/.test(message)) throw new Error(`the message does not name the option: "${message}"`);
  if (faults.length) throw new Error(faults.slice(0, 3).join(' | '));
});

test('a browser without WebAssembly gets a clear message in its language (Russian here)', async (browser, url) => {
  const { context, page, faults } = await openPage(browser, { ...desktop, locale: 'ru-RU' });
  await context.addInitScript(() => { Object.defineProperty(window, 'WebAssembly', { value: undefined }); });
  await page.goto(url);
  await page.waitForSelector('#problem', { state: 'visible', timeout: 30000 });
  const message = await page.textContent('#problem');
  if (!/WebAssembly/.test(message) || !/[а-я]/.test(message)) throw new Error(`the message reads "${message}"`);
  if (faults.length) throw new Error(faults.slice(0, 3).join(' | '));
});

test('a taken gift schedules its notification on the page, which shows it at its time', async (browser, url) => {
  const { context, page, faults } = await openPage(browser, desktop);
  // The player has allowed notifications; long timers are kept aside to be run at once below.
  await context.addInitScript(() => {
    window.shown = [];
    window.Notification = class { constructor(title, options) { window.shown.push([title, options.body]); } };
    window.Notification.permission = 'granted';
    window.laterTimers = [];
    const setTimer = window.setTimeout.bind(window);
    window.setTimeout = (f, ms, ...rest) => {
      if (ms > 60000) { window.laterTimers.push([f, ms]); return -1; }
      return setTimer(f, ms, ...rest);
    };
  });
  await page.goto(url);
  await firstFrame(page);
  await tap(page, 'InfoCloseButton', false);
  await tap(page, 'GiftButton', false);
  await waitFor('no notification was scheduled', () => page.evaluate(() => window.laterTimers.length > 0), 40);
  const shown = await page.evaluate(() => { for (const [f] of window.laterTimers) f(); return window.shown; });
  if (shown.length !== 1 || shown[0][0] !== 'Gift!') throw new Error(`shown: ${JSON.stringify(shown)}`);
  if (faults.length) throw new Error(faults.slice(0, 3).join(' | '));
});

test('a browser that keeps no storage: the game runs, the page and the log say so once', async (browser, url) => {
  const { context, page, faults } = await openPage(browser, desktop);
  await context.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
  const said = [];
  page.on('console', (m) => { if (/kept in memory only/.test(m.text())) said.push(m.text()); });
  await page.goto(url);
  await firstFrame(page);
  await tap(page, 'InfoCloseButton', false);
  if (!await page.isVisible('#notice')) throw new Error('the page does not say that progress will not be kept');
  await page.waitForTimeout(1000);
  if (said.length !== 1) throw new Error(`the log says it ${said.length} times`);
  if (faults.length) throw new Error(faults.slice(0, 3).join(' | '));
});

test('a corrupt save is moved aside and kept; the game starts afresh', async (browser, url) => {
  const { page, faults } = await openPage(browser, desktop);
  await page.goto(url);
  await firstFrame(page);
  await page.evaluate(() => new Promise((done) => {
    Module.FS.writeFile('/save/save.db', 'not a database, but the player\'s all the same');
    // The log beside it would still hold every page: it goes, so the file itself is what is read.
    for (const side of ['/save/save.db-wal', '/save/save.db-shm']) {
      try { Module.FS.unlink(side); } catch (e) { /* not there */ }
    }
    Module.FS.syncfs(false, done);
  }));
  await page.reload();
  await firstFrame(page);
  if ((await ui(page)).scene !== 0) throw new Error('the game did not open on the menu');
  const files = await page.evaluate(() => Module.FS.readdir('/save'));
  const aside = files.find((f) => /^save\.db\.corrupt-/.test(f));
  if (!aside) throw new Error(`no save.db.corrupt-* beside the fresh save (${files})`);
  const kept = await page.evaluate((f) => Module.FS.readFile('/save/' + f, { encoding: 'utf8' }), aside);
  if (!/player's all the same/.test(kept)) throw new Error('the moved file lost its content');
  if (faults.length) throw new Error(faults.slice(0, 3).join(' | '));
});

test('offline: the service worker keeps the build, and the game starts with no network', async (browser, url) => {
  const { context, page, faults } = await openPage(browser, desktop);
  await page.goto(url);
  await firstFrame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor('the service worker cached nothing', () => page.evaluate(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 5;
  }));
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page);
  if ((await ui(page)).scene !== 0) throw new Error('offline, the page does not open on the menu');
  // Offline requests that the cache does not hold fail; nothing else may.
  if (faults.length) throw new Error(faults.slice(0, 3).join(' | '));
});

test('a new build replaces the offline copy', async (browser) => {
  // A copy of the build, then the same copy as a new build: another version in page.js and sw.js.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'orbit-hop-site-'));
  fs.cpSync(site, copy, { recursive: true });
  const server = await serve(copy);
  try {
    const { page, faults } = await openPage(browser, desktop);
    const cacheNames = () => page.evaluate(() => caches.keys());
    await page.goto(server.url + 'index.html');
    await firstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitFor('no offline copy', async () => (await cacheNames()).length === 1);
    const [before] = await cacheNames();
    for (const script of ['page.js', 'sw.js']) {
      const file = path.join(copy, script);
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace(/"version": "[0-9a-f]+"/, '"version": "0123456789abcdef"'));
    }
    await page.reload();
    await firstFrame(page);
    await waitFor('the new build did not replace the offline copy', async () =>
      (await cacheNames()).join() === 'orbit-hop-0123456789abcdef', 40).catch(async (e) => {
      throw new Error(e.message + ' (' + (await cacheNames()).join() + '; worker ' + await page.evaluate(async () => {
        const r = await navigator.serviceWorker.getRegistration(); return [r.active && r.active.state, r.waiting && 'waiting', r.installing && 'installing'].join('/');
      }) + ')');
    });
    if (before === 'orbit-hop-0123456789abcdef') throw new Error('the first build had the new name already');
    if (faults.length) throw new Error(faults.slice(0, 3).join(' | '));
  } finally {
    server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});

(async () => {
  const server = await serve(site);
  const browser = await launch();
  let passed = 0, failed = 0;
  for (const c of cases) {
    try {
      await c.body(browser, server.url + 'index.html');
      ++passed;
      console.log(`ok    ${c.name}`);
    } catch (e) {
      ++failed;
      console.log(`FAIL  ${c.name}: ${e.message}`);
    }
  }
  await browser.close();
  server.close();
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.log('FAIL  the browser could not be driven: ' + e.message);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
