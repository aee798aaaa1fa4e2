// PDFs of laid-out pages, in the face the terminal build's PDFs are set in. The pages'
// places come from the program (web/job_layout_json.cc); this only sets them. Both the
// page and the class-set worker set their PDFs here.
import { zlibSync } from 'fflate';

// A page's content is a few kilobytes: a quick level is within a few percent of the best.
const DEFLATE_LEVEL = 3;

// pdf-lib, fontkit and the font's bytes, however the caller loaded them.
export class JobPdf {
  static async create({ PDFLib, fontkit, font }, title) {
    const pdf = await PDFLib.PDFDocument.create();
    pdf.registerFontkit(fontkit);
    const face = await pdf.embedFont(font, { subset: true });
    pdf.setTitle(title);
    pdf.setCreator('Quorvane');
    pdf.setProducer('Quorvane');
    return new JobPdf(PDFLib, pdf, face);
  }

  constructor(PDFLib, pdf, face) {
    this.PDFLib = PDFLib;
    this.pdf = pdf;
    this.face = face;
    this.codes = new Map();
    this.encoder = new TextEncoder();
  }

  setTitle(title) {
    this.pdf.setTitle(title);
  }

  // The subset's glyph code of a character, in hexadecimal. A monospaced face sets a line
  // as its characters one by one, so each is looked up once for the whole PDF.
  codeOf(character) {
    let code = this.codes.get(character);
    if (code === undefined) {
      code = this.face.encodeText(character).asString();
      this.codes.set(character, code);
    }
    return code;
  }

  // `lines` as the layout gives them: text, x, and baseline from the top of the page; a
  // page without lines is left blank. One text object a page, one string a line, as the
  // terminal build writes them: thousands of pages are set in seconds.
  addPage(width, height, fontSize, lines) {
    const { PDFRawStream } = this.PDFLib;
    const page = this.pdf.addPage([width, height]);
    const font = page.node.newFontDictionary(this.face.name, this.face.ref);
    let content = `BT\n${font.asString()} ${points(fontSize)} Tf\n`;
    for (const line of lines) {
      let codes = '';
      for (const character of line.text) codes += this.codeOf(character);
      content += `1 0 0 1 ${points(line.x)} ${points(height - line.baseline)} Tm <${codes}> Tj\n`;
    }
    content += 'ET\n';
    const compressed = zlibSync(this.encoder.encode(content), { level: DEFLATE_LEVEL });
    const stream = PDFRawStream.of(this.pdf.context.obj({ Filter: 'FlateDecode' }), compressed);
    page.node.addContentStream(this.pdf.context.register(stream));
  }

  async save() {
    await this.pdf.flush();
    wholeFontUnits(this.PDFLib, this.pdf);
    return this.pdf.save();
  }
}

// A thousandth of a point, as the terminal build writes places.
function points(value) {
  return String(Math.round(value * 1000) / 1000);
}

// The PDF of a whole job's layout.
export async function pdfOf(tools, layout) {
  const pdf = await JobPdf.create(tools, layout.title);
  for (const lines of layout.pages) pdf.addPage(layout.width, layout.height, layout.fontSize, lines);
  return pdf.save();
}

// The face's widths and heights in whole thousandths of an em, as the terminal build's
// PDFs give them, so that both place and measure every character alike.
function wholeFontUnits(PDFLib, pdf) {
  const { PDFArray, PDFDict, PDFName, PDFNumber } = PDFLib;
  const whole = (value) => (value instanceof PDFNumber ? PDFNumber.of(Math.trunc(value.asNumber())) : value);
  const wholeArray = (array) => {
    for (let i = 0; i < array.size(); ++i) {
      const item = array.get(i);
      if (item instanceof PDFArray) wholeArray(item);
      else array.set(i, whole(item));
    }
  };
  for (const [, object] of pdf.context.enumerateIndirectObjects()) {
    if (!(object instanceof PDFDict)) continue;
    const type = object.get(PDFName.of('Type'));
    if (type === PDFName.of('FontDescriptor')) {
      for (const key of ['Ascent', 'Descent', 'CapHeight', 'XHeight']) {
        const value = object.get(PDFName.of(key));
        if (value) object.set(PDFName.of(key), whole(value));
      }
      const box = object.get(PDFName.of('FontBBox'));
      if (box instanceof PDFArray) wholeArray(box);
    } else if (object.get(PDFName.of('Subtype')) === PDFName.of('CIDFontType2')) {
      const widths = object.get(PDFName.of('W'));
      if (widths instanceof PDFArray) wholeArray(widths);
    }
  }
}
