// The browser edition end to end: the page in headless chromium, served on 127.0.0.1,
// with its clock and time zone pinned, against the terminal build's screens, jobs and PDFs.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const h = require('./harness');

const ENTER = 13;
const ESC = 27;
const code = (text) => [...text].map((c) => c.charCodeAt(0));

let browser;
let served;

before(async () => {
  browser = await h.launchBrowser();
  served = await h.serveFolder();
});

after(async () => {
  await browser?.close();
  served?.server.close();
});

// Types keys as a user would: characters, or names puppeteer knows ('Enter', 'Escape').
async function press(page, ...keys) {
  for (const key of keys) {
    if (key.length === 1) await page.keyboard.type(key);
    else await page.keyboard.press(key);
  }
}

function assertSameScreen(shown, expected, what) {
  const context = `${what}; the page shows:\n${h.screenText(shown)}`;
  assert.deepEqual(shown.rows, expected.rows, context);
  assert.deepEqual(shown.foreground, expected.foreground, `foreground colours: ${context}`);
  assert.deepEqual(shown.background, expected.background, `background colours: ${context}`);
  assert.equal(shown.border, expected.border, `border: ${context}`);
  assert.deepEqual(shown.cursor, { row: expected.cursor.row, column: expected.cursor.column }, `cursor: ${context}`);
}

function countBells(page) {
  return page.evaluate(() => {
    window.bellsRung = 0;
    window.quorvane.terminal.onBell(() => ++window.bellsRung);
  });
}

// From the main menu through a worksheet and its printing, back to the menu.
async function printWorksheet(page, keys) {
  await h.typeAtRest(page, [...keys, 'Enter']);
  await h.waitForScreen(page, 'Press SPACE BAR to print');
  await h.typeAtRest(page, [' ']);
  await h.waitForScreen(page, 'Printing out', { atRest: false });
  await press(page, 'q');
  await h.waitForScreen(page, 'Press ESC to EXIT');
}

describe('screens', () => {
  test('each screen, its text and colours, is the terminal build\'s after the same keys', async () => {
    const page = await h.openPage(browser, served.url);
    assert.equal(await page.evaluate(() => document.activeElement === window.quorvane.terminal.textarea), true,
      'the terminal has the keyboard from load');
    const steps = [
      { keys: [], typed: [], text: 'Press RETURN to Continue' },
      { keys: ['Enter'], typed: [ENTER], text: 'Press ESC to EXIT' },
      { keys: ['1'], typed: code('1'), text: 'Roots are:' },
      { keys: ['3'], typed: code('3'), text: 'Level of difficulty' },
      { keys: ['2'], typed: code('2'), text: 'How many problems?' },
      { keys: ['1', '2', 'Enter'], typed: [...code('12'), ENTER], text: 'Press SPACE BAR to print' },
    ];
    const typed = [];
    for (const step of steps) {
      await press(page, ...step.keys);
      typed.push(...step.typed);
      const shown = await h.waitForScreen(page, step.text);
      assertSameScreen(shown, h.terminalScreen(typed), `after keys ${JSON.stringify(typed)}`);
    }
    await page.setViewport({ width: 1000, height: 700 });
    await page.screenshot({ path: path.join(os.tmpdir(), 'quorvane-printer-prompt.png') });
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });

  test('wrong keys ring the bell through xterm.js, and keys that type no character pass silently, as in the terminal', async () => {
    const page = await h.openPage(browser, served.url);
    await h.waitForScreen(page, 'Press RETURN to Continue');
    await press(page, 'Enter');
    await h.waitForScreen(page, 'Press ESC to EXIT');
    await countBells(page);
    // Cursor and function keys are keys with no character (0), as the terminal build reads them.
    await press(page, '9', 'x', '0', 'ArrowUp', 'F1', 'Home');
    const expected = h.terminalScreen([ENTER, ...code('9x0'), 0, 0, 0]);
    assert.equal(expected.bells, 3);
    await h.waitFor(() => page.evaluate((bells) => window.bellsRung === bells, expected.bells), `${expected.bells} bells`);
    assertSameScreen(await h.waitForScreen(page, 'Press ESC to EXIT'), expected, 'after wrong keys');
    await page.close();
  });

  test('a key pressed during the menu\'s pause ends it and is the worksheet\'s first key', async () => {
    const page = await h.openPage(browser, served.url);
    await h.waitForScreen(page, 'Press RETURN to Continue');
    await press(page, 'Enter');
    await h.waitForScreen(page, 'Press ESC to EXIT');
    const started = Date.now();
    await press(page, '2', '1');
    const shown = await h.waitForScreen(page, 'Level of difficulty');
    const elapsed = Date.now() - started;
    const expected = h.terminalScreen([ENTER, ...code('21')]);
    assert.deepEqual(expected.pauses.map((pause) => pause.endedByKey), [true, false]);
    // The highlight's second ends at the key and the submenu's own second runs out: the
    // two seconds in full would take 2000 ms at the least, however busy the machine.
    assert.ok(elapsed >= 1000 && elapsed < 2000, `${elapsed} ms for one pause ended by a key and one not`);
    assertSameScreen(shown, expected, 'after 2 and 1');
    await page.close();
  });
});

