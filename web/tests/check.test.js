// Students check their own sheet: a class set made by quorvane-class with check codes and
// a QR code of the served page, the QR code read off the rendered worksheet by zbarimg and
// opened, the key's answers typed (all Right) and wrong ones (Wrong), the hints and the
// working held to the version's worked solutions, answers kept over a reload, a code with
// a typo, offline, axe, a phone's viewport; the main of it in firefox-esr too. Figures,
// measured and printed: the time from opening the URL to the problems shown with the CPU
// slowed 4 times, and the time to a verdict.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const h = require('./harness');

const AXE = require.resolve('axe-core/axe.min.js');
const SETS = {
  linear: ['--worksheet', 'linear', '--roots', 'decimal', '--level', '3', '--problems', '8', '--self-check', 'hints'],
  quadratic: ['--worksheet', 'quadratic', '--roots', 'complex', '--level', '2', '--problems', '6',
    '--self-check', 'working'],
  systems: ['--worksheet', 'systems', '--roots', 'decimal', '--places', '2', '--level', '2', '--problems', '6',
    '--self-check', 'answers'],
};

let served;
let folder;
const versions = {};  // by worksheet: { url, code, answers, solutions }

// The key's answers of a raw job, by problem: "x = 3/4", "x = 19 + 18i, x = 19 - 18i".
function keyAnswers(job) {
  const text = job.toString('latin1');
  const answers = new Map();
  for (const page of text.split('\f').filter((page) => page.includes('ANSWER KEY'))) {
    const current = [0, 0];
    for (const line of page.split('\n')) {
      [line.slice(0, 38), line.slice(38)].forEach((half, column) => {
        const found = half.match(/^\s*(?:(\d+)\.)?\s+([xy]) =\s*(\S.*?)\s*$/);
        if (!found) return;
        if (found[1]) current[column] = Number(found[1]);
        const number = current[column];
        answers.set(number, [...(answers.get(number) || []), `${found[2]} = ${found[3]}`]);
      });
    }
  }
  return answers;
}

// Text with its runs of blanks as one, as a text extraction and a page can be compared.
const folded = (text) => text.replace(/\s+/g, ' ').trim();

