// The web build's rows of ./build.sh bench, each beside its goal: the download (every file the service
// worker caches, gzipped), the first frame (median of five cold loads from a local server) and the
// CPU cost of a frame in the browser (median over 600 frames of an Earth run with ?autoplay).
//   node bench/web.js SITE      (NODE_PATH: tests/web/node_modules)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, openPage, firstFrame, desktop } = require('../tests/web/browser.js');

const site = process.argv[2] || 'build/web';
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const row = (name, now, goal, met) =>
  console.log(`  ${name.padEnd(44)} now ${now.padStart(10)}   goal ${goal.padEnd(10)} ${met ? 'met' : 'NOT MET'}`);

// BUILD, as the build wrote it at the top of sw.js: the files the service worker caches.
function cachedFiles() {
  const first = fs.readFileSync(path.join(site, 'sw.js'), 'utf8').split('\n')[0];
  return Object.keys(JSON.parse(first.replace(/^const BUILD = /, '').replace(/;$/, '')).files);
}

(async () => {
  const files = cachedFiles();
  const gzipped = files.reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length, 0);
  row(`download, gzipped (${files.length} files)`, `${(gzipped / 1048576).toFixed(2)} MiB`, '<= 4 MiB', gzipped <= 4 * 1048576);

  const server = await serve(site);
  const browser = await launch();
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    // A fresh context each time: an empty cache and no service worker.
    const { context, page } = await openPage(browser, desktop);
    await page.goto(server.url + 'index.html');
    firsts.push(await firstFrame(page));
    await context.close();
  }
  const first = median(firsts);
  row('first frame, median of 5 cold loads', `${Math.round(first)} ms`, '<= 500 ms', first <= 500);

  const { context, page } = await openPage(browser, desktop);
  // Times every animation-frame callback: the game's frames run inside them.
  await page.addInitScript(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.frameCosts = [];
    window.requestAnimationFrame = (callback) => request((t) => {
      const start = performance.now();
      callback(t);
      window.frameCosts.push(performance.now() - start);
    });
  });
  await page.goto(server.url + 'index.html?scene=3&autoplay&seed=1');
  await firstFrame(page);
  // Past the start, then 600 frames.
  await page.waitForFunction(() => window.frameCosts.length >= 660, null, { timeout: 120000, polling: 500 });
  const costs = (await page.evaluate(() => window.frameCosts)).slice(60, 660);
  const cost = median(costs);
  row('frame CPU, median of 600 (Earth, autoplay)', `${cost.toFixed(2)} ms`, '<= 4 ms', cost <= 4);
  await context.close();
  await browser.close();
  server.close();
})().catch((e) => {
  console.log('  web rows failed: ' + e.message);
  process.exit(1);
});
