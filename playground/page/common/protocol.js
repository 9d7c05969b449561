// The messages between the page and its engine worker. Every request carries an id and gets one answer with that
// id: { id, result }, { id, error } or, for a question a newer one replaced, { id, superseded: true }. A run, once
// opened, also streams messages of its own, each with its runId.
//
// Page to worker:
//   call      { id, method, args }: describe(), plugins(), properties(plugin, params), setProperty(plugin, params,
//             id, value), jumpFigures(plugin, params), objectFigures(source, object, options), jumpTargets(plugin,
//             params, targets), levelText(level, sceneryFromBytes, cell) -> the engine's answer
//   parse     { id, text } -> { level }: the level file's JSON, objects normalised, parsed off the main thread
//   scenery   { width, height, bytes }: the document's scenery, replaced (no answer)
//   patch     { x, y, width, height, bytes }: a rectangle of it, painted (no answer)
//   open      { id, runId, priority, text, files } for a level file's text, or { ..., level, files,
//             sceneryFromBytes, cell } for the document (its scenery the worker's copy when sceneryFromBytes)
//             -> { level: the run's description, scenery: bytes when opened from text }; the run then streams its
//             frames from 0 to its end, lower priorities first
//   target    { runId, frame }: stream up to this frame (the end, to fill in; the frame reached, to stop)
//   inspect   { id, runId, frame, object, channel } -> the object's report at that frame, once the run gets there
//             (it goes on to it); a newer inspect on the same channel supersedes an older one
//   close     { runId }: the run and its work end
// Page to a search worker (a worker of its own for each share of a "Find settings" search):
//   tuneStart { id, searchId, text, object, options: { maxTries, worker, workers }, files } -> { plan }
//   tuneStep  { id, searchId, ms } -> { tried, layer, layerDone, layersDone, done, part when layerDone }: plays the
//             share for about ms milliseconds, never past the end of its layer
//   tunePart  { id, searchId } -> the share's part so far
//   tuneMerge { id, text, object, options: { maxTries }, parts, files } -> the search's report, over: true when done
//   tuneStop  { id, searchId } -> {}: the share and its tuner end
// Worker to page, for a run:
//   frames    { runId, from, count, positions }: x, y, dir, speed, anim of every object for frames from ..
//             from + count - 1, in an Int32Array whose buffer is transferred
//   stopped   { runId, reached, done }: the stream reached its target (done: the level's end)
//   failed    { runId, error }: the run broke off
// And { type: "crashed", error } when the worker itself failed.
export const FIELDS_PER_OBJECT = 5;