describe('the page', () => {
  // Each row's cells reach the screen's right edge, in both browsers, at sizes whose cells
  // are a fraction of a pixel wide.
  test('the screen has no stripe of black at its right edge', async () => {
    const firefox = await h.launchFirefox();
    try {
      for (const [name, each] of [['chromium', browser], ['firefox-esr', firefox]]) {
        for (const [width, height] of [[800, 600], [1024, 768], [1280, 800], [1366, 768], [1111, 700]]) {
          const page = await h.openPage(each, served.url, { viewport: { width, height } });
          await h.waitForScreen(page, 'Press RETURN to Continue');
          // The buffer holds the screen a frame before the rows are drawn.
          await h.waitFor(() => page.evaluate(() => {
            const rows = [...document.querySelectorAll('.xterm-rows > div')];
            return rows.length === 25 && rows.every((row) => row.lastElementChild !== null);
          }), 'the rows drawn');
          const gaps = await page.evaluate(() => {
            const right = document.querySelector('.xterm-screen').getBoundingClientRect().right;
            return [...document.querySelectorAll('.xterm-rows > div')]
              .map((row) => right - row.lastElementChild.getBoundingClientRect().right);
          });
          assert.ok(gaps.length === 25 && gaps.every((gap) => gap < 0.05),
            `${name} at ${width}x${height}: the rows end short of the edge by ${gaps.map((gap) => gap.toFixed(2))}`);
          await page.close();
        }
      }
    } finally {
      await firefox.close();
    }
  });

  test('blinking text blinks on the page while the buffer keeps its cells', async () => {
    const page = await h.openPage(browser, served.url);
    await h.waitForScreen(page, 'Press RETURN to Continue');
    await h.typeAtRest(page, ['Enter', '1', '1', '5', '1', '0', '0', 'Enter']);
    await h.waitForScreen(page, 'Press SPACE BAR to print');
    await h.typeAtRest(page, [' ']);
    const printing = await h.waitForScreen(page, 'Printing out', { atRest: false });
    const row = printing.rows.findIndex((text) => text.includes('Printing out'));
    const column = printing.rows[row].indexOf('P');
    assert.ok(printing.foreground[row][column] >= 16, 'the terminal build blinks this line');
    // The drawn row in both phases: hidden text has its background's colour.
    const phases = new Set();
    await h.waitFor(async () => {
      phases.add(await page.evaluate((index) => {
        const drawn = document.querySelectorAll('.xterm-rows > div')[index];
        return drawn.innerHTML.includes('style="color:#aa00aa') ? 'off' : 'on';
      }, row));
      return phases.size === 2;
    }, 'both phases of the blink');
    const later = await h.readScreen(page);
    assert.deepEqual(later.foreground[row], printing.foreground[row]);
    await page.close();
  });

  test('the screen-reader switch has the page say the next screen and leaves the keyboard on the terminal',
    async () => {
      const page = await h.openPage(browser, served.url);
      await h.waitForScreen(page, 'Press RETURN to Continue');
      await page.click('#screen-reader');
      assert.equal(await page.evaluate(() => document.activeElement === window.quorvane.terminal.textarea), true);
      await page.keyboard.press('Enter');
      await h.waitForScreen(page, 'Press ESC to EXIT');
      await h.waitFor(() => page.$eval('#spoken', (region) => region.textContent
        .includes('Select the type of equations to solve')), 'the menu for the screen reader');
      // xterm.js's own screen-reader rows would say the raw rows, drawing and all.
      assert.equal(await page.evaluate(() => window.quorvane.terminal.options.screenReaderMode), false);
      await page.close();
    });
});

