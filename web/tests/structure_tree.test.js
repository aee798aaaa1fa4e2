// The PDFs' tags as a real reader reads them: pdf.js's structure tree, the one Firefox's
// viewer builds its accessibility tree from, with each element's text from the page's
// marked content. A worksheet with its key, worked solutions and large print, set by
// quorvane-pdf from golden jobs: their titles as headings, each part's problems as a list
// in their numbers' order, and every equation a Formula whose Alt says it in words.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const h = require('./harness');

let pdfjs;
let folder;
before(async () => {
  pdfjs = await import('pdfjs-dist/legacy/build/pdf.mjs');
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-structure-'));
});
after(() => fs.rmSync(folder, { recursive: true, force: true }));

// The PDF quorvane-pdf sets from the golden job `name` with `options`.
function pdfOf(name, options = []) {
  const out = path.join(folder, `${name}${options.join('')}.pdf`);
  execFileSync(path.join(h.RELEASE, 'quorvane-pdf'), [...options, path.join(h.GOLDEN, `${name}.prn`), out],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  return new Uint8Array(fs.readFileSync(out));
}

// Every structure element of the document in reading order, page after page as pdf.js
// gives each page's tree: { role, depth, alt, text }, `text` what its own marked content
// says. An element that goes on over a page is met again on the next.
async function elementsOf(bytes) {
  const document = await pdfjs.getDocument({ data: bytes, verbosity: 0 }).promise;
  const elements = [];
  for (let number = 1; number <= document.numPages; ++number) {
    const page = await document.getPage(number);
    const said = new Map();
    let open = null;
    for (const item of (await page.getTextContent({ includeMarkedContent: true })).items) {
      if (item.type === 'beginMarkedContentProps' || item.type === 'beginMarkedContent') {
        open = item.id ?? null;
      } else if (item.type === 'endMarkedContent') {
        open = null;
      } else if (open !== null) {
        said.set(open, (said.get(open) ?? '') + item.str);
      }
    }
    const walk = (node, depth) => {
      if (node.type === 'content') return;
      const text = (node.children ?? []).filter((kid) => kid.type === 'content').map((kid) => said.get(kid.id) ?? '')
        .join(' ');
      elements.push({ role: node.role, depth, alt: node.alt, text: text.trim() });
      for (const kid of node.children ?? []) walk(kid, depth + 1);
    };
    for (const root of (await page.getStructTree()).children) walk(root, 0);
  }
  await document.destroy();
  return elements;
}

// The children of the element at `at`.
function kidsOf(elements, at) {
  const { depth } = elements[at];
  const end = elements.findIndex((element, index) => index > at && element.depth <= depth);
  return elements.slice(at + 1, end < 0 ? elements.length : end).filter((element) => element.depth === depth + 1);
}

// The problems of each part, in reading order: each label's text and the Alts of the
// Formulas under it.
function problemsOf(elements) {
  const parts = [];
  for (const element of elements) {
    if (element.role === 'H1') parts.push({ title: element.text, problems: [] });
    const problems = parts.at(-1)?.problems;
    if (element.role === 'Lbl' && element.text !== '') problems.push({ label: element.text, alts: [] });
    if (element.role === 'Formula') problems.at(-1).alts.push({ alt: element.alt, text: element.text });
  }
  return parts;
}

// An Alt says its equation in words: no symbols, and its numbers those of the equation.
function assertSaysInWords({ alt, text }) {
  assert.ok(alt, `the Formula "${text}" has no Alt`);
  assert.doesNotMatch(alt, /[=+²±√−/*<>≈()]/, `"${alt}" is not words`);
  const numbers = (words) => words.match(/\d+/g) ?? [];
  let at = 0;
  for (const number of numbers(alt)) if (number === numbers(text)[at]) ++at;
  assert.equal(at, numbers(text).length, `"${alt}" does not say the numbers of "${text}"`);
}

describe('pdf.js reads the tagged PDFs in order', () => {
  const CASES = [
    { name: 'a worksheet and its key', job: 'quadratic-kind2-level2-12', options: [], problems: 12,
      titles: [/^QUADRATIC EQUATIONS/, /ANSWER KEY/], first: /^x squared .* equals 0$/ },
    { name: 'a systems worksheet and its key', job: 'systems-kind2-level3-100', options: [], problems: 100,
      titles: [/^SYSTEMS OF EQUATIONS/, /ANSWER KEY/], first: /equals/ },
    { name: 'worked solutions', job: 'solutions-formula-quadratic-kind3-level3-14', options: [], problems: 14,
      titles: [/SOLUTIONS/], first: /x squared .* equals 0$/ },
    { name: 'large print', job: 'quadratic-kind2-level2-12', options: ['--large-print'], problems: 12,
      titles: [/^QUADRATIC EQUATIONS/, /ANSWER KEY/], first: /^x squared .* equals 0$/ },
  ];
  for (const { name, job, options, problems, titles, first } of CASES) {
    test(name, async () => {
      const elements = await elementsOf(pdfOf(job, options));
      assert.deepEqual(elements.slice(0, 3).map(({ role }) => role), ['Document', 'Sect', 'H1']);
      const parts = problemsOf(elements);
      // One heading a part: the headings repeated on its later pages are artifacts.
      assert.equal(parts.length, titles.length, parts.map(({ title }) => title).join(' | '));
      parts.forEach((part, at) => {
        assert.match(part.title, titles[at]);
        assert.deepEqual(part.problems.map(({ label }) => label),
          Array.from({ length: problems }, (_, index) => `${index + 1}.`), `the labels of ${part.title}`);
        for (const problem of part.problems) {
          assert.ok(problem.alts.length > 0, `problem ${problem.label} of ${part.title} has no Formula`);
          problem.alts.forEach(assertSaysInWords);
        }
      });
      assert.match(parts[0].problems[0].alts[0].alt, first);
      // Each list item is its label and its body (only the body where it goes on over a page).
      elements.forEach((element, at) => {
        if (element.role !== 'LI') return;
        const roles = kidsOf(elements, at).map(({ role }) => role).join(' ');
        assert.ok(roles === 'Lbl LBody' || roles === 'LBody', `an LI of ${roles}`);
      });
    });
  }

  test('a worked problem\'s body holds the problem, then each step as a P with its equation', async () => {
    const elements = await elementsOf(pdfOf('solutions-formula-quadratic-kind3-level3-14'));
    const body = elements.findIndex(({ role }) => role === 'LBody');
    const kids = kidsOf(elements, body);
    assert.equal(kids[0].role, 'Formula');
    assert.ok(kids.length > 3, `${kids.length} children`);
    assert.ok(kids.slice(1).every(({ role }) => role === 'P'), kids.map(({ role }) => role).join(' '));
    const steps = kids.slice(1).flatMap((step) => kidsOf(elements, elements.indexOf(step)))
      .filter(({ role }) => role === 'Formula');
    assert.ok(steps.some(({ alt }) => / plus or minus /.test(alt)), steps.map(({ alt }) => alt).join(' | '));
  });
});
