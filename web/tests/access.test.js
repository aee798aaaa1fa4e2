// The page for everyone, in headless chromium: axe-core's checks at the program's states,
// the screens said to screen readers, the Tab cycle through the page's controls, and the
// keys to tap on an emulated touch tablet.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const h = require('./harness');

const AXE = require.resolve('axe-core/axe.min.js');
// Box drawing, blocks and shades, as the terminal's Unicode shows them.
const DRAWING = /[\u2500-\u259f]/g;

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

// The runs of text of a screen as a reader of it finds them: row by row, parted by two or
// more blanks, drawing characters taken for blanks.
// Whether the live region says `runs`: each as it stands, but an equation ("2x + 2 =", a
// run of numbers, unknowns and operators with an "=") in words, with none of its symbols.
function saysRuns(spoken, runs) {
  const equation = /^[0-9a-z .,+\-=/()\u00b2\u00b1\u00b7\u2248]*=[0-9a-z .,+\-=/()\u00b2\u00b1\u00b7\u2248]*$/;
  return spoken.length === runs.length && runs.every((run, i) => (equation.test(run) && !/[a-z]{2}/.test(run)
    ? /^[a-z0-9 .,]+$/.test(spoken[i]) && spoken[i].includes('equals')
    : spoken[i] === run));
}

function runsOf(screen) {
  return screen.rows.flatMap((row) => row.replace(DRAWING, ' ').split(/ {2,}/).map((run) => run.trim()))
    .filter((run) => run !== '');
}

// Prints a 2-problem linear worksheet by tapping the keys beside the screen, each once
// the program is at rest; 0 ends the printing's pauses, as any key does.
async function tapWorksheetOfTwo(page) {
  for (const name of ['Enter', '1', '1', '1', '2', 'Enter', 'Space', '0']) {
    await h.waitFor(() => page.evaluate(() => window.quorvane.atRest()), `rest before ${name}`);
    const [button] = await page.$$(`xpath/.//div[@id="tap-keys"]/button[text()="${name}"]`);
    await button.tap();
  }
}

async function axeViolations(page, state) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: AXE });
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  assert.deepEqual(violations, [], `axe at ${state}`);
}

// axe with the screen-reader switch off and on; the switch is left as it was.
async function checkBothWays(page, state) {
  for (let turn = 0; turn < 2; ++turn) {
    await axeViolations(page, `${state}, switch ${await page.$eval('#screen-reader', (box) => box.checked)}`);
    await page.click('#screen-reader');
  }
}

const lines = (page, selector) => page.$$eval(`${selector} p`, (texts) => texts.map((p) => p.textContent));

// Every name in the accessibility tree.
async function treeNames(page) {
  const names = [];
  const walk = (node) => {
    if (node.name) names.push(node.name);
    for (const child of node.children || []) walk(child);
  };
  walk(await page.accessibility.snapshot());
  return names;
}

async function focusedName(page) {
  const handle = await page.evaluateHandle(() => document.activeElement);
  const node = await page.accessibility.snapshot({ root: handle, interestingOnly: false });
  const tag = await page.evaluate((element) => element.tagName, handle);
  return { tag, role: node?.role, name: node?.name };
}

// Where Tab goes from the terminal until it is back there, past the browser's own stop
// (the body): each stop as `describe` gives it.
async function tabCycle(page, describe) {
  await page.focus('.xterm-helper-textarea');
  const stops = [await describe(page)];
  for (let tab = 0; tab < 40; ++tab) {
    await page.keyboard.press('Tab');
    const stop = await describe(page);
    if (stop.tag === 'TEXTAREA') return stops.filter((each) => each.tag !== 'BODY');
    stops.push(stop);
  }
  assert.fail(`Tab did not come back to the terminal: ${JSON.stringify(stops)}`);
}

