// The check view: the sheet of a student's check code rebuilt by the core, one answer
// field for each problem, the core's verdict on each answer said by its field's
// description and announced, hints or the working as the code allows, and the answers
// kept on the device under the code, for a reload. Nothing is sent anywhere.
const STORAGE_PREFIX = 'quorvane-check:';

// `core`: `sheet(code)`, the core's check view of a typed code ({ code, sheet, title,
// policy, rules, problems: [{ number, lines, hint?, working? }] } or { failure }), and
// `verdict(number, typed)`, its verdict ({ kind, text }) on an answer to the sheet opened last.
// `shown()` is told when the view opens, to hide the rest of the page.
export function createCheckView({ entry, view, core, shown }) {
  const codeForm = entry.querySelector('#check-code-form');
  const codeField = entry.querySelector('#check-code');
  const codeError = entry.querySelector('#check-code-error');
  const title = view.querySelector('#check-title');
  const rules = view.querySelector('#check-rules');
  const problems = view.querySelector('#check-problems');
  const said = view.querySelector('#check-said');
  const answersForm = view.querySelector('#check-answers');
  let opened = null;

  function kept(code) {
    try {
      const stored = JSON.parse(localStorage.getItem(STORAGE_PREFIX + code) || '{}');
      return stored !== null && typeof stored === 'object' ? stored : {};
    } catch (error) {
      return {};
    }
  }

  function keep() {
    const answers = {};
    for (const field of problems.querySelectorAll('input')) {
      if (field.value !== '') answers[field.dataset.number] = field.value;
    }
    try {
      localStorage.setItem(STORAGE_PREFIX + opened.code, JSON.stringify(answers));
    } catch (error) {
      // A browser that keeps nothing still checks.
    }
  }

  // A button that shows and hides `shows`, named for its problem.
  function revealer(text, number, shows) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = text;
    button.setAttribute('aria-label', `${text} for problem ${number}`);
    button.setAttribute('aria-expanded', 'false');
    button.setAttribute('aria-controls', shows.id);
    shows.hidden = true;
    button.addEventListener('click', () => {
      shows.hidden = !shows.hidden;
      button.setAttribute('aria-expanded', String(!shows.hidden));
    });
    return button;
  }

  function problemItem({ number, lines, hint, working }, answers) {
    const item = document.createElement('li');
    item.className = 'check-problem';
    const printed = document.createElement('div');
    printed.className = 'printed';
    printed.id = `problem-${number}`;
    printed.append(`${number}.`);
    for (const line of lines) {
      const text = document.createElement('span');
      text.textContent = line;
      printed.append(text);
    }
    const label = document.createElement('label');
    label.htmlFor = `answer-${number}`;
    label.textContent = `Answer to problem ${number}`;
    const field = document.createElement('input');
    Object.assign(field, { id: `answer-${number}`, type: 'text', autocomplete: 'off', spellcheck: false });
    field.dataset.number = String(number);
    field.setAttribute('inputmode', 'text');
    field.setAttribute('autocapitalize', 'none');
    field.setAttribute('autocorrect', 'off');
    field.setAttribute('enterkeyhint', 'done');
    field.setAttribute('aria-describedby', `verdict-${number}`);
    field.value = typeof answers[number] === 'string' ? answers[number] : '';
    const verdict = document.createElement('p');
    verdict.id = `verdict-${number}`;
    verdict.className = 'verdict';
    item.append(printed, label, field, verdict);
    if (hint !== undefined) {
      const shown = document.createElement('p');
      shown.id = `hint-${number}`;
      shown.className = 'hint-text';
      shown.textContent = hint;
      item.append(revealer('Hint', number, shown), shown);
    }
    if (working !== undefined) {
      const steps = document.createElement('ol');
      steps.id = `working-${number}`;
      steps.className = 'working';
      for (const step of working) {
        const line = document.createElement('li');
        line.textContent = step;
        steps.append(line);
      }
      item.append(revealer('Show working', number, steps), steps);
    }
    return item;
  }

  // Opens the sheet of `typed`; false, with the field saying why, when it opens nothing.
  function open(typed) {
    const sheet = core.sheet(typed);
    if (sheet.failure) {
      codeField.value = typed;
      codeField.setAttribute('aria-invalid', 'true');
      codeError.textContent = sheet.failure.text;
      return false;
    }
    codeField.removeAttribute('aria-invalid');
    codeError.textContent = '';
    opened = sheet;
    const answers = kept(sheet.code);
    title.textContent = `Sheet ${sheet.sheet}: ${sheet.title}`;
    rules.textContent = sheet.rules;
    problems.replaceChildren(...sheet.problems.map((problem) => problemItem(problem, answers)));
    said.textContent = '';
    view.hidden = false;
    document.title = `Check code ${sheet.code} - Quorvane`;
    if (window.location.hash !== `#${sheet.code}`) window.history.replaceState(null, '', `#${sheet.code}`);
    shown();
    return true;
  }

  function check() {
    const verdicts = [];
    for (const field of problems.querySelectorAll('input')) {
      const verdict = document.getElementById(field.getAttribute('aria-describedby'));
      if (field.value.trim() === '') {
        verdict.textContent = '';
        verdict.className = 'verdict';
        continue;
      }
      const { kind, text } = core.verdict(Number(field.dataset.number), field.value);
      verdict.textContent = text;
      verdict.className = `verdict ${kind}`;
      verdicts.push(`Problem ${field.dataset.number}: ${text}.`);
    }
    said.textContent = verdicts.length > 0 ? verdicts.join(' ') : 'No answers yet';
  }

  codeForm.addEventListener('submit', (event) => {
    event.preventDefault();
    if (open(codeField.value)) title.focus();
  });
  answersForm.addEventListener('submit', (event) => {
    event.preventDefault();
    check();
  });
  problems.addEventListener('input', keep);
  title.tabIndex = -1;

  // The code in the address's fragment, as the QR code gives it.
  function openFromAddress() {
    const code = decodeURIComponent(window.location.hash.slice(1));
    if (code !== '' && code !== opened?.code) open(code);
  }
  window.addEventListener('hashchange', openFromAddress);
  openFromAddress();
  return { open };
}
