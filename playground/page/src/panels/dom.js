// Small helpers the panels build their controls with.

export function element(tag, properties = {}, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(properties)) {
    if (key === "dataset") Object.assign(node.dataset, value);
    else if (key in node) node[key] = value;
    else node.setAttribute(key, value);
  }
  node.append(...children);
  return node;
}

let labelCount = 0;

// A label and its control, for a two-column .fields grid.
export function fieldLabel(text, control) {
  control.id ||= `field-${++labelCount}`;
  return [element("label", { htmlFor: control.id, textContent: text }), control];
}

// A number field that reports a finite number when a change is made (Enter, leaving the field, its arrows) and
// otherwise goes back to the value it shows.
export function numberInput(min, max, onChange, label) {
  const input = element("input", { type: "number", "aria-label": label });
  if (min !== undefined) input.min = String(min);
  if (max !== undefined) input.max = String(max);
  // Wide enough for every value the field takes, beside its arrows.
  if (min !== undefined && max !== undefined) input.style.width = `calc(${Math.max(String(min).length, String(max).length, 2)}ch + 28px)`;
  input.addEventListener("change", () => {
    if (input.value.trim() === "" || !Number.isFinite(Number(input.value))) { input.value = input.synced ?? ""; return; }
    onChange(Number(input.value));
  });
  return input;
}

// Shows `value` in a control, unless it already shows it: a field being typed in keeps its text until the value
// it stands for changes (an edit made, or undone). A control with edits of its own still on the way to the engine
// keeps what it shows, so that the answer to an older edit never overwrites a newer one.
export function showValue(control, value, property = "value") {
  if (control.editsInFlight > 0) return;
  const text = property === "checked" ? Boolean(value) : String(value ?? "");
  if (control.synced === text) return;
  control.synced = text;
  control[property] = text;
}

// Rebuilds `container` from build() only when `key` differs from the last one it was built for; returns whether
// it did. Between rebuilds a panel updates its controls in place, so focus and typing survive edits.
export function rebuildIf(container, key, build) {
  if (container.builtFor === key) return false;
  container.builtFor = key;
  const hadFocus = container.contains(document.activeElement) ? document.activeElement.dataset.focusKey : null;
  container.replaceChildren(...build());
  if (hadFocus) container.querySelector(`[data-focus-key="${CSS.escape(hadFocus)}"]`)?.focus();
  return true;
}
