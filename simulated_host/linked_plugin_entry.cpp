// Compiled into each plug-in of the WebAssembly build: registers the plug-in's exports and string table with the
// simulated host's table of linked plug-ins, as loading the library would make them available.

#include "exports.h"
#include "linked_plugins.h"
#include "plugin_name.h"

namespace {

#define MVT_STRING(id, text) {id, u"" text},
const LinkedPluginRegistration registration{{
    PLUGIN_NAME,
    {&GetNumberOfMvts, &GetMvtName, &GetMvtID, &GetMvtIcon, &CreateMvt, &GetMvtHelpFileName, &IsUnicode},
    {
#include "strings.inc"
    },
}};
#undef MVT_STRING

}  // namespace
