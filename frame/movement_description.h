#pragma once
// What each plug-in tells the frame about its movement. Every plug-in provides a "movement.h" that defines, beside
// its MvtParams record of 32-bit words, the constants of namespace movement declared here:
//   kMovementId        the ID CreateMvt accepts
//   kDefaults          MvtParams as a new definition object holds them
//   kPropertyTable     the rows handed to the host's property manager, ended by a row of zeros
//   kPropertyFields    which MvtParams word each property ID reads and writes
//   kAcceptedActions   the host action codes (low 16 bits) AcceptsAction answers 1 for
//   kDirMaskField      the field GetDirMask returns
// and a "run_movement.h" that defines its CRunMvt1. Its "plugin_name.h" names, as PLUGIN_NAMESPACE, the inline
// namespace that holds all of it and the frame's per-plug-in parts: the symbols differ per plug-in, so that all
// three can be linked into one program, while the sources name everything as before.

#include <cstddef>
#include <cstdint>

#include "property_editor.h"

// checkBit selects the bit of a check-box property; 0 for other properties.
struct PropertyField {
  uint32_t id;
  size_t fieldOffset;
  uint32_t checkBit;
};
