// The objects, as a list box that selects several: a click or the arrows (Home, End) select one; Ctrl+click
// (Cmd on a Mac) adds or takes one out, Shift+click and Shift+arrows take the range from the object shown, Ctrl+A
// takes all. Duplicate and Delete act on every selected object.
import { limits } from "../movement_facts.js";
import { objectColour } from "../palette.js";
import { selectedIndices } from "../state.js";
import { element, rebuildIf } from "./dom.js";
import { deleteSelected, duplicateSelected, selectObject } from "../actions.js";
import { selectAll, selectRange, toggleSelected } from "../selection.js";

const LIST_KEYS = { ArrowUp: (i) => i - 1, ArrowDown: (i) => i + 1, Home: () => 0, End: (i, count) => count - 1 };

export function setUpObjectList(store) {
  const list = document.getElementById("object-list");
  list.addEventListener("click", event => {
    const item = event.target.closest("li[data-index]");
    if (!item) return;
    const index = Number(item.dataset.index);
    if (event.shiftKey) selectRange(store, index);
    else if (event.ctrlKey || event.metaKey) toggleSelected(store, index);
    else selectObject(store, index);
  });
  list.addEventListener("keydown", event => {
    if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === "a") {
      event.preventDefault();
      selectAll(store);
      return;
    }
    const move = LIST_KEYS[event.key];
    if (!move || event.ctrlKey || event.metaKey || event.altKey) return;
    event.preventDefault();
    const { session, doc } = store.state;
    const count = doc.level.objects.length;
    if (!event.shiftKey) { selectObject(store, Math.max(0, Math.min(count - 1, move(session.selected, count)))); return; }
    // The range's far end moves; its near end is the object shown.
    const chosen = selectedIndices(store.state);
    const end = chosen[0] < session.selected ? chosen[0] : chosen[chosen.length - 1];
    selectRange(store, Math.max(0, Math.min(count - 1, move(end, count))));
  });
  document.getElementById("duplicate").addEventListener("click", () => duplicateSelected(store));
  document.getElementById("delete").addEventListener("click", () => deleteSelected(store));
}

export function renderObjectList(state) {
  const list = document.getElementById("object-list");
  const { objects } = state.doc.level;
  const selected = state.session.selected;
  const chosen = new Set(selectedIndices(state));
  const key = JSON.stringify(objects.map(object => [object.name, object.plugin]));
  rebuildIf(list, key, () => objects.map((object, i) =>
    element("li", { role: "option", dataset: { index: i } },
            element("span", { className: "swatch", style: `background:${objectColour(i)}` }),
            element("span", { textContent: `${i}: ${object.name} (${object.plugin})` }))));
  list.setAttribute("aria-multiselectable", "true");
  const listHasFocus = list.contains(document.activeElement);
  for (const item of list.children) {
    const index = Number(item.dataset.index);
    item.setAttribute("aria-selected", String(chosen.has(index)));
    item.classList.toggle("shown", index === selected && chosen.size > 1);
    item.tabIndex = index === selected ? 0 : -1;
    if (index === selected && list.shownSelection !== selected) {
      // Scrolled into view within the list alone: the page stays where it is (at the top, as it opens).
      if (item.offsetTop < list.scrollTop) list.scrollTop = item.offsetTop;
      else if (item.offsetTop + item.offsetHeight > list.scrollTop + list.clientHeight) list.scrollTop = item.offsetTop + item.offsetHeight - list.clientHeight;
      if (listHasFocus) item.focus({ preventScroll: true });
    }
  }
  list.shownSelection = selected;
  const count = chosen.size;
  const duplicate = document.getElementById("duplicate");
  duplicate.disabled = objects.length + count > limits(state).maxObjects;
  duplicate.textContent = count > 1 ? `Duplicate ${count}` : "Duplicate";
  const remove = document.getElementById("delete");
  remove.textContent = count > 1 ? `Delete ${count}` : "Delete";
  remove.classList.toggle("unavailable", count >= objects.length);
  remove.title = count >= objects.length ? "a level keeps at least one object: add another, or leave one unselected, before deleting"
                                         : `delete the selected object${count > 1 ? "s" : ""} (Delete; Ctrl+Z brings ${count > 1 ? "them" : "it"} back)`;
}
