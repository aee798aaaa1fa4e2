// The page's side of a class set's worker (worker.js): one worker a set, ended to
// cancel it, so that the page's thread only hears of the set's progress.
import { startWorker } from './worker_start.js';

// `words`: quorvane-class's arguments for the set, as worker.js takes them;
// `onProgress(done)` as the set goes. `made` resolves with { seed, commandLine, prn,
// worksheets, keys, solutions, largePrint, solutionsLargePrint } (the files as Blobs, the
// solutions and large print null unless asked for)
// or null when cancelled, and rejects with the reason the set could not be made.
export function makeClassSet(words, { onProgress }) {
  let worker = null;
  let cancelled = false;
  let settle = null;
  const made = new Promise((resolve, reject) => {
    settle = resolve;
    startWorker().then((started) => {
      if (cancelled) return;
      worker = started.worker;
      worker.onmessage = ({ data }) => {
        if (data.type === 'progress') onProgress(data.done);
        else if (data.type === 'done') {
          worker.terminate();
          resolve({
            seed: data.seed,
            commandLine: data.commandLine,
            prn: data.prn,
            worksheets: new Blob([data.worksheets], { type: 'application/pdf' }),
            keys: new Blob([data.keys], { type: 'application/pdf' }),
            solutions: data.solutions ? new Blob([data.solutions], { type: 'application/pdf' }) : null,
            largePrint: data.largePrint ? new Blob([data.largePrint], { type: 'application/pdf' }) : null,
            solutionsLargePrint: data.solutionsLargePrint
              ? new Blob([data.solutionsLargePrint], { type: 'application/pdf' }) : null,
          });
        } else if (data.type === 'failed') {
          worker.terminate();
          reject(new Error(data.message));
        }
      };
      worker.onerror = (event) => {
        event.preventDefault();
        worker.terminate();
        reject(new Error(event.message || 'the class-set worker stopped'));
      };
      worker.postMessage({ type: 'class-set', font: started.font, arguments: words });
    }, reject);
  });
  return {
    made,
    cancel() {
      cancelled = true;
      worker?.terminate();
      settle(null);
    },
  };
}
