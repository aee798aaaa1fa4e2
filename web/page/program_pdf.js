// A printed job set as a PDF by the page's program (quorvane.js, web/web_printer.cc), with
// the PDF writer of every edition: the font is handed to it once, with the first PDF.
import { zlibSync } from 'fflate';

function programBytes(bytes) {
  const at = Module._malloc(bytes.length);
  Module.HEAPU8.set(bytes, at);
  return at;
}

let fontGiven = false;

// The PDF's bytes, on the paper now chosen on the page; throws the reason it cannot be made.
export function programPdf(font, job) {
  if (!fontGiven) {
    // The writer's compressor (web/pdf_library.js).
    Module.zlibSync = zlibSync;
    const at = programBytes(font);
    Module._quorvane_use_font(at, font.length);
    Module._free(at);
    fontGiven = true;
  }
  const jobAt = programBytes(job);
  const sizeAt = Module._malloc(4);
  const made = Module._quorvane_pdf_of(jobAt, job.length, sizeAt);
  const size = Module.HEAP32[sizeAt >> 2];
  Module._free(sizeAt);
  Module._free(jobAt);
  const bytes = size >= 0 ? Module.HEAPU8.slice(made, made + size) : null;
  const reason = size < 0 ? new TextDecoder().decode(Module.HEAPU8.subarray(made, Module.HEAPU8.indexOf(0, made))) : '';
  Module._free(made);
  if (bytes === null) throw new Error(reason);
  return bytes;
}
