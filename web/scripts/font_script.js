// Writes a font file as a script that hands its bytes to the page, which a page opened
// from file:// can load where it could not fetch the font itself.
//   node font_script.js FONT.ttf OUTPUT.js
'use strict';
const fs = require('fs');
const { argumentsOrExit } = require('./command_line');
const USAGE = 'node font_script.js FONT.ttf OUTPUT.js';
const [font, output, ...rest] = argumentsOrExit(USAGE, 'Writes FONT.ttf as a script that hands its bytes to the page.');
if (!font || !output || rest.length > 0) {
  console.error(`usage: ${USAGE}`);
  process.exit(2);
}
try {
  const base64 = fs.readFileSync(font).toString('base64');
  fs.writeFileSync(output, `window.quorvaneFontBase64 = '${base64}';\n`);
} catch (error) {
  console.error(`font_script.js: cannot write ${output} from ${font}: ${error.message}`);
  process.exit(1);
}
