#pragma once
// One object's settings as the host's property grid shows them, to carry into the host by hand or keep in a note:
// a line a row, in the grid's order, with the grid's names; check boxes on or off, named choices and directions by
// name, numbers as the editor holds them. The rows, names and values are the plug-in's own, read through its
// definition operations.
//   walker (Vaulter)
//   Speed: 8
//   Init dir: right, left
//   WallTurn: on

#include <string>

#include "movement_parameters.h"

std::string hostSettingsText(const std::string& objectName, const MovementParameters& movement, CMvt& definition);
