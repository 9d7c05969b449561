// The movements of the build's list (MVX_MOVEMENTS, which CTest sets), for the tests of a feature shown on a
// particular movement: such a test names the movements it uses and is skipped in a build without one of them.
if (process.env.MVX_MOVEMENTS === undefined) throw new Error('MVX_MOVEMENTS names no movements (run this through ctest)');

export const listedMovements = process.env.MVX_MOVEMENTS.split(' ').filter(Boolean);

// The options of a test that uses these movements: skipped, saying why, when one is not in the list.
export function uses(...movements) {
  const missing = movements.find((movement) => !listedMovements.includes(movement));
  return { skip: missing ? `uses the ${missing}, which the build's list of movements does not hold` : false };
}

// The options of a test that plays this level.
export function playing(level) {
  return uses(...new Set(level.objects.map((object) => object.plugin)));
}
