// The page's side of the class-set worker (class_worker.js): one worker a set, ended to
// cancel it, so that the page's thread only hears of the set's progress.

// A page opened from file:// may not start a worker from a file; Firefox may, Chromium
// starts it from a script of its own that loads the worker's files by their address.
function startWorker(folder) {
  const worker = new URL('class_worker.js', folder).href;
  try {
    return new Worker(worker);
  } catch (error) {
    const loader = new Blob([`importScripts(${JSON.stringify(worker)});`], { type: 'text/javascript' });
    return new Worker(URL.createObjectURL(loader));
  }
}

// `request` as class_worker.js takes it, but for the folder; `onStarted(seed)` and
// `onProgress(done)` as the set goes. Resolves with { seed, prn, worksheets, keys } (Blobs)
// or null when cancelled; rejects with the reason the set could not be made.
export function makeClassSet(request, { onStarted, onProgress }) {
  const folder = new URL('.', document.baseURI).href;
  const worker = startWorker(folder);
  let settle = null;
  const made = new Promise((resolve, reject) => {
    settle = { resolve, reject };
    worker.onmessage = ({ data }) => {
      if (data.type === 'started') onStarted(data.seed);
      else if (data.type === 'progress') onProgress(data.done);
      else if (data.type === 'done') {
        worker.terminate();
        resolve({
          seed: data.seed,
          prn: data.prn,
          worksheets: new Blob([data.worksheets], { type: 'application/pdf' }),
          keys: new Blob([data.keys], { type: 'application/pdf' }),
        });
      } else if (data.type === 'failed') {
        worker.terminate();
        reject(new Error(data.message));
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      reject(new Error(event.message || 'the class-set worker could not start'));
    };
  });
  worker.postMessage({ ...request, folder });
  return {
    made,
    cancel() {
      worker.terminate();
      settle.resolve(null);
    },
  };
}
