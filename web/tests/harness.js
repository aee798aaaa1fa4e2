// What the browser tests share: Debian's chromium and firefox-esr headless through puppeteer-core, the
// folder served on 127.0.0.1, a page with its clock and time zone pinned, and readers of
// its screen, keys, bells and downloads.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { startStaticServer } = require('../scripts/static_server');

const SOURCE = path.resolve(__dirname, '../..');
const FOLDER = process.env.QUORVANE_WEB_FOLDER || path.join(SOURCE, 'build/wasm/site');
const RELEASE = process.env.QUORVANE_RELEASE_BUILD || path.join(SOURCE, 'build/release');
const GOLDEN = path.join(SOURCE, 'tests/golden');
// Long enough for a page to start on two busy cores, where it has been seen to take 15 s.
const DEADLINE_MS = 30000;

// A browser: the one `variable` names, else the first of `names` on PATH.
function browserPath(variable, names) {
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    for (const folder of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (error) {
        // not here
      }
    }
  }
  throw new Error(`no ${names[0]} on PATH; set ${variable} to the browser to test with`);
}

// A browser whose profile goes when it is closed.
async function launchWithProfile(options) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `quorvane-${options.browser}-`));
  const browser = await puppeteer.launch({ ...options, headless: true, userDataDir: profile });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

function launchBrowser() {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return launchWithProfile({
    browser: 'chrome',
    executablePath: browserPath('QUORVANE_CHROMIUM', ['chromium', 'chromium-browser', 'google-chrome']),
    args,
  });
}

// Debian's firefox-esr, driven over WebDriver BiDi.
function launchFirefox() {
  return launchWithProfile({ browser: 'firefox', executablePath: browserPath('QUORVANE_FIREFOX', ['firefox-esr', 'firefox']) });
}

// The most memory the browser's busiest renderer process (one tab's, in a browser of
// its own) has held, in bytes: its peak resident set.
function rendererPeakBytes(browser) {
  const top = browser.process().pid;
  let peak = 0;
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const status = fs.readFileSync(`/proc/${entry}/status`, 'utf8');
      const command = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      if (!command.includes('--type=renderer') || !descendsFrom(Number(entry), top)) continue;
      peak = Math.max(peak, Number(status.match(/^VmHWM:\s+(\d+) kB/m)[1]) * 1024);
    } catch (error) {
      // a process that has just ended
    }
  }
  return peak;
}

function descendsFrom(pid, ancestor) {
  for (let at = pid; at > 1;) {
    if (at === ancestor) return true;
    at = Number(fs.readFileSync(`/proc/${at}/stat`, 'utf8').replace(/^.*\) /s, '').split(' ')[1]);
  }
  return false;
}

async function serveFolder() {
  return startStaticServer(FOLDER);
}

// A page whose Date is pinned to `time` of day (local, in `timeZone`), before any of its
// scripts run; pauses and the Esc wait still run on the browser's timers. `viewport` is
// puppeteer's (a touch device's, say), set before the page loads.
// `processors`: what the page is told the device has, else the machine's own.
async function openPage(browser, url,
  { time = [14, 5, 9, 270], timeZone = 'Pacific/Auckland', language, viewport, processors } = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  if (processors) {
    await page.evaluateOnNewDocument((count) => {
      Object.defineProperty(navigator, 'hardwareConcurrency', { get: () => count });
    }, processors);
  }
  await page.emulateTimezone(timeZone);
  if (language) {
    await page.evaluateOnNewDocument((tag) => {
      Object.defineProperty(navigator, 'language', { get: () => tag });
    }, language);
  }
  await page.evaluateOnNewDocument(([hours, minutes, seconds, milliseconds]) => {
    const RealDate = Date;
    const instant = new RealDate(2026, 0, 15, hours, minutes, seconds, milliseconds).getTime();
    class PinnedDate extends RealDate {
      constructor(...values) {
        if (values.length === 0) super(instant);
        else super(...values);
      }
      static now() { return instant; }
    }
    window.Date = PinnedDate;
  }, time);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  page.pageErrors = errors;
  await page.goto(url);
  return page;
}

