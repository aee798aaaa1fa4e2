// The files of each printed job, listed below the screen: the raw job at once, its PDF
// once it is set, set again when the paper is changed.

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

// `pdfOf(bytes, letter)` sets a job as a PDF on A4 or US Letter, as chosen in `paperChoice`.
export function createFileList(fileList, paperChoice, pdfOf, giveBackKeyboard) {
  const files = [];

  function makePdf(file) {
    file.pdfItem.replaceChildren(`${file.name}.pdf (making it…)`);
    file.pdfItem.className = 'making';
    file.pdf = pdfOf(file.bytes, paperChoice.value === 'letter').then((bytes) => {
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

  // `name`, such as sheet-537-2, is the program's: never one given before on the page.
  function jobPrinted(name, bytes) {
    const item = document.createElement('li');
    const pdfItem = document.createElement('span');
    const prnUrl = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    item.append(pdfItem, ' ', fileLink(`${name}.prn`, prnUrl, giveBackKeyboard));
    fileList.append(item);
    const file = { name, bytes, pdfItem, pdf: null, pdfUrl: null };
    files.push(file);
    makePdf(file);
  }

  paperChoice.addEventListener('change', () => {
    for (const file of files) makePdf(file);
  });

  return { files, jobPrinted };
}
