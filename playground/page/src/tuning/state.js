// The parts of the page's state that tuning by goal keeps: in the session, how goals are being drawn and dragged
// and what the search is asked for; in `engine`, what the searches and the jump targets answered.

export function createTuningSession() {
  return {
    // The kind of goal region the next press on the map draws ("reach", "avoid", "stayIn"), or null.
    drawing: null,
    // A region being drawn, moved or resized: { object, goal (-1 for a new one), kind, region }.
    goalDrag: null,
    // A goal's frames being dragged on the timeline: { object, goal, changed (the goal as the drag leaves it) }.
    frameDrag: null,
    // The goal region under the pointer, whose handles are shown: { object, goal }, or null.
    hover: null,
    // The search's allowance and its time bound in seconds; null: the engine's default.
    maxTries: null,
    maxSeconds: null,
    // For an object in a group: whether "Find settings" searches the whole group (shared settings) or it alone.
    wholeGroup: true,
  };
}

export function createTuningAnswers() {
  return {
    // The latest search (tuning/search.js), or null.
    search: null,
    // One entry a proposal (or the closest try) shown on the map: { run, objects (each member it sets), colour }.
    ghosts: [],
    // The latest jump targets asked for (tuning/jump_targets.js): { object, plugin, targets, asking } and, once
    // answered, the engine's answer with the basis it stands on, or { ..., error }.
    jump: null,
  };
}
