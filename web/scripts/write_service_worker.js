// Writes the folder's service worker: service_worker.js with every file of the folder and
// its revision (a hash of its content), listed by workbox-build.
//   node write_service_worker.js FOLDER
'use strict';
const path = require('path');
const { argumentsOrExit } = require('./command_line');

const USAGE = 'node write_service_worker.js FOLDER';
const [folder, ...rest] = argumentsOrExit(USAGE,
  'Writes FOLDER/service-worker.js, which keeps every file of FOLDER for use offline.');
if (!folder || rest.length > 0) {
  console.error(`usage: ${USAGE}`);
  process.exit(2);
}
const output = path.join(folder, 'service-worker.js');

const { injectManifest } = require('workbox-build');
injectManifest({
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
