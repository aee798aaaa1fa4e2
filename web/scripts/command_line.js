// --help and --version for the browser edition's small commands; the version is the
// project's, from CMakeLists.txt.
'use strict';
const fs = require('fs');
const path = require('path');

function version() {
  const cmake = fs.readFileSync(path.join(__dirname, '../../CMakeLists.txt'), 'utf8');
  return cmake.match(/project\(quorvane VERSION ([0-9.]+)/)[1];
}

// The arguments, after answering --help or --version and leaving.
function argumentsOrExit(usage, help) {
  const args = process.argv.slice(2);
  if (args[0] === '--help') {
    console.log(`usage: ${usage}\n${help}`);
    process.exit(0);
  }
  if (args[0] === '--version') {
    console.log(`${path.basename(process.argv[1])} (Quorvane) ${version()}`);
    process.exit(0);
  }
  return args;
}

module.exports = { argumentsOrExit };
