// The screen for screen readers: the program's Display (web/screen_speech.cc) gives each
// screen it waits on as runs of text. A text view holds the whole screen for the
// accessibility tree at every moment; with the "Screen reader" switch on, a live region
// says each new screen, or only the changed field's text.

function showLines(element, texts) {
  element.replaceChildren(...texts.map((text) => {
    const line = document.createElement('p');
    line.textContent = text;
    return line;
  }));
}

// `textView` and `liveRegion` are the page's elements; `switchOn()` whether to speak.
export function createSpeech(textView, liveRegion, switchOn) {
  let screenNow = [];
  return {
    screenSpoken(said, screen) {
      screenNow = screen;
      showLines(textView, screen);
      if (switchOn()) showLines(liveRegion, said);
    },
    // The switch turned on says the screen there is; turned off, nothing more is said.
    switched() { showLines(liveRegion, switchOn() ? screenNow : []); },
  };
}
