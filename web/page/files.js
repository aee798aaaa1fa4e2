// The files of each printed job, listed below the screen: the raw job at once, its PDF
// and its worked solutions' once they are set, set again when the paper is changed.

// Regions whose paper is US Letter; A4 everywhere else.
const LETTER_REGIONS = new Set(['US', 'CA', 'MX', 'PR', 'PH', 'CL', 'CO', 'CR', 'GT', 'PA', 'SV', 'NI', 'VE', 'BZ']);

export function defaultPaper() {
  try {
    const region = new Intl.Locale(navigator.language || 'en-US').maximize().region;
    return LETTER_REGIONS.has(region) ? 'letter' : 'a4';
  } catch (error) {
    return 'a4';
  }
}

// A script of the folder, with its integrity (index.html's quorvaneScript).
export function loadScript(source) {
  return new Promise((resolve, reject) => {
    const script = window.quorvaneScript(source);
    script.onload = resolve;
    script.onerror = () => reject(new Error(`cannot load ${source}`));
    document.head.appendChild(script);
  });
}

// The font's bytes, loaded with the first PDF: a script, not a fetch, as a page opened
// from file:// may load scripts but not fetch files.
let font = null;
export function loadFont() {
  font = font || loadScript('lib/font.js')
    .then(() => Uint8Array.from(atob(window.quorvaneFontBase64), (c) => c.charCodeAt(0)));
  return font;
}

// A link that saves `url` as `name`; the keyboard goes back to the terminal after a click.
export function fileLink(name, url, giveBackKeyboard) {
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.textContent = name;
  link.addEventListener('click', () => setTimeout(giveBackKeyboard));
  return link;
}

// An "open" link that shows a PDF in the browser's viewer.
export function openLink(url, giveBackKeyboard) {
  const view = document.createElement('a');
  view.href = url;
  view.target = '_blank';
  view.textContent = 'open';
  view.addEventListener('click', () => setTimeout(giveBackKeyboard));
  return view;
}

// `pdfOf(bytes, letter, solutions)` sets a job, or its worked solutions, as a PDF on A4 or
// US Letter, as chosen in `paperChoice`.
export function createFileList(fileList, paperChoice, pdfOf, giveBackKeyboard) {
  const files = [];

  // One of a job's PDFs, `shown` ({ name, solutions, item, url }), set into its item;
  // returns the promise of its bytes.
  function makePdf(job, shown) {
    shown.item.replaceChildren(`${shown.name} (making it…)`);
    shown.item.className = 'making';
    const made = pdfOf(job, paperChoice.value === 'letter', shown.solutions).then((bytes) => {
      if (shown.url) URL.revokeObjectURL(shown.url);
      shown.url = URL.createObjectURL(new Blob([bytes], { type: 'application/pdf' }));
      shown.item.className = '';
      shown.item.replaceChildren(fileLink(shown.name, shown.url, giveBackKeyboard), ' (',
        openLink(shown.url, giveBackKeyboard), ')');
      return bytes;
    }, (error) => {
      shown.item.className = 'making';
      shown.item.replaceChildren(`${shown.name} could not be made: ${error.message}`);
      throw error;
    });
    made.catch(() => {});
    return made;
  }

  // The job's PDF and its worked solutions'.
  function makePdfs(file, shown) {
    file.pdf = makePdf(file.bytes, shown.pdf);
    file.solutionsPdf = makePdf(file.bytes, shown.solutions);
  }

  const shownOf = new Map();

  // `name`, such as sheet-537-2, is the program's: never one given before on the page.
  function jobPrinted(name, bytes) {
    const item = document.createElement('li');
    const shown = {
      pdf: { name: `${name}.pdf`, solutions: false, item: document.createElement('span'), url: null },
      solutions: { name: `${name}-solutions.pdf`, solutions: true, item: document.createElement('span'), url: null },
    };
    const prnUrl = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    item.append(shown.pdf.item, ' ', shown.solutions.item, ' ', fileLink(`${name}.prn`, prnUrl, giveBackKeyboard));
    fileList.append(item);
    const file = { name, bytes, pdf: null, solutionsPdf: null };
    files.push(file);
    shownOf.set(file, shown);
    makePdfs(file, shown);
  }

  paperChoice.addEventListener('change', () => {
    for (const file of files) makePdfs(file, shownOf.get(file));
  });

  return { files, jobPrinted };
}
