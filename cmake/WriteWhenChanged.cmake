# tarnel_write_when_changed(<file> <text>): writes the text unless the file holds it already, so that
# a header made at every build rebuilds nothing while its text stays the same.
function(tarnel_write_when_changed file text)
  set(existing "")
  if(EXISTS "${file}")
    file(READ "${file}" existing)
  endif()
  if(NOT existing STREQUAL text)
    file(WRITE "${file}" "${text}")
  endif()
endfunction()
