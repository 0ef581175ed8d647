// The page around the game: downloads it with a progress bar, mounts the save on IndexedDB, hands
// the URL's query to the game as its command line, and carries the browser's events (a hidden page,
// the back action, the first gesture that may start sound) to it. BUILD (the files of this build and
// their sizes) is written above this at build time.
'use strict';
(() => {
  const russian = (navigator.languages && navigator.languages[0] || navigator.language || '')
    .toLowerCase().startsWith('ru');
  const text = russian ? {
    loading: 'Загрузка', megabytes: 'МБ', of: 'из',
    noWasm: 'Этот браузер не умеет запускать WebAssembly, а без него игра не работает. Откройте её в свежей версии Chrome, Firefox, Safari или Edge.',
    noStorage: 'Браузер не даёт странице хранилище: игра идёт, но прогресс не сохранится.',
    failed: 'Игра не запустилась',
    download: 'Не удалось загрузить игру. Проверьте сеть и обновите страницу.',
  } : {
    loading: 'Loading', megabytes: 'MB', of: 'of',
    noWasm: 'This browser cannot run WebAssembly, which the game needs. Open it in a recent Chrome, Firefox, Safari or Edge.',
    noStorage: 'The browser gives this page no storage: the game runs, but progress will not be kept.',
    failed: 'The game could not start',
    download: 'The game could not be downloaded. Check the network and reload the page.',
  };
  document.documentElement.lang = russian ? 'ru' : 'en';
  const $ = (id) => document.getElementById(id);
  const loading = $('loading'), fill = $('fill'), status = $('status');

  const showProblem = (message) => {
    $('bar').style.display = 'none';
    status.textContent = '';
    $('problem').style.display = 'block';
    $('problem').textContent = message;
    loading.style.display = 'flex';
  };
  const showNotice = (message) => {
    const notice = $('notice');
    notice.textContent = message;
    notice.style.display = 'block';
    setTimeout(() => { notice.style.display = 'none'; }, 6000);
  };

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showProblem(text.noWasm);
    return;
  }

  // The test face: the --dump-ui and --dump-state texts of the current frame, and the moment of the
  // first frame (undefined until then).
  const orbitHop = window.orbitHop = {
    dumpUi: () => Module.ccall('orbit_hop_dump_ui', 'string', [], []),
    dumpState: () => Module.ccall('orbit_hop_dump_state', 'string', [], []),
    firstFrameMs: undefined,
  };

  // The URL's query is the command line: ?scene=3&seed=1&autoplay is --scene 3 --seed 1 --autoplay.
  // The game checks it as it checks its own arguments.
  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  }

  // Sound: browsers hold it until the first gesture. Every audio context the game makes is kept, so
  // that the first tap or key starts them and a hidden page silences them.
  const contexts = [];
  let unlocked = false;
  const NativeContext = window.AudioContext || window.webkitAudioContext;
  if (NativeContext) {
    // Making an audio context takes tens of milliseconds: one is made now, while the game downloads,
    // and handed to the game's first plain request for one.
    let early = null;
    try { early = new NativeContext(); contexts.push(early); } catch (e) { /* the game makes its own */ }
    window.AudioContext = window.webkitAudioContext = class extends NativeContext {
      constructor(...options) {
        if (early && options.length === 0) {
          const made = early;
          early = null;
          return made;
        }
        super(...options);
        contexts.push(this);
      }
    };
  }
  const setSound = (on) => {
    for (const c of contexts) (on ? c.resume() : c.suspend()).catch(() => {});
  };
  const unlock = () => {
    unlocked = true;
    if (!document.hidden) setSound(true);
  };
  for (const type of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(type, unlock, { capture: true });

  // A phone's long press opens no menu, and a pinch never zooms the page.
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('dblclick', (e) => e.preventDefault());

  // The save: /save is IndexedDB storage, read back before the game starts and written back soon
  // after every commit and when the page is hidden or closed.
  let storageProblem = window.indexedDB ? undefined : 'IndexedDB is not available';
  let syncing = false, again = false, pending = 0, saveWarned = false;
  const syncNow = () => {
    clearTimeout(pending);
    pending = 0;
    if (storageProblem !== undefined || !Module.FS) return;
    if (syncing) { again = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error && !saveWarned) {
        saveWarned = true;
        console.warn('[error] saved state: the browser did not store the save (' + error + '); retried with the next commit');
      }
      if (again) { again = false; syncNow(); }
    });
  };
  const pageHidden = () => {
    if (Module._orbit_hop_page_hidden) Module._orbit_hop_page_hidden();
    syncNow();
  };
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      setSound(false);
      pageHidden();
    } else if (unlocked) {
      setSound(true);
    }
  });
  window.addEventListener('pagehide', pageHidden);

  // The browser's back action presses the game's back key; the page keeps one entry of its own in
  // the history for that, so leaving takes a second back.
  const armBack = () => history.pushState({ orbitHop: true }, '');
  window.addEventListener('popstate', () => {
    if (!Module._orbit_hop_back) return;
    Module._orbit_hop_back(1);
    setTimeout(() => Module._orbit_hop_back(0), 50);
    armBack();
  });

  const output = [];
  const remember = (line) => { output.push(line); if (output.length > 20) output.shift(); };
  var Module = window.Module = {
    canvas: $('canvas'),
    arguments: args,
    // The log: information on console.log, errors on console.warn; console.error is left to real
    // faults (a crash), which tests watch for.
    print: (line) => { remember(line); console.log(line); },
    printErr: (line) => {
      remember(line);
      if (line.startsWith('[info]')) console.log(line); else console.warn(line);
    },
    preRun: [() => {
      const FS = Module.FS;
      // main() reads Module.orbitHopStorageProblem: set before it runs, or never.
      const give = (why) => { storageProblem = Module.orbitHopStorageProblem = why; };
      try {
        FS.mkdir('/save');
        if (storageProblem === undefined) FS.mount(FS.filesystems.IDBFS, {}, '/save');
      } catch (e) {
        storageProblem = String(e.message || e);
      }
      if (storageProblem !== undefined) { give(storageProblem); return; }
      Module.addRunDependency('save');
      let answered = false;
      const done = (error) => {
        if (answered) return;
        answered = true;
        if (error) give(String(error.message || error));
        Module.removeRunDependency('save');
      };
      // A browser whose storage never answers (some private windows) gets the game all the same.
      setTimeout(() => done('the storage did not answer within 5 s'), 5000);
      FS.syncfs(true, done);
    }],
    postRun: [() => {
      if (storageProblem !== undefined) showNotice(text.noStorage);
      // main() has returned: with no frame soon after, the game did not start (a bad option in the
      // query, or --help); say what it printed.
      setTimeout(() => {
        if (orbitHop.firstFrameMs === undefined) showProblem(text.failed + ': ' + output.join('\n'));
      }, 1500);
    }],
    orbitHopSaved: () => { if (!pending) pending = setTimeout(syncNow, 250); },
    orbitHopFirstFrame: () => {
      orbitHop.firstFrameMs = performance.now();
      loading.style.display = 'none';
      if (unlocked) setSound(true);
      armBack();
      // Offline play: the service worker caches this build once the game is up.
      if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
        // Each start also asks for a newer build, which then replaces the offline copy.
        navigator.serviceWorker.register('sw.js').then((r) => r.update())
          .catch((e) => console.warn('Service worker: ' + e.message));
      }
    },
    // A crash is a real error: it goes to console.error, which tests watch for.
    onAbort: (what) => {
      console.error('The game stopped: ' + what);
      showProblem(text.failed + ': ' + what);
    },
  };

  // The download: the wasm compiles while it streams in, the data is read whole; the bar counts both.
  const total = Object.entries(BUILD.files)
    .filter(([name]) => name.endsWith('.wasm') || name.endsWith('.data'))
    .reduce((sum, [, size]) => sum + size, 0);
  let received = 0;
  const mb = (bytes) => (bytes / 1048576).toFixed(1);
  const progress = (bytes) => {
    received += bytes;
    fill.style.width = Math.min(100, 100 * received / Math.max(total, 1)) + '%';
    status.textContent = `${text.loading}: ${mb(received)} ${text.of} ${mb(total)} ${text.megabytes}`;
  };
  progress(0);
  const counted = (response) => {
    if (!response.ok) throw new Error(`${response.status} for ${response.url}`);
    const reader = response.body.getReader();
    return new Response(new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) { controller.close(); return; }
        progress(value.byteLength);
        controller.enqueue(value);
      },
    }), { headers: response.headers });
  };
  // The build's version in the address: an HTTP cache never pairs this script with another build's files.
  const fresh = (name) => name + '?v=' + BUILD.version;
  // The game's script comes while the rest downloads; it runs once the data is in.
  const preload = document.createElement('link');
  preload.rel = 'preload';
  preload.as = 'script';
  preload.href = fresh('orbit-hop.js');
  document.head.appendChild(preload);
  const wasm = fetch(fresh('orbit-hop.wasm')).then(counted).then((r) =>
    WebAssembly.compileStreaming ? WebAssembly.compileStreaming(r) : r.arrayBuffer().then(WebAssembly.compile));
  const data = fetch(fresh('orbit-hop.data')).then(counted).then((r) => r.arrayBuffer());
  Module.instantiateWasm = (imports, ready) => {
    wasm.then((module) => WebAssembly.instantiate(module, imports))
      .then((instance) => ready(instance))
      .catch((e) => showProblem(text.failed + ': ' + e.message));
    return {};
  };
  data.then((bytes) => {
    Module.getPreloadedPackage = () => bytes;
    const script = document.createElement('script');
    script.src = fresh('orbit-hop.js');
    script.onerror = () => showProblem(text.download);
    document.body.appendChild(script);
  }).catch((e) => {
    console.warn('Download failed: ' + e.message);
    showProblem(text.download);
  });
})();
