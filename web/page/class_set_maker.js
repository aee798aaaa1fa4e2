// The page's side of a class set's workers (worker.js): the set's PDFs shared among a
// few workers, each making the same versions and setting only its own files, so that they
// are set side by side; every worker is ended to cancel the set, and the page's thread
// only hears of its progress.
import { startWorker } from './worker_start.js';
import { SET_FILE_GROUPS } from './set_files.js';

const MOST_WORKERS = SET_FILE_GROUPS.length;

// The bits of the files each of `count` workers makes: the groups dealt out in turn.
function filesOfWorkers(count) {
  const files = new Array(count).fill(0);
  SET_FILE_GROUPS.forEach((group, at) => {
    for (const { bit } of group) files[at % count] |= bit;
  });
  return files;
}

// `words`: quorvane-class's arguments for the set, as worker.js takes them;
// `onProgress(done)` as the set goes. `made` resolves with { seed, commandLine, prn,
// worksheets, keys, solutions, largePrint, solutionsLargePrint } (the files as Blobs, the
// solutions and large print null unless asked for)
// or null when cancelled, and rejects with the reason the set could not be made.
export function makeClassSet(words, { onProgress }) {
  const count = Math.max(1, Math.min(MOST_WORKERS, navigator.hardwareConcurrency || 1));
  const workers = [];
  let cancelled = false;
  let settle = null;
  const stop = () => workers.forEach((worker) => worker.terminate());
  const made = new Promise((resolve, reject) => {
    settle = resolve;
    const fail = (reason) => {
      stop();
      reject(reason);
    };
    const done = new Array(count).fill(0);
    const results = new Array(count).fill(null);
    filesOfWorkers(count).forEach((files, at) => {
      startWorker().then((started) => {
        if (cancelled) {
          started.worker.terminate();
          return;
        }
        const { worker } = started;
        workers.push(worker);
        worker.onmessage = ({ data }) => {
          if (data.type === 'progress') {
            // The set is as far on as its slowest worker.
            const before = Math.min(...done);
            done[at] = data.done;
            if (Math.min(...done) > before) onProgress(Math.min(...done));
          } else if (data.type === 'done') {
            worker.terminate();
            results[at] = data;
            if (results.every(Boolean)) resolve(setOf(results));
          } else if (data.type === 'failed') {
            fail(new Error(data.message));
          }
        };
        worker.onerror = (event) => {
          event.preventDefault();
          fail(new Error(event.message || 'the class-set worker stopped'));
        };
        worker.postMessage({ type: 'class-set', font: started.font, arguments: words, files, keepJobs: at === 0 });
      }, fail);
    });
  });
  return {
    made,
    cancel() {
      cancelled = true;
      stop();
      settle(null);
    },
  };
}

// The set from what each worker made: the raw jobs, seed and command line are the first's.
function setOf(results) {
  const pdfs = Object.assign({}, ...results.map(({ pdfs }) => pdfs));
  const blob = (name) => (pdfs[name] ? new Blob([pdfs[name]], { type: 'application/pdf' }) : null);
  return {
    seed: results[0].seed,
    commandLine: results[0].commandLine,
    prn: results[0].prn,
    worksheets: blob('worksheets'),
    keys: blob('keys'),
    solutions: blob('solutions'),
    largePrint: blob('largePrint'),
    solutionsLargePrint: blob('solutionsLargePrint'),
  };
}
