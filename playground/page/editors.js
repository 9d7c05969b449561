// The editing panels: the object list, the selected object's fields, its property grid (the plug-in's own table,
// through the engine's definition operations), its events, and the level's own fields.

function element(tag, properties = {}, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(properties)) {
    if (key === "dataset") Object.assign(node.dataset, value);
    else if (key in node) node[key] = value;
    else node.setAttribute(key, value);
  }
  node.append(...children);
  return node;
}

function numberInput(value, min, max, onChange, label) {
  const input = element("input", { type: "number", value: String(value), "aria-label": label });
  if (min !== undefined) input.min = String(min);
  if (max !== undefined) input.max = String(max);
  input.addEventListener("change", () => {
    if (input.value.trim() === "" || !Number.isFinite(Number(input.value))) { input.value = String(value); return; }
    onChange(Number(input.value));
  });
  return input;
}

function renderObjectList() {
  const list = document.getElementById("object-list");
  list.replaceChildren(...app.level.objects.map((object, i) => {
    const item = element("li", { role: "option", tabIndex: i === app.selected ? 0 : -1, dataset: { index: i } },
                         element("span", { className: "swatch", style: `background:${objectColour(i)}` }),
                         element("span", { textContent: `${i}: ${object.name} (${object.plugin})` }));
    item.setAttribute("aria-selected", String(i === app.selected));
    item.addEventListener("click", () => select(i));
    return item;
  }));
  document.getElementById("delete").disabled = app.level.objects.length <= 1;
  document.getElementById("duplicate").disabled = app.level.objects.length >= MAX_OBJECTS;
}

function fieldLabel(text, control) {
  const id = "field-" + Math.random().toString(36).slice(2);
  control.id = id;
  return [element("label", { htmlFor: id, textContent: text }), control];
}

function renderObjectFields() {
  const object = app.level.objects[app.selected];
  const i = app.selected;
  const name = element("input", { type: "text", value: object.name });
  name.addEventListener("change", () => commit(level => { level.objects[i].name = name.value; }));
  const plugin = element("select");
  for (const candidate of app.pluginNames) plugin.add(new Option(candidate, candidate));
  plugin.value = object.plugin;
  plugin.addEventListener("change", () => commit(level => {
    level.objects[i].plugin = plugin.value;
    delete level.objects[i].params;
  }));
  const position = element("div", { className: "box-fields" },
    "x", numberInput(object.x, -32768, 32767, x => commit(level => { level.objects[i].x = x; }), "x"),
    "y", numberInput(object.y, -32768, 32767, y => commit(level => { level.objects[i].y = y; }), "y"));
  const box = element("div", { className: "box-fields" });
  for (const [key, min, max] of [["width", 1, 1024], ["height", 1, 1024], ["hotX", -1024, 1024], ["hotY", -1024, 1024]]) {
    box.append({ width: "width", height: "height", hotX: "hot spot x", hotY: "hot spot y" }[key], numberInput(object.box[key], min, max,
      value => commit(level => { level.objects[i].box[key] = value; }), key));
  }
  document.getElementById("object-fields").replaceChildren(
    ...fieldLabel("name", name), ...fieldLabel("movement", plugin),
    element("span", { className: "label", textContent: "start" }), position,
    element("span", { className: "label", textContent: "box" }), box);
}

// A property's control; `apply(value)` sends the edit through the engine's definition object.
function propertyControl(property, apply) {
  switch (property.kind) {
    case "spin": {
      const input = numberInput(property.value, property.min, property.max, value => apply(Math.trunc(value)), property.name);
      input.title = `${property.min} to ${property.max} in the editor`;
      return input;
    }
    case "check": {
      const box = element("input", { type: "checkbox", checked: Boolean(property.value), "aria-label": property.name });
      box.addEventListener("change", () => apply(box.checked));
      return box;
    }
    case "dirs": {
      const choices = directionChoices(property);
      const set = element("div", { className: "dirs" + (choices.length === 2 ? " two" : ""), role: "group", "aria-label": property.name });
      for (const dir of choices) {
        const box = element("input", { type: "checkbox", checked: property.value.includes(dir), value: String(dir) });
        box.addEventListener("change", () => {
          apply([...set.querySelectorAll("input:checked")].map(input => Number(input.value)));
        });
        set.append(element("label", { title: `direction ${dir}` }, box, directionName(dir)));
      }
      return set;
    }
    case "named": {
      const choice = element("select", { "aria-label": property.name });
      for (const { name } of property.names) choice.add(new Option(name, name));
      choice.value = property.value;
      choice.addEventListener("change", () => apply(choice.value));
      return choice;
    }
    default:
      return element("span", { textContent: String(property.value ?? "") });
  }
}

