/*
 * Finds a movement by a linear scan of the description list, so the first entry with the ID wins.
 */
#include "movements.h"

#include "movement_descriptions.h"

ConstList<const MovementDescription*> describedMovements() { return listOf(kMovementDescriptions); }

const MovementDescription* describedMovement(uint32_t movementId) {
  for (const MovementDescription* movement : describedMovements()) {
    if (movement->id == movementId) return movement;
  }
  return nullptr;
}
