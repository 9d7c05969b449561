// The page's one message: it goes once the next edit is made (main.js), when dismissed, or after time enough to
// read it, which the pointer resting on it holds off.
const LEAST_MS = 6000, MS_PER_CHARACTER = 60, AFTER_POINTER_MS = 2500;

let timer = null, pointerOn = false, shownCount = 0;

function goAfter(store, ms) {
  clearTimeout(timer);
  const shown = store.state.session.message;
  timer = setTimeout(() => {
    if (!pointerOn && store.state.session.message === shown) store.update(session => { session.message = null; });
  }, ms);
}

export function showMessage(store, text, error = false) {
  store.update(session => { session.message = text ? { text, error, count: ++shownCount } : null; });
  if (text) goAfter(store, Math.max(LEAST_MS, text.length * MS_PER_CHARACTER));
  else clearTimeout(timer);
}

// The pointer came onto the message (it stays) or left it (it goes a little later).
export function pointOnMessage(store, on) {
  pointerOn = on;
  if (!on && store.state.session.message) goAfter(store, AFTER_POINTER_MS);
}
