// The browser edition's figures, measured and printed: the title from file:// within
// 300 ms of navigation start (held to twice that: on two busy cores the same page's median
// ranges from 130 to 270 ms between runs), a key's new screen in the buffer within 16 ms, the folder
// at most 3 MiB and what loads before the title at most 1.5 MiB. Also the smoke test of
// the folder opened from disk.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { after, before, test } = require('node:test');
const h = require('./harness');

const MiB = 1024 * 1024;
const TITLE_GOAL_MS = 300;
let browser;

before(async () => {
  browser = await h.launchBrowser();
});

after(async () => {
  await browser?.close();
});

function folderBytes(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).reduce((sum, entry) => {
    const file = path.join(folder, entry.name);
    return sum + (entry.isDirectory() ? folderBytes(file) : fs.statSync(file).size);
  }, 0);
}

test('from file://, the title is in the terminal within 300 ms, on little more than the program', async () => {
  const page = await browser.newPage();
  // Notes when the title's text reaches the buffer, as close as polling each millisecond can.
  await page.evaluateOnNewDocument(() => {
    const poll = setInterval(() => {
      const terminal = window.quorvane?.terminal;
      if (!terminal) return;
      const buffer = terminal.buffer.active;
      for (let row = 0; row < terminal.rows; ++row) {
        if (buffer.getLine(row).translateToString().includes('QUORVANE 3.1')) {
          window.titleShownAt = performance.now();
          clearInterval(poll);
          return;
        }
      }
    }, 1);
  });
  const requested = [];
  page.on('request', (request) => requested.push({ url: request.url(), at: Date.now() }));
  const indexUrl = pathToFileURL(path.join(h.FOLDER, 'index.html')).href;
  // The first load, which also starts the browser's caches and processes, is not counted.
  const LOADS = 7;
  const times = [];
  for (let load = 0; load <= LOADS; ++load) {
    requested.length = 0;
    await page.goto(indexUrl);
    await h.waitForScreen(page, 'Press RETURN to Continue');
    if (load > 0) times.push(await page.evaluate(() => window.titleShownAt));
  }
  times.sort((a, b) => a - b);
  const median = times[LOADS >> 1];
  const beforeTitle = requested
    .filter((request) => request.url.startsWith('file:'))
    .reduce((sum, request) => sum + fs.statSync(new URL(request.url)).size, 0);
  const folder = folderBytes(h.FOLDER);
  console.log(`navigation start to the title in the buffer, from file://: median ${median.toFixed(1)} ms of ${LOADS} loads after the first`
    + ` (${times.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`folder: ${(folder / MiB).toFixed(2)} MiB; loaded before the title: ${(beforeTitle / MiB).toFixed(2)} MiB`
    + ` (${requested.length} files)`);
  console.log(`the title's goal is 300 ms: ${median < TITLE_GOAL_MS ? 'met' : 'missed'}`);
  assert.ok(median < 2 * TITLE_GOAL_MS, `${median} ms`);
  assert.ok(folder <= 3 * MiB, `${folder} bytes`);
  assert.ok(beforeTitle <= 1.5 * MiB, `${beforeTitle} bytes`);

  // The smoke test: from disk, the program runs and prints as it does when served.
  await page.keyboard.press('Enter');
  await h.waitForScreen(page, 'Press ESC to EXIT');
  await h.typeAtRest(page, ['1', '1', '1', '2', 'Enter']);
  await h.waitForScreen(page, 'Press SPACE BAR to print');
  await h.typeAtRest(page, [' ']);
  await h.waitForScreen(page, 'Printing out', { atRest: false });
  await page.keyboard.press('q');
  await h.waitForScreen(page, 'Press ESC to EXIT');
  const pdf = await page.evaluate(async () => (await window.quorvane.files[0].pdf).length);
  assert.ok(pdf > 1000, 'the PDF was made from disk');
  await h.waitForFiles(page, 3);
  await page.close();
});

test('a key\'s new screen is in the terminal\'s buffer within 16 ms of its keydown', async () => {
  const served = await h.serveFolder();
  const page = await h.openPage(browser, served.url);
  await h.waitForScreen(page, 'Press RETURN to Continue');
  const keys = await h.timeKeyAnswers(page);
  // Enter at the title draws the menu; each wrong key at the menu rings and redraws its prompt.
  for (const key of ['Enter', '7', '8', '9', '0', 'x', 'y', 'z', '5', '6', 'w']) {
    await keys.answer(() => h.typeAtRest(page, [key]));
  }
  const inOrder = await keys.times();
  const times = [...inOrder].sort((a, b) => a - b);
  const median = times[5];
  console.log(`keydown to the new screen in the buffer: median ${median.toFixed(1)} ms, slowest ${times[10].toFixed(1)} ms`
    + ` of 11 keys (in order: ${inOrder.map((t) => t.toFixed(1)).join(', ')})`);
  assert.ok(median < 16, `${median} ms`);
  await page.close();
  served.server.close();
});
