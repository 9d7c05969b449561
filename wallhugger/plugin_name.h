/* Sets the plug-in's names as macros. */
#define PLUGIN_NAME "Wallhugger"
#define PLUGIN_FILE_NAME "Wallhugger.mvx"
/* A bare token, matching the namespace the sources open. */
#define PLUGIN_NAMESPACE wallhugger
