/* Gives the plug-in's identity as macros; the namespace, an unquoted token, matches the movement's
   own. */
#define PLUGIN_NAME "Vaulter"
#define PLUGIN_FILE_NAME "Vaulter.mvx"
#define PLUGIN_NAMESPACE vaulter
