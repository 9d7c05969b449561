# cmake -DPAGE=page.html -DSTYLE=style.css -DSCRIPT=page.js -DWORKER=worker.js -DENGINE=engine.js
#       -DOUTPUT=playground.html -P assemble_page.cmake
# Inlines the style, the page's script, and the engine's and the worker's sources (as text the page makes its
# worker from) into the page. Inside a script element, "</script" would end it and "<!--" would change how the
# rest is parsed, so both are written so that HTML does not see them and JavaScript reads them unchanged.

function(script_safe text out)
  string(REGEX REPLACE "</([sS][cC][rR][iI][pP][tT])" "<\\\\/\\1" text "${text}")
  string(REPLACE "<!--" "<\\!--" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${PAGE} page)
file(READ ${STYLE} style)
foreach(part SCRIPT WORKER ENGINE)
  file(READ ${${part}} text)
  script_safe("${text}" ${part}_text)
endforeach()

foreach(marker STYLE PAGE WORKER ENGINE)
  string(FIND "${page}" "/*INLINE ${marker}*/" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no /*INLINE ${marker}*/ marker")
  endif()
endforeach()
string(REPLACE "/*INLINE STYLE*/" "${style}" page "${page}")
string(REPLACE "/*INLINE PAGE*/" "${SCRIPT_text}" page "${page}")
string(REPLACE "/*INLINE WORKER*/" "${WORKER_text}" page "${page}")
# The engine last: its text is not searched for markers.
string(REPLACE "/*INLINE ENGINE*/" "${ENGINE_text}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
