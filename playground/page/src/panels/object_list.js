// The objects, as a list box: click or arrows (Home, End) select; Duplicate and Delete act on the selected one.
import { limits } from "../movement_facts.js";
import { objectColour } from "../palette.js";
import { element, rebuildIf } from "./dom.js";
import { deleteSelected, duplicateSelected, selectObject } from "../actions.js";

const LIST_KEYS = { ArrowUp: (i) => i - 1, ArrowDown: (i) => i + 1, Home: () => 0, End: (i, count) => count - 1 };

export function setUpObjectList(store) {
  const list = document.getElementById("object-list");
  list.addEventListener("click", event => {
    const item = event.target.closest("li[data-index]");
    if (item) selectObject(store, Number(item.dataset.index));
  });
  list.addEventListener("keydown", event => {
    const move = LIST_KEYS[event.key];
    if (!move || event.ctrlKey || event.metaKey || event.altKey) return;
    event.preventDefault();
    const { session, doc } = store.state;
    selectObject(store, move(session.selected, doc.level.objects.length));
  });
  document.getElementById("duplicate").addEventListener("click", () => duplicateSelected(store));
  document.getElementById("delete").addEventListener("click", () => deleteSelected(store));
}

export function renderObjectList(state) {
  const list = document.getElementById("object-list");
  const { objects } = state.doc.level;
  const selected = state.session.selected;
  const key = JSON.stringify(objects.map(object => [object.name, object.plugin]));
  rebuildIf(list, key, () => objects.map((object, i) =>
    element("li", { role: "option", dataset: { index: i } },
            element("span", { className: "swatch", style: `background:${objectColour(i)}` }),
            element("span", { textContent: `${i}: ${object.name} (${object.plugin})` }))));
  const listHasFocus = list.contains(document.activeElement);
  for (const item of list.children) {
    const isSelected = Number(item.dataset.index) === selected;
    item.setAttribute("aria-selected", String(isSelected));
    item.tabIndex = isSelected ? 0 : -1;
    if (isSelected && list.shownSelection !== selected) {
      // Scrolled into view within the list alone: the page stays where it is (at the top, as it opens).
      if (item.offsetTop < list.scrollTop) list.scrollTop = item.offsetTop;
      else if (item.offsetTop + item.offsetHeight > list.scrollTop + list.clientHeight) list.scrollTop = item.offsetTop + item.offsetHeight - list.clientHeight;
      if (listHasFocus) item.focus({ preventScroll: true });
    }
  }
  list.shownSelection = selected;
  document.getElementById("duplicate").disabled = objects.length >= limits(state).maxObjects;
  const remove = document.getElementById("delete");
  remove.classList.toggle("unavailable", objects.length <= 1);
  remove.title = objects.length <= 1 ? "a level keeps at least one object: add another before deleting this one"
                                     : "delete the selected object (Delete; Ctrl+Z brings it back)";
}
