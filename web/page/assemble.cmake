# Puts the page together: the markup of page.html with the style sheet, the
# engine's script (the WebAssembly inside it) and the page's scripts in place
# of its markers, as one file that opens from anywhere, file:// included.
#
#   cmake -DTEMPLATE=page.html -DSTYLE=style.css -DENGINE=engine.js
#         -DSCRIPTS="a.js;b.js" -DOUTPUT=floodfreq.html -P assemble.cmake

# The text of `file`, refused when it would end the script element early.
function(read_script file variable)
  file(READ ${file} text)
  string(TOLOWER "${text}" lower)
  string(FIND "${lower}" "</script" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "${file} holds \"</script\", which would end its script element")
  endif()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
read_script(${ENGINE} engine)
set(scripts "")
foreach(script ${SCRIPTS})
  read_script(${script} text)
  get_filename_component(name ${script} NAME)
  string(APPEND scripts "// ${name}\n${text}\n")
endforeach()

foreach(marker style engine scripts)
  string(FIND "${page}" "/*@${marker}@*/" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no marker /*@${marker}@*/")
  endif()
  string(REPLACE "/*@${marker}@*/" "${${marker}}" page "${page}")
endforeach()
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
