// The page around the program: the xterm.js terminal it draws on, the keys it reads,
// the bell, the files of each printed job, and the run's end. The program (quorvane.js)
// reaches this through Module.quorvanePage; see web/quorvane_library.js.
'use strict';

(function () {
  // The 16 text colours, in xterm's (ANSI) order.
  const THEME = {
    background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa', cursorAccent: '#000000',
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
    brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  };
  const ANSI_COLOURS = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'].map((name) => THEME[name]);
  // Border colours are console colours 0 to 7, in the PC's order (blue before red).
  const BORDER_COLOURS = [0, 4, 2, 6, 1, 5, 3, 7].map((ansi) => ANSI_COLOURS[ansi]);

  // What the program reads besides code points (web/web_imports.h).
  const KEY_QUEUE_EMPTY = -2;
  const KEY_INTERRUPT = -1;
  const KEY_START_AGAIN = -3;
  const KEY_NO_CHARACTER = 0;

  // Half a second on, half off, as a PC's text blinks.
  const BLINK_PHASE_MS = 267;

  // Regions whose paper is US Letter; A4 everywhere else.
  const LETTER_REGIONS = new Set(['US', 'CA', 'MX', 'PR', 'PH', 'CL', 'CO', 'CR', 'GT', 'PA', 'SV', 'NI', 'VE', 'BZ']);

  const screen = document.getElementById('screen');
  const terminalElement = document.getElementById('terminal');
  const ended = document.getElementById('ended');
  const failureText = document.getElementById('failure');
  const startAgain = document.getElementById('start-again');
  const fileList = document.getElementById('files');
  const paperChoice = document.getElementById('paper');
  const screenReader = document.getElementById('screen-reader');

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

  // ---- Keys: decoded as the terminal program decodes them, queued for the program.

  const keys = [];
  let wakeProgram = null;
  let wakeTimer = null;
  let waitingForKey = false;

  function queueKey(key) {
    keys.push(key);
    if (wakeProgram) {
      const wake = wakeProgram;
      wakeProgram = null;
      waitingForKey = false;
      clearTimeout(wakeTimer);
      wake();
    }
  }

  const KEYS_NOT_KEYS = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper', 'Fn', 'CapsLock',
    'NumLock', 'ScrollLock', 'Dead', 'Process', 'Unidentified', 'Compose']);

  // The key the program reads for a keydown, or null for one the browser keeps (Tab moves
  // the focus to the page's controls; the Meta or Command key's shortcuts stay the browser's).
  function keyOf(event) {
    const name = event.key;
    if (event.isComposing || event.metaKey || KEYS_NOT_KEYS.has(name) || name === 'Tab') return null;
    const single = [...name].length === 1;
    if (event.ctrlKey && !event.altKey) {
      if (single) {
        const letter = name.toUpperCase().charCodeAt(0);
        if (letter === 0x43) return KEY_INTERRUPT;
        if (letter >= 0x40 && letter <= 0x5f) return letter & 0x1f;
      }
    } else if (event.altKey && !event.ctrlKey && single) {
      // The terminal sends Esc and the character: one key that types none.
      return KEY_NO_CHARACTER;
    }
    switch (name) {
      case 'Enter': return 13;
      case 'Backspace': return 8;
      case 'Escape': return 27;
    }
    if (single) return name.codePointAt(0);
    // Cursor, function and editing keys.
    return KEY_NO_CHARACTER;
  }

  terminal.attachCustomKeyEventHandler((event) => {
    if (event.type === 'keydown') {
      const key = keyOf(event);
      if (key !== null) {
        event.preventDefault();
        queueKey(key);
      }
    }
    // xterm.js itself handles no key: the program reads them all.
    return false;
  });

  // ---- The screen: fitted to the window with its aspect kept, the border colour around it.

  // The largest font size at which the 80 by 25 cells fit, measured from the size now.
  const FONT_SIZE_STEP = 0.5;
  function fitScreen() {
    const natural = terminalElement.querySelector('.xterm-screen');
    if (!natural || natural.offsetWidth === 0) return;
    const size = terminal.options.fontSize;
    const fitted = size * Math.min(screen.clientWidth / natural.offsetWidth, screen.clientHeight / natural.offsetHeight);
    const stepped = Math.max(6, Math.floor(fitted / FONT_SIZE_STEP) * FONT_SIZE_STEP);
    if (stepped !== size) terminal.options.fontSize = stepped;
  }
  new ResizeObserver(fitScreen).observe(screen);

  // Blinking cells: in the blink's off phase a decoration gives each run of them its own
  // background colour as its text colour. The buffer keeps the cells as they are.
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

  // ---- The bell: BEL written to the terminal, shown and sounded.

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
  // Shown and sounded after the screen is drawn, never holding it up.
  terminal.onBell(() => {
    screen.classList.add('bell');
    setTimeout(() => screen.classList.remove('bell'), 150);
    setTimeout(sound);
  });

  // ---- Printed jobs: the raw job at once, its PDF once the PDF library has loaded.

  function loadScript(source) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = source;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`cannot load ${source}`));
      document.head.appendChild(script);
    });
  }

  let pdfTools = null;
  function loadPdfTools() {
    pdfTools = pdfTools || Promise.all(['lib/pdf-lib.min.js', 'lib/fontkit.umd.min.js', 'lib/font.js'].map(loadScript))
      .then(() => ({
        PDFLib: window.PDFLib,
        fontkit: window.fontkit,
        font: Uint8Array.from(atob(window.quorvaneFontBase64), (c) => c.charCodeAt(0)),
      }));
    return pdfTools;
  }

  // The PDF of a job's layout, in the face the terminal build's PDFs are set in.
  async function pdfOf(layout) {
    const { PDFLib, fontkit, font } = await loadPdfTools();
    const pdf = await PDFLib.PDFDocument.create();
    pdf.registerFontkit(fontkit);
    const face = await pdf.embedFont(font, { subset: true });
    pdf.setTitle(layout.title);
    pdf.setCreator('Quorvane');
    pdf.setProducer('Quorvane');
    for (const lines of layout.pages) {
      const page = pdf.addPage([layout.width, layout.height]);
      for (const line of lines) {
        page.drawText(line.text, { x: line.x, y: layout.height - line.baseline, size: layout.fontSize, font: face });
      }
    }
    await pdf.flush();
    wholeFontUnits(PDFLib, pdf);
    return pdf.save();
  }

  // The face's widths and heights in whole thousandths of an em, as the terminal build's
  // PDFs give them, so that both place and measure every character alike.
  function wholeFontUnits(PDFLib, pdf) {
    const { PDFArray, PDFDict, PDFName, PDFNumber } = PDFLib;
    const whole = (value) => (value instanceof PDFNumber ? PDFNumber.of(Math.trunc(value.asNumber())) : value);
    const wholeArray = (array) => {
      for (let i = 0; i < array.size(); ++i) {
        const item = array.get(i);
        if (item instanceof PDFArray) wholeArray(item);
        else array.set(i, whole(item));
      }
    };
    for (const [, object] of pdf.context.enumerateIndirectObjects()) {
      if (!(object instanceof PDFDict)) continue;
      const type = object.get(PDFName.of('Type'));
      if (type === PDFName.of('FontDescriptor')) {
        for (const key of ['Ascent', 'Descent', 'CapHeight', 'XHeight']) {
          const value = object.get(PDFName.of(key));
          if (value) object.set(PDFName.of(key), whole(value));
        }
        const box = object.get(PDFName.of('FontBBox'));
        if (box instanceof PDFArray) wholeArray(box);
      } else if (object.get(PDFName.of('Subtype')) === PDFName.of('CIDFontType2')) {
        const widths = object.get(PDFName.of('W'));
        if (widths instanceof PDFArray) wholeArray(widths);
      }
    }
  }

  function defaultPaper() {
    try {
      const region = new Intl.Locale(navigator.language || 'en-US').maximize().region;
      return LETTER_REGIONS.has(region) ? 'letter' : 'a4';
    } catch (error) {
      return 'a4';
    }
  }
  paperChoice.value = defaultPaper();

  const files = [];
  const namesTaken = new Set();

  // sheet-537, then sheet-537-2 and so on: a name is never given twice on one page.
  function newName(base) {
    for (let copy = 1; ; ++copy) {
      const name = copy === 1 ? base : `${base}-${copy}`;
      if (!namesTaken.has(name)) {
        namesTaken.add(name);
        return name;
      }
    }
  }

  function fileLink(name, url) {
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.textContent = name;
    link.addEventListener('click', () => setTimeout(() => terminal.focus()));
    return link;
  }

  // The job laid out again by the program, on the paper now chosen.
  function layOut(bytes) {
    const job = Module._malloc(bytes.length);
    Module.HEAPU8.set(bytes, job);
    const json = Module._quorvane_lay_out(job, bytes.length);
    Module._free(job);
    const end = Module.HEAPU8.indexOf(0, json);
    const layout = JSON.parse(new TextDecoder().decode(Module.HEAPU8.subarray(json, end)));
    Module._free(json);
    return layout;
  }

  function makePdf(file) {
    if (file.paper !== paperChoice.value) {
      file.layout = layOut(file.bytes);
      file.paper = paperChoice.value;
    }
    file.pdfItem.replaceChildren(`${file.name}.pdf (making it…)`);
    file.pdfItem.className = 'making';
    file.pdf = pdfOf(file.layout).then((bytes) => {
      if (file.pdfUrl) URL.revokeObjectURL(file.pdfUrl);
      file.pdfUrl = URL.createObjectURL(new Blob([bytes], { type: 'application/pdf' }));
      const view = document.createElement('a');
      view.href = file.pdfUrl;
      view.target = '_blank';
      view.textContent = 'open';
      view.addEventListener('click', () => setTimeout(() => terminal.focus()));
      file.pdfItem.className = '';
      file.pdfItem.replaceChildren(fileLink(`${file.name}.pdf`, file.pdfUrl), ' (', view, ')');
      return bytes;
    }, (error) => {
      file.pdfItem.className = 'making';
      file.pdfItem.replaceChildren(`${file.name}.pdf could not be made: ${error.message}`);
      throw error;
    });
    file.pdf.catch(() => {});
  }

  function jobPrinted(baseName, bytes, layout) {
    const name = newName(baseName);
    const item = document.createElement('li');
    const pdfItem = document.createElement('span');
    const prnUrl = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    item.append(pdfItem, ' ', fileLink(`${name}.prn`, prnUrl));
    fileList.append(item);
    const file = { name, bytes, layout, paper: paperChoice.value, pdfItem, pdf: null, pdfUrl: null };
    files.push(file);
    makePdf(file);
  }

  paperChoice.addEventListener('change', () => {
    for (const file of files) makePdf(file);
    terminal.focus();
  });

  screenReader.addEventListener('change', () => {
    terminal.options.screenReaderMode = screenReader.checked;
    terminal.focus();
  });

  // ---- The run's end: the last screen stays; Enter or the button starts again.

  startAgain.addEventListener('click', () => {
    queueKey(KEY_START_AGAIN);
    terminal.focus();
  });
  screen.addEventListener('click', () => terminal.focus());

  const page = {
    waitForKey(timeoutMs, wake) {
      if (keys.length > 0) {
        wake();
        return;
      }
      wakeProgram = wake;
      waitingForKey = timeoutMs < 0;
      if (timeoutMs >= 0) {
        wakeTimer = setTimeout(() => {
          wakeProgram = null;
          wake();
        }, timeoutMs);
      }
    },
    peekKey: () => (keys.length > 0 ? keys[0] : KEY_QUEUE_EMPTY),
    dropKey: () => { keys.shift(); },
    write(text) {
      terminal.write(text, () => {
        if (blinkRuns.length > 0 || text.includes(';5m')) findBlink();
      });
    },
    paperIsLetter: () => paperChoice.value === 'letter',
    showBorder(colour) {
      border = colour;
      screen.style.background = BORDER_COLOURS[colour];
    },
    bell() { terminal.write('\x07'); },
    runEnded(failure) {
      failureText.textContent = failure ? `quorvane: ${failure}` : '';
      ended.hidden = false;
      keys.length = 0;
    },
    runStarted() {
      ended.hidden = true;
      keys.length = 0;
    },
    jobPrinted,
  };

  // For tests and automation: the terminal as the page shows it, the printed files,
  // the border colour (0 to 7), and whether the program is at rest: waiting, with no time
  // limit, for a key that has not been pressed yet.
  let border = 0;
  window.quorvane = { terminal, files, border: () => border, atRest: () => waitingForKey && keys.length === 0 };
  window.Module = {
    quorvanePage: page,
    onAbort(reason) {
      failureText.textContent = `quorvane stopped: ${reason}`;
    },
  };

  terminal.focus();
  fitScreen();
})();
