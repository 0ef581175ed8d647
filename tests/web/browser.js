// What the web test and the web benchmarks share: a static server for build/web on 127.0.0.1 and
// Debian's Chromium, headless, driven by playwright-core.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.json': 'application/json',
};

// Serves `dir` on a free port of 127.0.0.1; resolves to { url, close }.
function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (error, body) => {
      if (error) { res.writeHead(404).end(); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() })));
}

// Chromium from the CHROMIUM setting, else the first chromium on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try { fs.accessSync(candidate, fs.constants.X_OK); return candidate; } catch (e) { /* next */ }
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

// No GPU here: WebGL runs on SwiftShader, which Chromium allows only when told.
function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'],
  });
}

const desktop = { viewport: { width: 540, height: 960 } };
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// A page of a fresh context that records console errors, uncaught exceptions and failed responses.
async function openPage(browser, options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const faults = [];
  page.on('pageerror', (e) => faults.push('uncaught: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') faults.push('console.error: ' + m.text()); });
  page.on('response', (r) => { if (r.status() >= 400) faults.push(`${r.status()} for ${r.url()}`); });
  return { context, page, faults };
}

// Resolves to firstFrameMs once the first frame is presented.
async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.orbitHop && window.orbitHop.firstFrameMs !== undefined, null, { timeout });
  return page.evaluate(() => window.orbitHop.firstFrameMs);
}

module.exports = { serve, launch, openPage, firstFrame, desktop, phone };