describe('the end of a run', () => {
  test('Esc at the menu ends the run on its last screen; Enter starts again', async () => {
    const page = await h.openPage(browser, served.url);
    await h.waitForScreen(page, 'Press RETURN to Continue');
    await press(page, 'Enter');
    const menu = await h.waitForScreen(page, 'Press ESC to EXIT');
    await press(page, 'Escape');
    await h.waitFor(() => page.$eval('#ended', (element) => !element.hidden), 'the Start again button');
    assert.deepEqual((await h.readScreen(page)).rows, menu.rows, 'the last screen stays');
    await press(page, 'Enter');
    await h.waitForScreen(page, 'Press RETURN to Continue');
    assert.equal(await page.$eval('#ended', (element) => element.hidden), true);
    await page.close();
  });

  test('Ctrl-C ends a worksheet where it is; the button starts again and the files stay', async () => {
    const page = await h.openPage(browser, served.url);
    await h.waitForScreen(page, 'Press RETURN to Continue');
    await printWorksheet(page, ['Enter', '1', '1', '1', '2']);
    const files = await h.waitForFiles(page, 3);
    await h.typeAtRest(page, ['2']);
    const submenu = await h.waitForScreen(page, 'Roots are:');
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
    await h.waitFor(() => page.$eval('#ended', (element) => !element.hidden), 'the Start again button');
    assert.deepEqual((await h.readScreen(page)).rows, submenu.rows, 'the last screen stays');
    await page.click('#start-again');
    await h.waitForScreen(page, 'Press RETURN to Continue');
    assert.equal(await page.evaluate(() => document.activeElement === window.quorvane.terminal.textarea), true,
      'the terminal has the keyboard again');
    assert.deepEqual(await h.fileNames(page), files);
    // A reload is a new start: the title, and no files.
    await page.reload();
    await h.waitForScreen(page, 'Press RETURN to Continue');
    assert.deepEqual(await h.fileNames(page), []);
    await page.close();
  });
});

