# cmake -DPAGE=page.html -DSTYLE=style.css -DSCRIPTS=a.js,b.js -DENGINE=engine.js -DOUTPUT=playground.html -P ...
# Inlines the style, the engine and the page's scripts into the page. Inside a script, "</script" would end it and
# "<!--" would change how the rest is parsed, so both are written so that HTML does not see them.

function(script_safe text out)
  string(REGEX REPLACE "</([sS][cC][rR][iI][pP][tT])" "<\\\\/\\1" text "${text}")
  string(REPLACE "<!--" "<\\!--" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${PAGE} page)
file(READ ${STYLE} style)
file(READ ${ENGINE} engine)
script_safe("${engine}" engine)
string(REPLACE "," ";" script_files "${SCRIPTS}")
set(scripts "\"use strict\";\n")
foreach(script IN LISTS script_files)
  file(READ ${script} text)
  get_filename_component(name ${script} NAME)
  string(APPEND scripts "// ${name}\n${text}\n")
endforeach()
script_safe("${scripts}" scripts)

foreach(marker STYLE ENGINE SCRIPTS)
  string(FIND "${page}" "/*INLINE ${marker}*/" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no /*INLINE ${marker}*/ marker")
  endif()
endforeach()
string(REPLACE "/*INLINE STYLE*/" "${style}" page "${page}")
string(REPLACE "/*INLINE SCRIPTS*/" "${scripts}" page "${page}")
# The engine last: its text is not searched for markers.
string(REPLACE "/*INLINE ENGINE*/" "${engine}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
