// Writes scripts as a script that hands their source to the page as a string, under a
// name: a page opened from file:// can load it where it could fetch nothing, and can start
// a worker from the source where it could start none from a file.
//   node source_script.js NAME OUTPUT.js INPUT.js...
'use strict';
const fs = require('fs');
const { argumentsOrExit } = require('./command_line');
const USAGE = 'node source_script.js NAME OUTPUT.js INPUT.js...';
const [name, output, ...inputs] = argumentsOrExit(USAGE,
  'Writes the INPUT scripts, one after the other, as a script that keeps their source in self.quorvaneSources[NAME].');
if (!name || !output || inputs.length === 0) {
  console.error(`usage: ${USAGE}`);
  process.exit(2);
}
try {
  const source = inputs.map((input) => fs.readFileSync(input, 'utf8')).join('\n;\n');
  fs.writeFileSync(output, `(self.quorvaneSources = self.quorvaneSources || {})[${JSON.stringify(name)}] = `
    + `${JSON.stringify(source)};\n`);
} catch (error) {
  console.error(`source_script.js: cannot write ${output}: ${error.message}`);
  process.exit(1);
}