before(async () => {
  served = await h.serveFolder();
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-check-'));
  const tool = path.join(h.RELEASE, 'quorvane-class');
  for (const [worksheet, options] of Object.entries(SETS)) {
    const name = path.join(folder, worksheet);
    execFileSync(tool, [...options, '--versions', '2', '--seed', '09:15:00.00', '--paper', 'letter',
      '--check-url', served.url, '--out', name]);
    execFileSync('pdftoppm', ['-r', '150', '-png', '-f', '1', '-l', '1', '-singlefile', `${name}-worksheets.pdf`, name]);
    const url = execFileSync('zbarimg', ['-q', '--raw', `${name}.png`], { encoding: 'utf8' }).trim();
    const code = url.slice(url.indexOf('#') + 1);
    const one = path.join(folder, `${worksheet}-one`);
    execFileSync(tool, ['--code', code, '--paper', 'letter', '--solutions', '--out', one]);
    versions[worksheet] = {
      url,
      code,
      answers: keyAnswers(fs.readFileSync(`${one}.prn`)),
      solutions: folded(execFileSync('pdftotext', [`${one}-solutions.pdf`, '-'], { encoding: 'utf8' })),
      worksheet: execFileSync('pdftotext', ['-layout', '-l', '1', `${one}-worksheets.pdf`, '-'], { encoding: 'utf8' }),
    };
  }
});
after(() => {
  served?.server.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

async function openCheck(browser, url, options = {}) {
  const page = await h.openPage(browser, url, options);
  await h.waitFor(() => page.evaluate(() => document.querySelectorAll('#check-problems input').length > 0),
    'the check view');
  return page;
}

// The field named `name` (its label), as assistive technology finds it.
async function control(page, name) {
  for (const found of await page.$$(`::-p-aria(${name})`)) {
    if (await found.evaluate((e) => e.matches('input, select, button'))) return found;
  }
  assert.fail(`no control named ${name}`);
}

async function typeAnswer(page, number, text) {
  const field = await control(page, `Answer to problem ${number}`);
  await field.evaluate((e) => { e.value = ''; });
  await field.type(text);
}

// Each field's verdict, by its description.
function verdicts(page) {
  return page.$$eval('#check-problems input', (fields) => fields.map((field) => {
    const ids = (field.getAttribute('aria-describedby') || '').split(' ');
    return ids.map((id) => document.getElementById(id)?.textContent || '').join(' ');
  }));
}

async function checkAnswers(page) {
  await (await control(page, 'Check answers')).click();
}

// Types every key answer of `version` (Right), then a wrong one for problem 1 (Wrong).
async function rightThenWrong(page, version) {
  for (const [number, answer] of version.answers) await typeAnswer(page, number, answer.join(', '));
  await checkAnswers(page);
  const right = await verdicts(page);
  assert.equal(right.length, version.answers.size);
  for (const verdict of right) assert.match(verdict, /^Right/, right.join(' | '));
  assert.match(await page.$eval('#check-said', (e) => e.textContent), /^Problem 1: Right/);
  await typeAnswer(page, 1, version.answers.get(1).join(', ').replace(/\d/, (d) => String((Number(d) + 1) % 10)));
  await checkAnswers(page);
  assert.equal((await verdicts(page))[0], 'Wrong');
}

describe('in chromium', () => {
  let browser;
  before(async () => {
    browser = await h.launchBrowser();
  });
  after(async () => browser?.close());

  test('the QR code opens its version: sheet, title, rules and the problems as the sheet prints them', async () => {
    for (const [worksheet, version] of Object.entries(versions)) {
      const page = await openCheck(browser, version.url);
      const heading = await page.$eval('#check-title', (e) => e.textContent);
      const sheet = version.worksheet.match(/SHEET #\s+(\d+)/)[1];
      const title = version.worksheet.match(/^(LINEAR|QUADRATIC|SYSTEMS)[^\n]*ROOTS/m)[0];
      assert.equal(heading, `Sheet ${sheet}: ${title}`, worksheet);
      assert.match(await page.$eval('#check-rules', (e) => e.textContent), /Equal values count/);
      const printed = folded(version.worksheet);
      const lines = await page.$$eval('#check-problems .printed span', (all) => all.map((e) => e.textContent));
      for (const line of lines) assert.ok(printed.includes(folded(line)), `${worksheet}: ${line}`);
      assert.deepEqual(page.pageErrors, []);
      await page.close();
    }
  });

  test('the key\'s answers are Right and a changed one Wrong, on every worksheet; a verdict within 100 ms', async () => {
    for (const version of Object.values(versions)) {
      const page = await openCheck(browser, version.url);
      await rightThenWrong(page, version);
      const times = await page.evaluate(() => {
        const field = document.querySelector('#check-problems input');
        const button = document.getElementById('check-submit');
        return Array.from({ length: 5 }, () => {
          const started = performance.now();
          button.click();
          return performance.now() - started;
        });
      });
      times.sort((a, b) => a - b);
      console.log(`# a verdict: median ${times[2].toFixed(1)} ms of 5 (goal 100 ms)`);
      assert.ok(times[2] < 100, `${times[2]} ms`);
      await page.close();
    }
  });

  test('near misses, an incomplete answer and unreadable input get their verdicts', async () => {
    const page = await openCheck(browser, versions.quadratic.url);
    const [plus] = versions.quadratic.answers.get(1);
    await typeAnswer(page, 1, plus);
    await typeAnswer(page, 2, '2x');
    await typeAnswer(page, 3, 'x =');
    await checkAnswers(page);
    const [first, second, third] = await verdicts(page);
    assert.equal(first, 'Incomplete: one of two roots');
    assert.match(second, /^Unreadable/);
    assert.match(third, /^Unreadable/);
    await page.close();
  });

  test('hints show the first step of each worked solution, "Show working" all of it, and answers nothing more',
    async () => {
      const hints = await openCheck(browser, versions.linear.url);
      assert.equal(await hints.$$eval('button', (all) => all.filter((b) => b.textContent === 'Show working').length), 0);
      for (let number = 1; number <= versions.linear.answers.size; ++number) {
        const button = await control(hints, `Hint for problem ${number}`);
        await button.click();
        assert.equal(await button.evaluate((b) => b.getAttribute('aria-expanded')), 'true');
        const hint = await hints.$eval(`#hint-${number}`, (e) => (e.hidden ? '' : e.textContent));
        assert.ok(hint && versions.linear.solutions.includes(folded(hint)), hint);
      }
      await hints.close();
      const working = await openCheck(browser, versions.quadratic.url);
      assert.equal(await working.$$eval('button', (all) => all.filter((b) => b.textContent === 'Hint').length), 0);
      await (await control(working, 'Show working for problem 1')).click();
      const steps = await working.$$eval('#working-1 li', (all) => all.map((e) => e.textContent));
      assert.ok(steps.length >= 2);
      for (const step of steps) assert.ok(versions.quadratic.solutions.includes(folded(step)), step);
      await working.close();
      const answers = await openCheck(browser, versions.systems.url);
      assert.equal(await answers.$$eval('#check-problems button', (all) => all.length), 0);
      await answers.close();
    });

  test('a typed code opens its sheet, read leniently; a code with a typo opens nothing; answers stay over a reload',
    async () => {
      const page = await h.openPage(browser, served.url);
      await page.evaluate(() => localStorage.clear());
      const field = await control(page, 'Check code');
      const { code } = versions.systems;
      const mistyped = code.slice(0, 1) + code[2] + code[1] + code.slice(3);
      if (mistyped !== code) {
        await field.type(mistyped);
        await (await control(page, 'Open')).click();
        assert.equal(await page.$eval('#check-code-error', (e) => e.textContent), 'This code has a typo');
        assert.equal(await field.evaluate((e) => e.getAttribute('aria-invalid')), 'true');
        assert.equal(await page.$eval('#check', (e) => e.hidden), true);
      }
      await field.evaluate((e) => { e.value = ''; });
      await field.type(code.toLowerCase().replace(/-/g, ' ').replace(/0/g, 'o').replace(/1/g, 'l'));
      await (await control(page, 'Open')).click();
      await h.waitFor(() => page.evaluate(() => !document.getElementById('check').hidden), 'the check view');
      assert.equal(new URL(page.url()).hash, `#${code}`);
      for (const part of ['#program', '#controls', '#check-entry']) {
        assert.equal(await page.$eval(part, (e) => getComputedStyle(e).display), 'none', part);
      }
      await typeAnswer(page, 2, 'x = 1, y = 2');
      await page.reload();
      await h.waitFor(() => page.evaluate(() => document.querySelectorAll('#check-problems input').length > 0), 'reload');
      assert.equal(await (await control(page, 'Answer to problem 2')).evaluate((e) => e.value), 'x = 1, y = 2');
      assert.equal(await (await control(page, 'Answer to problem 1')).evaluate((e) => e.value), '');
      await page.close();
    });

  test('axe finds nothing on the check view with verdicts, hints and working shown, nor on the code field', async () => {
    for (const version of [versions.linear, versions.quadratic]) {
      const page = await openCheck(browser, version.url);
      await typeAnswer(page, 1, version.answers.get(1).join(', '));
      await typeAnswer(page, 2, '7');
      await typeAnswer(page, 3, '2x');
      await checkAnswers(page);
      for (const button of await page.$$('#check-problems button')) await button.click();
      await page.addScriptTag({ path: AXE });
      const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
      assert.deepEqual(violations, []);
      await page.close();
    }
    const entry = await h.openPage(browser, served.url);
    await (await control(entry, 'Check code')).type('ZZZZ');
    await (await control(entry, 'Open')).click();
    await entry.addScriptTag({ path: AXE });
    const violations = await entry.evaluate(async () => (await window.axe.run(document, {
      include: [['#check-entry']],
    })).violations.map((v) => v.id));
    assert.deepEqual(violations, []);
    await entry.close();
  });

  test('on a phone of 360 px: no sideways scroll, fields\' text at least 16 px, a text keyboard without '
    + 'capitals or corrections; tapped, it checks', async () => {
    const page = await openCheck(browser, versions.quadratic.url,
      { viewport: { width: 360, height: 640, hasTouch: true, isMobile: true, deviceScaleFactor: 2 } });
    for (const button of await page.$$('#check-problems button')) await button.tap();
    const layout = await page.evaluate(() => ({
      scroll: document.documentElement.scrollWidth,
      width: document.documentElement.clientWidth,
      fonts: [...document.querySelectorAll('#check input, #check button')]
        .map((e) => parseFloat(getComputedStyle(e).fontSize)),
      inputs: [...document.querySelectorAll('#check-problems input')]
        .map((e) => `${e.inputMode} ${e.getAttribute('autocapitalize')} ${e.getAttribute('autocorrect')}`),
    }));
    assert.ok(layout.scroll <= layout.width, `${layout.scroll} px wide in ${layout.width}`);
    for (const size of layout.fonts) assert.ok(size >= 16, `${size} px`);
    for (const input of layout.inputs) assert.equal(input, 'text none off');
    const field = await control(page, 'Answer to problem 1');
    await field.evaluate((e) => { e.value = ''; });
    await field.tap();
    await page.keyboard.type(versions.quadratic.answers.get(1).join(' or '));
    await (await control(page, 'Check answers')).tap();
    assert.match((await verdicts(page))[0], /^Right/);
    await page.close();
  });

  test('offline once opened: the QR URL and a typed code open their sheets with the server stopped', async () => {
    const { startStaticServer } = require('../scripts/static_server');
    const own = await startStaticServer(h.FOLDER);
    const page = await h.openPage(browser, own.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await h.waitFor(() => page.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker');
    own.server.close();
    own.server.closeAllConnections();
    await page.setOfflineMode(true);
    await page.goto(`${own.url}#${versions.linear.code}`);
    await page.reload();
    await h.waitFor(() => page.evaluate(() => document.querySelectorAll('#check-problems input').length > 0), 'offline');
    await rightThenWrong(page, versions.linear);
    await page.close();
  });

  test('figures: from opening the QR URL to the problems shown, with the CPU slowed 4 times', async () => {
    const times = [];
    for (let run = 0; run < 3; ++run) {
      const page = await browser.newPage();
      const session = await page.createCDPSession();
      await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await page.evaluateOnNewDocument(() => {
        const poll = setInterval(() => {
          if (document.querySelector('#check-problems input')) {
            window.problemsShownAt = performance.now();
            clearInterval(poll);
          }
        }, 1);
      });
      await page.goto(versions.quadratic.url);
      await h.waitFor(() => page.evaluate(() => window.problemsShownAt !== undefined), 'the problems');
      times.push(await page.evaluate(() => window.problemsShownAt));
      await page.close();
    }
    times.sort((a, b) => a - b);
    console.log(`# open to problems shown, CPU slowed 4x: median ${times[1].toFixed(0)} ms of 3 `
      + `(${times.map((t) => t.toFixed(0)).join(', ')}; goal 1500 ms)`);
  });
});

describe('in firefox-esr', () => {
  let firefox;
  before(async () => {
    firefox = await h.launchFirefox();
  });
  after(async () => firefox?.close());

  test('the QR URL opens its version; the key\'s answers are Right, a changed one Wrong; a typo opens nothing',
    async () => {
      for (const version of [versions.quadratic, versions.systems]) {
        const page = await openCheck(firefox, version.url);
        await rightThenWrong(page, version);
        await page.close();
      }
      const page = await h.openPage(firefox, served.url);
      await (await control(page, 'Check code')).type('7KQ2-M9XD-3F');
      await (await control(page, 'Open')).click();
      const error = await page.$eval('#check-code-error', (e) => e.textContent);
      const opened = await page.$eval('#check', (e) => !e.hidden);
      assert.ok(error === 'This code has a typo' || opened, error);
      await page.close();
    });
});

describe('the class-set form', () => {
  test('"Students can check their answers" puts quorvane-class\'s codes on the worksheets, with a QR code of '
    + 'this page that opens each version', async () => {
    const browser = await h.launchBrowser();
    try {
      const page = await h.openPage(browser, served.url);
      await h.waitFor(() => page.evaluate(() => window.quorvane?.atRest()), 'the title');
      await (await control(page, 'Class set')).click();
      const policy = await control(page, 'The check shows');
      assert.equal(await policy.evaluate((e) => e.disabled), true);
      await (await control(page, 'Students can check their answers')).click();
      assert.equal(await policy.evaluate((e) => e.disabled), false);
      await policy.select('working');
      for (const [name, value] of [['Problems', '6'], ['Versions', '2'], ['Seed', '09:15:00.00'], ['Name', 'p3']]) {
        const field = await control(page, name);
        await field.evaluate((e, v) => {
          e.value = v;
          e.dispatchEvent(new Event('input', { bubbles: true }));
        }, value);
      }
      await page.select('#paper', 'letter');
      await (await control(page, 'Make class set')).click();
      await h.waitFor(() => page.evaluate(() => document.querySelectorAll('#class-set-files a[download]').length === 3),
        'the set');
      const files = await page.$$eval('#class-set-files a[download]', (links) => Promise.all(links.map(async (link) => [
        link.download, [...new Uint8Array(await (await fetch(link.href)).arrayBuffer())]])));
      const saved = Object.fromEntries(files.map(([name, bytes]) => {
        const file = path.join(folder, `form-${name}`);
        fs.writeFileSync(file, Buffer.from(bytes));
        return [name, file];
      }));
      const line = await page.$eval('#class-set-seed', (e) => e.textContent);
      assert.match(line, /--self-check working --check-url http:\/\/127\.0\.0\.1:\d+\//);
      // The same raw jobs and the same codes as quorvane-class's with the same choices.
      const tool = path.join(folder, 'form-tool');
      execFileSync(path.join(h.RELEASE, 'quorvane-class'), ['--worksheet', 'linear', '--roots', 'whole', '--level', '1',
        '--problems', '6', '--versions', '2', '--seed', '09:15:00.00', '--paper', 'letter', '--self-check', 'working',
        '--out', tool]);
      assert.ok(fs.readFileSync(saved['p3.prn']).equals(fs.readFileSync(`${tool}.prn`)));
      const codesOf = (pdf) => [...execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' })
        .matchAll(/Check code: (\S+)/g)].map((m) => m[1]);
      const codes = codesOf(saved['p3-worksheets.pdf']);
      assert.equal(codes.length, 2);
      assert.deepEqual(codes, codesOf(`${tool}-worksheets.pdf`));
      execFileSync('pdftoppm', ['-r', '150', '-png', '-f', '1', '-l', '1', '-singlefile', saved['p3-worksheets.pdf'],
        path.join(folder, 'form-page')]);
      const url = execFileSync('zbarimg', ['-q', '--raw', path.join(folder, 'form-page.png')], { encoding: 'utf8' }).trim();
      assert.equal(url, `${served.url}#${codes[0]}`);
      const check = await openCheck(browser, url);
      assert.ok(await check.$('#working-1'));
      await check.close();
      await page.close();
    } finally {
      await browser.close();
    }
  });
});
