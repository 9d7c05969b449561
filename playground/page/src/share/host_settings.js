// "Copy for the host": the selected object's settings as the host's property grid shows them, row by row with its
// names, check boxes on or off and named choices by name (engine.hostSettings, which the command line's --settings
// prints too), put on the clipboard for a note, and shown under the grid to read while typing them into the host.
import { propertyEditsDone, showMessage } from "../actions.js";
import { paramsKey, selectedObject } from "../state.js";

const keyOf = object => JSON.stringify([paramsKey(object.plugin, object.params), object.name]);

export async function copyForHost(app) {
  const { store, engine } = app;
  await propertyEditsDone();
  const object = selectedObject(store.state);
  const answer = await engine.call("hostSettings", object.plugin, object.params ?? {}, object.name);
  if (answer.error !== undefined) {
    showMessage(store, `The settings of ${object.name} could not be written: ${answer.error}`, true);
    return;
  }
  store.state.engine.hostSettings = { key: keyOf(object), text: answer.result };
  const rows = answer.result.trimEnd().split("\n").length - 1;
  try {
    await navigator.clipboard.writeText(answer.result);
    showMessage(store, `Copied the ${rows} settings of ${object.name} as the host's property grid shows them: paste them into a note, or read them below while typing them in.`);
  } catch {
    showMessage(store, `The browser kept the clipboard from the page: the ${rows} settings of ${object.name} are below, to select and copy.`, true);
  }
}

// The settings copied, while they are still the selected object's.
export function renderHostSettings(state) {
  const shown = document.getElementById("host-settings");
  const object = selectedObject(state);
  const copied = state.engine.hostSettings;
  const text = copied && object && copied.key === keyOf(object) ? copied.text : "";
  shown.hidden = !text;
  if (shown.textContent !== text) shown.textContent = text;
}
