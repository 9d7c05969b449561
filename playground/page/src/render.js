// The view: once a display frame, the map and every panel drawn from the state as it is.
import { drawMap } from "./map_view.js";
import { editObjectsProperty } from "./actions.js";
import { renderClip } from "./panels/clip.js";
import { renderCompare } from "./panels/compare.js";
import { renderCursorPosition } from "./panels/cursor_position.js";
import { renderEvents } from "./panels/events.js";
import { renderInspector } from "./panels/inspector.js";
import { renderLevelFields } from "./panels/level_fields.js";
import { renderObjectFields } from "./panels/object_fields.js";
import { renderObjectList } from "./panels/object_list.js";
import { renderPropertyGrid } from "./panels/property_grid.js";
import { renderStartHere } from "./panels/start_here.js";
import { renderHostSettings } from "./share/host_settings.js";
import { renderStartWarning } from "./panels/start_warning.js";
import { renderTiming } from "./panels/timing.js";
import { renderTuning } from "./panels/tuning.js";
import { renderHeader, renderTransport } from "./panels/transport.js";
import { selectionGrid } from "./selection_grid.js";
import { renderInsideMarks } from "./panels/inside_marks.js";
import { renderGoalMarks } from "./panels/goal_marks.js";

export function renderPage(state, app) {
  renderHeader(state, app.store.history);
  if (!state.doc) return;
  renderTransport(state);
  renderInsideMarks(state);
  renderGoalMarks(state);
  drawMap(state, document.getElementById("map"), app.sceneryPicture);
  renderObjectList(state);
  renderInspector(state);
  renderTiming(state);
  renderCursorPosition(state);
  renderObjectFields(state, app.store);
  renderStartHere(state);
  renderStartWarning(state);
  const { owner, grid, targets, note } = selectionGrid(state);
  renderPropertyGrid(document.getElementById("property-grid"), state, owner, grid,
                     (property, value, how) => editObjectsProperty(app, property, value, how, targets(property.id)));
  const noteElement = document.getElementById("selection-note");
  noteElement.hidden = !note;
  if (noteElement.textContent !== note) noteElement.textContent = note;
  renderHostSettings(state);
  renderEvents(state, app.store);
  renderCompare(state, app);
  renderTuning(state, app);
  renderLevelFields(state, app.store);
  renderClip(state);
}