describe('screen readers', () => {
  test('each screen of a worksheet walk is said as its runs of text, a typed count only as the field', async () => {
    const page = await h.openPage(browser, served.url);
    await h.waitForScreen(page, 'Press RETURN to Continue');
    await page.click('#screen-reader');
    assert.ok(saysRuns(await lines(page, '#spoken'), runsOf(await h.readScreen(page))), 'the switch says the screen there is');
    await page.evaluate(() => {
      window.saidAt = [];
      new MutationObserver(() => window.saidAt.push(performance.now()))
        .observe(document.getElementById('spoken'), { childList: true, subtree: true, characterData: true });
    });
    // The key, text on the screen it leads to, and the field said (null: the whole screen).
    const steps = [
      ['Enter', 'Press ESC to EXIT', null], ['1', 'Roots are:', null], ['3', 'Level of difficulty', null],
      ['2', 'How many problems?', null], ['1', '?  1', ['1']], ['2', '?  12', ['12']], ['Backspace', '?  1 ', ['1']],
      ['2', '?  12', ['12']], ['Enter', 'Press SPACE BAR to print', null],
    ];
    for (const [key, shows, field] of steps) {
      const pressedAt = await page.evaluate(() => performance.now());
      await h.typeAtRest(page, [key]);
      const screen = await h.waitForScreen(page, shows);
      const runs = runsOf(screen);
      // The screen said and the one xterm.js shows may be a frame apart.
      await h.waitFor(async () => {
        const spoken = await lines(page, '#spoken');
        return field ? JSON.stringify(spoken) === JSON.stringify(field) : saysRuns(spoken, runs);
      }, `the live region's ${JSON.stringify(field || runs)}, its equations in words, after ${key}`);
      assert.deepEqual(await lines(page, '#screen-text'), runs, `the text view after ${key}`);
      const firstSaid = await page.evaluate((at) => window.saidAt.find((time) => time > at), pressedAt);
      assert.ok(firstSaid !== undefined, `nothing said after ${key}`);

      // The tree holds the screen's runs, no drawing character, and not xterm.js's rows.
      const names = await treeNames(page);
      for (const run of runs) assert.ok(names.includes(run), `"${run}" in the tree after ${key}`);
      assert.deepEqual(names.filter((name) => DRAWING.test(name)), [], `drawing characters in the tree after ${key}`);
      assert.equal(await page.$('.xterm-accessibility-tree'), null);
    }
    // Off, the switch says nothing more; the text view goes on.
    await page.click('#screen-reader');
    await h.typeAtRest(page, ['Escape']);
    await h.waitForScreen(page, 'Press ESC to EXIT');
    assert.deepEqual(await lines(page, '#spoken'), []);
    assert.deepEqual(await lines(page, '#screen-text'), runsOf(await h.readScreen(page)));
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });
});

