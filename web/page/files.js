// The files of each printed job, listed below the screen: the raw job at once, its PDF
// once the PDF library has loaded, set again when the paper is changed.
import { pdfOf } from './job_pdf.js';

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

export function loadScript(source) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = source;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`cannot load ${source}`));
    document.head.appendChild(script);
  });
}

// Scripts, not fetches: a page opened from file:// may load scripts but not fetch files.
// The PDF library comes as its source (web/scripts/source_script.js), which the
// class-set worker is started with too.
let pdfTools = null;
export function loadPdfTools() {
  pdfTools = pdfTools || Promise.all(['lib/pdf-lib.js', 'lib/fontkit.js', 'lib/font.js'].map(loadScript))
    .then(() => {
      const sources = [window.quorvaneSources['pdf-lib'], window.quorvaneSources.fontkit];
      // Evaluated as the scripts they are, at the page's top level.
      for (const source of sources) (0, eval)(source);
      return {
        PDFLib: window.PDFLib,
        fontkit: window.fontkit,
        font: Uint8Array.from(atob(window.quorvaneFontBase64), (c) => c.charCodeAt(0)),
        sources,
      };
    });
  return pdfTools;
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

// `layOut(bytes)` lays a job out again on the paper now chosen in `paperChoice`.
export function createFileList(fileList, paperChoice, layOut, giveBackKeyboard) {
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

  function makePdf(file) {
    if (file.paper !== paperChoice.value) {
      file.layout = layOut(file.bytes);
      file.paper = paperChoice.value;
    }
    file.pdfItem.replaceChildren(`${file.name}.pdf (making it…)`);
    file.pdfItem.className = 'making';
    file.pdf = loadPdfTools().then((tools) => pdfOf(tools, file.layout)).then((bytes) => {
      if (file.pdfUrl) URL.revokeObjectURL(file.pdfUrl);
      file.pdfUrl = URL.createObjectURL(new Blob([bytes], { type: 'application/pdf' }));
      file.pdfItem.className = '';
      file.pdfItem.replaceChildren(fileLink(`${file.name}.pdf`, file.pdfUrl, giveBackKeyboard), ' (',
        openLink(file.pdfUrl, giveBackKeyboard), ')');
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
    item.append(pdfItem, ' ', fileLink(`${name}.prn`, prnUrl, giveBackKeyboard));
    fileList.append(item);
    const file = { name, bytes, layout, paper: paperChoice.value, pdfItem, pdf: null, pdfUrl: null };
    files.push(file);
    makePdf(file);
  }

  paperChoice.addEventListener('change', () => {
    for (const file of files) makePdf(file);
  });

  return { files, jobPrinted };
}
