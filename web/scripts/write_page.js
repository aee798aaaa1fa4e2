// Writes the folder's index.html: the page, with the integrity of every script of the
// folder in place of its empty table, so that the page runs none that is damaged. The
// service worker, which browsers load and check themselves, is not among them.
//   node write_page.js PAGE.html FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const { argumentsOrExit } = require('./command_line');
const { integrityOf } = require('./integrity');

const USAGE = 'node write_page.js PAGE.html FOLDER';
const [page, folder, ...rest] = argumentsOrExit(USAGE,
  'Writes FOLDER/index.html from PAGE.html with the integrity of every script of FOLDER.');
if (!page || !folder || rest.length > 0) {
  console.error(`usage: ${USAGE}`);
  process.exit(2);
}
const TABLE = "{/* every script's integrity, put here by the build */}";
const output = path.join(folder, 'index.html');

function scriptsOf(under = '') {
  return fs.readdirSync(path.join(folder, under), { withFileTypes: true }).flatMap((entry) => {
    const relative = path.posix.join(under, entry.name);
    if (entry.isDirectory()) return scriptsOf(relative);
    return entry.name.endsWith('.js') && relative !== 'service-worker.js' ? [relative] : [];
  });
}

try {
  const source = fs.readFileSync(page, 'utf8');
  if (source.split(TABLE).length !== 2) throw new Error(`${page} does not hold the table ${TABLE} once`);
  const integrity = Object.fromEntries(scriptsOf().sort().map((script) => [script, integrityOf(path.join(folder, script))]));
  fs.writeFileSync(output, source.replace(TABLE, () => JSON.stringify(integrity)));
} catch (error) {
  console.error(`write_page.js: cannot write ${output}: ${error.message}`);
  process.exit(1);
}
