/* Names the plug-in, its file and its namespace as macros. */
#define PLUGIN_NAME "Wanderer"
#define PLUGIN_FILE_NAME "Wanderer.mvx"
#define PLUGIN_NAMESPACE wanderer
