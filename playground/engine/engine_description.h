#pragma once
// Everything the page knows of the level format and of the linked movements, from the one source of each: the
// limits of a level, the direction names, the event actions, and every linked movement's description and property
// grid, so that the page writes none of it again.

#include <nlohmann/json.hpp>

// {limits: {...}, directions: [{value, name}], eventActions: [{name, backOut, value}], movements: [{plugin, newObject,
// startDirections, properties, state, figures}]}; newObject, state and figures are what the movement's description
// says, startDirections the level key of the set an object takes its starting direction from (null when the set
// is each moving phase's, or the plug-in has no description; a plug-in without one has newObject null and no state
// or figures).
nlohmann::json engineDescription();
