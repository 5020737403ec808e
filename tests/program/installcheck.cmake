# Installs the build into a scratch folder (DESTDIR) and starts the program
# through the `prismora` command in <prefix>/bin, from another folder.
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

# Started through the link from another folder, with the libraries beside
# the program found through its own folder.
execute_process(COMMAND "${command}" --version WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "^prismora [0-9]")
  message(FATAL_ERROR "${command} --version gave ${result}:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
