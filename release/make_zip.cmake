# cmake -DSTAGE= -DZIP= -DVERSION= -DPLUGIN_DIR= -DPLUGINS=a|b -DPLAYGROUND= -DLEVEL_DIR= -DSOURCE_DIR=
#       -P make_zip.cmake: stages the release folder, writes the guide and the sums, and zips it.
set(name movement-plugins-${VERSION})
set(top ${STAGE}/${name})
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${top}/levels)
string(REPLACE "|" ";" plugins "${PLUGINS}")
foreach(plugin ${plugins})
  file(COPY ${PLUGIN_DIR}/${plugin}.mvx DESTINATION ${top})
endforeach()
file(COPY ${PLAYGROUND} DESTINATION ${top})
file(GLOB levels ${LEVEL_DIR}/*.json ${LEVEL_DIR}/*.png)
file(COPY ${levels} DESTINATION ${top}/levels)
# The live page, which the wasm preset builds, and into which playground.exe --replay writes levels.
file(COPY ${SOURCE_DIR}/dist/playground.html DESTINATION ${top})
execute_process(COMMAND python3 ${SOURCE_DIR}/tools/guide_from_readme.py ${SOURCE_DIR}/release/guide-for-game-makers.md
                        ${SOURCE_DIR}/README.md ${VERSION} ${top}/guide.html
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the guide could not be written")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${top} ${top}/*)
list(SORT files)
set(sums "")
foreach(file ${files})
  file(SHA256 ${top}/${file} sum)
  string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE ${top}/SHA256SUMS.txt "${sums}")

file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${name} WORKING_DIRECTORY ${STAGE}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot write ${ZIP}")
endif()
message(STATUS "wrote ${ZIP}")
