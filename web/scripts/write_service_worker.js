// Writes the folder's service worker: service_worker.js with every file of the folder, its
// revision and its integrity (hashes of its content), listed by workbox-build.
//   node write_service_worker.js FOLDER
'use strict';
const path = require('path');
const { argumentsOrExit } = require('./command_line');
const { integrityOf } = require('./integrity');

const USAGE = 'node write_service_worker.js FOLDER';
const [folder, ...rest] = argumentsOrExit(USAGE,
  'Writes FOLDER/service-worker.js, which keeps every file of FOLDER for use offline.');
if (!folder || rest.length > 0) {
  console.error(`usage: ${USAGE}`);
  process.exit(2);
}
const output = path.join(folder, 'service-worker.js');

// Each file's SHA-256 as a subresource integrity: the service worker checks what it keeps
// and fetches against it.
function withIntegrity(entries) {
  const manifest = entries.map((entry) => ({
    ...entry,
    integrity: integrityOf(path.join(folder, entry.url)),
  }));
  return { manifest, warnings: [] };
}

const { injectManifest } = require('workbox-build');
injectManifest({
  manifestTransforms: [withIntegrity],
  globDirectory: folder,
  globPatterns: ['**/*'],
  swSrc: path.join(__dirname, '../service_worker.js'),
  swDest: output,
  // Above the largest file (the program, a library, the font): none may be left out.
  maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
}).then(({ warnings }) => {
  // A file left out would be missing offline.
  if (warnings.length > 0) throw new Error(warnings.join('; '));
}).catch((error) => {
  console.error(`write_service_worker.js: cannot write ${output}: ${error.message}`);
  process.exit(1);
});
