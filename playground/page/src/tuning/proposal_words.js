// A search's answer in a game maker's words: what a proposal was proven under, how far each changed number may
// move and still hold, how much room its tightest goal has, and whose goal a try missed.
import { KIND_WORDS, goalTitle } from "./goals.js";

// The goal named by a report's { object, name, goal, kind, group }: the searched object's own, another object's,
// or a group's.
export function goalName(report, named) {
  const own = named.object === report.object && named.group === undefined;
  if (own && report.group === undefined) return goalTitle(named.kind, named.goal);
  const whose = named.group !== undefined ? `the group ${named.group}, for ${named.name}` : named.name;
  return `goal ${named.goal + 1} (${KIND_WORDS[named.kind]}) of ${whose}`;
}

export function proofWords(proof) {
  if (!proof) return "";
  return proof.text === "no random pick changes it" ? "holds: no random pick changes it" : `holds under ${proof.text}`;
}

// "Jump Pow may be 27 to 33"; rows: the grid's, for the parameters' names.
export function marginWords(margin, rows) {
  if (!margin) return "";
  return Object.entries(margin).map(([key, [low, high]]) => {
    const name = rows.find(row => row.key === key)?.name ?? key;
    return low === high ? `${name} must be ${low} exactly` : `${name} may be ${low} to ${high}`;
  }).join("; ");
}

export function clearanceWords(report, clearance) {
  if (!clearance) return "";
  const room = clearance.pixels !== undefined ? `${clearance.pixels} px` : `${clearance.frames} frame${clearance.frames === 1 ? "" : "s"}`;
  return `tightest: ${goalName(report, clearance)}, with ${room} to spare`;
}

// One line of a proposal's proof, margin and clearance, the parts it has.
export function proposalDetails(report, proposal, rows) {
  return [proofWords(proposal.proof), marginWords(proposal.margin, rows), clearanceWords(report, proposal.clearance)]
    .filter(Boolean).join("; ");
}
