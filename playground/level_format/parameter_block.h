#pragma once
// A definition object's parameters as the host stores them, in the words of the playground's catalog: a level's
// settings go in through the stored block, and come back out by name.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level.h"

class CMvt;

// The definition's block with the settings' bits changed, loaded back. Throws LevelError at `where` when the
// plug-in's block is not the one the catalog knows or the plug-in refuses it.
void applyParameters(CMvt& definition, const std::string& plugin, const std::vector<ParameterSetting>& settings,
                     const std::string& where);

// The definition's parameters as a level's "params" that give them back exactly: every number, direction set
// (as its directions) and switch of the catalog; the word behind the switches as its number, in place of the switches,
// only when it holds other bits.
// Throws LevelError as applyParameters does.
nlohmann::json levelParams(CMvt& definition, const std::string& plugin, const std::string& where);
