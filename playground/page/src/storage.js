// The work kept in the browser's storage, so that a reload or a crash loses nothing: after each edit (a moment
// later, once edits pause) the level's text is kept under this page's address, and a later visit offers it back.
// A level too big to keep is said so, and the older kept work is removed rather than offered back as if current.

// Characters, well inside what a browser keeps for one page (about 5 MB).
export const MAX_KEPT_CHARACTERS = 2000000;
const PAUSE_MS = 400;

function storageKey() {
  return "movement-playground:" + location.pathname;
}

// { text, savedAt, title } kept from an earlier visit, or null.
export function keptWork() {
  try {
    const kept = JSON.parse(localStorage.getItem(storageKey()) ?? "null");
    return kept && typeof kept.text === "string" ? kept : null;
  } catch {
    return null;
  }
}

export function forgetKeptWork() {
  try { localStorage.removeItem(storageKey()); } catch { /* storage refused: nothing kept */ }
}

// Keeps the document after every edit; levelText(most) resolves to { text, title }, where text is the level's text,
// or { tooBig: its length } when longer than `most`. onTooBig(text length) tells that it could not be kept.
export class WorkKeeper {
  constructor(levelText, onTooBig) {
    this.levelText = levelText;
    this.onTooBig = onTooBig;
    this.timer = 0;
    this.writes = Promise.resolve();
  }

  edited() {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.keepNow(), PAUSE_MS);
  }

  // Resolves once the document as it is now is kept (or refused as too big).
  keepNow() {
    clearTimeout(this.timer);
    this.writes = this.writes.then(async () => {
      const { text, title } = await this.levelText(MAX_KEPT_CHARACTERS);
      if (text === null) return;
      if (text.tooBig !== undefined || text.length > MAX_KEPT_CHARACTERS) {
        forgetKeptWork();
        this.onTooBig(text.tooBig ?? text.length);
        return;
      }
      try {
        localStorage.setItem(storageKey(), JSON.stringify({ text, savedAt: Date.now(), title }));
      } catch {
        forgetKeptWork();
        this.onTooBig(text.length);
      }
    });
    return this.writes;
  }
}
