// A file's subresource integrity: its SHA-256, as browsers check a script or a response by it.
'use strict';
const crypto = require('crypto');
const fs = require('fs');

function integrityOf(file) {
  return `sha256-${crypto.createHash('sha256').update(fs.readFileSync(file)).digest('base64')}`;
}

module.exports = { integrityOf };
