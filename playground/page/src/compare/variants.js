// The variants of one object compared with it: the same start, other parameters, each in its own run. They are the
// document's (doc.compare, common/operations.js), so that adding, changing and taking out a variant is an edit
// like any other, undone and redone with the rest; the level file holds none of them.
import { setCompare } from "../operations.js";

export const MAX_VARIANTS = 4;

// { index, object, variants } for the object compared, where it stands now; null when nothing is compared or its
// object is gone (undoing its deletion brings its variants back with it).
export function compared(state) {
  const compare = state.doc.compare;
  if (!compare) return null;
  const index = state.doc.objectIds.indexOf(compare.object);
  return index < 0 ? null : { index, object: state.doc.level.objects[index], variants: compare.variants };
}

// A variant of the selected object, starting as its params; the first replaces any other object's variants.
export function addVariant(state) {
  const { doc, session } = state;
  const object = doc.level.objects[session.selected];
  const current = compared(state);
  const variants = current?.index === session.selected ? current.variants : [];
  if (variants.length >= MAX_VARIANTS) return null;
  const variant = { params: structuredClone(object.params ?? {}) };
  return setCompare({ object: doc.objectIds[session.selected], variants: [...variants, variant] },
                    `add variant ${variants.length + 1} of ${object.name}`);
}

export function removeVariant(state, k) {
  const { index, object, variants } = compared(state);
  const kept = variants.filter((_, other) => other !== k);
  return setCompare(kept.length ? { object: state.doc.objectIds[index], variants: kept } : null, `remove variant ${k + 1} of ${object.name}`);
}

export function variantParams(state, k, params, what) {
  const { index, object, variants } = compared(state);
  const changed = variants.map((variant, other) => (other === k ? { ...variant, params } : variant));
  return setCompare({ object: state.doc.objectIds[index], variants: changed }, `${what} of variant ${k + 1} of ${object.name}`);
}

export function clearVariants(state) {
  const { object } = compared(state);
  return setCompare(null, `clear the variants of ${object.name}`);
}
