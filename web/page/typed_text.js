// What a device's own keyboard types on a touch screen: its key events name no key (key
// "Unidentified"), so its text and edits are read from the terminal's hidden textarea as
// input events, and each reaches the program as the keys a hardware keyboard sends. The
// textarea is emptied after each, so that the keyboard has nothing to edit or suggest from.

const ENTER = 13;
const BACKSPACE = 8;

// The keys of text typed or pasted: its characters, a line break as Enter.
export function keysOfText(text) {
  return [...text.replace(/\r\n?/g, '\n')].map((character) => (character === '\n' ? ENTER : character.codePointAt(0)));
}

// The keys of an edit the textarea is about to take (a beforeinput event's type and
// data), or null for one that is not typing: an input method's text is taken whole, once
// its composition ends.
export function keysOfEdit(inputType, data) {
  switch (inputType) {
    case 'insertText':
    case 'insertReplacementText':
    case 'insertFromPaste':
    case 'insertFromDrop':
      return data ? keysOfText(data) : [];
    case 'insertLineBreak':
    case 'insertParagraph':
      return [ENTER];
    case 'deleteContentBackward':
    case 'deleteWordBackward':
      return [BACKSPACE];
    default:
      return null;
  }
}

// Queues with `pushKey` what is typed into `textarea` other than by key events.
export function readTypedText(textarea, pushKey) {
  const take = (keys) => {
    for (const key of keys) pushKey(key);
    textarea.value = '';
  };
  textarea.addEventListener('beforeinput', (event) => {
    const keys = keysOfEdit(event.inputType, event.data);
    if (keys === null || event.isComposing) return;
    event.preventDefault();
    take(keys);
  });
  textarea.addEventListener('compositionend', (event) => take(keysOfText(event.data || '')));
  textarea.addEventListener('paste', (event) => {
    event.preventDefault();
    take(keysOfText(event.clipboardData?.getData('text/plain') || ''));
  });
}