// Every word of every page of the PDF at `shown`, in order, where the terminal build's PDF
// at `expected` has it, to a tenth of a point (a column is 7), on the same paper; and the
// page's PDF tagged for screen readers as every PDF is (the checker exits with 1 if not).
function assertSamePdf(shown, expected) {
  execFileSync(path.join(__dirname, '..', '..', 'tests', 'checkers', 'tagged_pdf_check.py'), [shown],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  const words = (file) => [...execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' })
    .matchAll(/<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</g)]
    .map((m) => (m[0] === '<page ' ? { page: true } : { box: m.slice(1, 5).map(Number), text: m[5] }));
  const got = words(shown);
  const wanted = words(expected);
  assert.deepEqual(got.map((w) => w.text), wanted.map((w) => w.text));
  got.forEach((word, i) => {
    if (word.box) word.box.forEach((edge, k) => assert.ok(Math.abs(edge - wanted[i].box[k]) < 0.1, word.text));
  });
  const pages = (file) => execFileSync('pdfinfo', [file], { encoding: 'utf8' }).match(/Page size:.*/)[0];
  assert.equal(pages(shown), pages(expected));
}

// quorvane-pdf with `options` on the golden job `golden`, on `paper`, into `pdf`.
function terminalPdf(golden, pdf, paper, options = []) {
  execFileSync(path.join(h.RELEASE, 'quorvane-pdf'), [...options, path.join(h.GOLDEN, golden), pdf],
    { env: { ...process.env, PAPERSIZE: paper } });
}

// The bytes of a PDF of the page's first job: 'pdf' or 'solutionsPdf'.
async function firstJobPdf(page, which) {
  return Buffer.from(await page.evaluate(async (part) => [...await window.quorvane.files[0][part]], which));
}

describe('printing', () => {
  // The times of day the golden jobs were printed at.
  const runs = [
    { golden: 'linear-kind1-level1-2.prn', keys: ['1', '1', '1', '2'], time: [14, 5, 9, 270] },
    { golden: 'quadratic-kind1-level1-2.prn', keys: ['2', '1', '1', '2'], time: [10, 45, 3, 610] },
    { golden: 'systems-kind1-level1-2.prn', keys: ['3', '1', '1', '2'], time: [13, 12, 44, 50] },
  ];
  for (const run of runs) {
    test(`the job of ${run.golden} is the terminal build's byte for byte, and so are its PDF's pages`, async () => {
      const page = await h.openPage(browser, served.url, { language: 'de-DE', time: run.time });
      const downloads = await h.catchDownloads(page);
      try {
        await h.waitForScreen(page, 'Press RETURN to Continue');
        await printWorksheet(page, ['Enter', ...run.keys]);
        const names = await h.waitForFiles(page, 3);
        const raw = names.find((name) => name.endsWith('.prn'));
        assert.match(raw, /^sheet-\d+\.prn$/);
        assert.deepEqual(names, [raw.replace('.prn', '.pdf'), raw.replace('.prn', '-solutions.pdf'), raw]);
        const job = await downloads.download(raw);
        const golden = fs.readFileSync(path.join(h.GOLDEN, run.golden));
        assert.ok(job.equals(golden), `${raw} differs from ${run.golden}`);
        // The link gives the keyboard back once the click is done with.
        await h.waitFor(() => page.evaluate(() => document.activeElement === window.quorvane.terminal.textarea),
          'the terminal taking the keyboard back after a download');

        // de-DE: A4, as the terminal build's PDF with PAPERSIZE=a4.
        const pdf = path.join(downloads.folder, raw.replace('.prn', '.pdf'));
        fs.writeFileSync(pdf, await downloads.download(path.basename(pdf)));
        const expected = path.join(downloads.folder, 'terminal.pdf');
        terminalPdf(run.golden, expected, 'a4');
        assertSamePdf(pdf, expected);
        const fonts = execFileSync('pdffonts', [pdf], { encoding: 'utf8' });
        assert.match(fonts, /^[A-Z]{6}\+DejaVuSansMono\s+CID TrueType\s+Identity-H\s+yes\b/m, fonts);

        // The worked solutions, as quorvane-pdf --solutions sets them.
        const solutions = path.join(downloads.folder, raw.replace('.prn', '-solutions.pdf'));
        fs.writeFileSync(solutions, await downloads.download(path.basename(solutions)));
        const expectedSolutions = path.join(downloads.folder, 'terminal-solutions.pdf');
        terminalPdf(run.golden, expectedSolutions, 'a4', ['--solutions']);
        assertSamePdf(solutions, expectedSolutions);
      } finally {
        downloads.remove();
        await page.close();
      }
    });
  }

  // The pauses' line beside the screen, while the screen stays the terminal build's: a
  // count of 2 waits for a key after the worksheet, 20 pauses 7 s. The key that ends the
  // first pause ends the second too, as it stays for the menu.
  async function checkPauseNotices(each) {
    const page = await h.openPage(each, served.url);
    await h.waitForScreen(page, 'Press RETURN to Continue');
    await page.evaluate(() => {
      const notice = document.getElementById('pause-notice');
      window.notices = [];
      new MutationObserver(() => window.notices.push(notice.textContent))
        .observe(notice, { childList: true, subtree: true, characterData: true });
    });
    const notice = () => page.$eval('#pause-notice', (element) => element.textContent);
    const untilKey = 'Press any key to go on';
    const printing = 'Printing… any key skips the wait';

    await h.typeAtRest(page, ['Enter', '1', '1', '1', '2', 'Enter', ' ']);
    await h.waitFor(async () => await notice() === untilKey && page.evaluate(() => window.quorvane.atRest()),
      'the wait after the worksheet');
    assertSameScreen(await h.readScreen(page), h.terminalScreen([ENTER, ...code('1112'), ENTER, ...code(' ')]),
      'the wait after the worksheet');
    await page.keyboard.press('q');
    await h.waitForScreen(page, 'Press ESC to EXIT');
    assert.equal(await notice(), '');

    await h.typeAtRest(page, ['1', '1', '1', '2', '0', 'Enter', ' ']);
    await h.waitFor(async () => await notice() === printing, 'the pause after the worksheet');
    assert.equal(await page.evaluate(() => window.quorvane.atRest()), false);
    await page.keyboard.press('q');
    await h.waitForScreen(page, 'Press ESC to EXIT');
    assert.equal(await notice(), '');
    // The menu's and the submenus' highlights, a second each, say nothing.
    assert.deepEqual(await page.evaluate(() => window.notices.filter((text) => text !== '')), [untilKey, printing]);
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  }

  test('a pause until a key, and a long pause, are said beside the screen, in chromium and firefox-esr', async () => {
    await checkPauseNotices(browser);
    const firefox = await h.launchFirefox();
    try {
      await checkPauseNotices(firefox);
    } finally {
      await firefox.close();
    }
  });

  test('US Letter for en-US; the paper can be changed, and later runs\' files keep their own names', async () => {
    const page = await h.openPage(browser, served.url, { language: 'en-US' });
    assert.equal(await page.$eval('#paper', (select) => select.value), 'letter');
    await h.waitForScreen(page, 'Press RETURN to Continue');
    for (let run = 0; run < 2; ++run) {
      // The second run's first Enter starts the program again, at its title.
      await printWorksheet(page, [...(run > 0 ? ['Enter'] : []), 'Enter', '1', '1', '1', '2']);
      await h.typeAtRest(page, ['Escape']);
      await h.waitFor(() => page.$eval('#ended', (element) => !element.hidden), 'the end of the run');
    }
    const names = await h.waitForFiles(page, 6);
    // The pinned clock draws the same sheet number twice.
    const base = names[2].replace('.prn', '');
    assert.deepEqual(names, [`${base}.pdf`, `${base}-solutions.pdf`, `${base}.prn`,
      `${base}-2.pdf`, `${base}-2-solutions.pdf`, `${base}-2.prn`]);
    // The paper of the first file's PDF, in whole points, as pdfinfo reads it.
    const size = async (which) => {
      const file = path.join(os.tmpdir(), `quorvane-paper-${process.pid}.pdf`);
      fs.writeFileSync(file, await firstJobPdf(page, which));
      const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
      fs.rmSync(file);
      return info.match(/Page size:\s+([\d.]+) x ([\d.]+)/).slice(1, 3).map((points) => Math.round(Number(points)));
    };
    for (const which of ['pdf', 'solutionsPdf']) assert.deepEqual(await size(which), [612, 792], which);
    await page.select('#paper', 'a4');
    for (const which of ['pdf', 'solutionsPdf']) assert.deepEqual(await size(which), [595, 842], which);
    await page.close();
  });
});

describe('printing in firefox-esr', () => {
  test('a job\'s PDF and its worked solutions\' are quorvane-pdf\'s, word for word', async () => {
    const firefox = await h.launchFirefox();
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-firefox-pdfs-'));
    try {
      const golden = 'quadratic-kind1-level1-2.prn';
      const page = await h.openPage(firefox, served.url, { language: 'en-US', time: [10, 45, 3, 610] });
      await h.waitForScreen(page, 'Press RETURN to Continue');
      await printWorksheet(page, ['Enter', '2', '1', '1', '2']);
      await h.waitForFiles(page, 3);
      const job = Buffer.from(await page.evaluate(() => [...window.quorvane.files[0].bytes]));
      assert.ok(job.equals(fs.readFileSync(path.join(h.GOLDEN, golden))), 'the job differs from its golden job');
      for (const [which, options] of [['pdf', []], ['solutionsPdf', ['--solutions']]]) {
        const shown = path.join(folder, `${which}.pdf`);
        const expected = path.join(folder, `terminal-${which}.pdf`);
        fs.writeFileSync(shown, await firstJobPdf(page, which));
        terminalPdf(golden, expected, 'letter', options);
        assertSamePdf(shown, expected);
      }
      assert.deepEqual(page.pageErrors, []);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
      await firefox.close();
    }
  });
});
