// PDFs of laid-out pages, in the face the terminal build's PDFs are set in. The pages'
// places come from the program (web/job_layout_json.cc); this only sets them.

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
  }

  // `lines` as the layout gives them: text, x, and baseline from the top of the page.
  addPage(width, height, fontSize, lines) {
    const page = this.pdf.addPage([width, height]);
    for (const line of lines) {
      page.drawText(line.text, { x: line.x, y: height - line.baseline, size: fontSize, font: this.face });
    }
  }

  async save() {
    await this.pdf.flush();
    wholeFontUnits(this.PDFLib, this.pdf);
    return this.pdf.save();
  }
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
