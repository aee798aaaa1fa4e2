// The page around the program: the screen it draws on, the keys it reads, the files of
// each printed job, and the run's end. The program (quorvane.js) reaches this through
// Module.quorvanePage; see web/quorvane_library.js.
import { createCheckView } from './check_view.js';
import { createClassSetForm } from './class_form.js';
import { createFileList, defaultPaper } from './files.js';
import { KEY_START_AGAIN, KeyQueue, keyOf } from './keys.js';
import { sheetPdf } from './sheet_pdf.js';
import { createSpeech } from './speech.js';
import { createTapKeys } from './tap_keys.js';
import { createScreen } from './terminal.js';
import { readTypedText } from './typed_text.js';

const screen = document.getElementById('screen');
const ended = document.getElementById('ended');
const failureText = document.getElementById('failure');
const startAgain = document.getElementById('start-again');
const paperChoice = document.getElementById('paper');
const screenReader = document.getElementById('screen-reader');

const keys = new KeyQueue();
const display = createScreen(screen, document.getElementById('terminal'), (event) => {
  const key = keyOf(event);
  if (key === null) return false;
  keys.push(key);
  return true;
});
const { terminal } = display;
const giveBackKeyboard = () => terminal.focus();
// A setting changed with the pointer gives the keyboard back to the program; changed from
// the keyboard, it keeps the focus, so a keyboard user keeps their place.
let pointerUsedLast = false;
window.addEventListener('pointerdown', () => { pointerUsedLast = true; }, true);
window.addEventListener('keydown', () => { pointerUsedLast = false; }, true);
const giveBackKeyboardAfterPointer = () => {
  if (pointerUsedLast) giveBackKeyboard();
};
terminal.textarea.setAttribute('aria-label', 'Keys for the program');

readTypedText(terminal.textarea, (key) => keys.push(key));
createTapKeys(document.getElementById('tap-keys'), (key) => keys.push(key));

paperChoice.value = defaultPaper();
const fileList = createFileList(document.getElementById('files'), paperChoice, sheetPdf, giveBackKeyboard);
paperChoice.addEventListener('change', giveBackKeyboardAfterPointer);

// A string the program returns, kept by it.
function programString(at) {
  return new TextDecoder().decode(Module.HEAPU8.subarray(at, Module.HEAPU8.indexOf(0, at)));
}

// What the class-set form takes from the core: the choices it offers, its reasons for
// refusing a value among quorvane-class's arguments, and the program's clock as a seed.
const classSetCore = () => ({
  choices: JSON.parse(programString(Module._quorvane_class_choices())),
  problem(words, option) {
    const arguments_ = new TextEncoder().encode(words.map((word) => `${word}\0`).join(''));
    const name = new TextEncoder().encode(`${option}\0`);
    const at = Module._malloc(arguments_.length + name.length);
    Module.HEAPU8.set(arguments_, at);
    Module.HEAPU8.set(name, at + arguments_.length);
    const problem = programString(Module._quorvane_class_problem(at, arguments_.length, at + arguments_.length));
    Module._free(at);
    return problem;
  },
  seedNow: () => programString(Module._quorvane_seed_now()),
});

// A string handed to the program, in its memory for `use(at)`.
function withProgramString(text, use) {
  const bytes = new TextEncoder().encode(`${text}\0`);
  const at = Module._malloc(bytes.length);
  Module.HEAPU8.set(bytes, at);
  try {
    return use(at);
  } finally {
    Module._free(at);
  }
}

// What the check view takes from the core: a code's sheet and the verdicts on its answers.
const checkCore = {
  sheet: (code) => JSON.parse(withProgramString(code, (at) => programString(Module._quorvane_check_sheet(at)))),
  verdict: (number, typed) => JSON.parse(withProgramString(typed,
    (at) => programString(Module._quorvane_check_verdict(number, at)))),
};

// The check view is the page alone: the program and its controls stand aside.
function showCheckView() {
  for (const id of ['program', 'controls', 'class-set', 'check-entry']) document.getElementById(id).hidden = true;
  document.body.classList.add('checking');
}

const speech = createSpeech(document.getElementById('screen-text'), document.getElementById('spoken'),
  () => screenReader.checked);
screenReader.addEventListener('change', () => {
  speech.switched();
  giveBackKeyboardAfterPointer();
});

// The run's end: the last screen stays; Enter or the button starts again.
startAgain.addEventListener('click', () => {
  keys.push(KEY_START_AGAIN);
  terminal.focus();
});
screen.addEventListener('click', giveBackKeyboard);
document.getElementById('screen-text').addEventListener('click', giveBackKeyboard);

// The program's pauses, said beside the screen, which stays as the program draws it: one
// that lasts until a key, and a long one (the printing's) that a key cuts short.
const pauseNotice = document.getElementById('pause-notice');
const LONG_PAUSE_SECONDS = 2;
function noticeOfPause(seconds) {
  if (seconds <= 0) return 'Press any key to go on';
  return seconds >= LONG_PAUSE_SECONDS ? 'Printing… any key skips the wait' : '';
}

// The console colours 0 to 7 as ANSI colours, from the program once it has started.
let ansiOfConsoleColour = null;
let border = 0;

const page = {
  waitForKey: (timeoutMs, wake) => keys.waitForKey(timeoutMs, wake),
  peekKey: () => keys.peek(),
  dropKey: () => keys.drop(),
  write: (text) => display.write(text),
  showBorder(colour) {
    border = colour;
    display.showBorder(ansiOfConsoleColour[colour]);
  },
  bell: () => display.bell(),
  screenSpoken: speech.screenSpoken,
  pauseStarted(seconds) { pauseNotice.textContent = noticeOfPause(seconds); },
  pauseEnded() { pauseNotice.textContent = ''; },
  runEnded(failure) {
    failureText.textContent = failure ? `quorvane: ${failure}` : '';
    ended.hidden = false;
    keys.clear();
  },
  runStarted() {
    ended.hidden = true;
    keys.clear();
  },
  jobPrinted: fileList.jobPrinted,
};

// For tests and automation: the terminal as the page shows it, the printed files,
// the border colour (0 to 7), the console colours' ANSI numbers (once the program has
// started), and whether the program is at rest: waiting, with no time limit, for a key
// that has not been pressed yet.
window.quorvane = {
  terminal,
  files: fileList.files,
  border: () => border,
  ansiOfConsoleColour: () => ansiOfConsoleColour,
  atRest: () => keys.atRest(),
};
window.Module = {
  quorvanePage: page,
  // The colours and the class-set form come once the core can say what they are.
  onRuntimeInitialized() {
    ansiOfConsoleColour = JSON.parse(programString(Module._quorvane_ansi_of_console_colors()));
    createCheckView({
      entry: document.getElementById('check-entry'),
      view: document.getElementById('check'),
      core: checkCore,
      shown: showCheckView,
    });
    createClassSetForm({
      toggle: document.getElementById('class-set-toggle'),
      section: document.getElementById('class-set'),
      paperChoice,
      core: classSetCore(),
    });
  },
  onAbort(reason) {
    failureText.textContent = `quorvane stopped: ${reason}`;
  },
};

if (!window.location.hash) terminal.focus();
