// The page's worker: its core (quorvane_worker.js, web/worker_main.cc) makes class
// sets and sets printed jobs as PDFs, off the page's thread; this hands it the font and
// passes on the progress and the files. The worker's source is the core's and this
// (worker_start.js). A class set has a worker of its own, ended to cancel it; the jobs'
// PDFs share one.
import { zlibSync } from 'fflate';

// What the core calls back, for the request being made (web/worker_library.js).
const request = {};
let core = null;

function coreWithFont(font) {
  core = core || self.QuorvaneWorkerCore({ request, zlibSync }).then((made) => {
    const at = made._malloc(font.length);
    made.HEAPU8.set(font, at);
    made._quorvane_use_font(at, font.length);
    made._free(at);
    return made;
  });
  return core;
}

// { font, choices: { worksheet, kind, level, places, problems, versions, seed }, letter }.
// Posts 'progress' for each version, then 'done' with the files; throws the reason it
// could not be made.
async function makeClassSet({ font, choices, letter }) {
  const jobs = [];
  let seed = '';
  let pdfs = null;
  let failure = null;
  Object.assign(request, {
    started(setSeed) {
      seed = setSeed;
    },
    version(job) {
      jobs.push(job);
      postMessage({ type: 'progress', done: jobs.length });
    },
    made(worksheets, keys) {
      pdfs = { worksheets, keys };
    },
    failed(reason) {
      failure = reason;
    },
  });
  const made = await coreWithFont(font);
  made.ccall('quorvane_make_class_set', null,
    ['number', 'number', 'number', 'number', 'number', 'number', 'string', 'number'],
    [choices.worksheet, choices.kind, choices.level, choices.places, choices.problems, choices.versions, choices.seed,
      letter ? 1 : 0]);
  if (failure !== null) throw new Error(failure);
  postMessage({
    type: 'done', seed, prn: new Blob(jobs, { type: 'application/octet-stream' }),
    worksheets: pdfs.worksheets, keys: pdfs.keys,
  }, [pdfs.worksheets.buffer, pdfs.keys.buffer]);
}

// { id, font, job, letter }: posts 'sheet-pdf' with the PDF, or 'failed', under `id`.
async function makeSheetPdf({ id, font, job, letter }) {
  let pdf = null;
  let failure = null;
  Object.assign(request, {
    sheetMade(bytes) {
      pdf = bytes;
    },
    failed(reason) {
      failure = reason;
    },
  });
  const made = await coreWithFont(font);
  const at = made._malloc(job.length);
  made.HEAPU8.set(job, at);
  made._quorvane_sheet_pdf(at, job.length, letter ? 1 : 0);
  made._free(at);
  if (failure !== null) throw new Error(failure);
  postMessage({ type: 'sheet-pdf', id, pdf }, [pdf.buffer]);
}

// Requests are made one at a time, in the order they come.
let queue = Promise.resolve();
self.onmessage = ({ data }) => {
  queue = queue.then(() => (data.type === 'sheet-pdf' ? makeSheetPdf(data) : makeClassSet(data)))
    .catch((error) => postMessage({ type: 'failed', id: data.id, message: error.message }));
};