// The screen as the page shows it: text, console colours (blink as foreground + 16),
// the border, the cursor, and whether the program is at rest (waiting for a new key).
// The console colours are read through the program's own table, once it has started.
async function readScreen(page) {
  const deadline = Date.now() + DEADLINE_MS;
  for (;;) {
    const screen = await page.evaluate(readScreenInPage);
    if (screen) return screen;
    if (Date.now() > deadline) throw new Error('the program did not start');
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

function readScreenInPage() {
  const ansiOfConsole = window.quorvane?.ansiOfConsoleColour();
  if (!ansiOfConsole) return null;
  const consoleOf = (ansi) => ansiOfConsole.indexOf(ansi);
  const terminal = window.quorvane.terminal;
  const buffer = terminal.buffer.active;
  const rows = [];
  const foreground = [];
  const background = [];
  for (let row = 0; row < terminal.rows; ++row) {
    const line = buffer.getLine(buffer.viewportY + row);
    let text = '';
    const fg = [];
    const bg = [];
    for (let column = 0; column < terminal.cols; ++column) {
      const cell = line.getCell(column);
      text += cell.getChars() || ' ';
      const ansi = cell.isFgDefault() ? 7 : cell.getFgColor();
      fg.push(consoleOf(ansi & 7) + (ansi & 8) + (cell.isBlink() ? 16 : 0));
      bg.push(cell.isBgDefault() ? 0 : consoleOf(cell.getBgColor() & 7));
    }
    rows.push(text);
    foreground.push(fg);
    background.push(bg);
  }
  return {
    rows, foreground, background,
    border: window.quorvane.border(),
    cursor: { row: buffer.cursorY + 1, column: buffer.cursorX + 1 },
    atRest: window.quorvane.atRest(),
  };
}

function screenText(screen) {
  return screen.rows.map((row) => row.replace(/\s+$/, '')).join('\n');
}

// Polls the screen until `text` is on it and the program is at rest.
async function waitForScreen(page, text, { atRest = true } = {}) {
  const deadline = Date.now() + DEADLINE_MS;
  let screen;
  for (;;) {
    screen = await readScreen(page);
    if (screen.rows.some((row) => row.includes(text)) && (!atRest || screen.atRest)) return screen;
    if (Date.now() > deadline) {
      throw new Error(`"${text}" did not appear${atRest ? ' at rest' : ''}; the screen is:\n${screenText(screen)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

async function waitFor(condition, what) {
  const deadline = Date.now() + DEADLINE_MS;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${what} did not happen in time`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The terminal build's screen after `keys` (key codes) at the pinned time of day.
function terminalScreen(keys, time = '14:05:09.27') {
  const tool = process.env.QUORVANE_SCREEN_DUMP || path.join(RELEASE, 'quorvane_screen_dump');
  return JSON.parse(execFileSync(tool, [time, ...keys.map(String)], { encoding: 'utf8' }));
}

// Saves downloads of the page in a folder of the test's own.
async function catchDownloads(page) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-downloads-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  const done = new Map();
  session.on('Browser.downloadWillBegin', (event) => done.set(event.guid, { name: event.suggestedFilename }));
  session.on('Browser.downloadProgress', (event) => {
    if (event.state === 'completed' && done.has(event.guid)) done.get(event.guid).completed = true;
  });
  return {
    folder,
    // Clicks the link named `name` in the list `list` and returns the saved file's bytes.
    async download(name, list = '#files') {
      await page.click(`${list} a[download="${name}"]`);
      await waitFor(() => [...done.values()].some((d) => d.name === name && d.completed), `the download of ${name}`);
      return fs.readFileSync(path.join(folder, name));
    },
    remove() { fs.rmSync(folder, { recursive: true, force: true }); },
  };
}

// Presses each key once the program is at rest: as a user who waits for each screen.
async function typeAtRest(page, keys) {
  for (const key of keys) {
    await waitFor(() => page.evaluate(() => window.quorvane.atRest()), `rest before ${key}`);
    if (key.length === 1) await page.keyboard.type(key);
    else await page.keyboard.press(key);
  }
}

function fileNames(page) {
  return page.$$eval('#files a[download]', (links) => links.map((link) => link.download));
}

// The names of the page's files once there are `count` of them (each PDF comes a moment
// after its job).
function waitForFiles(page, count) {
  return waitFor(async () => {
    const names = await fileNames(page);
    return names.length === count ? names : null;
  }, `${count} files`);
}

// Times from each keydown's own time stamp to the first write the terminal parses after
// it: `answer(press)` presses a key by `press` and waits for the terminal's answer;
// `times()` gives every answer's time in ms, in order.
async function timeKeyAnswers(page) {
  await page.evaluate(() => {
    window.keyTimes = [];
    let pressed = null;
    window.addEventListener('keydown', (event) => { pressed = event.timeStamp; }, true);
    window.quorvane.terminal.onWriteParsed(() => {
      if (pressed === null) return;
      window.keyTimes.push(performance.now() - pressed);
      pressed = null;
    });
  });
  return {
    async answer(press) {
      const timed = await page.evaluate(() => window.keyTimes.length);
      await press();
      await waitFor(() => page.evaluate((count) => window.keyTimes.length > count, timed), 'the terminal\'s answer');
    },
    times: () => page.evaluate(() => window.keyTimes),
  };
}

module.exports = {
  FOLDER, GOLDEN, RELEASE, SOURCE,
  catchDownloads, fileNames, launchBrowser, launchFirefox, rendererPeakBytes, timeKeyAnswers, typeAtRest, waitForFiles, openPage, readScreen, screenText, serveFolder, terminalScreen,
  waitFor, waitForScreen,
};
