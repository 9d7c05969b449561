// The "start from here" button under the parameters: its words name the frame, its title why it waits.
import { startHereState } from "../start_here.js";

export function renderStartHere(state) {
  const button = document.getElementById("start-here");
  const { enabled, text, why } = startHereState(state);
  if (button.textContent !== text) button.textContent = text;
  button.disabled = !enabled;
  button.title = why ?? "make where it is and the way it faces now its start (one edit; Ctrl+Z undoes it)";
}
