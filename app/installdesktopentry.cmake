# Run by `cmake --install`: writes the application-menu entry from
# PRISMORA_DESKTOP_TEMPLATE into PRISMORA_APPLICATIONS_DIR, its Exec line
# naming the program in PRISMORA_PROGRAM_DIR under this install's prefix.
# Both folders are relative to the prefix unless absolute.
foreach(dir PRISMORA_PROGRAM_DIR PRISMORA_APPLICATIONS_DIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()

# A path with a character the Exec field reserves goes in double quotes with
# ", `, $ and \ escaped; then a backslash is escaped once more for the key
# file, and a percent sign is doubled.
set(program "${PRISMORA_PROGRAM_DIR}/prismora")
if(program MATCHES "[^A-Za-z0-9/._+-]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${program}")
  string(REPLACE "\\" "\\\\" program "${program}")
  string(REPLACE "%" "%%" program "${program}")
  set(program "\"${program}\"")
endif()

file(READ "${PRISMORA_DESKTOP_TEMPLATE}" text)
set(PRISMORA_INSTALLED_PROGRAM "${program}")
string(CONFIGURE "${text}" text @ONLY)
set(entry "$ENV{DESTDIR}${PRISMORA_APPLICATIONS_DIR}/prismora.desktop")
message(STATUS "Installing: ${entry}")
file(WRITE "${entry}" "${text}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
