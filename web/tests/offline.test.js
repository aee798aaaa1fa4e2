// The folder as an installable app that works offline, served by the plain static server:
// the type of each file served, its manifest and icons, the service worker from the second
// load, a reload and a printed worksheet with the network cut and the server stopped, a new
// build taking over at the same address, and file:// as before. Figures: the time to the
// title on a cached load offline against the first load online.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { after, before, test } = require('node:test');
const h = require('./harness');
const { startStaticServer } = require('../scripts/static_server');

const TITLE = 'Press RETURN to Continue';
let browser;
const servers = [];

before(async () => {
  browser = await h.launchBrowser();
});

after(async () => {
  await browser?.close();
  for (const served of servers) stop(served);
});

async function serve(folder, port = 0) {
  const served = await startStaticServer(folder, port);
  servers.push(served);
  return served;
}

// Gone as a host that is down: no new connections and none kept alive.
function stop(served) {
  served.server.close();
  served.server.closeAllConnections();
}

function filesOf(folder, under = '') {
  return fs.readdirSync(path.join(folder, under), { withFileTypes: true }).flatMap((entry) => {
    const relative = path.posix.join(under, entry.name);
    return entry.isDirectory() ? filesOf(folder, relative) : [relative];
  });
}

// A page that notes when the title's text reaches the terminal's buffer, on every load.
async function openTimedPage(url) {
  const page = await h.openPage(browser, 'about:blank');
  await page.evaluateOnNewDocument(() => {
    const poll = setInterval(() => {
      const terminal = window.quorvane?.terminal;
      if (!terminal) return;
      for (let row = 0; row < terminal.rows; ++row) {
        if (terminal.buffer.active.getLine(row).translateToString().includes('Press RETURN to Continue')) {
          window.titleShownAt = performance.now();
          clearInterval(poll);
          return;
        }
      }
    }, 1);
  });
  await page.goto(url);
  await h.waitForScreen(page, TITLE);
  return page;
}

const titleTime = (page) => page.evaluate(() => window.titleShownAt);
const cacheNames = (page) => page.evaluate(() => caches.keys());
const isControlled = (page) => page.evaluate(() => navigator.serviceWorker.controller !== null);

async function reloadToTitle(page) {
  const response = await page.reload();
  await h.waitForScreen(page, TITLE);
  return response;
}

test('the manifest names the app and its icons, the PNGs are of their sizes, and chromium could install it',
  async () => {
    const served = await serve(h.FOLDER);
    const page = await h.openPage(browser, served.url);
    await h.waitForScreen(page, TITLE);
    const manifestUrl = await page.$eval('link[rel="manifest"]', (link) => link.href);
    const manifest = await (await fetch(manifestUrl)).json();
    assert.equal(manifest.name, 'Quorvane');
    assert.equal(manifest.short_name, 'Quorvane');
    assert.equal(new URL(manifest.start_url, manifestUrl).href, served.url);
    assert.equal(manifest.display, 'standalone');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.equal(await page.$eval('meta[name="theme-color"]', (meta) => meta.content), manifest.theme_color);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    for (const icon of manifest.icons) {
      const png = Buffer.from(await (await fetch(new URL(icon.src, manifestUrl))).arrayBuffer());
      assert.equal(icon.type, 'image/png');
      assert.ok(png.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])), icon.src);
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    const sizes = manifest.icons.map((icon) => icon.sizes);
    assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), sizes.join(' '));

    const session = await page.createCDPSession();
    assert.deepEqual((await session.send('Page.getAppManifest')).errors, []);
    assert.deepEqual((await session.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });

// The type a browser needs for each kind of file the folder holds.
const TYPE_OF = {
  '.html': /^text\/html; charset=utf-8$/,
  '.js': /^text\/javascript; charset=utf-8$/,
  '.css': /^text\/css; charset=utf-8$/,
  '.png': /^image\/png$/,
  '.webmanifest': /^application\/manifest\+json(; charset=utf-8)?$/,
};

test('the server gives every file of the folder the type of its kind', async () => {
  const served = await serve(h.FOLDER);
  for (const file of filesOf(h.FOLDER)) {
    const wanted = TYPE_OF[path.extname(file)];
    assert.ok(wanted, `${file}: a kind of file the server was not checked for`);
    for (const method of ['GET', 'HEAD']) {
      const response = await fetch(new URL(file, served.url), { method });
      assert.equal(response.status, 200, `${method} ${file}`);
      assert.match(response.headers.get('content-type'), wanted, `${method} ${file}`);
    }
  }
  stop(served);
});