describe('controls', () => {
  test('axe finds nothing at the title, the menu, the printer prompt, after a job and with the class-set form; '
    + 'Tab goes round every control',
    async () => {
      const page = await h.openPage(browser, served.url);
      await h.waitForScreen(page, 'Press RETURN to Continue');
      await checkBothWays(page, 'the title');
      await h.typeAtRest(page, ['Enter']);
      await h.waitForScreen(page, 'Press ESC to EXIT');
      await checkBothWays(page, 'the menu');
      await h.typeAtRest(page, ['1', '1', '1', '2', 'Enter']);
      await h.waitForScreen(page, 'Press SPACE BAR to print');
      await checkBothWays(page, 'the printer prompt');
      await h.typeAtRest(page, [' ']);
      await h.waitForScreen(page, 'Printing out', { atRest: false });
      await page.keyboard.type('q');
      await h.waitForScreen(page, 'Press ESC to EXIT');
      const [pdf, solutions, prn] = await h.waitForFiles(page, 3);
      await h.typeAtRest(page, ['Escape']);
      await h.waitFor(() => page.$eval('#ended', (element) => !element.hidden), 'the Start again button');
      await checkBothWays(page, 'the end of a run with its files listed');

      const pageControls = [
        ['textbox', 'Keys for the program'],
        ['button', 'Start again'],
        ['link', pdf], ['link', 'open'], ['link', solutions], ['link', 'open'], ['link', prn],
        ['button', 'Class set'],
        ['combobox', 'Paper'],
        ['checkbox', 'Screen reader'],
      ];
      const checkControls = [['textbox', 'Check code'], ['button', 'Open']];
      const named = (stops) => stops.map(({ role, name }) => [role, name]);
      assert.deepEqual(named(await tabCycle(page, focusedName)), [...pageControls, ...checkControls]);

      // The class-set form open, and again with a small set made and its files offered.
      await page.click('#class-set-toggle');
      await checkBothWays(page, 'the class-set form open');
      const formControls = [
        ['combobox', 'Worksheet'], ['combobox', 'Roots'], ['spinbutton', 'Level'], ['spinbutton', 'Problems'],
        ['spinbutton', 'Versions'], ['textbox', 'Seed'], ['textbox', 'Name'], ['checkbox', 'Worked solutions'],
        ['checkbox', 'Large print'], ['checkbox', 'Students can check their answers'], ['button', 'Make class set'],
      ];
      assert.deepEqual(named(await tabCycle(page, focusedName)), [...pageControls, ...formControls, ...checkControls]);
      await page.$eval('#class-problems', (field) => { field.value = '2'; });
      await page.$eval('#class-versions', (field) => { field.value = '1'; });
      await page.click('#class-set-make');
      const setFiles = await h.waitFor(async () => {
        const names = await page.$$eval('#class-set-files a[download]', (links) => links.map((link) => link.download));
        return names.length === 3 ? names : null;
      }, 'the class set\'s files');
      await checkBothWays(page, 'a class set made');
      const setLinks = await page.$$eval('#class-set-files a', (links) => links.map((link) => link.textContent));
      for (const name of setFiles) assert.ok(setLinks.includes(name), `${name} among ${setLinks}`);
      assert.deepEqual(named(await tabCycle(page, focusedName)),
        [...pageControls, ...formControls, ...setLinks.map((name) => ['link', name]), ...checkControls]);
      await page.close();
    });
});

