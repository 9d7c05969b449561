# cmake -DSTAGE= -DZIP= -DVERSION= -DPLUGIN_DIR= -DPLUGINS=a|b -DPLAYGROUND= -DLEVELS=a.json|b.json -DSOURCE_DIR=
#       -DLIVE_PAGE= -P make_zip.cmake: stages the release folder with the plug-ins, the levels and their pictures, writes the
#       guide and the sums, and zips it.
set(name movement-plugins-${VERSION})
set(top ${STAGE}/${name})
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${top}/levels)
string(REPLACE "|" ";" plugins "${PLUGINS}")
foreach(plugin ${plugins})
  file(COPY ${PLUGIN_DIR}/${plugin}.mvx DESTINATION ${top})
endforeach()
file(COPY ${PLAYGROUND} DESTINATION ${top})
string(REPLACE "|" ";" levels "${LEVELS}")
foreach(level ${levels})
  file(COPY ${level} DESTINATION ${top}/levels)
  file(READ ${level} text)
  string(JSON picture ERROR_VARIABLE none GET "${text}" scenery picture)
  if(NOT none)
    cmake_path(GET level PARENT_PATH level_dir)
    file(COPY ${level_dir}/${picture} DESTINATION ${top}/levels)
  endif()
endforeach()
# The live page, which the wasm preset builds, and into which playground.exe --replay writes levels.
file(COPY ${LIVE_PAGE} DESTINATION ${top})
string(REPLACE "|" "," movements "${PLUGINS}")
execute_process(COMMAND python3 ${SOURCE_DIR}/tools/guide_from_readme.py ${SOURCE_DIR}/release/guide-for-game-makers.md
                        ${SOURCE_DIR}/README.md ${VERSION} ${movements} ${top}/guide.html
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
