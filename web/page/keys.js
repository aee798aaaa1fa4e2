// The keys the program reads: decoded from the browser's key events as the terminal
// program decodes a terminal's, and queued until the program takes them.

// What the program reads besides code points (web/web_imports.h).
export const KEY_QUEUE_EMPTY = -2;
export const KEY_INTERRUPT = -1;
export const KEY_START_AGAIN = -3;
export const KEY_NO_CHARACTER = 0;

const KEYS_NOT_KEYS = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper', 'Fn', 'CapsLock',
  'NumLock', 'ScrollLock', 'Dead', 'Process', 'Unidentified', 'Compose']);

// The key the program reads for a keydown, or null for one the browser keeps (Tab moves
// the focus to the page's controls; the Meta or Command key's shortcuts stay the browser's).
export function keyOf(event) {
  const name = event.key;
  if (event.isComposing || event.metaKey || KEYS_NOT_KEYS.has(name) || name === 'Tab') return null;
  const single = [...name].length === 1;
  if (event.ctrlKey && !event.altKey) {
    if (single) {
      const letter = name.toUpperCase().charCodeAt(0);
      if (letter === 0x43) return KEY_INTERRUPT;
      if (letter >= 0x40 && letter <= 0x5f) return letter & 0x1f;
    }
  } else if (event.altKey && !event.ctrlKey && single) {
    // The terminal sends Esc and the character: one key that types none.
    return KEY_NO_CHARACTER;
  }
  switch (name) {
    case 'Enter': return 13;
    case 'Backspace': return 8;
    case 'Escape': return 27;
  }
  if (single) return name.codePointAt(0);
  // Cursor, function and editing keys.
  return KEY_NO_CHARACTER;
}

// The program's one wait resolves on the next key queued or at its time limit.
export class KeyQueue {
  constructor() {
    this.keys = [];
    this.wakeProgram = null;
    this.wakeTimer = null;
    this.waitingForKey = false;
  }

  push(key) {
    this.keys.push(key);
    if (this.wakeProgram) {
      const wake = this.wakeProgram;
      this.wakeProgram = null;
      this.waitingForKey = false;
      clearTimeout(this.wakeTimer);
      wake();
    }
  }

  // `wake` is called once a key is queued, or after `timeoutMs` (never when negative).
  waitForKey(timeoutMs, wake) {
    if (this.keys.length > 0) {
      wake();
      return;
    }
    this.wakeProgram = wake;
    this.waitingForKey = timeoutMs < 0;
    if (timeoutMs >= 0) {
      this.wakeTimer = setTimeout(() => {
        this.wakeProgram = null;
        wake();
      }, timeoutMs);
    }
  }

  peek() { return this.keys.length > 0 ? this.keys[0] : KEY_QUEUE_EMPTY; }
  drop() { this.keys.shift(); }
  clear() { this.keys.length = 0; }

  // Waiting, with no time limit, for a key that has not been pressed yet.
  atRest() { return this.waitingForKey && this.keys.length === 0; }
}
