// Jump targets on the page: the launch speed, gravity and speed of the selected walker that give a jump asked for
// (a rise, a gap to clear, an airtime) in the level's conditions, measured by the engine in its worker
// (engine.jumpTargets), exactly or else the nearest it measured; and applying one, as one edit undone as one.
import { setValue } from "../operations.js";
import { settingsName } from "./naming.js";

// [target, what the panel calls it, its unit]
export const JUMP_TARGETS = [["rise", "rise", "px"], ["gap", "gap to clear", "px"], ["airtime", "airtime", "frames"]];

// What an answer for object `index` stands on besides the settings it changes: the level's timer coefficient and
// the object's name, movement, box and other params. `changed`: the level keys of the settings it changes.
function basisOf(level, index, changed) {
  const object = level.objects[index];
  if (!object) return null;
  const params = Object.entries(object.params ?? {}).filter(([key]) => !changed.includes(key)).sort(([a], [b]) => (a < b ? -1 : 1));
  return JSON.stringify([level.timerCoef ?? null, object.name, object.plugin, object.box, params]);
}

// typed: the text of each target's field by target; an empty one is not asked for.
export async function askJumpTargets(app, typed) {
  const { state, store, engine } = app;
  const index = state.session.selected;
  const level = state.doc.level;
  // What the answer stands on, as it was asked about: the document is edited in place meanwhile.
  const askedAbout = { timerCoef: level.timerCoef, objects: { [index]: structuredClone(level.objects[index]) } };
  const targets = {};
  for (const [key] of JUMP_TARGETS) {
    const text = String(typed[key] ?? "").trim();
    if (text !== "") targets[key] = Number(text);
  }
  const asked = { object: index, plugin: level.objects[index].plugin, targets, asking: true };
  state.engine.tuning.jump = asked;
  store.scheduleRender();
  const answer = await engine.call("jumpTargets", index, targets);
  if (state.engine.tuning.jump !== asked) return;  // asked again meanwhile
  if (answer.error !== undefined) {
    state.engine.tuning.jump = { ...asked, asking: false, error: answer.error };
  } else {
    const changed = Object.keys(answer.result.proposals[0]?.params ?? {});
    state.engine.tuning.jump = { ...asked, asking: false, ...answer.result, changed, basis: basisOf(askedAbout, index, changed) };
  }
  store.scheduleRender();
}

// The latest answer if it is about the selected object as it stands, with `stale` once the level differs from the
// one asked about in anything the answer stands on.
export function jumpAnswer(state) {
  const jump = state.engine.tuning.jump;
  if (!jump || jump.object !== state.session.selected || jump.plugin !== state.doc.level.objects[jump.object]?.plugin) return null;
  const stale = Boolean(jump.basis) && basisOf(state.doc.level, jump.object, jump.changed) !== jump.basis;
  return { ...jump, stale };
}

// The object's params with `settings` (by level key) in them, less any key that names the same row by its grid
// name, which the level would take as setting it twice.
function withSettings(params, settings, rows) {
  const names = Object.keys(settings).map(key => rows.find(row => row.key === key)?.name.toLowerCase());
  const kept = Object.entries(params ?? {}).filter(([key]) => !names.includes(key.toLowerCase()));
  return { ...Object.fromEntries(kept), ...settings };
}

export function applyJumpTarget(app, k, rows) {
  const { state, store } = app;
  const jump = jumpAnswer(state);
  const proposal = jump?.proposals?.[k];
  if (!proposal || jump.stale) return;
  const object = state.doc.level.objects[jump.object];
  const name = settingsName(proposal.params, rows, state.engine.description.directions);
  store.dispatch(setValue(["objects", jump.object, "params"], withSettings(object.params, proposal.params, rows),
                          `jump settings "${name}" for ${object.name}`));
}
