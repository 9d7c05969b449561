#pragma once
// The movements this build describes, from the one list. A plug-in the playground loads is its movement's when
// their IDs agree; a plug-in with no description still plays, named only by its property grid.

#include <cstdint>

#include "movement_description.h"

ConstList<const MovementDescription*> describedMovements();

// Null when no movement of the list has that ID.
const MovementDescription* describedMovement(uint32_t movementId);
