# Installs the build into a scratch folder (DESTDIR) under a prefix other than
# the configured one, checks where the files went and what the menu entry
# starts, and starts the program through the `prismora` command in
# <prefix>/bin, from another folder.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -P installcheck.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix /opt/prismora-check)
set(root "${WORK_DIR}${prefix}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${WORK_DIR}"
    ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${out}\n${err}")
endif()

set(command "${root}/bin/prismora")
if(NOT IS_SYMLINK "${command}")
  message(FATAL_ERROR "no link ${command}")
endif()
file(REAL_PATH "${command}" target)
file(GLOB_RECURSE installed_program LIST_DIRECTORIES false "${root}/lib*/prismora/prismora")
if(NOT installed_program OR NOT target STREQUAL installed_program)
  message(FATAL_ERROR "${command} leads to '${target}', not to the program '${installed_program}'")
endif()
get_filename_component(program_dir "${target}" DIRECTORY)
if(NOT EXISTS "${program_dir}/Images/icon.png")
  message(FATAL_ERROR "no images beside the installed program in ${program_dir}")
endif()

# The menu entry starts the program under the prefix of this install, not
# the configured one.
string(REPLACE "${WORK_DIR}" "" program_under_prefix "${installed_program}")
file(STRINGS "${root}/share/applications/prismora.desktop" exec_lines REGEX "^Exec=")
if(NOT exec_lines STREQUAL "Exec=${program_under_prefix}")
  message(FATAL_ERROR "the menu entry has '${exec_lines}', not 'Exec=${program_under_prefix}'")
endif()

# The udev rules go under the prefix too: nothing is written outside it.
if(NOT EXISTS "${root}/lib/udev/rules.d/70-prismora.rules")
  message(FATAL_ERROR "no udev rules in ${root}/lib/udev/rules.d")
endif()
file(GLOB outside LIST_DIRECTORIES true RELATIVE "${WORK_DIR}" "${WORK_DIR}/*")
if(NOT outside STREQUAL "opt")
  message(FATAL_ERROR "the install wrote outside its prefix: ${outside}")
endif()

# Started through the link from another folder, with the libraries beside
# the program found through its own folder.
execute_process(COMMAND "${command}" --version WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "^prismora [0-9]")
  message(FATAL_ERROR "${command} --version gave ${result}:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
