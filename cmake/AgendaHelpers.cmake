# Shared build helpers: warnings, modules, delivered files.

# Our own code builds without a warning. Warnings stop the build only when
# AGENDA_WARNINGS_AS_ERRORS is on (CI turns it on): a newer compiler's new warning
# must never keep a user from building.
function(agenda_warnings target)
  # Agenda patterns are full of "??": C++20 has no trigraphs, so the warning
  # about them is noise.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-trigraphs)
  if(AGENDA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The include root of the module whose sources are the current folder: a folder
# of the build that holds only a link to this one, under its path in src/
# ("core", "ui/main"), so that #include "core/agenda/agenda_rec.h" finds it.
# A target sees the headers of the modules it links and of no others: a source
# that includes a module it does not link fails to build.
function(agenda_include_root name out_var)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${rel})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${rel} SYMBOLIC)
  endif()
  set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# One library per module, made of every .cpp of its folder and its sub-folders. A module that has no
# source yet is an interface library, so that the layer exists from the start.
#   agenda_module(NAME core DEPS Qt6::Core agenda::platform)
function(agenda_module)
  cmake_parse_arguments(M "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target agenda_${M_NAME})
  agenda_include_root(${M_NAME} root)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
    agenda_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
  add_library(agenda::${M_NAME} ALIAS ${target})
endfunction()

# A delivered text file kept in UTF-8 with LF in the repository: the program folder
# receives it in Windows-1252 with CR LF, converted by the program's own codec.
#   agenda_cp1252_file(SOURCE data/Agenda_ST.txt DEST Agenda_ST.txt)
function(agenda_cp1252_file)
  cmake_parse_arguments(F "" "SOURCE;DEST" "" ${ARGN})
  set(out ${AGENDA_PROGRAM_DIR}/${F_DEST})
  add_custom_command(OUTPUT ${out}
    COMMAND agenda-textconv ${F_SOURCE} ${out}
    DEPENDS agenda-textconv ${F_SOURCE}
    COMMENT "Windows-1252 copy of ${F_DEST}" VERBATIM)
  string(MAKE_C_IDENTIFIER "deliver_${F_DEST}" tgt)
  add_custom_target(${tgt} ALL DEPENDS ${out})
endfunction()

# A delivered file copied unchanged into the program folder.
function(agenda_copy_file)
  cmake_parse_arguments(F "" "SOURCE;DEST" "" ${ARGN})
  set(out ${AGENDA_PROGRAM_DIR}/${F_DEST})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${F_SOURCE} ${out}
    DEPENDS ${F_SOURCE} COMMENT "Delivering ${F_DEST}" VERBATIM)
  string(MAKE_C_IDENTIFIER "deliver_${F_DEST}" tgt)
  add_custom_target(${tgt} ALL DEPENDS ${out})
endfunction()

# How long one test may run before it fails (a modal window nobody answers
# would stall it for ever); a sanitizer build runs slower and gives more.
set(AGENDA_TEST_TIMEOUT 120 CACHE STRING "Seconds one test may run")

# One GoogleTest executable per test folder (tests/<NAME>/), from every .cpp in it.
# Its main makes a QCoreApplication; a folder with its own main (a QApplication for
# widget tests) says OWN_MAIN.
#   agenda_test_folder(NAME core DEPS agenda::core)
function(agenda_test_folder)
  cmake_parse_arguments(T "OWN_MAIN" "NAME" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_NAME}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${T_NAME})
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${T_DEPS} agenda::testsupport GTest::gtest GTest::gmock)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${target} PRIVATE agenda::testmain)
  endif()
  agenda_warnings(${target})
  target_compile_definitions(${target} PRIVATE
    AGENDA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    AGENDA_PROGRAM_DIR="${AGENDA_PROGRAM_DIR}")
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    # A modal window nobody answers must fail its test, not stall the suite.
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${AGENDA_TEST_TIMEOUT})
endfunction()