test('from the second load the service worker has every file: offline, with the server stopped, the title '
  + 'comes and a worksheet prints its job and PDF', async () => {
  const served = await serve(h.FOLDER);
  const page = await openTimedPage(served.url);
  const online = await titleTime(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  assert.ok((await reloadToTitle(page)).fromServiceWorker(), 'the second load comes from the service worker');
  assert.equal(await isControlled(page), true);

  const [cache, ...others] = await cacheNames(page);
  assert.deepEqual(others, []);
  const cached = await page.evaluate(async (name) => (await (await caches.open(name)).keys()).map((r) => r.url), cache);
  const expected = filesOf(h.FOLDER).filter((file) => file !== 'service-worker.js');
  assert.deepEqual(cached.map((url) => url.slice(served.url.length)).sort(), expected.sort());

  stop(served);
  await page.setOfflineMode(true);
  const offline = [];
  for (let load = 0; load < 3; ++load) {
    await reloadToTitle(page);
    offline.push(await titleTime(page));
  }
  offline.sort((a, b) => a - b);
  console.log(`navigation start to the title in the buffer: first load online ${online.toFixed(1)} ms; `
    + `cached load offline, server stopped: median ${offline[1].toFixed(1)} ms of 3 `
    + `(${offline.map((t) => t.toFixed(0)).join(', ')})`);

  // The PDF library and the font load only now, from the cache.
  const downloads = await h.catchDownloads(page);
  try {
    await h.typeAtRest(page, ['Enter', '1', '1', '1', '2', 'Enter']);
    await h.waitForScreen(page, 'Press SPACE BAR to print');
    await h.typeAtRest(page, [' ']);
    await h.waitForScreen(page, 'Printing out', { atRest: false });
    await page.keyboard.press('q');
    const [pdfName, solutionsName, prnName] = await h.waitForFiles(page, 3);
    const job = await downloads.download(prnName);
    assert.ok(job.equals(fs.readFileSync(path.join(h.GOLDEN, 'linear-kind1-level1-2.prn'))), prnName);
    const pdf = await downloads.download(pdfName);
    assert.equal(pdf.subarray(0, 5).toString(), '%PDF-');
    const fonts = execFileSync('pdffonts', [path.join(downloads.folder, pdfName)], { encoding: 'utf8' });
    assert.match(fonts, /^[A-Z]{6}\+DejaVuSansMono\s+CID TrueType\s+Identity-H\s+yes\b/m, fonts);
    const solutions = await downloads.download(solutionsName);
    assert.equal(solutions.subarray(0, 5).toString(), '%PDF-', 'the solutions\' PDF was made offline');
  } finally {
    downloads.remove();
  }
  assert.deepEqual(page.pageErrors, []);
  await page.close();
});

test('a kept file that is missing or damaged is fetched and kept again; offline, the page says the copy is '
  + 'incomplete', async () => {
  const INCOMPLETE = 'This copy is incomplete; open it once with the network to repair it';
  let served = await serve(h.FOLDER);
  const port = new URL(served.url).port;
  const page = await h.openPage(browser, served.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await reloadToTitle(page);
  const [cache] = await cacheNames(page);
  const program = new URL('quorvane.js', served.url).href;
  const index = new URL('index.html', served.url).href;
  const keptBytes = (url) => page.evaluate(async (name, at) => {
    const kept = await (await caches.open(name)).match(at);
    return kept ? (await kept.arrayBuffer()).byteLength : null;
  }, cache, url);
  const bytes = fs.statSync(path.join(h.FOLDER, 'quorvane.js')).size;
  const lose = (url) => page.evaluate(async (name, at) => (await caches.open(name)).delete(at), cache, url);
  const damage = (url) => page.evaluate(async (name, at) => (await caches.open(name))
    .put(at, new Response('garbage', { headers: { 'Content-Type': 'text/javascript' } })), cache, url);
  const goOffline = async () => {
    stop(served);
    await page.setOfflineMode(true);
  };
  const goOnline = async () => {
    served = await serve(h.FOLDER, port);
    await page.setOfflineMode(false);
  };
  const saysIncomplete = async (what) => {
    await page.reload();
    await h.waitFor(() => page.evaluate((text) => document.body?.textContent.includes(text), INCOMPLETE),
      `the page saying so, ${what}`);
  };

  for (const [fault, spoil] of [['missing', lose], ['damaged', damage]]) {
    await spoil(program);
    await goOffline();
    await saysIncomplete(`with the program ${fault}, offline`);
    await goOnline();
    // The start online mends the copy, for this load or the next.
    await page.reload();
    await h.waitFor(async () => await keptBytes(program) === bytes, `the program kept again after it was ${fault}`);
    await reloadToTitle(page);
    await goOffline();
    await reloadToTitle(page);
    await goOnline();
  }
  // The page itself missing offline: the answer says so.
  await lose(index);
  await goOffline();
  await saysIncomplete('with the page itself missing, offline');
  await goOnline();
  await reloadToTitle(page);
  await h.waitFor(async () => await keptBytes(index) !== null, 'the page kept again');
  await page.close();
});

test('a kept script damaged in place, two bytes flipped at the same length and headers, never runs: online '
  + 'the page comes whole at every reload, offline it says the copy is incomplete', async () => {
  let served = await serve(h.FOLDER);
  const port = new URL(served.url).port;
  const page = await h.openPage(browser, served.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await reloadToTitle(page);
  const [cache] = await cacheNames(page);
  // The first two bytes flipped: the script as kept would not even parse.
  const flip = (url) => page.evaluate(async (name, at) => {
    const kept = await caches.open(name);
    const response = await kept.match(at);
    const bytes = new Uint8Array(await response.arrayBuffer());
    bytes[0] ^= 0x20;
    bytes[1] ^= 0x20;
    await kept.put(at, new Response(bytes, { headers: response.headers }));
  }, cache, url);
  for (const script of ['quorvane.js', 'page.js', 'lib/xterm.js']) {
    const url = new URL(script, served.url).href;
    for (let reload = 0; reload < 3; ++reload) {
      await flip(url);
      await reloadToTitle(page);
    }
    await flip(url);
    stop(served);
    await page.setOfflineMode(true);
    await page.reload();
    await h.waitFor(() => page.evaluate(() => document.getElementById('incomplete')?.textContent
      .includes('This copy is incomplete')), `the page saying so with ${script} damaged, offline`);
    served = await serve(h.FOLDER, port);
    await page.setOfflineMode(false);
    await reloadToTitle(page);
  }
  await page.close();
});

// Each of the page's scripts, served with a line added, is not run: those of the start keep
// the program from starting, the worker's and the font's keep a class set from being made.
async function checkDamagedScriptsNeverRun(each) {
  const damaged = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-damaged-'));
  try {
    for (const script of ['offline.js', 'lib/xterm.js', 'page.js', 'quorvane.js', 'worker.js', 'lib/font.js']) {
      fs.rmSync(damaged, { recursive: true, force: true });
      fs.cpSync(h.FOLDER, damaged, { recursive: true });
      fs.appendFileSync(path.join(damaged, script), '\n;self.damagedScriptRan = true;\n');
      const served = await serve(damaged);
      const page = await each.newPage();
      try {
        await page.goto(served.url);
        if (script.startsWith('lib/font') || script.startsWith('worker')) {
          await h.waitForScreen(page, TITLE);
          await page.click('#class-set-toggle');
          await page.$eval('#class-versions', (field) => { field.value = '1'; });
          await page.click('#class-set-make');
          await h.waitFor(() => page.$eval('#class-set-failure', (e) => e.textContent.includes('could not be made')),
            `the class set refused with ${script} damaged`);
        } else {
          await page.evaluate(() => new Promise((resolve) => {
            if (document.readyState === 'complete') resolve();
            else window.addEventListener('load', resolve);
          }));
        }
        assert.equal(await page.evaluate(() => self.damagedScriptRan ?? false), false, `${script} ran damaged`);
      } finally {
        await page.close();
        stop(served);
      }
    }
  } finally {
    fs.rmSync(damaged, { recursive: true, force: true });
  }
}

test('a script served damaged is not run, in chromium and firefox-esr', async () => {
  await checkDamagedScriptsNeverRun(browser);
  const firefox = await h.launchFirefox();
  try {
    await checkDamagedScriptsNeverRun(firefox);
  } finally {
    await firefox.close();
  }
});

test('a new build published at the same address is the page by its second load, and only its cache is left',
  async () => {
    const rebuilt = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-rebuilt-'));
    try {
      fs.cpSync(h.FOLDER, rebuilt, { recursive: true });
      const index = path.join(rebuilt, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>Quorvane</title>', '<title>Quorvane rebuilt</title>'));
      execFileSync('node', [path.join(__dirname, '../scripts/write_service_worker.js'), rebuilt]);

      const first = await serve(h.FOLDER);
      const page = await h.openPage(browser, first.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const [firstCache] = await cacheNames(page);
      stop(first);
      await serve(rebuilt, new URL(first.url).port);

      await reloadToTitle(page);
      await h.waitFor(async () => {
        const names = await cacheNames(page);
        return names.length === 1 && names[0] !== firstCache;
      }, 'the new build\'s cache in place of the first one\'s');
      await reloadToTitle(page);
      assert.equal(await page.title(), 'Quorvane rebuilt');
      assert.equal(await isControlled(page), true);
      assert.equal((await cacheNames(page)).length, 1);
      assert.deepEqual(page.pageErrors, []);
      await page.close();
    } finally {
      fs.rmSync(rebuilt, { recursive: true, force: true });
    }
  });

test('from file:// the page runs as before, with no service worker and no error or warning', async () => {
  const page = await browser.newPage();
  const complaints = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') complaints.push(message.text());
  });
  page.on('pageerror', (error) => complaints.push(error.message));
  await page.goto(pathToFileURL(path.join(h.FOLDER, 'index.html')).href);
  await h.waitForScreen(page, TITLE);
  await page.keyboard.press('Enter');
  await h.waitForScreen(page, 'Press ESC to EXIT');
  assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
  assert.deepEqual(complaints, []);
  await page.close();
});
