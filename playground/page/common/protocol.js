// The messages between the page and its engine worker. Every request carries an id and gets one answer with that
// id: { id, result }, { id, error } or, for a question a newer one replaced, { id, superseded: true }. A run, once
// opened, also streams messages of its own, each with its runId. Messages are handled in the order sent.
//
// The worker keeps a copy of the page's document (common/operations.js: its fields and operations): the page sends
// every operation it applies, in the order applied, and the worker applies it to its copy and to the engine's level
// (worker/document_copy.js), so that an edit travels as the edit alone and no level text is made or read for it.
//
// Page to worker:
//   load      { id, loadId, text, files } -> { level, scenery: { width, height, solid }, sceneryCell }: a level
//             file's text or bytes read by the engine's loader, as the parts of a document (the level's JSON,
//             objects normalised, without its scenery's pixels; the pixels handed over), so that the page parses
//             no level text itself; the worker keeps what it read for an edit that adopts it
//   picture   { id, file (a Blob), name } -> { width, height, solid, bytes }: a PNG decoded as scenery (solid where
//             alpha is 128 or more), refused with a message naming it; the file's bytes with it
//   edit      { op, version, adopt }: an operation the page applied, which made its document version `version`;
//             adopt: the loadId of the load that read a "document" operation's level, sent without its scenery's
//             pixels, which the worker kept (no answer)
//   call      { id, method, args }: describe(), plugins(), properties(plugin, params), setProperty(plugin, params,
//             id, value), jumpFigures(plugin, params), jumpTargets(plugin, params, targets) -> the engine's answer;
//             objectFigures(object, options) -> object's figures in the document as it is (options as the engine's:
//             shows, timerCoef), measured once the runs asked for reach the frames asked about (superseded when
//             the document changed meanwhile); levelText({ cell, maxCharacters }) -> { text } or { tooBig: about
//             how many characters }: the document's level file, its scenery as art (see worker/document_copy.js)
//             fillRegion(x, y, version) -> { rect, bytes, value } or null (outside the scenery): the bucket's
//             region around pixel (x, y), as worker/flood_fill.js finds it in the document at `version`, its bytes
//             handed over (superseded when the worker's copy is at another version)
//   open      { id, runId, version, variant, priority, shown } -> { level: the run's description }: a run of the
//             document, which must be at `version`, or with variant { object, params } that object's params
//             replaced (or { members: [{ object, params }] }, several objects'); it then streams its frames
//             from 0 to its end, lower priorities first, and up to frame `shown` (the one on screen) ahead of work
//             that waits for it
//   target    { runId, frame }: stream up to this frame (the end, to fill in; the frame reached, to stop)
//   inspect   { id, runId, frame, object, channel } -> the object's report at that frame, once the run gets there
//             (it goes on to it); a newer inspect on the same channel supersedes an older one
//   close     { runId }: the run and its work end
//   shareDocument { id, version, ports } -> {}: down each port (a MessagePort, handed over), the document at
//             `version` as { level, scenery: { width, height, solid } }, a copy each, its bytes handed over; or
//             { error } when the worker holds another version. No level text is made for it
// Page to a search worker (a worker of its own for each share of a "Find settings" search):
//   tuneStart { id, searchId, port, object, options: { maxTries, worker, workers } } -> { plan }: the share is
//             searched on the document that comes down port (a MessagePort) from the engine's worker (shareDocument)
//   tuneStep  { id, searchId, ms } -> { tried, layer, layerDone, layersDone, done, part when layerDone }: plays the
//             share for about ms milliseconds, never past the end of its layer
//   tunePart  { id, searchId } -> the share's part so far
//   tuneMerge { id, searchId, parts } -> the search's report from every share's part, over: true when done
//   tuneStop  { id, searchId } -> {}: the share and its tuner end
// Worker to page, for a run:
//   frames    { runId, from, count, positions, insideSolid }: x, y, dir, speed, anim of every object for frames
//             from .. from + count - 1, in an Int32Array, and for each of those frames one byte an object, 1 where
//             it is inside solid scenery (as the tuning search judges it), in a Uint8Array; both buffers transferred
//   stopped   { runId, reached, done }: the stream reached its target (done: the level's end)
//   failed    { runId, error }: the run broke off
// And { type: "crashed", error } when the worker itself failed.
export const FIELDS_PER_OBJECT = 5;
