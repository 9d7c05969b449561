// How long a frame of the level on the map lasts, as the engine says of its run: under timer-based movement each
// frame stands for timerCoef frames' worth of time (a 60th of a second each), so at 0.5 a frame lasts a 120th. The
// page's seconds, its playing rate, its trails and its clips follow it, so that playing at 1x shows the level at
// the speed the game would run at. null until a run is open.
export function frameSeconds(state) {
  return state.engine.run?.level?.frameSeconds ?? null;
}

// "1.25 s" for `frames` frames of `seconds` each.
export function secondsText(frames, seconds) {
  return `${(frames * seconds).toFixed(2)} s`;
}
