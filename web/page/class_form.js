// The class-set form: the choices quorvane-class takes, checked at their fields, kept for
// the next visit, and the set made by the worker (class_set_maker.js) with its progress,
// its files and the seed it used.
import { makeClassSet } from './class_set_maker.js';
import { fileLink, openLink } from './files.js';

const STORAGE_KEY = 'quorvane-class-set';
const KEPT_FIELDS = ['worksheet', 'roots', 'level', 'places', 'problems', 'versions', 'seed', 'name'];
const KEPT_CHECKS = ['solutions', 'large-print', 'selfcheck'];
// The checks that are options of their own names.
const OPTION_CHECKS = ['solutions', 'large-print'];

// `core` is what the core offers and reads: `choices` ({ worksheets: [{ name, title,
// kinds, levels }], decimalSystems, problems: [fewest, most], versions: [fewest, most] }, the root
// kinds by submenu digit from 1), `problem(words, option)` why it refuses the value of
// `option` among quorvane-class's arguments `words` ('' when right), and `seedNow()` the
// program's clock as a seed. `paperChoice` is the page's paper.
export function createClassSetForm({ toggle, section, paperChoice, core }) {
  const { choices: offered, seedNow } = core;
  const worksheets = Object.fromEntries(offered.worksheets.map((worksheet) => [worksheet.name, worksheet]));
  const [fewestProblems, mostProblems] = offered.problems;
  const [fewestVersions, mostVersions] = offered.versions;
  const form = section.querySelector('#class-set-form');
  const field = (name) => form.elements[name];
  const making = section.querySelector('#class-set-making');
  const progress = section.querySelector('#class-set-progress');
  const status = section.querySelector('#class-set-status');
  const failure = section.querySelector('#class-set-failure');
  const fileList = section.querySelector('#class-set-files');
  const seedShown = section.querySelector('#class-set-seed');
  const make = section.querySelector('#class-set-make');
  const placesField = section.querySelector('#class-places-field');
  const messages = section.querySelector('#class-set-messages');
  const cancel = section.querySelector('#class-set-cancel');
  let current = null;
  let urls = [];
  // The browser's own checks too, and its number keys.
  Object.assign(field('problems'), { min: fewestProblems, max: mostProblems, step: 2 });
  Object.assign(field('versions'), { min: fewestVersions, max: mostVersions });
  field('worksheet').replaceChildren(...offered.worksheets.map(({ name, title }) => new Option(title, name)));

  toggle.addEventListener('click', () => {
    section.hidden = !section.hidden;
    toggle.setAttribute('aria-expanded', String(!section.hidden));
    if (!section.hidden) field('worksheet').focus();
  });

  const decimalSystems = (worksheet, kind) => worksheet === 'systems' && kind === offered.decimalSystems;

  function showRoots() {
    const worksheet = worksheets[field('worksheet').value];
    field('roots').replaceChildren(...worksheet.kinds.map((name, index) => new Option(name, String(index + 1))));
    field('level').max = String(worksheet.levels);
    showPlaces();
  }

  function showPlaces() {
    placesField.hidden = !decimalSystems(field('worksheet').value, Number(field('roots').value));
  }

  // The option each field gives its value to.
  const optionOf = (name) => (name === 'name' ? '--out' : `--${name}`);

  // quorvane-class's arguments for the form's choices, each as --option=value, so that
  // no value is taken for an option; an empty seed is the time of day now.
  function setArguments() {
    const worksheet = field('worksheet').value;
    const kind = Number(field('roots').value);
    const given = { worksheet, roots: worksheets[worksheet].kinds[kind - 1] };
    for (const name of ['level', 'places', 'problems', 'versions', 'seed', 'name']) {
      given[name] = field(name).value.trim();
    }
    if (!decimalSystems(worksheet, kind)) delete given.places;
    given.seed = given.seed || seedNow();
    const words = [...Object.entries(given).map(([name, value]) => `${optionOf(name)}=${value}`),
      `--paper=${paperChoice.value}`, ...OPTION_CHECKS.filter((name) => field(name).checked).map((name) => `--${name}`)];
    return field('selfcheck').checked ? [...words, ...checkArguments(words)] : words;
  }

  // A check code on every worksheet, and a QR code of this page's own address with it
  // where the core takes the address for one (an http or https page, not too long).
  function checkArguments(words) {
    const policy = [`--self-check=${field('policy').value}`];
    const url = [`--check-url=${window.location.href.split('#')[0]}`];
    return core.problem([...words, ...policy, ...url], '--check-url') === '' ? [...policy, ...url] : policy;
  }

  function showPolicy() {
    field('policy').disabled = !field('selfcheck').checked;
  }

  // What is wrong with a field's value as the core says it, named by the field's label,
  // or '' when it is right.
  function problemOf(name, words) {
    const problem = core.problem(words, optionOf(name));
    return problem && `${field(name).labels[0].textContent}: ${problem}`;
  }

  // Marks the field as its value stands among `words`: invalid with its message, or not.
  // The messages stand below the form, and a message put right keeps its room until the
  // next Make: the form's controls stay where they are for a click that takes the focus
  // from the field.
  function check(name, words = setArguments()) {
    const input = field(name);
    const problem = problemOf(name, words);
    input.setCustomValidity(problem);
    let message = document.getElementById(`${input.id}-error`);
    if (problem) {
      input.setAttribute('aria-invalid', 'true');
      if (!message) {
        message = document.createElement('p');
        message.id = `${input.id}-error`;
        message.className = 'error';
        messages.append(message);
        input.setAttribute('aria-describedby', [input.getAttribute('aria-describedby'), message.id]
          .filter(Boolean).join(' '));
      }
      message.textContent = problem;
    } else {
      input.removeAttribute('aria-invalid');
      if (message && message.textContent) {
        message.style.minHeight = `${message.offsetHeight}px`;
        message.textContent = '';
      }
    }
    return problem === '';
  }

  function keep() {
    try {
      const kept = Object.fromEntries([...KEPT_FIELDS.map((name) => [name, field(name).value]),
        ...KEPT_CHECKS.map((name) => [name, field(name).checked]), ['policy', field('policy').value]]);
      localStorage.setItem(STORAGE_KEY, JSON.stringify(kept));
    } catch (error) {
      // A browser that keeps nothing for this page still makes sets.
    }
  }

  // A kept value is taken only where it is one the field offers; whatever else was kept
  // (by an older page, or by hand) leaves the field as it is.
  function restoreField(name, value) {
    const input = field(name);
    if (typeof value !== 'string') return;
    if (input.tagName === 'SELECT' && ![...input.options].some((option) => option.value === value)) return;
    input.value = value;
  }

  function restore() {
    const stored = JSON.parse(localStorage.getItem(STORAGE_KEY) || '{}');
    const kept = stored !== null && typeof stored === 'object' ? stored : {};
    restoreField('worksheet', kept.worksheet);
    showRoots();
    for (const name of ['roots', 'places', 'level', 'problems', 'versions', 'seed', 'name']) restoreField(name, kept[name]);
    showPlaces();
    for (const name of KEPT_CHECKS) {
      if (typeof kept[name] === 'boolean') field(name).checked = kept[name];
    }
    restoreField('policy', kept.policy);
    showPolicy();
  }

  form.addEventListener('change', (event) => {
    if (event.target === field('worksheet')) showRoots();
    if (event.target === field('roots')) showPlaces();
    if (event.target === field('selfcheck')) showPolicy();
    if (event.target.getAttribute('aria-invalid') === 'true') check(event.target.name);
    keep();
  });
  form.addEventListener('input', keep);

  function clearFiles() {
    for (const url of urls) URL.revokeObjectURL(url);
    urls = [];
    fileList.replaceChildren();
    seedShown.textContent = '';
    failure.textContent = '';
  }

  function offer(name, blob, viewable) {
    const url = URL.createObjectURL(blob);
    urls.push(url);
    const item = document.createElement('li');
    const stay = () => {};
    item.append(fileLink(name, url, stay));
    if (viewable) item.append(' (', openLink(url, stay), ')');
    fileList.append(item);
  }

  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    if (current) return;
    for (const message of messages.children) message.style.minHeight = '';
    // The set's choices as they stand now: what it is made of, and its command line.
    const words = setArguments();
    const wrong = KEPT_FIELDS.filter((name) => !check(name, words));
    if (wrong.length > 0) {
      field(wrong[0]).focus();
      return;
    }
    clearFiles();
    const versions = Number(field('versions').value);
    const name = field('name').value.trim();
    progress.max = versions;
    progress.value = 0;
    // Said at each tenth of the set, not at every version.
    let tenthSaid = 0;
    status.textContent = `0 of ${versions} versions`;
    making.hidden = false;
    make.disabled = true;
    if (focusIsOurs()) cancel.focus();
    let next = make;
    try {
      current = makeClassSet(words, {
        onProgress(done) {
          progress.value = done;
          const tenth = Math.floor((done * 10) / versions);
          if (tenth === tenthSaid) return;
          tenthSaid = tenth;
          status.textContent = done < versions ? `${done} of ${versions} versions`
            : `${done} versions; setting the PDFs…`;
        },
      });
      const files = await current.made;
      if (files) {
        offer(`${name}-worksheets.pdf`, files.worksheets, true);
        offer(`${name}-keys.pdf`, files.keys, true);
        if (files.solutions) offer(`${name}-solutions.pdf`, files.solutions, true);
        if (files.largePrint) offer(`${name}-large-print.pdf`, files.largePrint, true);
        if (files.solutionsLargePrint) offer(`${name}-solutions-large-print.pdf`, files.solutionsLargePrint, true);
        offer(`${name}.prn`, files.prn, false);
        seedShown.textContent = `Seed ${files.seed}: the same set again is ${files.commandLine}`;
        status.textContent = `Class set made: ${fileList.children.length} files`;
        next = fileList.querySelector('a');
      } else {
        status.textContent = 'Class set cancelled';
      }
    } catch (error) {
      status.textContent = '';
      failure.textContent = `The class set could not be made: ${error.message}`;
    } finally {
      current = null;
      const focusWasOurs = focusIsOurs();
      making.hidden = true;
      make.disabled = false;
      if (focusWasOurs) next.focus();
    }
  });

  // Where the focus is the form's, or was lost with a control hidden or disabled (to the
  // body): the form may move it on. Elsewhere (the terminal, say) it stays.
  function focusIsOurs() {
    return section.contains(document.activeElement) || document.activeElement === document.body
      || document.activeElement === null;
  }

  cancel.addEventListener('click', () => {
    if (current) current.cancel();
  });

  try {
    restore();
  } catch (error) {
    // Nothing kept, or nothing that can be read: the form's own choices.
    form.reset();
    showRoots();
    showPolicy();
  }
}
