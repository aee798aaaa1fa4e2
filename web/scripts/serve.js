// Serves the browser edition's folder on 127.0.0.1 and prints its address.
//   node serve.js FOLDER [PORT]
'use strict';
const { startStaticServer } = require('./static_server');

const [folder, port = '8080'] = process.argv.slice(2);
if (!folder || !/^\d+$/.test(port) || Number(port) > 65535) {
  console.error('usage: node serve.js FOLDER [PORT]');
  process.exit(2);
}
startStaticServer(folder, Number(port)).then(({ url }) => {
  console.log(`Quorvane is at ${url} (Ctrl-C stops the server)`);
}, (error) => {
  console.error(`quorvane: cannot serve ${folder} on 127.0.0.1:${port}: ${error.message}`);
  process.exit(1);
});
