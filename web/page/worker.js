// The page's worker: its core (quorvane_worker.js, web/worker_main.cc) makes class
// sets and sets printed jobs as PDFs, off the page's thread; this hands it the font and
// passes on the progress and the files. The worker's source is the core's and this
// (worker_start.js). A class set has workers of its own, which share its files and are
// ended to cancel it (class_set_maker.js); the jobs' PDFs share one.
import { zlibSync } from 'fflate';
import qrcode from 'qrcode-generator';
import { SET_FILES } from './set_files.js';

// What the core calls back, for the request being made (web/worker_library.js).
const request = {};
let core = null;

// The QR code of `text` for the core: its size, each module 1 (dark) or 0 in `modules`.
function qrModules(text, modules) {
  const code = qrcode(0, 'L');
  code.addData(text, 'Byte');
  code.make();
  const size = code.getModuleCount();
  if (size * size > modules.length) return 0;
  for (let row = 0; row < size; ++row) {
    for (let column = 0; column < size; ++column) modules[row * size + column] = code.isDark(row, column) ? 1 : 0;
  }
  return size;
}

// Calls `use(at)` with `bytes` copied into the core's memory at `at`.
function inCoreMemory(loaded, bytes, use) {
  const at = loaded._malloc(bytes.length);
  loaded.HEAPU8.set(bytes, at);
  use(at);
  loaded._free(at);
}

function coreWithFont(font) {
  core = core || self.QuorvaneWorkerCore({ request, zlibSync, qrModules }).then((loaded) => {
    inCoreMemory(loaded, font, (at) => loaded._quorvane_use_font(at, font.length));
    return loaded;
  });
  return core;
}

// Runs `call` on the core with `handlers` for what it calls back; throws the reason the
// core gave for a failure.
async function runOnCore(font, handlers, call) {
  let failure = null;
  Object.assign(request, handlers, { failed(reason) { failure = reason; } });
  call(await coreWithFont(font));
  if (failure !== null) throw new Error(failure);
}

// { font, arguments, files, keepJobs }: quorvane-class's arguments for the set, the seed
// among them; the bits of the PDFs to make (of those the arguments ask for); whether to
// hand back the raw jobs. Posts 'progress' for each version, then 'done' with the files
// by their names, the seed and the command line that makes the set again.
async function makeClassSet({ font, arguments: words, files, keepJobs }) {
  const jobs = [];
  let done = 0;
  let seed = '';
  let commandLine = '';
  const pdfs = {};
  await runOnCore(font, {
    started(setSeed, setCommandLine) {
      seed = setSeed;
      commandLine = setCommandLine;
    },
    version(job) {
      if (keepJobs) jobs.push(job);
      postMessage({ type: 'progress', done: ++done });
    },
    fileMade(kind, bytes) {
      pdfs[SET_FILES.find(({ bit }) => bit === kind).name] = bytes;
    },
  }, (loaded) => {
    const bytes = new TextEncoder().encode(words.map((word) => `${word}\0`).join(''));
    inCoreMemory(loaded, bytes, (at) => loaded._quorvane_make_class_set(at, bytes.length, files));
  });
  postMessage({
    type: 'done', seed, commandLine, prn: keepJobs ? new Blob(jobs, { type: 'application/octet-stream' }) : null, pdfs,
  }, Object.values(pdfs).map((bytes) => bytes.buffer));
}

// { id, font, job, letter, solutions }: posts 'sheet-pdf' with the PDF of the job, or of
// its worked solutions, under `id`.
async function makeSheetPdf({ id, font, job, letter, solutions }) {
  let pdf = null;
  await runOnCore(font, { sheetMade(bytes) { pdf = bytes; } }, (loaded) => inCoreMemory(loaded, job,
    (at) => loaded._quorvane_sheet_pdf(at, job.length, letter ? 1 : 0, solutions ? 1 : 0)));
  postMessage({ type: 'sheet-pdf', id, pdf }, [pdf.buffer]);
}

// Requests are made one at a time, in the order they come.
let queue = Promise.resolve();
self.onmessage = ({ data }) => {
  queue = queue.then(() => (data.type === 'sheet-pdf' ? makeSheetPdf(data) : makeClassSet(data)))
    .catch((error) => postMessage({ type: 'failed', id: data.id, message: error.message }));
};
