# The layers' promise, held when the build is configured: a target whose link
# closure reaches a forbidden library stops the configuration with the path
# that leads there. The closure is everything the target's link line can pull
# in: its own links, then the interface of each of those, through aliases,
# versionless Qt targets and generator expressions ($<LINK_ONLY:…> and the like;
# a conditional one counts as if its condition held). A name that is no target
# here is kept as it is written, so a forbidden target linked from a folder
# that found its own copy of it is still seen.
#   agenda_check_links(TARGETS agenda_core agenda-cli FORBID Qt6::Gui REQUIRE Qt6::Core)
# REQUIRE names what every closure must contain: a walk that found nothing at
# all would otherwise pass.

# The real name of a target, through an alias.
function(_agenda_link_name name out)
  if(TARGET ${name})
    get_target_property(aliased ${name} ALIASED_TARGET)
    if(aliased)
      set(name ${aliased})
    endif()
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# The names one target links, generator expressions opened.
function(_agenda_direct_links target out)
  set(items "")
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(value ${target} ${property})
    if(value)
      list(APPEND items ${value})
    endif()
  endforeach()
  set(names "")
  foreach(item IN LISTS items)
    if(item MATCHES "\\$<")
      # Every target named inside the expression.
      string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" tokens "${item}")
      foreach(token IN LISTS tokens)
        if(TARGET ${token} OR token MATCHES "::")
          list(APPEND names ${token})
        endif()
      endforeach()
    elseif(NOT item MATCHES "^::@")  # the folder markers of a cross-folder link
      list(APPEND names ${item})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

function(agenda_check_links)
  cmake_parse_arguments(L "" "" "TARGETS;FORBID;REQUIRE" ${ARGN})
  set(forbidden "")
  foreach(name IN LISTS L_FORBID)
    _agenda_link_name(${name} real)
    list(APPEND forbidden ${real})
  endforeach()
  foreach(root IN LISTS L_TARGETS)
    if(NOT TARGET ${root})
      message(FATAL_ERROR "agenda_check_links: ${root} is no target")
    endif()
    _agenda_link_name(${root} root)
    set(queue ${root})
    set(seen ${root})
    set(via_${root} "")
    while(queue)
      list(POP_FRONT queue current)
      if(NOT TARGET ${current})
        continue()
      endif()
      _agenda_direct_links(${current} links)
      foreach(link IN LISTS links)
        _agenda_link_name(${link} link)
        if(NOT link IN_LIST seen)
          list(APPEND seen ${link})
          set(via_${link} ${current})
          list(APPEND queue ${link})
        endif()
      endforeach()
    endwhile()
    foreach(name IN LISTS forbidden)
      if(name IN_LIST seen)
        set(path ${name})
        set(step ${name})
        while(NOT step STREQUAL root)
          set(step ${via_${step}})
          string(PREPEND path "${step} -> ")
        endwhile()
        message(FATAL_ERROR "${root} must not link ${name}, but does: ${path}")
      endif()
    endforeach()
    foreach(name IN LISTS L_REQUIRE)
      _agenda_link_name(${name} real)
      if(NOT real IN_LIST seen)
        message(FATAL_ERROR "${root} should reach ${real} through its links, but the walk found only: ${seen}")
      endif()
    endforeach()
    foreach(name IN LISTS seen)
      unset(via_${name})
    endforeach()
  endforeach()
endfunction()

# A test that the built program loads none of FORBID and every one of REQUIRE
# among its shared libraries and theirs (see CheckRuntimeLibraries.cmake).
#   agenda_check_loaded_libraries(PROGRAM agenda-cli FORBID Qt6Gui REQUIRE Qt6Core)
function(agenda_check_loaded_libraries)
  cmake_parse_arguments(L "" "PROGRAM" "FORBID;REQUIRE" ${ARGN})
  list(JOIN L_FORBID "," forbid)
  list(JOIN L_REQUIRE "," require)
  add_test(NAME Layers.${L_PROGRAM}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${L_PROGRAM}> -DFORBID=${forbid} -DREQUIRE=${require}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckRuntimeLibraries.cmake)
  set_tests_properties(Layers.${L_PROGRAM} PROPERTIES LABELS unit)
endfunction()
