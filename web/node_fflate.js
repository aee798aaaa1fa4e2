// In node, the PDF writer's compressor (web/pdf_library.js) takes fflate from NODE_PATH.
Module['zlibSync'] = require('fflate').zlibSync;
