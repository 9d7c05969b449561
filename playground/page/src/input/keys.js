// The page's shortcuts, and the keys each kind of control keeps for itself: a shortcut acts only when the focused
// control does not use its key, so Space ticks a focused check box, arrows edit a number field and move in a list,
// and letters type in a text field. Delete takes an object out only from outside the form's controls, and a check
// box keeps the up and down arrows, which would otherwise swap the object its panel shows from under it.
// In a field, Escape puts back the value it shows for the level (in one holding that value, it dismisses the
// message); Ctrl+Z first takes back what was typed there and not yet entered (a text field by its own undo, a
// number field all at once), then undoes the page's edits, and redo redoes them: the browser's own undo would
// reach into another field and show a value the level does not hold.
import { deleteSelected, duplicateSelected, fitView, redo, selectObject, setFollow, setPlaying, showMessage, step, undo, zoomCentred } from "../actions.js";

const TEXT_INPUTS = ["text", "number", "search", "email", "url", "password", "tel", "date", "time"];
const ARROWS = ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"];
const printable = key => key.length === 1 && key !== " ";

// Whether the focused element `target` uses `key` itself.
export function controlUsesKey(target, key) {
  if (!(target instanceof Element)) return false;
  if (isTextField(target)) return key !== "Escape";
  if (target.tagName === "INPUT") {
    if (key === "Delete") return true;
    if (target.type === "checkbox") return key === " " || key === "ArrowUp" || key === "ArrowDown";
    if (target.type === "radio") return key === " " || ARROWS.includes(key);
    if (target.type === "range") return key === " " || ARROWS.includes(key) || ["Home", "End", "PageUp", "PageDown"].includes(key);
    return key === " " || key === "Enter";
  }
  if (target.tagName === "SELECT") return key === " " || key === "Delete" || ARROWS.includes(key) || ["Home", "End", "PageUp", "PageDown", "Enter"].includes(key) || printable(key);
  if (target.tagName === "BUTTON" || target.tagName === "SUMMARY" || target.tagName === "A") return key === " " || key === "Enter";
  if (target.closest("[role=listbox]")) return ["ArrowUp", "ArrowDown", "Home", "End"].includes(key);
  return false;
}

function isTextField(target) {
  return target instanceof Element && (target.isContentEditable || target.tagName === "TEXTAREA" ||
                                      (target.tagName === "INPUT" && TEXT_INPUTS.includes(target.type)));
}

// A field showing a value of the level (panels/dom.js showValue) whose text was changed and not yet entered.
const typedInto = field => field.synced !== undefined && field.value !== field.synced;

const SHORTCUTS = {
  " ": store => setPlaying(store, !store.state.session.playing),
  ArrowLeft: (store, event) => step(store, event.shiftKey ? -10 : -1),
  ArrowRight: (store, event) => step(store, event.shiftKey ? 10 : 1),
  Home: store => step(store, -store.state.session.frame),
  End: store => step(store, store.state.doc.level.frames - store.state.session.frame),
  ArrowUp: store => selectObject(store, store.state.session.selected - 1),
  ArrowDown: store => selectObject(store, store.state.session.selected + 1),
  "+": store => zoomCentred(store, 1.25),
  "=": store => zoomCentred(store, 1.25),
  "-": store => zoomCentred(store, 0.8),
  "0": store => fitView(store),
  f: store => setFollow(store, !store.state.session.follow),
  d: store => duplicateSelected(store),
  Delete: store => deleteSelected(store),
  Escape: store => showMessage(store, ""),
};

// Ctrl (or Cmd) with Z, Shift+Z or Y.
function historyAction(event) {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return null;
  const key = event.key.toLowerCase();
  if (key === "z") return event.shiftKey ? redo : undo;
  if (key === "y" && !event.shiftKey) return redo;
  return null;
}

export function setUpKeys(store) {
  document.addEventListener("keydown", event => {
    if (!store.state.doc || event.defaultPrevented) return;
    const target = event.target;
    const history = historyAction(event);
    if (history) {
      if (isTextField(target) && typedInto(target)) {
        if (target.type !== "number") return;
        if (history === undo) {
          event.preventDefault();
          target.value = target.synced;
          return;
        }
      }
      event.preventDefault();
      history(store);
      return;
    }
    if (event.key === "Escape" && isTextField(target) && typedInto(target)) {
      event.preventDefault();
      target.value = target.synced;
      return;
    }
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    const shortcut = SHORTCUTS[key];
    if (!shortcut || controlUsesKey(target, event.key)) return;
    event.preventDefault();
    shortcut(store, event);
  });
}
