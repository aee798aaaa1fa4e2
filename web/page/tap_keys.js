// Keys to tap on a touch screen: Esc, Enter, Space, Backspace and the digits, shown where
// the primary pointer is coarse (a tablet or a phone), or once the screen is touched on
// a page that has had no key from a keyboard.

const TAP_KEYS = [
  ['Esc', 27], ['Enter', 13], ['Space', 32], ['Backspace', 8],
  ...[...'1234567890'].map((digit) => [digit, digit.codePointAt(0)]),
];

// Buttons in `container` that queue their keys with `pushKey`.
export function createTapKeys(container, pushKey) {
  for (const [name, key] of TAP_KEYS) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = name;
    // A tap leaves the focus where it is, so the device's keyboard stays up if it was.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => pushKey(key));
    container.append(button);
  }
  const coarse = matchMedia('(pointer: coarse)');
  let touchedWithoutKeyboard = false;
  let keyboardSeen = false;
  const show = () => { container.hidden = !(coarse.matches || touchedWithoutKeyboard); };
  coarse.addEventListener('change', show);
  addEventListener('keydown', () => { keyboardSeen = true; }, { capture: true, once: true });
  addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch' || keyboardSeen || touchedWithoutKeyboard) return;
    touchedWithoutKeyboard = true;
    show();
  }, { capture: true });
  show();
}