describe('touch', () => {
  const TAP_NAMES = ['Esc', 'Enter', 'Space', 'Backspace', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0'];
  const tablet = (width, height) => ({ width, height, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });

  async function checkFit(page, width, height) {
    await page.setViewport(tablet(width, height));
    await h.waitFor(() => page.evaluate(() => {
      const box = document.querySelector('.xterm-screen').getBoundingClientRect();
      return box.width > 0 && box.right <= innerWidth && box.bottom <= innerHeight;
    }), `the screen within ${width}x${height}`);
    const boxes = await page.$$eval('#tap-keys button', (buttons) => buttons.map((button) => {
      const { left, top, right, bottom, width, height } = button.getBoundingClientRect();
      return { name: button.textContent, left, top, right, bottom, width, height };
    }));
    const screen = await page.$eval('.xterm-screen', (element) => element.getBoundingClientRect().toJSON());
    assert.deepEqual(boxes.map((box) => box.name), TAP_NAMES);
    for (const box of boxes) {
      const where = `${box.name} at ${width}x${height}: ${JSON.stringify(box)}`;
      assert.ok(box.width >= 44 && box.height >= 44, where);
      assert.ok(box.left >= 0 && box.right <= width && box.bottom <= height, where);
      assert.ok(box.top >= screen.bottom, `${where} is below the screen`);
    }
    assert.ok(screen.width >= width * 0.6, `the screen is ${screen.width} px wide at ${width}x${height}`);
  }

  test('a tablet shows keys to tap that fit with the screen both ways, and a worksheet by taps prints the same job',
    async () => {
      const tapped = await h.openPage(browser, served.url, { viewport: tablet(820, 1180) });
      assert.equal(await tapped.evaluate(() => matchMedia('(pointer: coarse)').matches), true);
      await h.waitForScreen(tapped, 'Press RETURN to Continue');
      await checkFit(tapped, 1180, 820);
      await checkFit(tapped, 820, 1180);
      assert.equal(await tapped.$eval('#tap-keys', (keys) => keys.hidden), false);

      await tapWorksheetOfTwo(tapped);
      await h.waitForScreen(tapped, 'Press ESC to EXIT');
      const names = await h.waitForFiles(tapped, 3);
      const job = Buffer.from(await tapped.evaluate(() => [...window.quorvane.files[0].bytes]));
      // The keyboard's walk at this clock prints this job (page.test.js).
      assert.ok(job.equals(fs.readFileSync(path.join(h.GOLDEN, 'linear-kind1-level1-2.prn'))), names[2]);

      // Tapping the screen brings up the device's keyboard, and what it types is read.
      await tapped.evaluate(() => document.activeElement.blur());
      await tapped.tap('#screen');
      assert.equal(await tapped.evaluate(() => document.activeElement === window.quorvane.terminal.textarea), true);
      await tapped.keyboard.sendCharacter('2');
      await h.waitForScreen(tapped, 'Roots are:');
      assert.deepEqual(tapped.pageErrors, []);
      await tapped.close();
    });
});

// What a device's keyboard sends, as its input events: `edit` a beforeinput's type and
// data, `compose` an input method's text, `paste` text from the clipboard. The textarea
// holds what the browser would have put in it.
function dispatchTyping(page, event) {
  return page.evaluate((typed) => {
    const textarea = window.quorvane.terminal.textarea;
    const input = (type, inputType, data, isComposing = false) => textarea.dispatchEvent(new InputEvent(type,
      { inputType, data, isComposing, bubbles: true, cancelable: type === 'beforeinput' && !isComposing }));
    if (typed.edit) {
      if (input('beforeinput', typed.edit, typed.data ?? null)) {
        textarea.value += typed.data ?? '';
        input('input', typed.edit, typed.data ?? null);
      }
    } else if (typed.compose) {
      textarea.dispatchEvent(new CompositionEvent('compositionstart', { data: '', bubbles: true }));
      for (let end = 1; end <= typed.compose.length; ++end) {
        const text = typed.compose.slice(0, end);
        input('beforeinput', 'insertCompositionText', text, true);
        textarea.value = text;
        input('input', 'insertCompositionText', text, true);
      }
      textarea.dispatchEvent(new CompositionEvent('compositionend', { data: typed.compose, bubbles: true }));
    } else {
      const clipboard = new DataTransfer();
      clipboard.setData('text/plain', typed.paste);
      const paste = new ClipboardEvent('paste', { clipboardData: clipboard, bubbles: true, cancelable: true });
      // Firefox gives a page's own paste event an empty clipboard: there the text comes
      // as the edit a paste makes.
      if (paste.clipboardData.getData('text/plain') === typed.paste) textarea.dispatchEvent(paste);
      else input('beforeinput', 'insertFromPaste', typed.paste);
    }
    return textarea.value;
  }, event);
}

// A worksheet walk typed on a device's keyboard shows the screens the same keys from a
// hardware keyboard show in the terminal build, and leaves the textarea empty.
async function checkSoftKeyboard(browser) {
  const page = await h.openPage(browser, served.url);
  try {
    await h.waitForScreen(page, 'Press RETURN to Continue');
    const BACKSPACE = 8;
    const ENTER = 13;
    const steps = [
      [{ edit: 'insertParagraph' }, [ENTER], 'Press ESC to EXIT'],
      [{ edit: 'insertText', data: '1' }, [0x31], 'Roots are:'],
      [{ compose: '1' }, [0x31], 'Level of difficulty'],
      [{ edit: 'insertText', data: '1' }, [0x31], 'How many problems?'],
      [{ edit: 'insertText', data: '3' }, [0x33], '?  3'],
      [{ edit: 'deleteContentBackward' }, [BACKSPACE], '?   '],
      [{ compose: '12' }, [0x31, 0x32], '?  12'],
      [{ edit: 'deleteContentBackward' }, [BACKSPACE], '?  1 '],
      [{ edit: 'deleteContentBackward' }, [BACKSPACE], '?   '],
      [{ paste: '12' }, [0x31, 0x32], '?  12'],
      [{ edit: 'deleteContentBackward' }, [BACKSPACE], '?  1 '],
      [{ edit: 'insertFromPaste', data: '2' }, [0x32], '?  12'],
      [{ edit: 'insertLineBreak' }, [ENTER], 'Press SPACE BAR to print'],
    ];
    const typed = [];
    for (const [event, keys, shows] of steps) {
      await h.waitFor(() => page.evaluate(() => window.quorvane.atRest()), `rest before ${JSON.stringify(event)}`);
      assert.equal(await dispatchTyping(page, event), '', `the textarea after ${JSON.stringify(event)}`);
      typed.push(...keys);
      const shown = await h.waitForScreen(page, shows);
      assert.deepEqual(shown.rows, h.terminalScreen(typed).rows, `after ${JSON.stringify(event)}`);
    }
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await page.close();
  }
}

describe('soft keyboards', () => {
  test('a device keyboard\'s text, composition, Backspace, Enter and paste are the program\'s keys, in chromium',
    async () => {
      await checkSoftKeyboard(browser);
    });

  test('and in firefox-esr', async () => {
    const firefox = await h.launchFirefox();
    try {
      await checkSoftKeyboard(firefox);
    } finally {
      await firefox.close();
    }
  });
});

// A phone's window, its own way up: the page scrolls, no control is drawn over another,
// the screen reads well (the screen's text where 80 columns would be too small, else the
// terminal whole), and the file links are big enough to tap, each on one line.
async function checkPhone(page, width, height, touch = true) {
  const where = `${width}x${height}`;
  await page.setViewport(touch ? { width, height, hasTouch: true, isMobile: true, deviceScaleFactor: 1 }
    : { width, height });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const state = await page.evaluate(() => {
    const rendered = (element) => element.getClientRects().length > 0;
    const controls = [...document.querySelectorAll('button, a, select, input')].filter(rendered);
    const covered = [];
    for (const control of controls) {
      control.scrollIntoView({ block: 'center', inline: 'center' });
      const box = control.getBoundingClientRect();
      const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      const own = hit && (control.contains(hit) || [...(control.labels || [])].some((label) => label.contains(hit)));
      if (!own) covered.push(`${control.id || control.textContent} under ${hit?.id || hit?.tagName}`);
    }
    scrollTo(0, document.scrollingElement.scrollHeight);
    const scrolled = scrollY;
    scrollTo(0, 0);
    const text = document.getElementById('screen-text');
    const terminal = document.querySelector('.xterm-screen').getBoundingClientRect();
    const links = [...document.querySelectorAll('#files a, #class-set-files a')].map((link) => ({
      name: link.textContent, height: link.getBoundingClientRect().height, lines: link.getClientRects().length,
    }));
    return {
      covered, scrolled, links,
      textShown: text.getBoundingClientRect().width > 100 ? text.textContent : null,
      textSize: parseFloat(getComputedStyle(text).fontSize),
      terminal: { width: terminal.width, height: terminal.height, font: window.quorvane.terminal.options.fontSize },
    };
  });
  assert.deepEqual(state.covered, [], `${where}: controls covered`);
  assert.ok(state.scrolled > 0, `${where}: the page does not scroll`);
  if (width < 500) {
    assert.ok(state.textShown?.includes('Press ESC to EXIT') && state.textSize >= 14,
      `${where}: the screen's text at ${state.textSize} px: ${state.textShown}`);
  } else {
    assert.ok(state.terminal.font >= 10 && state.terminal.width <= width && state.terminal.height <= height,
      `${where}: the terminal ${JSON.stringify(state.terminal)}`);
  }
  assert.ok(state.links.length >= 10, `${where}: ${JSON.stringify(state.links)}`);
  for (const link of state.links) {
    assert.ok(link.height >= 44 && link.lines === 1, `${where}: ${JSON.stringify(link)}`);
  }
}

describe('phones', () => {
  test('at 360x640, 390x844, 640x360 and 844x390 with the class-set form open, the page scrolls and covers '
    + 'nothing, the screen reads well and the files are links to tap', async () => {
    const page = await h.openPage(browser, served.url, { viewport: { width: 360, height: 640, hasTouch: true,
      isMobile: true, deviceScaleFactor: 1 } });
    await h.waitForScreen(page, 'Press RETURN to Continue');
    await tapWorksheetOfTwo(page);
    await h.waitForScreen(page, 'Press ESC to EXIT');
    await h.waitForFiles(page, 3);
    await page.tap('#class-set-toggle');
    await page.$eval('#class-problems', (field) => { field.value = '2'; });
    await page.$eval('#class-versions', (field) => { field.value = '1'; });
    await page.tap('#class-set-make');
    await h.waitFor(() => page.$$eval('#class-set-files a', (links) => links.length === 5), 'the class set\'s files');
    for (const [width, height] of [[360, 640], [390, 844], [640, 360], [844, 390]]) await checkPhone(page, width, height);
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });
});

describe('phones in firefox-esr', () => {
  // Firefox takes no touch screen here: a phone's width, with the keyboard.
  test('at 360x640 and 390x844 the page scrolls and covers nothing, and shows the screen\'s text and links to tap',
    async () => {
      const firefox = await h.launchFirefox();
      try {
        const page = await h.openPage(firefox, served.url, { viewport: { width: 360, height: 640 } });
        await h.waitForScreen(page, 'Press RETURN to Continue');
        await h.typeAtRest(page, ['Enter', '1', '1', '1', '2', 'Enter', ' ', 'q']);
        await h.waitForScreen(page, 'Press ESC to EXIT');
        await h.waitForFiles(page, 3);
        await page.click('#class-set-toggle');
        await page.$eval('#class-problems', (field) => { field.value = '2'; });
        await page.$eval('#class-versions', (field) => { field.value = '1'; });
        await page.click('#class-set-make');
        await h.waitFor(() => page.$$eval('#class-set-files a', (links) => links.length === 5), 'the class set\'s files');
        for (const [width, height] of [[360, 640], [390, 844]]) await checkPhone(page, width, height, false);
        assert.deepEqual(page.pageErrors, []);
      } finally {
        await firefox.close();
      }
    });
});

describe('touch without a keyboard', () => {
  test('a touch brings up the keys to tap on a page that has had no key from a keyboard, and only there', async () => {
    const touched = async (page) => page.evaluate(() => {
      document.getElementById('screen').dispatchEvent(new PointerEvent('pointerdown', { pointerType: 'touch', bubbles: true }));
      return !document.getElementById('tap-keys').hidden;
    });
    const typed = await h.openPage(browser, served.url);
    await h.waitForScreen(typed, 'Press RETURN to Continue');
    assert.equal(await typed.$eval('#tap-keys', (keys) => keys.hidden), true);
    await typed.keyboard.press('Enter');
    assert.equal(await touched(typed), false, 'after a key from a keyboard');
    await typed.close();
    const untyped = await h.openPage(browser, served.url);
    await h.waitForScreen(untyped, 'Press RETURN to Continue');
    assert.equal(await touched(untyped), true, 'with no key yet');
    await untyped.close();
  });
});

describe('firefox-esr', () => {
  test('the page\'s controls: axe, the switch\'s speech, the Tab cycle, no keys to tap', async () => {
    const firefox = await h.launchFirefox();
    try {
      const page = await h.openPage(firefox, served.url);
      await h.waitForScreen(page, 'Press RETURN to Continue');
      await page.click('#screen-reader');
      await page.keyboard.press('Enter');
      const menu = await h.waitForScreen(page, 'Press ESC to EXIT');
      await h.waitFor(async () => JSON.stringify(await lines(page, '#spoken')) === JSON.stringify(runsOf(menu)),
        'the menu said');
      await axeViolations(page, 'the menu in firefox-esr');
      const stops = await tabCycle(page, (at) => at.evaluate(() => ({
        tag: document.activeElement.tagName, id: document.activeElement.id,
      })));
      assert.deepEqual(stops.map((stop) => stop.id),
        ['', 'class-set-toggle', 'paper', 'screen-reader', 'check-code', 'check-open']);
      assert.equal(await page.$eval('#tap-keys', (keys) => keys.hidden), true);
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await firefox.close();
    }
  });
});
