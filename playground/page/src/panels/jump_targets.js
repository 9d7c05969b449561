// The jump-target part of the tuning panel, for a movement that jumps: a rise, a gap to clear and/or an airtime
// typed in, the settings that give exactly that in this level or else the nearest measured with how far each is
// off, and each applied with a click.
import { directionNames, hasJumpFigures } from "../movement_facts.js";
import { paramsKey } from "../state.js";
import { JUMP_TARGETS, applyJumpTarget, askJumpTargets, jumpAnswer } from "../tuning/jump_targets.js";
import { settingsName } from "../tuning/naming.js";
import { element, rebuildIf } from "./dom.js";

const UNITS = Object.fromEntries(JUMP_TARGETS.map(([key, , unit]) => [key, unit]));
const MOST_GAP = 1023;

// "60 px", "1 frame", and how far off the target: "58 px (2 px less)".
function figureText(proposal, key) {
  const unit = UNITS[key];
  const off = proposal.off[key] ?? 0;
  const away = Math.abs(off);
  const words = (n) => `${n} ${n === 1 && unit === "frames" ? "frame" : unit}`;
  return off === 0 ? words(proposal[key]) : `${words(proposal[key])} (${words(away)} ${off < 0 ? "less" : "more"})`;
}

function proposalText(proposal, rows, names) {
  let text = `${settingsName(proposal.params, rows, names)}: rises ${figureText(proposal, "rise")}, ` +
             `${figureText(proposal, "airtime")} in the air`;
  if (proposal.gap !== undefined) text += `, gets over a gap of ${figureText(proposal, "gap")}`;
  return text;
}

function measuredText(jump) {
  const { jumps, gaps } = jump.measured;
  return gaps ? `${jumps} jumps and ${gaps} gaps measured` : `${jumps} jumps measured`;
}

function buildFields(container, app) {
  const ask = element("button", { id: "jump-targets", textContent: "Get jump settings", dataset: { focusKey: "jump:ask" } });
  const typed = () => Object.fromEntries([...container.querySelectorAll("input[data-jump]")].map(input => [input.dataset.jump, input.value]));
  ask.addEventListener("click", () => askJumpTargets(app, typed()));
  const inputs = JUMP_TARGETS.flatMap(([key, label, unit]) => {
    const input = element("input", { type: "number", min: "1", "aria-label": `jump ${label}`, id: `jump-${key}`,
                                     dataset: { focusKey: `jump:${key}`, jump: key } });
    if (key === "gap") input.max = String(MOST_GAP);
    input.addEventListener("keydown", event => {
      if (event.key === "Enter" && !ask.disabled) askJumpTargets(app, typed());
    });
    return [element("label", { htmlFor: input.id, textContent: label }), input, element("span", { textContent: unit })];
  });
  return [element("h3", { textContent: "Jump targets" }),
          element("p", { className: "note", textContent: "A jump to rise, a gap to clear and/or an airtime: the Jump Pow, " +
            "Gravity and Speed settings that give exactly that in this level (its timer coefficient, this object's box " +
            "and switches), nearest to the current ones first, or else the nearest found, with how far each is off. " +
            "A gap is the widest it gets over walking at it, wherever the edge falls in its step." }),
          element("div", { className: "jump-fields" }, ...inputs), element("div", { className: "row" }, ask),
          element("p", { className: "note", id: "jump-status", role: "status" }),
          element("div", { className: "jump-answer" })];
}

export function renderJumpTargets(container, state, app) {
  const object = state.doc.level.objects[state.session.selected];
  const jumps = hasJumpFigures(state, object.plugin);
  rebuildIf(container, JSON.stringify([jumps]), () => (jumps ? buildFields(container, app) : []));
  if (!jumps) return;
  const jump = jumpAnswer(state);
  const asking = Boolean(jump?.asking);
  container.querySelector("#jump-targets").disabled = asking;
  const status = asking ? "Measuring jumps in this level's conditions…"
    : jump?.stale ? "The level has changed since these were measured: ask again for settings that hold in it." : "";
  const statusNode = container.querySelector("#jump-status");
  if (statusNode.textContent !== status) statusNode.textContent = status;

  const rows = state.engine.grids.get(paramsKey(object.plugin, object.params))?.rows ?? [];
  const valueOf = key => rows.find(row => row.key === key)?.value;
  const asNow = proposal => Object.entries(proposal.params).every(([key, value]) => valueOf(key) === value);
  const shown = jump && !jump.asking ? jump : null;
  rebuildIf(container.querySelector(".jump-answer"), JSON.stringify([shown, shown?.proposals?.map(asNow)]), () => {
    if (!shown) return [];
    if (shown.error) return [element("p", { className: "error-text", textContent: shown.error })];
    if (!shown.proposals.length) return [element("p", { className: "note", textContent: `No settings measured land (${measuredText(shown)}).` })];
    const heading = shown.exact
      ? `${shown.exact === 1 ? "1 setting gives" : `${shown.exact} settings give`} exactly that (${measuredText(shown)}):`
      : `No settings measured give exactly that; the nearest (${measuredText(shown)}):`;
    const list = element("ol", { className: "proposals" });
    shown.proposals.forEach((proposal, k) => {
      const now = asNow(proposal);
      const apply = element("button", { textContent: now ? "as now" : "apply", disabled: now || shown.stale,
                                        dataset: { focusKey: `jump:${k}`, applyJump: String(k) } });
      apply.addEventListener("click", () => applyJumpTarget(app, k, rows));
      list.append(element("li", { className: "proposal" },
                          element("span", { className: "proposal-name", textContent: proposalText(proposal, rows, directionNames(state)) }), apply));
    });
    return [element("p", { className: "note", textContent: heading }), list];
  });
}
