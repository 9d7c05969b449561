#pragma once
// Everything the page knows of the level format and of the linked movements, from the one source of each: the
// limits of a level, the direction names, the event actions, and every linked movement's description and property
// grid, so that the page writes none of it again.

#include <nlohmann/json.hpp>

// {limits: {...}, directions: [{value, name}], eventActions: [{name, backOut, value}], movements: [{plugin, box,
// properties, state, figures}]}; box, state and figures are what the movement's description says (a plug-in
// without one has box null and no state or figures).
nlohmann::json engineDescription();
