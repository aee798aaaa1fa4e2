// Each printed job, and its worked solutions, set as a PDF by the worker's core, with the
// PDF writer of every edition: one worker for all the jobs, started with the first.
import { startWorker } from './worker_start.js';

let started = null;
const waiting = new Map();
let lastId = 0;

function pdfWorker() {
  started = started || startWorker().then((made) => {
    made.worker.onmessage = ({ data }) => {
      const request = waiting.get(data.id);
      waiting.delete(data.id);
      if (data.type === 'sheet-pdf') request.resolve(data.pdf);
      else request.reject(new Error(data.message));
    };
    made.worker.onerror = (event) => {
      event.preventDefault();
      made.worker.terminate();
      started = null;
      for (const request of waiting.values()) request.reject(new Error(event.message || 'the PDF worker stopped'));
      waiting.clear();
    };
    return made;
  });
  return started;
}

// The PDF's bytes, of the job or of its worked solutions, on A4 or US Letter; rejects
// with the reason it cannot be made.
export async function sheetPdf(job, letter, solutions) {
  const { worker, font } = await pdfWorker();
  const id = ++lastId;
  return new Promise((resolve, reject) => {
    waiting.set(id, { resolve, reject });
    worker.postMessage({ type: 'sheet-pdf', id, font, job, letter, solutions });
  });
}
