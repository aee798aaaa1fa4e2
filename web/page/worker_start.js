// The page's worker (worker.js), started with the font it sets PDFs in.
import { loadFont, loadScript } from './files.js';

// The worker's source (worker.js), loaded once for every worker the page starts.
let source = null;

// Started from its source, not from its file: a page opened from file:// may start no
// worker from a file.
export async function startWorker() {
  source = source || loadScript('worker.js');
  const [font] = await Promise.all([loadFont(), source]);
  const url = URL.createObjectURL(new Blob([window.quorvaneSources.worker], { type: 'text/javascript' }));
  const worker = new Worker(url);
  URL.revokeObjectURL(url);
  return { worker, font };
}
