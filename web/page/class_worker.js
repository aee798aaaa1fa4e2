// The class-set worker: the class sets' core (quorvane_class.js, web/class_worker_main.cc)
// makes the versions and orders their pages; this sets the two PDFs and gathers the raw
// jobs, off the page's thread. The worker's source is the PDF library's, the core's and
// this (class_set_maker.js). One set a worker: the page ends the worker to cancel.
import { JobPdf } from './job_pdf.js';

// `request`: { font, choices: { worksheet, kind, level, places, problems, versions, seed },
// letter }. Posts 'progress' for each version, then 'done' with the files, or 'failed'.
async function makeClassSet({ font, choices, letter }) {
  const tools = { PDFLib: self.PDFLib, fontkit: self.fontkit, font };
  const worksheets = await JobPdf.create(tools, '');
  const keys = await JobPdf.create(tools, '');
  const jobs = [];
  let paper = null;
  let seed = '';
  let failure = null;
  const classSet = {
    started(setSeed, worksheetsTitle, keysTitle, width, height, fontSize) {
      seed = setSeed;
      paper = { width, height, fontSize };
      worksheets.setTitle(worksheetsTitle);
      keys.setTitle(keysTitle);
    },
    version(job, pages) {
      jobs.push(job);
      for (const lines of pages.worksheets) worksheets.addPage(paper.width, paper.height, paper.fontSize, lines);
      for (const lines of pages.keys) keys.addPage(paper.width, paper.height, paper.fontSize, lines);
      postMessage({ type: 'progress', done: jobs.length });
    },
    failed(reason) {
      failure = reason;
    },
  };
  const core = await self.QuorvaneClassCore({ classSet });
  core.ccall('quorvane_make_class_set', null,
    ['number', 'number', 'number', 'number', 'number', 'number', 'string', 'number'],
    [choices.worksheet, choices.kind, choices.level, choices.places, choices.problems, choices.versions, choices.seed,
      letter ? 1 : 0]);
  if (failure !== null) throw new Error(failure);
  const [worksheetsPdf, keysPdf] = [await worksheets.save(), await keys.save()];
  postMessage({
    type: 'done', seed, prn: new Blob(jobs, { type: 'application/octet-stream' }),
    worksheets: worksheetsPdf, keys: keysPdf,
  }, [worksheetsPdf.buffer, keysPdf.buffer]);
}

self.onmessage = ({ data }) => {
  makeClassSet(data).catch((error) => postMessage({ type: 'failed', message: error.message }));
};
