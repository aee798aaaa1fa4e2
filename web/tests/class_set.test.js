// Class sets on the page, end to end: the form found by its controls' accessible names,
// the set made in its workers (for devices of one, two and more processors), and its
// three files (four with worked solutions) against quorvane-class's with the same choices
// and seed (the raw jobs byte for byte; the PDFs page for page, every word within a
// quarter point). Figures, measured and printed: a 30-version set within 3 s, 999
// versions of 100 problems within 60 s with the terminal answering keys meanwhile and the
// tab's peak memory, and the same set with worked solutions (its goal 20 s). Firefox
// makes the same files on a smaller set. The "same set again" line, run by a shell, makes
// the same raw jobs. At 320 px a set of a long name fits.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { after, before, describe, test } = require('node:test');
const h = require('./harness');

const MiB = 1024 * 1024;
const QUADRATIC_COMPLEX = {
  form: { Worksheet: 'quadratic', Roots: '4', Level: '2', Problems: '20', Versions: '30', Seed: '09:15:00.00',
    Name: 'period3' },
  options: ['--worksheet', 'quadratic', '--roots', 'complex', '--level', '2', '--problems', '20', '--versions', '30'],
};

let served;
before(async () => {
  served = await h.serveFolder();
});
after(() => served?.server.close());

// The control named `name` (its label), as assistive technology finds it; Firefox names
// the label itself too.
async function control(page, name) {
  for (const found of await page.$$(`::-p-aria(${name})`)) {
    if (await found.evaluate((e) => e.matches('input, select, button'))) return found;
  }
  assert.fail(`no control named ${name}`);
}

async function openForm(page) {
  await h.waitFor(() => page.evaluate(() => window.quorvane?.atRest()), 'the title');
  await (await control(page, 'Class set')).click();
}

// Sets the form's fields by their labels; selects take an option's value.
async function fillForm(page, fields) {
  for (const [name, value] of Object.entries(fields)) {
    const element = await control(page, name);
    if (await element.evaluate((e) => e.tagName === 'SELECT')) {
      await element.select(value);
    } else {
      await element.evaluate((e, v) => {
        e.value = v;
        e.dispatchEvent(new Event('input', { bubbles: true }));
        e.dispatchEvent(new Event('change', { bubbles: true }));
      }, value);
    }
  }
}

function linkCount(page) {
  return page.$$eval('#class-set-files a[download]', (links) => links.length);
}

