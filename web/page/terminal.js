// The screen: an xterm.js terminal of 80 by 25 cells fitted to the window, the border
// colour around it, the PC's blinking text, and the bell.

// The 16 text colours, in xterm's (ANSI) order.
const THEME = {
  background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa', cursorAccent: '#000000',
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
  brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
};
const ANSI_COLOURS = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'].map((name) => THEME[name]);

// Half a second on, half off, as a PC's text blinks.
const BLINK_PHASE_MS = 267;

// The largest font size at which the 80 by 25 cells fit is found in steps of this.
const FONT_SIZE_STEP = 0.5;

// `screen` is the element the terminal is fitted into, `terminalElement` the one it is
// opened in. Keys go to `onKey` (a keydown event) when it returns true for them.
export function createScreen(screen, terminalElement, onKey) {
  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    theme: THEME,
    fontFamily: '"DejaVu Sans Mono", "Cascadia Mono", Consolas, Menlo, monospace',
    fontSize: 16,
    cursorStyle: 'underline',
    cursorBlink: true,
    allowProposedApi: true,
  });
  terminal.open(terminalElement);

  terminal.attachCustomKeyEventHandler((event) => {
    if (event.type === 'keydown' && onKey(event)) event.preventDefault();
    // xterm.js itself handles no key: the program reads them all.
    return false;
  });

  function fitScreen() {
    const natural = terminalElement.querySelector('.xterm-screen');
    if (!natural || natural.offsetWidth === 0) return;
    const size = terminal.options.fontSize;
    const fitted = size * Math.min(screen.clientWidth / natural.offsetWidth, screen.clientHeight / natural.offsetHeight);
    const stepped = Math.max(6, Math.floor(fitted / FONT_SIZE_STEP) * FONT_SIZE_STEP);
    if (stepped !== size) terminal.options.fontSize = stepped;
  }
  new ResizeObserver(fitScreen).observe(screen);

  const blink = blinkingText(terminal);
  ringBell(terminal, screen);

  fitScreen();
  return {
    terminal,
    write(text) {
      terminal.write(text, () => blink.written(text));
    },
    // The border in one of the ANSI colours 0 to 7.
    showBorder(ansi) {
      screen.style.background = ANSI_COLOURS[ansi];
    },
    bell() { terminal.write('\x07'); },
  };
}

// Blinking cells: in the blink's off phase a decoration gives each run of them its own
// background colour as its text colour. The buffer keeps the cells as they are.
function blinkingText(terminal) {
  let blinkRuns = [];
  let blinkDecorations = [];
  let blinkOff = false;

  function blinkingRuns() {
    const buffer = terminal.buffer.active;
    const runs = [];
    for (let row = 0; row < terminal.rows; ++row) {
      const line = buffer.getLine(buffer.viewportY + row);
      let run = null;
      for (let column = 0; column <= terminal.cols; ++column) {
        const cell = column < terminal.cols ? line.getCell(column) : null;
        const background = cell && cell.isBlink() ? cell.getBgColor() : -1;
        if (run && background !== run.background) {
          runs.push(run);
          run = null;
        }
        if (!run && background >= 0) run = { row, column, width: 0, background };
        if (run) ++run.width;
      }
    }
    return runs;
  }

  function drawBlink() {
    for (const decoration of blinkDecorations) decoration.dispose();
    blinkDecorations = [];
    if (!blinkOff) return;
    const cursorRow = terminal.buffer.active.cursorY;
    for (const run of blinkRuns) {
      const decoration = terminal.registerDecoration({
        marker: terminal.registerMarker(run.row - cursorRow),
        x: run.column,
        width: run.width,
        foregroundColor: ANSI_COLOURS[run.background & 7],
      });
      if (decoration) blinkDecorations.push(decoration);
    }
  }

  function findBlink() {
    const runs = blinkingRuns();
    if (JSON.stringify(runs) === JSON.stringify(blinkRuns)) return;
    blinkRuns = runs;
    drawBlink();
  }

  setInterval(() => {
    blinkOff = !blinkOff;
    if (blinkRuns.length > 0 || blinkDecorations.length > 0) drawBlink();
  }, BLINK_PHASE_MS);

  return {
    written(text) {
      if (blinkRuns.length > 0 || text.includes(';5m')) findBlink();
    },
  };
}

// The bell: BEL written to the terminal, shown and sounded after the screen is drawn,
// never holding it up.
function ringBell(terminal, screen) {
  let audio = null;
  function sound() {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      volume.gain.value = 0.05;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.1);
    } catch (error) {
      // A page that may not sound still shows the bell.
    }
  }
  terminal.onBell(() => {
    screen.classList.add('bell');
    setTimeout(() => screen.classList.remove('bell'), 150);
    setTimeout(sound);
  });
}
