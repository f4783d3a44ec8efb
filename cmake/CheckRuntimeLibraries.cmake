# Run by ctest: the shared libraries a built program loads, its own and theirs,
# must include none of FORBID and every one of REQUIRE (without that, a program
# whose libraries could not be listed would pass). Names are matched against
# the file names of the libraries ("Qt6Gui" matches libQt6Gui.so.6); lists are
# separated by commas, which a test's command line keeps whole.
#   cmake -DPROGRAM=build/program/agenda-cli -DFORBID=Qt6Gui,Qt6Widgets
#         -DREQUIRE=Qt6Core -P CheckRuntimeLibraries.cmake
string(REPLACE "," ";" FORBID "${FORBID}")
string(REPLACE "," ";" REQUIRE "${REQUIRE}")
if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "No program at ${PROGRAM}")
endif()
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${PROGRAM}"
  RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved)
set(loaded ${resolved} ${unresolved})
set(names "")
foreach(library IN LISTS loaded)
  get_filename_component(name "${library}" NAME)
  list(APPEND names "${name}")
endforeach()
set(faults "")
foreach(forbidden IN LISTS FORBID)
  foreach(name IN LISTS names)
    if(name MATCHES "^lib${forbidden}\\.so")
      list(APPEND faults "loads ${name}")
    endif()
  endforeach()
endforeach()
foreach(required IN LISTS REQUIRE)
  set(found FALSE)
  foreach(name IN LISTS names)
    if(name MATCHES "^lib${required}\\.so")
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    list(APPEND faults "does not load lib${required}")
  endif()
endforeach()
if(faults)
  list(JOIN faults ", " faults)
  list(JOIN names " " names)
  message(FATAL_ERROR "${PROGRAM} ${faults} (it loads: ${names})")
endif()