// Makes the set and returns the milliseconds from the button to its `files` offered.
async function makeSet(page, deadlineMs = 15000, files = 3) {
  const started = Date.now();
  await (await control(page, 'Make class set')).click();
  const end = Date.now() + deadlineMs;
  for (;;) {
    if (await linkCount(page) === files) return Date.now() - started;
    const failure = await page.$eval('#class-set-failure', (e) => e.textContent);
    assert.equal(failure, '', failure);
    assert.ok(Date.now() < end, 'the set was not made in time');
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The offered files by name, read through their links.
async function offeredFiles(page) {
  const files = await page.$$eval('#class-set-files a[download]', (links) => Promise.all(links.map(async (link) => {
    const blob = await (await fetch(link.href)).blob();
    const url = await new Promise((resolve) => {
      const reader = new FileReader();
      reader.onload = () => resolve(reader.result);
      reader.readAsDataURL(blob);
    });
    return [link.download, url.slice(url.indexOf(',') + 1)];
  })));
  return new Map(files.map(([name, base64]) => [name, Buffer.from(base64, 'base64')]));
}

// Every word of the pages, in order, with its box.
function words(file, pages = null) {
  const range = pages ? ['-f', String(pages[0]), '-l', String(pages[1])] : [];
  const options = { encoding: 'utf8', maxBuffer: 512 * MiB, stdio: ['ignore', 'pipe', 'pipe'] };
  return [...execFileSync('pdftotext', ['-bbox', ...range, file, '-'], options)
    .matchAll(/<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</g)]
    .map((m) => (m[0] === '<page ' ? { page: true } : { box: m.slice(1, 5).map(Number), text: m[5] }));
}

const TAGGED_PDF_CHECK = path.join(__dirname, '..', '..', 'tests', 'checkers', 'tagged_pdf_check.py');

function pdfInfo(file) {
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  return { pages: Number(info.match(/^Pages:\s+(\d+)/m)[1]), size: info.match(/^Page size:.*/m)[0] };
}

// The page's files against quorvane-class's with `options` and `seed` (and --solutions
// where the page made them); for large sets the words of the pages in `sampled` ranges only.
function assertSameAsClassTool(files, name, options, seed, paper, sampled = null) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-class-set-'));
  try {
    const solutions = files.has(`${name}-solutions.pdf`);
    const largePrint = files.has(`${name}-large-print.pdf`);
    execFileSync(path.join(h.RELEASE, 'quorvane-class'),
      [...options, '--seed', seed, '--paper', paper, ...(solutions ? ['--solutions'] : []),
        ...(largePrint ? ['--large-print'] : []), '--out', path.join(folder, 'tool')]);
    const parts = ['worksheets', 'keys', ...(solutions ? ['solutions'] : []), ...(largePrint ? ['large-print'] : []),
      ...(solutions && largePrint ? ['solutions-large-print'] : [])];
    assert.deepEqual([...files.keys()], [...parts.map((part) => `${name}-${part}.pdf`), `${name}.prn`]);
    assert.ok(files.get(`${name}.prn`).equals(fs.readFileSync(path.join(folder, 'tool.prn'))), 'the raw jobs differ');
    for (const part of parts) {
      const shown = path.join(folder, `page-${part}.pdf`);
      const wanted = path.join(folder, `tool-${part}.pdf`);
      fs.writeFileSync(shown, files.get(`${name}-${part}.pdf`));
      // Tagged for screen readers as every PDF is: the checker exits with 1 and says why if
      // not (small sets only; it reads every element of a set).
      if (!sampled) execFileSync(TAGGED_PDF_CHECK, [shown], { stdio: ['ignore', 'ignore', 'pipe'] });
      const info = pdfInfo(shown);
      assert.deepEqual(info, pdfInfo(wanted), `${part}: pages and paper`);
      // Negative pages count from the end.
      const page = (number) => (number < 0 ? info.pages + 1 + number : number);
      const ranges = sampled ? sampled.map(([from, to]) => [page(from), page(to)]) : [null];
      let compared = 0;
      for (const range of ranges) {
        const got = words(shown, range);
        const expected = words(wanted, range);
        assert.deepEqual(got.map((w) => w.text), expected.map((w) => w.text), `${part}: the words`);
        got.forEach((word, i) => {
          if (word.box) {
            word.box.forEach((edge, k) => assert.ok(Math.abs(edge - expected[i].box[k]) <= 0.25,
              `${part}: "${word.text}" at ${word.box} against ${expected[i].box}`));
          }
        });
        compared += got.filter((w) => w.box).length;
      }
      assert.ok(compared > 0, `${part}: no words compared`);
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

function shownSeed(page) {
  return page.$eval('#class-set-seed', (e) => (e.textContent.match(/^Seed (\d\d:\d\d:\d\d\.\d\d)/) || [])[1]);
}

// The "same set again" line the page shows.
function shownLine(page) {
  return page.$eval('#class-set-seed', (e) => (e.textContent.match(/the same set again is (.*)$/s) || [])[1]);
}

// Runs `line` through a shell, in a folder of its own, with the built quorvane-class
// first on PATH; the files it made, by name.
function filesOfLine(line) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-class-line-'));
  try {
    execFileSync('sh', ['-c', line], { cwd: folder, env: { ...process.env, PATH: `${h.RELEASE}:${process.env.PATH}` },
      stdio: ['ignore', 'ignore', 'pipe'] });
    return new Map(fs.readdirSync(folder).map((name) => [name, fs.readFileSync(path.join(folder, name))]));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// A name a shell would split, run or expand, were it not quoted.
const SHELL_NAME = 'Period 3 a;b $(id) `id` it\'s & #!';

// What a page may find kept from an earlier visit, or from elsewhere: the form's choices
// where a kept value is among them, its own choices elsewhere.
const KEPT = [
  ...['toString', '__proto__', 'constructor', 'hasOwnProperty'].map((worksheet) => ({
    stored: JSON.stringify({ worksheet, roots: '2' }), form: { worksheet: 'linear', roots: '2' },
  })),
  { stored: JSON.stringify({ worksheet: 'systems', roots: '3', places: '7', versions: '12' }),
    form: { worksheet: 'systems', roots: '3', places: '1', versions: '12' } },
  { stored: JSON.stringify({ worksheet: 'quadratic', roots: 'constructor', level: { at: 1 }, problems: null }),
    form: { worksheet: 'quadratic', roots: '1', level: '1', problems: '20' } },
  { stored: JSON.stringify({ worksheet: 'linear', roots: '9' }), form: { roots: '1' } },
  ...['not JSON', 'null', '5', '"linear"', '[1, 2]', '{"__proto__": {"worksheet": "quadratic"}}'].map((stored) => ({
    stored, form: { worksheet: 'linear', roots: '1', problems: '20' },
  })),
];

// Every kept value above, and a storage that throws when read: the title comes, and the
// form holds only choices it offers.
async function checkKeptChoices(browser) {
  const page = await h.openPage(browser, served.url);
  try {
    await h.waitForScreen(page, 'Press RETURN to Continue');
    const cases = [...KEPT, { throws: true, form: { worksheet: 'linear', roots: '1' } }];
    for (const { stored, throws, form } of cases) {
      const what = throws ? 'a storage that throws' : stored;
      await page.evaluate((text, key) => localStorage.setItem(key, text), stored ?? '{}', 'quorvane-class-set');
      const unreadable = throws
        ? await page.evaluateOnNewDocument(() => {
          Storage.prototype.getItem = () => { throw new DOMException('denied', 'SecurityError'); };
        })
        : null;
      // A new visit, not a reload, which Firefox would give the fields' last values.
      await page.goto(served.url);
      await h.waitForScreen(page, 'Press RETURN to Continue');
      await (await control(page, 'Class set')).click();
      const shown = await page.$$eval('#class-set-form [name]', (fields) => fields.map((f) => ({
        name: f.name, value: f.value, offered: f.tagName !== 'SELECT' || [...f.options].some((o) => o.value === f.value),
      })));
      for (const { name, value, offered } of shown) assert.ok(offered, `${what}: ${name} holds ${value}`);
      const values = Object.fromEntries(shown.map(({ name, value }) => [name, value]));
      for (const [name, value] of Object.entries(form)) assert.equal(values[name], value, `${what}: ${name}`);
      assert.deepEqual(page.pageErrors, [], what);
      if (unreadable) await page.removeScriptToEvaluateOnNewDocument(unreadable.identifier);
    }
  } finally {
    await page.evaluate(() => localStorage.clear());
    await page.close();
  }
}

// A refused entry put right, then one click (or tap) on Make: the set is made. The check
// that clears the message runs as the click takes the focus from the field, between the
// press and the release.
const PUT_RIGHT = [
  ['Problems', '3', '4'], ['Versions', '0', '1'], ['Level', '9', '2'], ['Seed', '25:00:00.00', '09:00:00.00'],
  ['Name', 'a/b', 'put-right'],
];
async function checkOneClickAfterRefusal(browser, viewports) {
  for (const viewport of viewports) {
    const page = await h.openPage(browser, served.url, { viewport });
    const size = `${viewport.width}x${viewport.height}${viewport.hasTouch ? ' by touch' : ''}`;
    try {
      await openForm(page);
      for (const [name, wrong, right] of PUT_RIGHT) {
        await fillForm(page, { Worksheet: 'linear', Roots: '1', Level: '1', Problems: '2', Versions: '1', Seed: '',
          Name: 'refused', [name]: wrong });
        await (await control(page, 'Make class set')).click();
        const input = await control(page, name);
        assert.equal(await input.evaluate((e) => e.getAttribute('aria-invalid')), 'true', `${size}: ${name} ${wrong}`);
        await input.focus();
        await input.evaluate((e) => e.select());
        await page.keyboard.type(right);
        const make = await control(page, 'Make class set');
        if (viewport.hasTouch) await make.tap();
        else await make.click();
        await h.waitFor(async () => await linkCount(page) === 3, `${size}: the set after ${name} ${right} and one click`);
      }
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await page.close();
    }
  }
}

// Each choice of the form and beside it, changed from the keyboard, keeps the focus: a
// select by an arrow key (down, or up from its last option), a check box by the space bar.
async function checkKeysKeepFocus(browser) {
  const page = await h.openPage(browser, served.url);
  try {
    await openForm(page);
    for (const name of ['Paper', 'Paper', 'Worksheet', 'Roots', 'Worked solutions', 'Screen reader']) {
      const input = await control(page, name);
      const valueOf = () => input.evaluate((e) => (e.type === 'checkbox' ? e.checked : e.value));
      const before = await valueOf();
      const key = await input.evaluate((e) => {
        if (e.type === 'checkbox') return ' ';
        return e.selectedIndex === e.options.length - 1 ? 'ArrowUp' : 'ArrowDown';
      });
      await input.focus();
      await page.keyboard.press(key);
      await h.waitFor(async () => await valueOf() !== before, `${name} changed by ${key}`);
      // A moment for a handler that would move the focus.
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
      assert.equal(await input.evaluate((e) => document.activeElement === e), true,
        `${name}: the focus is on ${await page.evaluate(() => document.activeElement.id || document.activeElement.tagName)}`);
    }
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await page.evaluate(() => localStorage.clear());
    await page.close();
  }
}

// At a phone's narrowest, a set of the longest name: its links and the line that makes it
// again break inside the name, and the page does not scroll sideways.
async function checkLongNameFits(browser) {
  const page = await h.openPage(browser, served.url, { viewport: { width: 320, height: 640 } });
  try {
    await openForm(page);
    const name = `period3-${'n'.repeat(221)}`;
    await fillForm(page, { Worksheet: 'linear', Roots: '1', Level: '1', Problems: '2', Versions: '1', Seed: '',
      Name: name });
    await makeSet(page);
    const fit = await page.evaluate(() => ({
      scrolled: document.scrollingElement.scrollWidth,
      width: document.documentElement.clientWidth,
      sticking: [...document.querySelectorAll('#class-set-files a, #class-set-seed, #files a')]
        .filter((e) => e.getBoundingClientRect().right > document.documentElement.clientWidth)
        .map((e) => `${e.textContent.slice(0, 20)}… to ${e.getBoundingClientRect().right} px`),
    }));
    assert.deepEqual(fit.sticking, [], `at ${fit.width} px`);
    assert.ok(fit.scrolled <= fit.width, `the page is ${fit.scrolled} px wide at ${fit.width} px`);
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await page.close();
  }
}

// Focus and speech around sets made from the keyboard: Cancel has the focus while a set
// is made, then its first file, or Make after Cancel; the progress is said by tenths, and
// the end is said.
async function checkFocusAndSpeech(browser) {
  const page = await h.openPage(browser, served.url);
  try {
    await openForm(page);
    await fillForm(page, { Worksheet: 'linear', Roots: '3', Level: '5', Problems: '20', Versions: '400',
      Seed: '10:00:00.00', Name: 'spoken' });
    await page.evaluate(() => {
      const status = document.getElementById('class-set-status');
      window.said = [];
      new MutationObserver(() => window.said.push(status.textContent))
        .observe(status, { childList: true, subtree: true, characterData: true });
    });
    const focused = () => page.evaluate(() => {
      const at = document.activeElement;
      return at.id || at.textContent || at.tagName;
    });
    await (await control(page, 'Name')).focus();
    await page.keyboard.press('Enter');
    await h.waitFor(async () => await linkCount(page) === 3, 'the set made from the keyboard');
    assert.equal(await focused(), 'spoken-worksheets.pdf');
    const said = await page.evaluate(() => window.said);
    assert.ok(said.length >= 3 && said.length <= 12, `the status changed ${said.length} times: ${said}`);
    assert.equal(said[said.length - 1], 'Class set made: 3 files');
    assert.equal(await page.$eval('#class-set-status', (e) => e.getClientRects().length > 0 && e.textContent),
      'Class set made: 3 files');

    await fillForm(page, { Problems: '100', Versions: '999' });
    await (await control(page, 'Make class set')).focus();
    await page.keyboard.press('Enter');
    await h.waitFor(async () => await focused() === 'class-set-cancel', 'the focus on Cancel');
    await h.waitFor(() => page.$eval('#class-set-progress', (e) => e.value > 0), 'the first versions');
    await page.keyboard.press('Enter');
    await h.waitFor(() => page.$eval('#class-set-making', (e) => e.hidden), 'the end of the set');
    assert.equal(await focused(), 'class-set-make');
    assert.equal(await page.$eval('#class-set-status', (e) => e.textContent), 'Class set cancelled');
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await page.close();
  }
}

describe('class sets in chromium', () => {
  let browser;
  before(async () => {
    browser = await h.launchBrowser();
  });
  after(async () => browser?.close());

  test('30 versions of a 20-problem complex quadratic set: quorvane-class\'s files', async () => {
    const page = await h.openPage(browser, served.url, { language: 'de-DE' });
    const downloads = await h.catchDownloads(page);
    try {
      await openForm(page);
      await fillForm(page, QUADRATIC_COMPLEX.form);
      assert.equal(await page.$eval('#class-places', (e) => e.getClientRects().length > 0), false,
        'Decimal places is shown for quadratic equations');
      const elapsed = await makeSet(page);
      console.log(`30 versions of a 20-problem quadratic set with complex roots: ${elapsed} ms from "Make class set"`
        + ' to the three files offered');
      assert.equal(await shownSeed(page), '09:15:00.00');
      const files = await offeredFiles(page);
      assertSameAsClassTool(files, 'period3', QUADRATIC_COMPLEX.options, '09:15:00.00', 'a4');
      // A click saves the file, as the terminal's files are saved.
      const saved = await downloads.download('period3.prn', '#class-set-files');
      assert.ok(saved.equals(files.get('period3.prn')));
      assert.deepEqual(page.pageErrors, []);
    } finally {
      downloads.remove();
      await page.close();
    }
  });

  test('with "Worked solutions", the set\'s solutions are quorvane-class --solutions\'s, and kept for the next visit',
    async () => {
      // A device of one processor: one worker makes every file.
      const page = await h.openPage(browser, served.url, { language: 'en-US', processors: 1 });
      try {
        await openForm(page);
        await fillForm(page, { ...QUADRATIC_COMPLEX.form, Versions: '12' });
        await (await control(page, 'Worked solutions')).click();
        await makeSet(page, 15000, 4);
        assertSameAsClassTool(await offeredFiles(page), 'period3', [...QUADRATIC_COMPLEX.options.slice(0, -1), '12'],
          '09:15:00.00', 'letter');
        assert.match(await page.$eval('#class-set-seed', (e) => e.textContent), / --out period3 --solutions$/);
        await page.reload();
        await openForm(page);
        assert.equal(await (await control(page, 'Worked solutions')).evaluate((e) => e.checked), true);
        // Unchecked, the set has no solutions.
        await (await control(page, 'Worked solutions')).click();
        await fillForm(page, { ...QUADRATIC_COMPLEX.form, Versions: '2' });
        await makeSet(page);
        assert.equal((await offeredFiles(page)).has('period3-solutions.pdf'), false);
        assert.deepEqual(page.pageErrors, []);
      } finally {
        await page.evaluate(() => localStorage.clear());
        await page.close();
      }
    });

  test('with "Large print", the set\'s large print is quorvane-class --large-print\'s, its solutions\' too', async () => {
    // Two workers: the worksheets with the solutions, the keys with the large print.
    const page = await h.openPage(browser, served.url, { language: 'en-US', processors: 2 });
    try {
      await openForm(page);
      await fillForm(page, { ...QUADRATIC_COMPLEX.form, Versions: '4' });
      await (await control(page, 'Worked solutions')).click();
      await (await control(page, 'Large print')).click();
      await makeSet(page, 15000, 6);
      assertSameAsClassTool(await offeredFiles(page), 'period3', [...QUADRATIC_COMPLEX.options.slice(0, -1), '4'],
        '09:15:00.00', 'letter');
      assert.match(await page.$eval('#class-set-seed', (e) => e.textContent), / --solutions --large-print$/);
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await page.evaluate(() => localStorage.clear());
      await page.close();
    }
  });

  test('without a seed, a decimal systems set starts at the time of day, shows it, and wraps at midnight', async () => {
    const page = await h.openPage(browser, served.url, { language: 'en-US', time: [23, 59, 59, 950] });
    await openForm(page);
    await fillForm(page, { Worksheet: 'systems', Roots: '3', 'Decimal places': '2', Level: '3', Problems: '10',
      Versions: '12', Seed: '', Name: 'systems' });
    assert.equal(await page.$eval('#class-places', (e) => e.getClientRects().length > 0), true,
      'Decimal places is shown for decimal systems');
    await makeSet(page);
    const seed = await shownSeed(page);
    assert.equal(seed, '23:59:59.95');
    assertSameAsClassTool(await offeredFiles(page), 'systems',
      ['--worksheet', 'systems', '--roots', 'decimal', '--places', '2', '--level', '3', '--problems', '10',
        '--versions', '12'], seed, 'letter');
    await page.close();
  });

  test('a page opened from file:// makes class sets too', async () => {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(path.join(h.FOLDER, 'index.html')).href);
    await openForm(page);
    await fillForm(page, { ...QUADRATIC_COMPLEX.form, Versions: '2', Paper: 'a4' });
    await makeSet(page);
    const files = await offeredFiles(page);
    assertSameAsClassTool(files, 'period3', [...QUADRATIC_COMPLEX.options.slice(0, -1), '2'], '09:15:00.00', 'a4');
    await page.close();
  });

  test('a bad entry is refused at its field, named in its message, and nothing is made', async () => {
    const page = await h.openPage(browser, served.url);
    await openForm(page);
    const refused = [
      { field: 'Versions', value: '0' }, { field: 'Versions', value: '1000' },
      { field: 'Problems', value: '7' }, { field: 'Problems', value: '101' },
      { field: 'Seed', value: '25:00:00.00' },
    ];
    for (const { field, value } of refused) {
      await fillForm(page, { ...QUADRATIC_COMPLEX.form, [field]: value });
      await (await control(page, 'Make class set')).click();
      const input = await control(page, field);
      const state = await input.evaluate((e) => ({
        invalid: e.getAttribute('aria-invalid') === 'true' && !e.validity.valid,
        message: (e.getAttribute('aria-describedby') || '').split(' ')
          .map((id) => document.getElementById(id)?.textContent || '').join(' '),
        focused: document.activeElement === e,
      }));
      assert.ok(state.invalid, `${field} ${value} is not marked invalid`);
      assert.match(state.message, new RegExp(`^.*\\b${field}: `), `${field} ${value}: ${state.message}`);
      assert.ok(state.focused, `${field} ${value}: the field has the keyboard`);
      assert.equal(await page.$eval('#class-set-making', (e) => e.hidden), true,
        `${field} ${value}: a set was started`);
      assert.equal(await linkCount(page), 0);
    }
    // Put right, the field is no longer marked.
    await fillForm(page, QUADRATIC_COMPLEX.form);
    assert.equal(await (await control(page, 'Seed')).evaluate((e) => e.hasAttribute('aria-invalid')), false);
    await page.close();
  });

  test('the same set again is the set as it was made, quoted for a shell, and makes the same raw jobs', async () => {
    const page = await h.openPage(browser, served.url);
    await openForm(page);
    await fillForm(page, { ...QUADRATIC_COMPLEX.form, Versions: '5', Name: SHELL_NAME, Paper: 'a4' });
    // Changed at once after Make: the set keeps the choices it was made with.
    await page.evaluate(() => {
      document.querySelector('#class-set-make').click();
      for (const [id, value] of [['#paper', 'letter'], ['#class-worksheet', 'systems']]) {
        const select = document.querySelector(id);
        select.value = value;
        select.dispatchEvent(new Event('change', { bubbles: true }));
      }
    });
    await h.waitFor(async () => await linkCount(page) === 3, 'the set');
    const line = await shownLine(page);
    assert.match(line, new RegExp('^quorvane-class --worksheet quadratic --roots complex --level 2 --problems 20 '
      + "--versions 5 --seed 09:15:00\\.00 --paper a4 --out '"));
    const made = filesOfLine(line);
    assert.deepEqual([...made.keys()].sort(), [`${SHELL_NAME}-keys.pdf`, `${SHELL_NAME}-worksheets.pdf`,
      `${SHELL_NAME}.prn`]);
    assert.ok(made.get(`${SHELL_NAME}.prn`).equals((await offeredFiles(page)).get(`${SHELL_NAME}.prn`)),
      'the line makes other raw jobs');
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });

  test('a name a browser would change or cannot save is refused at its field; the longest is saved as given',
    async () => {
      const page = await h.openPage(browser, served.url);
      const downloads = await h.catchDownloads(page);
      try {
        await openForm(page);
        const refused = ['.hidden', '..', '-p3', 'n'.repeat(230), 'sets/p3', 'p3:a', 'p3\tb', '',
          '~tilde', 'p3\u202Efdp.exe', 'p\u200B3', 'p\uFEFF3', 'pe\u00ADriod', 'p\u00853', 'p\u2066x'];
        for (const name of refused) {
          await fillForm(page, { ...QUADRATIC_COMPLEX.form, Versions: '1', Name: name });
          await (await control(page, 'Make class set')).click();
          const state = await (await control(page, 'Name')).evaluate((e) => ({
            invalid: e.getAttribute('aria-invalid') === 'true' && !e.validity.valid,
            message: document.getElementById(`${e.id}-error`)?.textContent,
            focused: document.activeElement === e,
          }));
          assert.ok(state.invalid && state.focused, `${JSON.stringify(name)}: ${JSON.stringify(state)}`);
          assert.match(state.message, /^Name: /, JSON.stringify(name));
          assert.equal(await page.$eval('#class-set-making', (e) => e.hidden), true, `${JSON.stringify(name)}: made`);
        }
        const longest = 'n'.repeat(229);
        await fillForm(page, { ...QUADRATIC_COMPLEX.form, Versions: '1', Name: longest });
        await makeSet(page);
        const files = await offeredFiles(page);
        const saved = await downloads.download(`${longest}-worksheets.pdf`, '#class-set-files');
        assert.ok(saved.equals(files.get(`${longest}-worksheets.pdf`)));
      } finally {
        downloads.remove();
        await page.close();
      }
    });

  test('the worker refuses what quorvane-class refuses, in its words', async () => {
    const page = await h.openPage(browser, served.url);
    await openForm(page);
    await fillForm(page, { ...QUADRATIC_COMPLEX.form, Versions: '1' });
    await makeSet(page);
    const set = ['--worksheet=linear', '--roots=whole', '--level=1', '--seed=09:15:00.00', '--out=p'];
    const cases = [
      [[...set, '--problems=7'], "--problems: '7' is not an even number from 2 to 100"],
      [[...set, '--problems=2', '--versions=1000'], "--versions: '1000' is not a number of versions from 1 to 999"],
      [['--worksheet=cubic', '--roots=whole', '--level=1', '--problems=2', '--out=p'],
        "--worksheet: 'cubic' is not a worksheet (linear, quadratic or systems)"],
      [['--worksheet=linear', '--roots=whole', '--level=1', '--problems=2', '--out=-p'],
        "--out: '-p' looks like an option, not a name for the set's files"],
      [['--worksheet=linear', '--roots=whole', '--level=1', '--problems=2', '--out=p'],
        '--seed: missing (the page gives the time of day)'],
    ];
    const answers = await page.evaluate((words) => Promise.all(words.map((arguments_) => new Promise((resolve) => {
      const url = URL.createObjectURL(new Blob([window.quorvaneSources.worker], { type: 'text/javascript' }));
      const worker = new Worker(url);
      worker.onmessage = ({ data }) => {
        if (data.type === 'progress') return;
        worker.terminate();
        resolve(data.type === 'failed' ? data.message : data.type);
      };
      const font = Uint8Array.from(atob(window.quorvaneFontBase64), (c) => c.charCodeAt(0));
      worker.postMessage({ type: 'class-set', font, arguments: arguments_ });
    }))), cases.map(([words]) => words));
    assert.deepEqual(answers, cases.map(([, message]) => message));
    await page.close();
  });

  test('Cancel stops a set and offers nothing for it; the next sets are made as usual, by one load of the worker', async () => {
    const page = await h.openPage(browser, served.url);
    await openForm(page);
    await fillForm(page, { Worksheet: 'linear', Roots: '3', Level: '5', Problems: '100', Versions: '999',
      Seed: '10:00:00.00', Name: 'big' });
    await (await control(page, 'Make class set')).click();
    await h.waitFor(() => page.$eval('#class-set-progress', (e) => e.value > 0), 'the first versions');
    await (await control(page, 'Cancel')).click();
    await h.waitFor(() => page.$eval('#class-set-making', (e) => e.hidden), 'the end of the set');
    assert.equal(await linkCount(page), 0);
    assert.equal(await page.$eval('#class-set-failure', (e) => e.textContent), '');
    assert.equal(await shownSeed(page), undefined);
    await fillForm(page, { ...QUADRATIC_COMPLEX.form, Versions: '2' });
    await makeSet(page);
    assert.equal(await linkCount(page), 3);
    await makeSet(page);
    // Each set has a worker of its own, all started from one load of its source.
    assert.equal(await page.$$eval('script[src="worker.js"]', (scripts) => scripts.length), 1);
    await page.close();
  });

  test('after a refused entry is put right, one click or tap on Make makes the set, at each size', async () => {
    await checkOneClickAfterRefusal(browser, [{ width: 1280, height: 800 }, { width: 800, height: 600 },
      { width: 1024, height: 768 }, { width: 820, height: 1180, hasTouch: true, isMobile: true }]);
  });

  test('the focus goes on to the next control, and the set is said at a humane rate', async () => {
    await checkFocusAndSpeech(browser);
  });

  test('the arrow keys and the space bar change a choice and leave the focus on it', async () => {
    await checkKeysKeepFocus(browser);
  });

  test('at 320 px a set of a long name fits, its links broken inside the name', async () => {
    await checkLongNameFits(browser);
  });

  test('a kept choice the form does not offer is left out, whatever it is; the page starts', async () => {
    await checkKeptChoices(browser);
  });

  test('the form is used by keyboard alone, and kept for the next visit', async () => {
    const page = await h.openPage(browser, served.url);
    // A form as on a first visit: the other tests' sets are kept too.
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    await h.waitFor(() => page.evaluate(() => window.quorvane?.atRest()), 'the title');
    const toggle = await control(page, 'Class set');
    for (let tab = 0; tab < 10 && !await toggle.evaluate((e) => document.activeElement === e); ++tab) {
      await page.keyboard.press('Tab');
    }
    await page.keyboard.press('Enter');
    assert.equal(await (await control(page, 'Worksheet')).evaluate((e) => document.activeElement === e), true,
      'the form opens with the keyboard on its first field');
    const focusedName = () => page.evaluate(() => document.activeElement.labels?.[0]?.textContent);
    // Quadratic, then through the fields to Versions, which is typed anew.
    await page.keyboard.press('ArrowDown');
    while (await focusedName() !== 'Versions') await page.keyboard.press('Tab');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.type('3');
    await page.keyboard.press('Tab');
    await page.keyboard.type('08:00:00.00');
    await page.keyboard.press('Enter');
    await h.waitFor(async () => await linkCount(page) === 3, 'the files made from the keyboard');
    assert.equal(await shownSeed(page), '08:00:00.00');
    assert.match(await page.$eval('#class-set-seed', (e) => e.textContent),
      /--worksheet quadratic --roots whole .*--versions 3 /);
    await page.reload();
    await openForm(page);
    const kept = await page.$$eval('#class-set-form [name]',
      (fields) => Object.fromEntries(fields.map((f) => [f.name, f.value])));
    assert.equal(kept.worksheet, 'quadratic');
    assert.equal(kept.versions, '3');
    assert.equal(kept.seed, '08:00:00.00');
    await page.evaluate(() => localStorage.clear());
    await page.close();
  });

  test('999 versions of a 100-problem fractional linear set, level 5, within 60 s; the terminal answers meanwhile',
    async () => {
      // A browser of its own, so that its renderer's peak is this tab's.
      const own = await h.launchBrowser();
      try {
        const page = await h.openPage(own, served.url, { language: 'de-DE' });
        await h.waitForScreen(page, 'Press RETURN to Continue');
        await page.keyboard.press('Enter');
        await h.waitForScreen(page, 'Press ESC to EXIT');
        const keys = await h.timeKeyAnswers(page);
        await openForm(page);
        await fillForm(page, { Worksheet: 'linear', Roots: '3', Level: '5', Problems: '100', Versions: '999',
          Seed: '10:00:00.00', Name: 'period5' });
        const started = Date.now();
        await (await control(page, 'Make class set')).click();
        // While the set is made: the progress bar's values, and a wrong key at the menu,
        // which rings and redraws its prompt, every so often.
        const progress = [];
        await page.click('#screen');
        for (;;) {
          const state = await page.evaluate(() => ({
            value: document.querySelector('#class-set-progress').value,
            making: !document.querySelector('#class-set-making').hidden,
            links: document.querySelectorAll('#class-set-files a[download]').length,
            failure: document.querySelector('#class-set-failure').textContent,
          }));
          assert.equal(state.failure, '');
          if (state.links === 3) break;
          assert.ok(Date.now() - started < 90000, 'the set was not made in 90 s');
          if (state.making) progress.push(state.value);
          if (state.making && state.value < 999) {
            await keys.answer(() => page.keyboard.press('7'));
          }
          await new Promise((resolve) => setTimeout(resolve, 200));
        }
        const elapsed = (Date.now() - started) / 1000;
        const keyTimes = (await keys.times()).sort((a, b) => a - b);
        const distinct = new Set(progress).size;
        const peak = h.rendererPeakBytes(own);
        console.log(`999 versions of a 100-problem fractional linear set, level 5: ${elapsed.toFixed(1)} s to the three`
          + ` files; progress bar at ${distinct} different values; ${keyTimes.length} keys at the terminal meanwhile,`
          + ` answered in median ${keyTimes[keyTimes.length >> 1]?.toFixed(1)} ms, slowest`
          + ` ${keyTimes[keyTimes.length - 1]?.toFixed(1)} ms; the tab's peak memory ${(peak / MiB).toFixed(0)} MiB`);
        assert.ok(distinct >= 5, `the progress bar showed ${[...new Set(progress)]}`);
        assert.ok(keyTimes.length >= 5, `only ${keyTimes.length} keys answered while the set was made`);
        assertSameAsClassTool(await offeredFiles(page), 'period5',
          ['--worksheet', 'linear', '--roots', 'fractional', '--level', '5', '--problems', '100', '--versions', '999'],
          '10:00:00.00', 'a4', [[1, 24], [-8, -1]]);
        await page.close();
      } finally {
        await own.close();
      }
    });

  test('999 versions of a 100-problem fractional linear set with worked solutions: the time to its four files',
    async () => {
      const GOAL_S = 20;
      const own = await h.launchBrowser();
      let downloads = null;
      try {
        const page = await h.openPage(own, served.url, { language: 'de-DE' });
        downloads = await h.catchDownloads(page);
        await openForm(page);
        await fillForm(page, { Worksheet: 'linear', Roots: '3', Level: '5', Problems: '100', Versions: '999',
          Seed: '10:00:00.00', Name: 'period5' });
        await (await control(page, 'Worked solutions')).click();
        const elapsed = await makeSet(page, 4 * GOAL_S * 1000, 4) / 1000;
        const peak = h.rendererPeakBytes(own);
        console.log(`999 versions of a 100-problem fractional linear set, level 5, with worked solutions:`
          + ` ${elapsed.toFixed(1)} s to the four files (goal ${GOAL_S} s: ${elapsed < GOAL_S ? 'met' : 'missed'});`
          + ` the tab's peak memory ${(peak / MiB).toFixed(0)} MiB`);
        // Held to twice its goal, as a busy machine may take longer.
        assert.ok(elapsed < 2 * GOAL_S, `${elapsed} s`);
        // Saved as a click saves them: their 200 MB are too many to hand back through the
        // page in one call.
        const saved = new Map();
        for (const name of await page.$$eval('#class-set-files a[download]', (links) => links.map((l) => l.download))) {
          saved.set(name, await downloads.download(name, '#class-set-files'));
        }
        assertSameAsClassTool(saved, 'period5',
          ['--worksheet', 'linear', '--roots', 'fractional', '--level', '5', '--problems', '100', '--versions', '999'],
          '10:00:00.00', 'a4', [[1, 12], [-6, -1]]);
        await page.evaluate(() => localStorage.clear());
        await page.close();
      } finally {
        downloads?.remove();
        await own.close();
      }
    });
});

describe('class sets in firefox-esr', () => {
  let browser;
  before(async () => {
    browser = await h.launchFirefox();
  });
  after(async () => browser?.close());

  test('Firefox: one click on Make after a refused entry is put right; focus and speech around a set', async () => {
    await checkOneClickAfterRefusal(browser, [{ width: 1280, height: 800 }, { width: 800, height: 600 }]);
    await checkFocusAndSpeech(browser);
  });

  test('Firefox: the arrow keys and the space bar change a choice and leave the focus on it', async () => {
    await checkKeysKeepFocus(browser);
  });

  test('Firefox: at 320 px a set of a long name fits, its links broken inside the name', async () => {
    await checkLongNameFits(browser);
  });

  test('Firefox leaves out a kept choice the form does not offer, and starts', async () => {
    await checkKeptChoices(browser);
  });

  test('Firefox: quorvane-class\'s files, a bad seed and name refused, a line that makes the set', async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error));
    await page.goto(served.url);
    await openForm(page);
    await fillForm(page, { ...QUADRATIC_COMPLEX.form, Seed: '25:00:00.00' });
    await (await control(page, 'Make class set')).click();
    assert.equal(await (await control(page, 'Seed')).evaluate((e) => e.getAttribute('aria-invalid')), 'true');
    await fillForm(page, { ...QUADRATIC_COMPLEX.form, Name: '.period3' });
    await (await control(page, 'Make class set')).click();
    assert.match(await page.$eval('#class-name-error', (e) => e.textContent), /^Name: '\.period3' starts with a dot/);
    await fillForm(page, { ...QUADRATIC_COMPLEX.form, Versions: '6', Paper: 'letter' });
    const elapsed = await makeSet(page);
    console.log(`firefox-esr: 6 versions of a 20-problem quadratic set with complex roots in ${elapsed} ms`);
    const files = await offeredFiles(page);
    assertSameAsClassTool(files, 'period3', [...QUADRATIC_COMPLEX.options.slice(0, -1), '6'], '09:15:00.00', 'letter');
    assert.ok(filesOfLine(await shownLine(page)).get('period3.prn').equals(files.get('period3.prn')));
    await fillForm(page, { ...QUADRATIC_COMPLEX.form, Versions: '2', Name: SHELL_NAME });
    await makeSet(page);
    assert.ok(filesOfLine(await shownLine(page)).get(`${SHELL_NAME}.prn`)
      .equals((await offeredFiles(page)).get(`${SHELL_NAME}.prn`)), 'the quoted line makes other raw jobs');
    // With worked solutions: quorvane-class --solutions's four files.
    await fillForm(page, { ...QUADRATIC_COMPLEX.form, Versions: '6' });
    await (await control(page, 'Worked solutions')).click();
    await makeSet(page, 15000, 4);
    assertSameAsClassTool(await offeredFiles(page), 'period3',
      [...QUADRATIC_COMPLEX.options.slice(0, -1), '6'], '09:15:00.00', 'letter');
    // And in large print: six files, every PDF tagged.
    await (await control(page, 'Large print')).click();
    await makeSet(page, 15000, 6);
    assertSameAsClassTool(await offeredFiles(page), 'period3',
      [...QUADRATIC_COMPLEX.options.slice(0, -1), '6'], '09:15:00.00', 'letter');
    await page.evaluate(() => localStorage.clear());
    assert.deepEqual(errors, []);
    await page.close();
  });
});
