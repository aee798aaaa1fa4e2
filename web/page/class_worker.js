// The class-set worker: the class sets' core (quorvane_class.js, web/class_worker_main.cc)
// makes the versions and sets their two PDFs, off the page's thread; this hands it the
// font and passes on the progress and the files. The worker's source is the core's and
// this (class_set_maker.js). One set a worker: the page ends the worker to cancel.
import { zlibSync } from 'fflate';

// `request`: { font, choices: { worksheet, kind, level, places, problems, versions, seed },
// letter }. Posts 'progress' for each version, then 'done' with the files, or 'failed'.
async function makeClassSet({ font, choices, letter }) {
  const jobs = [];
  let seed = '';
  let pdfs = null;
  let failure = null;
  const classSet = {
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
  };
  const core = await self.QuorvaneClassCore({ classSet, zlibSync });
  const at = core._malloc(font.length);
  core.HEAPU8.set(font, at);
  core._quorvane_use_font(at, font.length);
  core._free(at);
  core.ccall('quorvane_make_class_set', null,
    ['number', 'number', 'number', 'number', 'number', 'number', 'string', 'number'],
    [choices.worksheet, choices.kind, choices.level, choices.places, choices.problems, choices.versions, choices.seed,
      letter ? 1 : 0]);
  if (failure !== null) throw new Error(failure);
  postMessage({
    type: 'done', seed, prn: new Blob(jobs, { type: 'application/octet-stream' }),
    worksheets: pdfs.worksheets, keys: pdfs.keys,
  }, [pdfs.worksheets.buffer, pdfs.keys.buffer]);
}

self.onmessage = ({ data }) => {
  makeClassSet(data).catch((error) => postMessage({ type: 'failed', message: error.message }));
};
