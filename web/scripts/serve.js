// Serves the browser edition's folder on 127.0.0.1 and prints its address.
//   node serve.js FOLDER [PORT]
'use strict';
const fs = require('fs');
const { argumentsOrExit } = require('./command_line');
const { startStaticServer } = require('./static_server');

const USAGE = 'node serve.js FOLDER [PORT]';
const [folder, port = '8080', ...rest] = argumentsOrExit(USAGE, 'Serves FOLDER on 127.0.0.1:PORT (8080) and prints its address.');
if (!folder || rest.length > 0 || !/^\d+$/.test(port) || Number(port) > 65535) {
  console.error(`usage: ${USAGE}`);
  process.exit(2);
}
if (!fs.existsSync(`${folder}/index.html`)) {
  console.error(`quorvane: ${folder} has no index.html; build it with scripts/web --no-serve`);
  process.exit(1);
}
startStaticServer(folder, Number(port)).then(({ url }) => {
  console.log(`Quorvane is at ${url} (Ctrl-C stops the server)`);
}, (error) => {
  console.error(`quorvane: cannot serve ${folder} on 127.0.0.1:${port}: ${error.message}`);
  process.exit(1);
});
