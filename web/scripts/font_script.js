// Writes a font file as a script that hands its bytes to the page, which a page opened
// from file:// can load where it could not fetch the font itself.
//   node font_script.js FONT.ttf OUTPUT.js
'use strict';
const fs = require('fs');
const [font, output] = process.argv.slice(2);
if (!font || !output) {
  console.error('usage: node font_script.js FONT.ttf OUTPUT.js');
  process.exit(2);
}
const base64 = fs.readFileSync(font).toString('base64');
fs.writeFileSync(output, `window.quorvaneFontBase64 = '${base64}';\n`);