// The property grid for `params` of `plugin`; each edit comes back as the plug-in's own params, given to `store`.
function propertyGrid(container, plugin, params, store) {
  const properties = app.engine.properties(plugin, params ?? {});
  const rows = [];
  if (properties.error) {
    container.replaceChildren(element("span", { className: "error-text wide", textContent: properties.error }));
    return;
  }
  for (const property of properties) {
    const control = propertyControl(property, value => {
      const answer = app.engine.setProperty(plugin, params ?? {}, property.id, value);
      if (answer.error) { showMessage(`${property.name}: ${answer.error}`, true); renderSelection(); return; }
      store(answer.params);
    });
    control.dataset.property = property.key ?? property.name;
    rows.push(...fieldLabel(property.name, control));
  }
  container.replaceChildren(...rows);
}

function renderPropertyGrid() {
  const object = app.level.objects[app.selected];
  const i = app.selected;
  propertyGrid(document.getElementById("property-grid"), object.plugin, object.params,
               params => commit(level => { level.objects[i].params = params; }));
}

function renderEvents() {
  const i = app.selected;
  const events = app.level.objects[i].events ?? [];
  const edit = change => commit(level => {
    const object = level.objects[i];
    object.events = object.events ?? [];
    change(object.events);
    if (!object.events.length) delete object.events;
  });
  const rows = events.map((event, k) => {
    const trigger = element("select", { "aria-label": "when" });
    trigger.add(new Option("on collision", "collision"));
    trigger.add(new Option("at frame", "at"));
    trigger.value = "at" in event ? "at" : "collision";
    trigger.addEventListener("change", () => edit(list => {
      const { on, at, ...rest } = list[k];
      list[k] = trigger.value === "at" ? { at: Math.min(60, app.level.frames), ...rest } : { on: "collision", ...rest };
    }));
    const row = element("div", { className: "event" }, trigger);
    if ("at" in event) {
      row.append(numberInput(event.at, 1, app.level.frames, at => edit(list => { list[k].at = at; }), "frame"));
    }
    const action = element("select", { "aria-label": "action" });
    for (const name of EVENT_ACTIONS) action.add(new Option(name, name));
    action.value = event.do;
    action.addEventListener("change", () => edit(list => {
      const { backOut, value, ...rest } = list[k];
      rest.do = action.value;
      if (ACTIONS_WITH_BACK_OUT.includes(action.value) && backOut !== undefined) rest.backOut = backOut;
      if (ACTIONS_WITH_VALUE.includes(action.value)) rest.value = value ?? 0;
      list[k] = rest;
    }));
    row.append(action);
    if (ACTIONS_WITH_BACK_OUT.includes(event.do)) {
      const backOut = element("input", { type: "checkbox", checked: Boolean(event.backOut) });
      backOut.addEventListener("change", () => edit(list => { list[k].backOut = backOut.checked; }));
      row.append(element("label", {}, backOut, "back out"));
    }
    if (ACTIONS_WITH_VALUE.includes(event.do)) {
      row.append(numberInput(event.value ?? 0, -2147483648, 2147483647, value => edit(list => { list[k].value = Math.trunc(value); }), "value"));
    }
    const remove = element("button", { textContent: "×", title: "remove this event", "aria-label": "remove event" });
    remove.addEventListener("click", () => edit(list => { list.splice(k, 1); }));
    row.append(remove);
    return row;
  });
  document.getElementById("event-list").replaceChildren(...rows);
}

function renderLevelFields() {
  const level = app.level;
  const title = element("input", { type: "text", value: level.title ?? "" });
  title.addEventListener("change", () => commit(next => { next.title = title.value; }));
  const frames = numberInput(level.frames, 1, MAX_FRAMES, value => commit(next => { next.frames = Math.trunc(value); }), "frames");
  const seed = numberInput(level.seed ?? 0, 0, 4294967295, value => commit(next => { next.seed = Math.trunc(value); }), "seed");
  const timer = element("input", { type: "number", min: "0", max: "100", step: "any", placeholder: "off",
                                    value: level.timerCoef === undefined ? "" : String(level.timerCoef) });
  timer.addEventListener("change", () => commit(next => {
    if (timer.value.trim() === "") delete next.timerCoef; else next.timerCoef = Number(timer.value);
  }));
  timer.title = "timer-based movement at this coefficient; empty for frame-based movement";
  document.getElementById("level-fields").replaceChildren(
    ...fieldLabel("title", title), ...fieldLabel("frames", frames), ...fieldLabel("seed", seed),
    ...fieldLabel("timer coefficient", timer),
    element("span", { className: "label", textContent: "size" }),
    element("span", { textContent: `${app.scenery.width} x ${app.scenery.height} pixels` }));
}

function renderSelection() {
  renderObjectList();
  renderObjectFields();
  renderPropertyGrid();
  renderEvents();
  renderCompare();
}
