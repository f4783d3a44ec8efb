# cmake --install build --prefix PREFIX lays out:
#   PREFIX/lib/agenda/        the program folder, as the build assembles it in
#                             build/program/ (executables, delivered files,
#                             media/, pictures/, lib/agenda_sound.so, ASTRO.ZIP,
#                             and whatever else is delivered there)
#   PREFIX/bin/agenda, agenda-cli   links to the executables: the program
#                             finds its folder from its own real path
#   PREFIX/share/applications/agenda.desktop           the menu entry
#   PREFIX/share/icons/hicolor/scalable/apps/agenda.svg the icon, and drawn
#   PREFIX/share/icons/hicolor/NxN/apps/agenda.png     from it at each size
#   PREFIX/share/man/man1/agenda.1, agenda-cli.1       the manual pages
# The build's ini/ and any agenda file of a user who ran the program from the
# build tree (its data folder defaults to the program folder) stay behind.

install(DIRECTORY ${AGENDA_PROGRAM_DIR}/ DESTINATION lib/agenda USE_SOURCE_PERMISSIONS
  PATTERN ini EXCLUDE
  PATTERN "*.bak" EXCLUDE
  REGEX "/program/Agenda[0-9]?\\.txt$" EXCLUDE)

install(CODE [[
  set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
  file(MAKE_DIRECTORY "${bin}")
  foreach(exe agenda agenda-cli)
    file(REMOVE "${bin}/${exe}")
    file(CREATE_LINK "../lib/agenda/${exe}" "${bin}/${exe}" SYMBOLIC)
    message(STATUS "Installing: ${bin}/${exe} -> ../lib/agenda/${exe}")
  endforeach()
]])

# The menu entry names the launcher by its full path: a per-user bin/ is not
# always on the desktop session's PATH.
install(CODE "set(AGENDA_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/data/desktop/agenda.desktop.in\")")
install(CODE [[
  set(launcher "${CMAKE_INSTALL_PREFIX}/bin/agenda")
  # One argument of an Exec key: quoted with ", `, $ and \ escaped unless it is
  # plain; then written as a string of the entry (\ doubled) with % doubled.
  set(exec "${launcher}")
  string(REGEX MATCH "^[A-Za-z0-9_./+,:@=-]+$" plain "${exec}")
  if(NOT plain)
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  string(REPLACE "\\" "\\\\" tryexec "${launcher}")
  set(AGENDA_EXEC "${exec}")
  set(AGENDA_TRYEXEC "${tryexec}")
  set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/agenda.desktop")
  configure_file("${AGENDA_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
  message(STATUS "Installing: ${entry}")
]])

install(FILES ${CMAKE_SOURCE_DIR}/data/pictures/agenda.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size ${AGENDA_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/agenda.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/man/agenda.1 ${CMAKE_BINARY_DIR}/man/agenda-cli.1 DESTINATION share/man/man1)
