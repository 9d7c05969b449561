# The movements, one plug-in each, in a folder named after it in lower case. Every build includes this list, and
# everything that must know all movements takes them from it; CONTRIBUTING.md says how to add one.
set(MVX_MOVEMENTS Vaulter Wallhugger Wanderer)
